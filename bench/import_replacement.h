// import_replacement.h - a platform function a run takes over in the modules it loads, by name,
// with the stand-in their import tables are pointed at.
#pragma once

#include <vector>

struct Replacement {
    const char* function;
    const void* address;
};
