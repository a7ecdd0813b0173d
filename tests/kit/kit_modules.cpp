// kit_modules.cpp - where the kits the tests build are.
#include "kit_modules.h"

#include "test_support.h"

std::string KitFolder(const std::string& kit)
{
    return FromEnvironment("GAUGE_KIT_FOLDER_" + kit);
}
