// win32_error.h - a Win32 error code with the platform's own words for it, for messages a person
// reads: "126: The specified module could not be found."
#pragma once

#include <windows.h>

#include <string>

// The number, then the system's message text for it on one line; a "%1" in that text stands for
// `subject` (the file a load failed on, say). Only the number when the system has no text for it.
std::string Win32ErrorText(DWORD code, const std::string& subject = "");
