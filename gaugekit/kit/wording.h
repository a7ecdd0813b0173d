// wording.h - counts and articles as a message reads them: "1 module", "an amber lamp".
#pragma once

#include <stddef.h>

#include <string>

namespace gaugekit {

// "1 module", "3 modules": the noun, given in the singular, takes an s for any other count.
std::string Counted(size_t count, const std::string& noun);
// "a switch", "an amber lamp", "an annunciator": the article by the noun's first letter.
std::string WithArticle(const std::string& noun);

}  // namespace gaugekit
