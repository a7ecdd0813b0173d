// panel_file.cpp - reading the bench's panel files line by line.
#include "panel_file.h"

#include <windows.h>

#include <ctype.h>
#include <errno.h>
#include <stdlib.h>

#include <algorithm>
#include <sstream>
#include <string_view>

#include "path_text.h"
#include "wide_text.h"
#include "win32_error.h"

namespace {

// The array counts its terminating NUL, so ParsePanel skips sizeof minus 1, the three bytes of the
// mark itself.
constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

// Narrows a half-open range from both ends, so text that is all white space comes out as "". The
// casts keep bytes above 127 from reaching isspace as negative values, for which it is undefined.
std::string Trim(const std::string& text)
{
    size_t first = 0, last = text.size();
    while (first < last && isspace(static_cast<unsigned char>(text[first]))) ++first;
    while (last > first && isspace(static_cast<unsigned char>(text[last - 1]))) --last;
    return text.substr(first, last - first);
}

// Equal apart from letter case. The lengths are compared first, so the loop can index both strings
// by the size of one.
bool SameKey(const std::string& a, const std::string& b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (tolower(static_cast<unsigned char>(a[i])) != tolower(static_cast<unsigned char>(b[i]))) return false;
    }
    return true;
}

enum class Number { Good, NotWhole, OutOfRange };

// A whole decimal number, optionally signed, within the coordinate limit.
Number ParseCoordinate(const std::string& text, int& value)
{
    // strtol would read empty text as 0 and leave `end` on the terminator, so "10," would pass as
    // y = 0 without this test.
    if (text.empty()) return Number::NotWhole;
    char* end = nullptr;
    errno = 0;
    long parsed = strtol(text.c_str(), &end, 10);
    if (*end != '\0') return Number::NotWhole;
    // ERANGE covers numbers too long for a long, which strtol clamps to its limits. `value` is
    // written only for a good number.
    if (errno == ERANGE || parsed < -kMaxCoordinate || parsed > kMaxCoordinate) return Number::OutOfRange;
    value = static_cast<int>(parsed);
    return Number::Good;
}

// "gauge" in any letter case and one or more digits.
bool IsGaugeKey(const std::string& key)
{
    // The size test demands a digit: for "gauge" alone the search from index 5 finds nothing wrong
    // and would accept it.
    return key.size() > 5 && SameKey(key.substr(0, 5), "gauge") &&
           key.find_first_not_of("0123456789", 5) == std::string::npos;
}

std::vector<std::string> SplitCommas(const std::string& text)
{
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, ',')) parts.push_back(Trim(part));
    // getline gives no empty part after a final comma. Adding it turns "A!B, 1," into three parts,
    // so the message is about the position, not about the line's form.
    if (!text.empty() && text.back() == ',') parts.push_back("");
    return parts;
}

bool ParsePosition(const std::string& xText, const std::string& yText, PanelGauge& gauge, std::string& why)
{
    const std::string position = "position \"" + xText + ", " + yText + "\"";
    // Both numbers are parsed before either is judged, so text that is no number is reported ahead
    // of one out of range.
    Number x = ParseCoordinate(xText, gauge.x), y = ParseCoordinate(yText, gauge.y);
    if (x == Number::NotWhole || y == Number::NotWhole) {
        why = position + " is not two whole numbers";
        return false;
    }
    if (x == Number::OutOfRange || y == Number::OutOfRange) {
        why = position + " is out of range: " + std::string(x == Number::OutOfRange ? "x" : "y") + " goes from " +
              std::to_string(-kMaxCoordinate) + " to " + std::to_string(kMaxCoordinate);
        return false;
    }
    return true;
}

