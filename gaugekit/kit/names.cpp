// names.cpp - the checks of the names a kit gives.
#include "kit/names.h"

namespace gaugekit {
namespace {

// Judges gauge, state and kit names, each check returning a message for the first rule broken or
// an empty string for a good name. Letters and digits are compared as ASCII ranges, so the locale
// plays no part. The gauge and kit checks share IsDeviceName: a gauge name reaches it whole,
// having no dot by then, while a kit name is first cut down by DeviceStem. NextCodePoint stands
// apart from these checks and only decodes.
constexpr const char* kDeliveredModules[] = {"TAVR_TOGGLE", "TAVR_BULB"};

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string Quoted(std::string_view name) { return "\"" + std::string(name) + "\""; }

// Whether the bytes are well-formed UTF-8 (no overlong forms, no surrogates, at most U+10FFFF).
bool IsUtf8(std::string_view text)
{
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // The lead byte's top bits give the length: 0xC3 >> 5 is 6, so two bytes. A continuation
        // byte such as 0x80 matches nothing and gets 0.
        size_t length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (length == 0 || i + length > text.size()) return false;
        unsigned long code = length == 1 ? c : c & (0x7F >> length);
        for (size_t k = 1; k < length; ++k) {
            unsigned char next = static_cast<unsigned char>(text[i + k]);
            if ((next >> 6) != 2) return false;
            code = code << 6 | (next & 0x3F);
        }
        // Indexed by length, the least code that needs that many bytes. C0 80 decodes to 0, below
        // 0x80, and is refused as overlong.
        static const unsigned long kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < kLeast[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += length;
    }
    return true;
}

}  // namespace

bool IsDeviceName(std::string_view name)
{
    std::string upper;
    for (char c : name) upper += Upper(c);
    if (upper == "CON" || upper == "PRN" || upper == "AUX" || upper == "NUL") return true;
    // Exactly one digit may follow, so COM1 is a device name and COM10 is not.
    return upper.size() == 4 && (upper.compare(0, 3, "COM") == 0 || upper.compare(0, 3, "LPT") == 0) &&
           IsDigit(upper[3]);
}

std::string_view DeviceStem(std::string_view fileName)
{
    // Without a dot, find gives npos and substr keeps the whole name.
    std::string_view stem = fileName.substr(0, fileName.find('.'));
    while (!stem.empty() && stem.back() == ' ') stem.remove_suffix(1);
    return stem;
}

std::string GaugeNameError(std::string_view name)
{
    // The empty test comes first because name[0] may be read only when there is a character.
    bool good = !name.empty() && name.size() <= kGaugeNameMax && IsUpper(name[0]);
    for (char c : name) good = good && (IsUpper(c) || IsDigit(c) || c == '_');
    if (!good)
        return "bad name " + Quoted(name) + ": a name is 1 to " + std::to_string(kGaugeNameMax) +
               " of A-Z, 0-9 and _, starting with a letter";
    const std::string text(name);
    if (IsDeviceName(name))
        return "bad name " + Quoted(name) + ": Windows keeps " + text + " for a device, so " + text + ".gau is no file";
    for (const char* delivered : kDeliveredModules) {
        if (name == delivered)
            return "bad name " + Quoted(name) + ": " + text +
                   ".gau would replace the delivered module of that name in the simulator's Gauges folder";
    }
    return std::string();
}

std::string StateNameError(std::string_view name)
{
    bool good = name.size() == 8 && name.compare(0, 3, "SWT") == 0;
    // The loop runs only once length and prefix are right, so SWT00123 passes and SWT123 fails on
    // its size alone.
    for (size_t i = 3; good && i < name.size(); ++i) good = IsDigit(name[i]);
    if (!good) return "bad state name " + Quoted(name) + ": a state name is SWT and five digits";
    return std::string();
}

std::string KitNameError(std::string_view name)
{
    const std::string bad = "bad kit name " + Quoted(name) + ": ";
    if (name.empty()) return bad + "a kit file is NAME.kit, and NAME is not empty";
    // The limit is in bytes, so a letter outside ASCII uses up two or more.
    if (name.size() > kKitNameMax)
        return bad + std::to_string(name.size()) + " bytes; a kit's name is at most " + std::to_string(kKitNameMax);
    if (!IsUtf8(name)) return bad + "not UTF-8 text";
    for (char c : name) {
        // The cast matters where char is signed: bytes of non-ASCII letters would be negative
        // there and count as control characters.
        if (static_cast<unsigned char>(c) < 32 || c == 127 || std::string_view("<>:\"/\\|?*").find(c) != name.npos)
            return bad + "it names the kit's folder and zip file, so it holds no control character and none of " +
                   "< > : \" / \\ | ? *, which Windows keeps out of file names";
    }
    // back() needs a name that is not empty, which the first check has ensured.
    if (name.back() == '.' || name.back() == ' ')
        return bad + "Windows drops a dot or space at the end of a folder's name, so the kit's folder would be "
                     "another";
    // Only the stem is tested, so "con.backup" is refused for its "con".
    const std::string_view stem = DeviceStem(name);
    if (IsDeviceName(stem)) {
        const std::string text(stem);
        return bad + "Windows keeps " + text + " for a device, so no folder or zip file " + std::string(name) +
               " can be made there";
    }
    return std::string();
}

uint32_t NextCodePoint(std::string_view text, size_t* at)
{
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
    const uint8_t lead = byte((*at)++);
    if (lead < 0x80) return lead;
    int more = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (more < 0) return 0xFFFD;
    // Keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for one, two or three bytes to follow.
    uint32_t code = lead & (0x3F >> more);
    for (; more > 0; --more) {
        // A byte that does not continue the sequence is left unread, so the next call starts on
        // it.
        if (*at >= text.size() || (byte(*at) & 0xC0) != 0x80) return 0xFFFD;
        code = code << 6 | (byte((*at)++) & 0x3F);
    }
    return code;
}

}  // namespace gaugekit
