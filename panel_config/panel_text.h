// panel_text.h - an aircraft's panel configuration (panel.cfg) as lines, every byte kept: each
// line's text and its own line end, and a UTF-8 byte-order mark when the file has one, so that
// writing the lines back gives the file byte for byte. Pure standard C++, for Windows and for the
// build machine alike.
#pragma once

#include <stddef.h>

#include <string>
#include <string_view>
#include <vector>

namespace panel_config {

// Larger than any panel configuration a builder keeps: a file past it is refused.
constexpr size_t kMaxPanelConfigBytes = 1 << 20;

enum class LineEnd { kNone, kLf, kCrLf, kCr };  // kNone: the file's last line, ending without one

// A line as the host takes it, from its text with the space around each part (spaces and tabs)
// left out:
//     kBlank     nothing but space
//     kComment   "//" or ";" first
//     kSection   "[" first and a "]" later: the name runs between them
//     kKeyValue  a key before the first "=", its value after it (empty or not)
//     kOther     anything else ("=" with no key before it, "[" with no "]", a lone word), kept as is
enum class LineKind { kBlank, kComment, kSection, kKeyValue, kOther };

struct Line {
    std::string text;  // without its line end
    LineEnd end = LineEnd::kNone;
    LineKind kind = LineKind::kOther;
    // Where the parts stand in `text`: a section's name, or a key (name) and its value, each
    // without the space around it; both 0 for the other kinds.
    size_t nameBegin = 0, nameEnd = 0;
    size_t valueBegin = 0, valueEnd = 0;

    std::string_view Name() const { return std::string_view(text).substr(nameBegin, nameEnd - nameBegin); }
    std::string_view Value() const { return std::string_view(text).substr(valueBegin, valueEnd - valueBegin); }
    bool operator==(const Line& other) const { return text == other.text && end == other.end; }
};

// A line of `text` (which holds no line end) with its kind and parts worked out.
Line MakeLine(std::string text, LineEnd end);

struct PanelText {
    bool byteOrderMark = false;  // the file starts with EF BB BF, kept before the first line
    std::vector<Line> lines;
};

// What is wrong and where: `line` counts from 1, and is 0 for the file as a whole.
struct Fault {
    size_t line = 0;
    std::string what;
};

// The lines of a panel configuration's bytes. False, with `fault` saying why and on which line,
// for bytes that are no panel configuration these lines keep exactly: a file larger than
// kMaxPanelConfigBytes, UTF-16 text (Notepad's "Unicode", with or without its byte-order mark) or
// any other text with a NUL byte. Any other byte, of any code page, is kept as it is.
bool ParsePanelText(std::string_view bytes, PanelText* text, Fault* fault);
// The bytes of the lines: the input of ParsePanelText byte for byte when nothing was changed.
std::string WritePanelText(const PanelText& text);

std::string_view LineEndBytes(LineEnd end);
// The line end most of the file's lines have, for the lines an edit adds; CR LF, as Notepad
// writes, for a file with none and between equal counts.
LineEnd UsualLineEnd(const PanelText& text);

// Section names and keys compare without regard to the case of ASCII letters, as the host's do.
bool SameName(std::string_view a, std::string_view b);

// A section and the lines it holds: those after its header up to the next header. The lines
// before the first header, when there are any, are a section with no header (kNoHeader) and an
// empty name.
constexpr size_t kNoHeader = static_cast<size_t>(-1);
struct Section {
    std::string name;
    size_t header = kNoHeader;  // the index of its header line
    size_t begin = 0, end = 0;  // its lines: indexes begin to end - 1
};
std::vector<Section> Sections(const PanelText& text);

// `text` without the spaces and tabs around it.
std::string_view TrimSpace(std::string_view text);
// A whole decimal number (a sign, digits) with space around it, as in "x, y" and "size_mm=W".
bool ParseInt(std::string_view text, int* number);
// A decimal number with a fraction or none ("1.0", "0.75"), with space around it.
bool ParseDecimal(std::string_view text, double* number);

// "KEYNN": the number NN when `key` is `stem` (in any case) followed by digits; -1 otherwise, and
// for more than four digits. `canonical` says whether the digits are the ones the host asks for,
// two at least ("gauge05", "gauge100"), so whether the host finds the key.
int KeyNumber(std::string_view key, std::string_view stem, bool* canonical = nullptr);
// `stem` and `number` as the host asks for them: "gauge05", "Window12".
std::string NumberedName(std::string_view stem, int number);

}  // namespace panel_config
