// panel_driver.cpp - loading, driving, clicking and drawing the gauges of one panel.
#include "panel_driver.h"

#include <stdio.h>

#include <algorithm>

#include "gauge_renderer.h"
#include "pe_image.h"
#include "wide_text.h"

namespace {

bool IsAbsolute(const std::string& path)
{
    return (path.size() > 1 && path[1] == ':') || (!path.empty() && (path[0] == '\\' || path[0] == '/'));
}

std::string ModuleFile(const std::string& folder, const std::string& file)
{
    std::string path = IsAbsolute(file) || folder.empty() ? file : folder + "\\" + file;
    return path + ".gau";
}

std::string GaugeNames(const GaugeHost& host)
{
    std::string names;
    for (GaugeHeader* header : host.Gauges()) {
        if (!names.empty()) names += ", ";
        names += InsideImage(host.Module(), header->name) ? header->name : "(unnamed)";
    }
    return names.empty() ? "none" : names;
}

// Every bitmap the gauge's records name loads and is one the host can draw; the background's gives
// the gauge's size.
bool CheckPictures(const GaugeHost& host, int& width, int& height, std::string& error)
{
    StaticImageElement* background = host.Background();
    std::vector<IconElement*> icons = host.Icons();
    // The kinds tell how long each record is: the host reads an icon's callback past a header's end.
    if (!background || icons.empty() || background->header.kind != kStaticImageKind) {
        error = "has no background or no icon element";
        return false;
    }
    for (size_t i = 0; i < icons.size(); ++i) {
        if (icons[i]->header.kind == kIconKind) continue;
        error = icons.size() == 1 ? "has no background or no icon element"
                                  : "has an element of kind " + std::to_string(icons[i]->header.kind) +
                                        " in its background's next-element list, at " + std::to_string(i + 1) +
                                        ": the host draws only icons over the background";
        return false;
    }
    ModuleBitmap bitmap;
    if (!bitmap.Load(host.Module(), background->header.resourceId)) {
        error = bitmap.Error();
        return false;
    }
    width = bitmap.Width();
    height = bitmap.Height();
    for (const IconElement* icon : icons) {
        for (unsigned picture = 0; picture < icon->pictureCount; ++picture) {
            if (!bitmap.Load(host.Module(), IconPictureBitmap(icon->header.resourceId, picture))) {
                error = bitmap.Error();
                return false;
            }
        }
    }
    return true;
}

void DrawFaultBorder(Canvas& canvas, int left, int top, int width, int height, int thickness, Rgba colour)
{
    for (int y = top; y < top + height; ++y) {
        for (int x = left; x < left + width; ++x) {
            bool edge = x < left + thickness || y < top + thickness || x >= left + width - thickness ||
                        y >= top + height - thickness;
            if (edge && canvas.Contains(x, y)) canvas.At(x, y) = colour;
        }
    }
}

std::string FormatValues(const std::vector<double>& values)
{
    std::string text;
    for (double value : values) {
        char number[32];
        snprintf(number, sizeof number, "%g", value);
        text += (text.empty() ? "" : ",") + std::string(number);
    }
    return text;
}

std::string PointText(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }

// "1,1 50 x 45, 1,46 50 x 45": where on the gauge its areas of kind 2 with a function lie.
std::string ClickAreasText(const std::vector<MouseEntry>& entries)
{
    std::string text;
    for (const MouseEntry& entry : entries) {
        if (entry.area->kind != kMouseArea || !entry.area->function) continue;
        text += (text.empty() ? "" : ", ") + PointText(entry.left, entry.top) + " " +
                std::to_string(entry.area->width) + " x " + std::to_string(entry.area->height);
    }
    return text;
}

}  // namespace

BenchModule* PanelDriver::ModuleOf(const std::string& path, const PanelGauge& place, std::string& error)
{
    FileIdentity identity;
    const bool known = IdentityOf(path, identity);
    for (const auto& module : modules_) {
        if (known && module->identity == identity) return module.get();
    }
    auto module = std::make_unique<BenchModule>();
    module->identity = identity;
    module->host.SetCaller(place.gauge + " (" + place.key + ")");
    if (!module->host.Load(path)) {
        error = module->host.Error();
        return nullptr;
    }
    for (const auto& other : modules_) {
        // The system found a module it holds already: the one table it has must stay the first host's.
        if (other->host.Module() != module->host.Module()) continue;
        module->host.Unload();
        other->host.UseTable(0);
        return other.get();
    }
    modules_.push_back(std::move(module));
    return modules_.back().get();
}

