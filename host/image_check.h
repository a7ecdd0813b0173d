// image_check.h - whether the platform's loader can map a module's file without reading or writing
// outside the image: what a module must be before LoadLibrary sees it, since a loader that follows
// a wild directory faults inside itself, where no call of the host can catch it.
#pragma once

#include <string>

#include "pe_file.h"

// Why the loader (or GetProcAddress and FindResource after it) would leave the image of `image`,
// or "" when it would not: the first fault found, headers first, then each directory's contents.
// It checks a 32-bit x86 DLL whose sections lie in order inside SizeOfImage, whose entry point is
// in code, whose every directory lies inside the image, and whose imports, exports, relocations,
// resources, TLS and load configuration can be walked without leaving it.
std::string LoaderFault(const pe::File& image);