// One gauge line without its comment; false with `why` when it is not one.
bool ParseGaugeLine(const std::string& line, PanelGauge& gauge, std::string& why)
{
    size_t equals = line.find('=');
    if (equals == std::string::npos) {
        why = "expected \"gaugeNN=FILE!GAUGE, x, y\"";
        return false;
    }
    gauge.key = Trim(line.substr(0, equals));
    if (!IsGaugeKey(gauge.key)) {
        why = "\"" + gauge.key + "\" is not \"gauge\" followed by a number";
        return false;
    }
    // Only the first '=' divides the line, so later ones stay in the value. "gauge00=LAMPS!BULB,
    // 10, 20" gives the parts "LAMPS!BULB", "10" and "20", then file LAMPS, gauge BULB, x 10, y
    // 20. A comma within a name makes a fourth part and is refused.
    std::vector<std::string> parts = SplitCommas(line.substr(equals + 1));
    if (parts.size() != 3) {
        why = "expected FILE!GAUGE, x, y after \"" + gauge.key + "=\"";
        return false;
    }
    size_t bang = parts[0].find('!');
    if (bang == std::string::npos) {
        why = "\"" + parts[0] + "\" is not FILE!GAUGE";
        return false;
    }
    gauge.file = Trim(parts[0].substr(0, bang));
    gauge.gauge = Trim(parts[0].substr(bang + 1));
    if (gauge.file.empty() || gauge.gauge.empty()) {
        why = "\"" + parts[0] + "\" has an empty file or gauge name";
        return false;
    }
    return ParsePosition(parts[1], parts[2], gauge, why);
}

}  // namespace

bool NamesGauge(const PanelGauge& gauge, const std::string& name)
{
    if (SameKey(gauge.key, name)) return true;
    // A gauge's own name must match in letter case, while keys and file names need not.
    if (!gauge.gauge.empty()) return gauge.gauge == name;
    // The host's own line names the module alone, whose file name is also its one gauge's.
    return SameKey(FileNameOf(gauge.file), name);
}

std::string ShownName(const PanelGauge& gauge) { return gauge.gauge.empty() ? FileNameOf(gauge.file) : gauge.gauge; }

// Stops at the first fault, with `error` naming its line where it has one; `gauges` then still
// holds the lines read before it, so use it only on true. `background` may be null: file= lines
// are still checked, but their value is dropped.
bool ParsePanel(const std::string& text, std::vector<PanelGauge>& gauges, std::string& error, std::string* background)
{
    gauges.clear();
    if (background) background->clear();
    // Line numbers start at 1, so 0 means no file= line yet.
    int backgroundLine = 0;
    // Comes before the NUL test below, which would otherwise refuse such a file with a message
    // about a NUL byte.
    if (text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF")) {
        error = "the file is UTF-16 (\"Unicode\" in Notepad): save it as UTF-8 or ANSI";
        return false;
    }
    // Editors that save UTF-8 may put a byte-order mark first; the first line starts after it.
    const std::string_view body =
        std::string_view(text).substr(text.starts_with(kByteOrderMark) ? sizeof kByteOrderMark - 1 : 0);
    size_t sectionStart = 0;  // gauges of the current section start here
    // Lines end in CR LF, LF or CR alone, as editors on every system write them.
    size_t at = 0;
    for (int number = 1; at < body.size(); ++number) {
        // The last line may lack an ending: find_first_of then gives npos, which min brings back
        // to the size.
        size_t end = std::min(body.find_first_of("\r\n", at), body.size());
        const std::string raw(body.substr(at, end - at));
        // For "a\r\nb", `end` is 1 and `at` becomes 3; for a lone CR or LF it becomes 2. Taking CR
        // LF as one ending keeps line numbers right.
        at = end + (body.substr(end, 2) == "\r\n" ? 2 : 1);
        // Looks at the raw line, so a NUL inside a comment is refused too. strtol would stop at
        // one and take the digits before it as the whole number.
        if (size_t nul = raw.find('\0'); nul != std::string::npos) {
            error = "line " + std::to_string(number) + ": a NUL byte at column " + std::to_string(nul + 1) +
                    ": a panel file is text";
            return false;
        }
        std::string line = Trim(raw.substr(0, raw.find_first_of(";#")));
        if (line.empty()) continue;
        const std::string where = "line " + std::to_string(number) + ": ";
        if (line.front() == '[') {
            // Keys need be unique only within a section, so each header restarts the duplicate
            // search here. The limit on file= lines spans the whole file.
            sectionStart = gauges.size();
            if (line.back() == ']') continue;
            error = where + "section header without its closing ']'";
            return false;
        }
        const size_t equals = line.find('=');
        if (equals != std::string::npos && SameKey(Trim(line.substr(0, equals)), "file")) {
            if (backgroundLine) {
                error = where + "file= is given already on line " + std::to_string(backgroundLine);
                return false;
            }
            backgroundLine = number;
            if (background) *background = Trim(line.substr(equals + 1));
            continue;
        }
        PanelGauge gauge;
        std::string why;
        if (!ParseGaugeLine(line, gauge, why)) {
            error = where + why;
            return false;
        }
        gauge.line = number;
        // Keys are compared as text, not by number: gauge0 and gauge00 are two keys, Gauge00 and
        // gauge00 are one.
        for (size_t i = sectionStart; i < gauges.size(); ++i) {
            if (SameKey(gauges[i].key, gauge.key)) {
                error = where + gauge.key + " is given already on line " + std::to_string(gauges[i].line) +
                        (gauges[i].key == gauge.key ? "" : " (as " + gauges[i].key + ")");
                return false;
            }
        }
        // Tested before adding, so exactly kMaxPanelGauges gauges are accepted.
        if (gauges.size() == kMaxPanelGauges) {
            error = where + "one gauge too many: a panel holds at most " + std::to_string(kMaxPanelGauges);
            return false;
        }
        gauges.push_back(gauge);
    }
    if (gauges.empty()) {
        error = "no gauge line: a panel needs at least one gauge";
        return false;
    }
    return true;
}