GaugeHost& PanelDriver::Host(const BenchGauge& gauge)
{
    GaugeHost& host = gauge.module->host;
    host.SelectGauge(gauge.index);
    host.SetCaller(gauge.label);
    return host;
}

bool PanelDriver::Load(const std::vector<PanelGauge>& panel, const std::string& gaugesFolder, std::string& error)
{
    for (const PanelGauge& place : panel) {
        std::string path = ModuleFile(gaugesFolder, place.file);
        std::string line = "line " + std::to_string(place.line) + " (" + place.key + "): ";
        BenchModule* module = ModuleOf(path, place, error);
        if (!module) {
            error = line + error;
            return false;
        }
        GaugeHost& host = module->host;
        if (!host.SelectGauge(place.gauge)) {
            error = line + path + " has no gauge " + place.gauge + "; its gauges: " + GaugeNames(host);
            return false;
        }
        BenchGauge* shown = nullptr;
        for (const auto& gauge : gauges_) {
            if (gauge->module == module && gauge->index == host.SelectedGauge()) shown = gauge.get();
        }
        if (shown) {
            // The one gauge, shown at one more place.
            shown->label.insert(shown->label.size() - 1, ", " + place.key);
            places_.push_back({place, shown});
            continue;
        }
        auto gauge = std::make_unique<BenchGauge>();
        gauge->module = module;
        gauge->index = host.SelectedGauge();
        gauge->place = place;
        gauge->label = place.gauge + " (" + place.key + ")";
        std::string why;
        if (!CheckPictures(host, gauge->width, gauge->height, why)) {
            error = line + place.gauge + " " + why;
            return false;
        }
        gauge->values.assign(host.Icons().size(), 0.0);  // every picture 0 until the first frame
        std::string refusal;
        if (!guarded_.Guard(host.Module(), refusal)) {
            error = line + path + " " + refusal;
            return false;
        }
        places_.push_back({place, gauge.get()});
        gauges_.push_back(std::move(gauge));
    }
    return true;
}

bool PanelDriver::CheckSize(int scale, std::string& error) const
{
    if (Width() * scale <= kMaxPanelSide && Height() * scale <= kMaxPanelSide) return true;
    error = "the panel is " + std::to_string(Width()) + " x " + std::to_string(Height()) + " pixels" +
            (scale == 1 ? ""
                        : ", " + std::to_string(Width() * scale) + " x " + std::to_string(Height() * scale) +
                              " at scale " + std::to_string(scale)) +
            ": the bench draws at most " + std::to_string(kMaxPanelSide) + " x " + std::to_string(kMaxPanelSide);
    return false;
}

std::vector<std::string> PanelDriver::ModuleFiles() const
{
    std::vector<std::string> files;
    for (const auto& module : modules_) {
        wchar_t path[MAX_PATH] = {};
        DWORD length = GetModuleFileNameW(module->host.Module(), path, MAX_PATH);
        if (length > 0 && length < MAX_PATH) files.push_back(Utf8(path));
    }
    return files;
}

void PanelDriver::TakeMessageBoxes(const BenchGauge& gauge, const std::string& routine)
{
    if (!guarded_.Boxes()) return;
    for (const std::string& box : guarded_.Boxes()->Take()) boxes_.push_back(gauge.label + ": " + routine + ": " + box);
}

void PanelDriver::Collect(BenchGauge& gauge, const std::string& routine, const CheckedResult& result)
{
    TakeMessageBoxes(gauge, routine);
    if (result.Faulted()) gauge.faulted = true;
    ServiceRecorder& recorder = gauge.module->host.Recorder();
    for (const std::string& fault : recorder.Faults()) {
        // The host's own messages name the routine; those of its services do not know it.
        std::string message = fault.starts_with(routine) ? fault : routine + ": " + fault;
        if (!gauge.reported.insert(message).second) continue;
        faults_.push_back(gauge.label + ": " + message);
    }
    recorder.Clear();  // the bench keeps no record of calls: it runs for as long as its user likes
}

