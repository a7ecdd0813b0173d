// process_probe.h - what a long run may leak: handles, threads and committed memory of this process.
#pragma once

#include <stddef.h>
#include <stdint.h>

// The value the next new handle of this process gets. Handle counts read 0 under Wine, but new
// handles take the lowest free slot, so handles left open show as a higher probe value.
uintptr_t ProbeHandleValue();
size_t ThreadCount();
// Committed private and mapped memory of the process, in bytes.
size_t CommittedBytes();
