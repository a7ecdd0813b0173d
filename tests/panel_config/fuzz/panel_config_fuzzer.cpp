// panel_config_fuzzer.cpp - libFuzzer target of the panel configuration library, built natively
// with the address and undefined-behaviour sanitizers. Each input is the whole of a panel.cfg. Read
// in, it is written back byte for byte, or refused with a reason on a line of the file; the host's
// reading reports faults in line order on lines of the file and gauges on key lines. The next free
// window, when there is one, can be added; each edit taken (that window, then replaced in place;
// two gauges added to the first window's section; a value replaced) leaves text that reads in
// again, is read by the host as written, and whose record takes it back to the input byte for byte.
#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>

#include <string>
#include <string_view>
#include <vector>

#include "host_panel.h"
#include "panel_edits.h"
#include "panel_text.h"

namespace {

using namespace panel_config;

void Require(bool holds)
{
    if (!holds) abort();
}

// The text written and read in again: the same lines, so the same bytes.
PanelText Reread(const PanelText& text)
{
    const std::string bytes = WritePanelText(text);
    PanelText again;
    Fault fault;
    Require(ParsePanelText(bytes, &again, &fault));
    Require(WritePanelText(again) == bytes && again.lines.size() == text.lines.size());
    return again;
}

void RequireTakenBack(PanelText text, const EditRecord& record, const std::string& input)
{
    Fault fault;
    Require(TakeBack(&text, record, &fault));
    Require(WritePanelText(text) == input);
}

void RequireReading(const PanelText& text, const HostPanel& panel)
{
    for (size_t i = 0; i < panel.faults.size(); ++i) {
        Require(panel.faults[i].line >= 1 && panel.faults[i].line <= text.lines.size() &&
                !panel.faults[i].what.empty());
        Require(i == 0 || panel.faults[i - 1].line <= panel.faults[i].line);
    }
    for (size_t i = 0; i < panel.windows.size(); ++i) {
        const HostWindow& window = panel.windows[i];
        Require(i == 0 || panel.windows[i - 1].number < window.number);
        Require(window.made == (window.number < panel.madeWindows));
        if (window.made) Require(window.title.Given());
        for (const HostGauge& gauge : window.gauges) {
            Require(gauge.line >= 1 && gauge.line <= text.lines.size());
            Require(text.lines[gauge.line - 1].kind == LineKind::kKeyValue && !gauge.module.empty());
            Require(gauge.named == !gauge.gauge.empty());
        }
    }
}

const std::vector<NewGauge> kGauges = {{"FUZZ_SWITCH", "", 16, 16}, {"FUZZ_LAMP", "FUZZ_LAMP", 88, 49, true, 29, 29}};

bool SameGauge(const HostGauge& read, const NewGauge& written)
{
    return read.module == written.module && read.gauge == written.gauge && read.x == written.x && read.y == written.y &&
           read.sized == written.sized && read.width == written.width && read.height == written.height;
}

void AddAWindow(const PanelText& input, const std::string& bytes)
{
    int number = 0;
    Fault fault;
    if (!NextFreeWindow(input, kLaterHighestWindow, &number, &fault)) {
        Require(!fault.what.empty() && fault.line <= input.lines.size());
        return;
    }
    NewWindow window;
    window.title = "Fuzz Panel";
    window.file = "fuzz.bmp";
    window.sizeWidth = 200;
    window.ident = 150;
    window.gauges = kGauges;
    PanelText text = input;
    EditRecord record;
    Require(AddWindow(&text, number, window, &record, &fault));
    const PanelText again = Reread(text);
    const HostPanel panel = ReadHostPanel(again);
    const HostWindow* added = WindowNumbered(panel, number);
    Require(added && added->made && added->title.value == window.title && added->file.value == window.file);
    Require(added->size.value.width == 200 && added->ident.value == 150 && added->gauges.size() == kGauges.size());
    for (size_t i = 0; i < kGauges.size(); ++i) Require(SameGauge(added->gauges[i], kGauges[i]));
    RequireTakenBack(again, record, bytes);

    window.title = "Fuzz Panel Again";
    window.gauges.pop_back();
    EditRecord second;
    Require(AddWindow(&text, number, window, &second, &fault, &record));
    Require(WindowNumbered(ReadHostPanel(text), number)->gauges.size() == 1);
    RequireTakenBack(text, second, bytes);
}

void AddTwoGauges(const PanelText& input, const HostPanel& panel, const std::string& bytes)
{
    for (const HostWindow& window : panel.windows) {
        if (window.sectionLine == 0) continue;
        PanelText text = input;
        EditRecord record;
        Fault fault;
        if (!AddGauges(&text, window.number, kGauges, kHighestGauge, &record, &fault)) {
            Require(WritePanelText(text) == bytes && !fault.what.empty());
            return;
        }
        const HostPanel after = ReadHostPanel(Reread(text));
        const HostWindow* read = WindowNumbered(after, window.number);
        Require(read && read->gauges.size() == window.gauges.size() + kGauges.size());
        RequireTakenBack(text, record, bytes);
        return;
    }
}

void ReplaceAValue(const PanelText& input, const std::string& bytes)
{
    for (size_t i = 0; i < input.lines.size(); ++i) {
        if (input.lines[i].kind != LineKind::kKeyValue) continue;
        PanelText text = input;
        EditRecord record;
        Fault fault;
        Require(ReplaceValue(&text, i, "fuzz, 1, 2", &record, &fault));
        const PanelText again = Reread(text);
        Require(again.lines[i].kind == LineKind::kKeyValue && again.lines[i].Value() == "fuzz, 1, 2");
        RequireTakenBack(again, record, bytes);
        return;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    PanelText text;
    Fault fault;
    if (!ParsePanelText(bytes, &text, &fault)) {
        Require(!fault.what.empty() && text.lines.empty());
        Require(bytes.find('\0') != bytes.npos || bytes.size() > kMaxPanelConfigBytes ||
                bytes.compare(0, 2, "\xFF\xFE") == 0 || bytes.compare(0, 2, "\xFE\xFF") == 0);
        return 0;
    }
    Require(WritePanelText(text) == bytes);
    const HostPanel panel = ReadHostPanel(text);
    RequireReading(text, panel);
    AddAWindow(text, bytes);
    AddTwoGauges(text, panel, bytes);
    ReplaceAValue(text, bytes);
    return 0;
}