void PanelDriver::Start()
{
    installed_ = true;
    for (auto& gauge : gauges_) {
        Collect(*gauge, "GaugeInstall", Host(*gauge).Install(0));
        std::string error;
        GaugeHost& host = Host(*gauge);
        if (!ReadMouseAreas(host.Module(), host.MouseAreas(), gauge->mouse, error)) {
            gauge->mouse.clear();
            faults_.push_back(gauge->label + ": " + error);
        }
    }
    for (auto& gauge : gauges_) {
        if (gauge->faulted) continue;
        Collect(*gauge, "GaugeInitialize", Host(*gauge).Initialize());
    }
}

void PanelDriver::Tick()
{
    for (auto& gauge : gauges_) {
        if (!gauge->faulted) Collect(*gauge, "GaugeUpdate", Host(*gauge).Update());
        if (!gauge->faulted) Collect(*gauge, "GaugeGenerate", Host(*gauge).Generate(0));
        if (!gauge->faulted) Collect(*gauge, "GaugeDraw", Host(*gauge).Draw());
        std::vector<IconElement*> icons = Host(*gauge).Icons();
        gauge->values.resize(icons.size());
        for (size_t i = 0; i < icons.size() && !gauge->faulted; ++i) {
            CheckedResult value = Host(*gauge).CallIconValue(static_cast<unsigned>(i), 0);
            Collect(*gauge, "value callback", value);
            if (!gauge->faulted) gauge->values[i] = value.floating;
        }
    }
}

const MouseEntry* PanelDriver::AreaAt(const BenchPlace& place, int x, int y) const
{
    if (place.gauge->faulted) return nullptr;
    for (const MouseEntry& entry : place.gauge->mouse) {
        if (entry.area->kind == kMouseArea && entry.area->function &&
            entry.Contains(x - place.place.x, y - place.place.y)) {
            return &entry;
        }
    }
    return nullptr;
}

void PanelDriver::CallMouseFunction(BenchGauge& gauge, const MouseEntry& entry)
{
    // The function is told which area was clicked and the area's events.
    Collect(gauge, "mouse function",
            Host(gauge).CallMouseFunction(*entry.area, Word(entry.area), entry.area->eventFlags));
}

bool PanelDriver::OverClickArea(int x, int y) const
{
    return std::any_of(places_.begin(), places_.end(), [&](const BenchPlace& place) { return AreaAt(place, x, y); });
}

bool PanelDriver::ClickAt(int x, int y)
{
    for (auto it = places_.rbegin(); it != places_.rend(); ++it) {  // the last drawn lies on top
        if (const MouseEntry* entry = AreaAt(*it, x, y)) {
            CallMouseFunction(*it->gauge, *entry);
            return true;
        }
    }
    return false;
}

const MouseEntry* PanelDriver::ClickEntry(const BenchClick& click, BenchGauge*& found, std::string& error) const
{
    const std::string& name = click.gauge;
    for (const BenchPlace& place : places_) {
        if (!NamesGauge(place.place, name)) continue;
        BenchGauge* gauge = place.gauge;
        found = gauge;
        if (gauge->faulted) {
            error = name + " has faulted and takes no more clicks";
            return nullptr;
        }
        for (const MouseEntry& entry : gauge->mouse) {
            if (entry.area->kind != kMouseArea || !entry.area->function) continue;
            if (!click.atPoint || entry.Contains(click.x, click.y)) return &entry;
        }
        std::string areas = ClickAreasText(gauge->mouse);
        if (!click.atPoint || areas.empty()) {
            error = name + " has no mouse area with a function to click";
        } else {
            error = name + " has no mouse area with a function at " + PointText(click.x, click.y) +
                    " of the gauge; its areas with one: " + areas;
        }
        return nullptr;
    }
    error = "no gauge " + name + " on the panel";
    return nullptr;
}

bool PanelDriver::CanClick(const BenchClick& click, std::string& error) const
{
    BenchGauge* gauge = nullptr;
    return ClickEntry(click, gauge, error) != nullptr;
}

