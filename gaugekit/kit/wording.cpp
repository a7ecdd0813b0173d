// wording.cpp - counts and articles.
#include "kit/wording.h"

namespace gaugekit {

// Joins counts and articles to nouns by plain string rules: 0 gives "0 modules", and an empty noun
// gets "a ".
std::string Counted(size_t count, const std::string& noun)
{
    return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

std::string WithArticle(const std::string& noun)
{
    const bool vowel = !noun.empty() && std::string("aeiouAEIOU").find(noun[0]) != std::string::npos;
    return (vowel ? "an " : "a ") + noun;
}

}  // namespace gaugekit