bool ReadPanelBytes(const std::string& path, std::string& text, std::string& error)
{
    // Sharing writes lets a file be read while another program holds it open for writing, so its
    // length may change between the size query and the read.
    HANDLE file = CreateFileW(Wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        error = "cannot read the panel file " + path + ": " + Win32ErrorText(GetLastError(), path);
        return false;
    }
    if (GetFileType(file) != FILE_TYPE_DISK) {
        // A device ("CON.panel" is the console) or a pipe: reading it could wait for ever.
        CloseHandle(file);
        error = "cannot read the panel file " + path + ": it is a device, not a file";
        return false;
    }
    LARGE_INTEGER size = {};
    text.clear();
    bool read = GetFileSizeEx(file, &size);
    // An oversized file is neither allocated nor read; `read` stays true and the size test further
    // down reports it.
    if (read && size.QuadPart <= static_cast<LONGLONG>(kMaxPanelFileBytes)) {
        text.resize(static_cast<size_t>(size.QuadPart));
        DWORD got = 0;
        // An empty file needs no read and succeeds here; ParsePanel then refuses it for having no
        // gauge line.
        read = text.empty() ||
               (ReadFile(file, text.data(), static_cast<DWORD>(text.size()), &got, nullptr) && got == text.size());
    }
    // Taken before CloseHandle, which may replace the thread's last error.
    DWORD code = GetLastError();
    if (!read && code == ERROR_SUCCESS) code = ERROR_HANDLE_EOF;  // shorter than its size said: it changed meanwhile
    CloseHandle(file);
    if (!read) {
        error = "cannot read the panel file " + path + ": " + Win32ErrorText(code, path);
        return false;
    }
    if (size.QuadPart > static_cast<LONGLONG>(kMaxPanelFileBytes)) {
        error = path + " is " + std::to_string(size.QuadPart) + " bytes long: a panel file has at most " +
                std::to_string(kMaxPanelFileBytes);
        return false;
    }
    return true;
}

bool ReadPanelFile(const std::string& path, std::vector<PanelGauge>& gauges, std::string& error,
                   std::string* background)
{
    std::string text;
    if (!ReadPanelBytes(path, text, error)) return false;
    if (!ParsePanel(text, gauges, error, background)) {
        // Only parse errors get the path put in front; those of ReadPanelBytes name it already.
        error = path + ": " + error;
        return false;
    }
    return true;
}
