// module_origin.cpp - the project's modules told by their version block.
#include "module_origin.h"

#include "module_identity.h"
#include "version_strings.h"

bool IsProjectModule(const pe::File& image)
{
    return MakerOf(image) == GAUGE_COMPANY_NAME && VersionString(image, "FileDescription") == GAUGE_FILE_DESCRIPTION &&
           !VersionString(image, "ProductName").empty();
}

std::string MakerOf(const pe::File& image) { return VersionString(image, "CompanyName"); }