bool PanelDriver::Click(const BenchClick& click, std::string& error)
{
    BenchGauge* gauge = nullptr;
    const MouseEntry* entry = ClickEntry(click, gauge, error);
    if (!entry) return false;
    CallMouseFunction(*gauge, *entry);
    return true;
}

void PanelDriver::Stop()
{
    if (installed_) {
        for (auto& gauge : gauges_) {
            // A gauge that faulted still gets its kill, to let go what it holds.
            Collect(*gauge, "GaugeKill", Host(*gauge).Kill());
        }
    }
    installed_ = false;
    guarded_.Release();  // every import as it was, before the modules go
    for (auto& module : modules_) module->host.Unload();
}

bool PanelDriver::LoadBackground(const std::string& path, std::string& error)
{
    // The system's own reader of bitmap files, as a window's background is read.
    HBITMAP bitmap = static_cast<HBITMAP>(
        LoadImageW(nullptr, Wide(path).c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
    BITMAP info = {};
    if (!bitmap || !GetObjectA(bitmap, sizeof info, &info) || info.bmWidth <= 0 || info.bmHeight <= 0 ||
        info.bmWidth > kMaxPanelSide || info.bmHeight > kMaxPanelSide) {
        error = "cannot read the background " + path + " as a bitmap of at most " + std::to_string(kMaxPanelSide) +
                " x " + std::to_string(kMaxPanelSide) + " pixels";
        if (bitmap) DeleteObject(bitmap);
        return false;
    }
    BITMAPINFO wanted = {};
    wanted.bmiHeader.biSize = sizeof wanted.bmiHeader;
    wanted.bmiHeader.biWidth = info.bmWidth;
    wanted.bmiHeader.biHeight = -info.bmHeight;  // top row first
    wanted.bmiHeader.biPlanes = 1;
    wanted.bmiHeader.biBitCount = 32;
    wanted.bmiHeader.biCompression = BI_RGB;
    std::vector<RGBQUAD> pixels(static_cast<size_t>(info.bmWidth) * info.bmHeight);
    HDC screen = GetDC(nullptr);
    const int rows = GetDIBits(screen, bitmap, 0, info.bmHeight, pixels.data(), &wanted, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    DeleteObject(bitmap);
    if (rows != info.bmHeight) {
        error = "cannot read the background " + path;
        return false;
    }
    background_ = Canvas(info.bmWidth, info.bmHeight);
    for (int y = 0; y < info.bmHeight; ++y) {
        for (int x = 0; x < info.bmWidth; ++x) {
            const RGBQUAD& c = pixels[static_cast<size_t>(y) * info.bmWidth + x];
            background_.At(x, y) = {c.rgbRed, c.rgbGreen, c.rgbBlue, 255};
        }
    }
    return true;
}

int PanelDriver::Width() const
{
    int width = 0;
    for (const BenchPlace& place : places_) width = std::max(width, place.place.x + place.gauge->width);
    return std::max({width + kPanelMargin, background_.Width(), 1});
}

int PanelDriver::Height() const
{
    int height = 0;
    for (const BenchPlace& place : places_) height = std::max(height, place.place.y + place.gauge->height);
    return std::max({height + kPanelMargin, background_.Height(), 1});
}

Canvas PanelDriver::Render(int scale) const
{
    Canvas canvas(Width() * scale, Height() * scale, kPanelColour);
    for (int y = 0; y < background_.Height() * scale; ++y) {
        for (int x = 0; x < background_.Width() * scale; ++x) canvas.At(x, y) = background_.At(x / scale, y / scale);
    }
    for (const BenchPlace& place : places_) {
        const BenchGauge& gauge = *place.gauge;
        int left = place.place.x * scale, top = place.place.y * scale;
        RenderGauge(Host(gauge), gauge.values, canvas, left, top, scale, nullptr);  // pictures checked at load
        if (gauge.faulted)
            DrawFaultBorder(canvas, left, top, gauge.width * scale, gauge.height * scale, scale, kFaultColour);
    }
    return canvas;
}

std::string PanelDriver::StatusLine() const
{
    std::string line;
    for (const BenchPlace& place : places_) {
        if (!line.empty()) line += "   ";
        line += place.place.gauge + (place.gauge->faulted ? " faulted" : " " + FormatValues(place.gauge->values));
    }
    return line;
}
