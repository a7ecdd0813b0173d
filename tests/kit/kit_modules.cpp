// kit_modules.cpp - where the kits the tests build are.
#include "kit_modules.h"

#include <gtest/gtest.h>

#include <stdlib.h>

std::string KitFolder(const std::string& kit)
{
    const std::string variable = "GAUGE_KIT_FOLDER_" + kit;
    const char* folder = getenv(variable.c_str());
    if (!folder) ADD_FAILURE() << variable << " is not set; run the tests through ctest";
    return folder ? folder : "";
}
