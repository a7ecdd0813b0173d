// panel_file.cpp - reading the bench's panel files line by line.
#include "panel_file.h"

#include <ctype.h>
#include <errno.h>
#include <stdlib.h>

#include <fstream>
#include <sstream>

namespace {

std::string Trim(const std::string& text)
{
    size_t first = 0, last = text.size();
    while (first < last && isspace(static_cast<unsigned char>(text[first]))) ++first;
    while (last > first && isspace(static_cast<unsigned char>(text[last - 1]))) --last;
    return text.substr(first, last - first);
}

// A whole decimal number, optionally signed, that fits an int.
bool ParseInt(const std::string& text, int& value)
{
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    long parsed = strtol(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || parsed < -1000000 || parsed > 1000000) return false;
    value = static_cast<int>(parsed);
    return true;
}

// "gauge" in any letter case and one or more digits.
bool IsGaugeKey(const std::string& key)
{
    if (key.size() < 6) return false;
    for (size_t i = 0; i < 5; ++i) {
        if (tolower(static_cast<unsigned char>(key[i])) != "gauge"[i]) return false;
    }
    for (size_t i = 5; i < key.size(); ++i) {
        if (!isdigit(static_cast<unsigned char>(key[i]))) return false;
    }
    return true;
}

std::vector<std::string> SplitCommas(const std::string& text)
{
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, ',')) parts.push_back(Trim(part));
    if (!text.empty() && text.back() == ',') parts.push_back("");
    return parts;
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
    if (!ParseInt(parts[1], gauge.x) || !ParseInt(parts[2], gauge.y)) {
        why = "position \"" + parts[1] + ", " + parts[2] + "\" is not two whole numbers";
        return false;
    }
    return true;
}

}  // namespace

bool ParsePanel(const std::string& text, std::vector<PanelGauge>& gauges, std::string& error)
{
    gauges.clear();
    std::istringstream in(text);
    std::string raw;
    size_t sectionStart = 0;  // gauges of the current section start here
    for (int number = 1; std::getline(in, raw); ++number) {
        std::string line = Trim(raw.substr(0, raw.find_first_of(";#")));
        if (line.empty()) continue;
        if (line.front() == '[') {
            sectionStart = gauges.size();
            if (line.back() == ']') continue;
            error = "line " + std::to_string(number) + ": section header without its closing ']'";
            return false;
        }
        PanelGauge gauge;
        std::string why;
        if (!ParseGaugeLine(line, gauge, why)) {
            error = "line " + std::to_string(number) + ": " + why;
            return false;
        }
        gauge.line = number;
        for (size_t i = sectionStart; i < gauges.size(); ++i) {
            if (gauges[i].key == gauge.key) {
                error = "line " + std::to_string(number) + ": " + gauge.key + " is given already on line " +
                        std::to_string(gauges[i].line);
                return false;
            }
        }
        gauges.push_back(gauge);
    }
    return true;
}

bool ReadPanelFile(const std::string& path, std::vector<PanelGauge>& gauges, std::string& error)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot read the panel file " + path;
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    if (!ParsePanel(text.str(), gauges, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}
