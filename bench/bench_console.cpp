// bench_console.cpp - printing through gaugekit's console layer, which both programs share.
#include "bench_console.h"

#include "platform/console.h"
#include "message_text.h"

namespace {

bool g_printed = false;

// Each line of `text` as text only, ending in CR LF.
std::string Lines(const std::string& text)
{
    std::string out;
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        out += TextOnly(std::string_view(text).substr(at, end - at)) + "\r\n";
        at = end + 1;
    }
    return out;
}

}  // namespace

void Say(const std::string& message)
{
    g_printed = true;
    gaugekit::PrintErrorUnbroken("panelbench: " + TextOnly(message) + "\r\n");
}

void Show(const std::string& text)
{
    g_printed = true;
    gaugekit::PrintOutUnbroken(Lines(text));
}

void ShowError(const std::string& text)
{
    g_printed = true;
    gaugekit::PrintErrorUnbroken(Lines(text));
}

void HoldOwnConsole()
{
    if (g_printed && gaugekit::ConsoleIsOwn()) gaugekit::WaitForKey();
}
