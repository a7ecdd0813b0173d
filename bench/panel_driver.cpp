// panel_driver.cpp - loading, driving, clicking and drawing the gauges of one panel.
#include "panel_driver.h"

#include <stdio.h>

#include <algorithm>

#include "dib_info.h"
#include "gauge_renderer.h"
#include "module_file.h"
#include "module_lookup.h"
#include "module_origin.h"
#include "path_text.h"
#include "pe_image.h"
#include "wide_text.h"
#include "win32_error.h"

namespace {

// Joins the names for the messages about a gauge that is not found. A name pointer is read only
// when it lies inside the module's image; otherwise the gauge is listed as "(unnamed)".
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
    // Each entry's kind is checked before any icon field is used, because the list holds the
    // background's next elements whatever their kind. A lone entry of the wrong kind counts as
    // having no icon at all; in a longer list the message gives its position, counted from 1.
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
    // The size is copied out here because the loop below loads the icons' pictures into the same
    // object.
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

// The edge of a box one unit thick, every unit of it (`dotted`: every other one, from its corner).
void DrawFrame(Canvas& canvas, int left, int top, int width, int height, Rgba colour, bool dotted = false)
{
    // Units outside the canvas are skipped, so a frame may start at -1 or run past the far edge,
    // as Render's frame around a drawn gauge can. When dotted, a unit is kept if its distances
    // from the left and top add up to an even number: along the top edge that is left, left + 2,
    // left + 4 and so on.
    for (int y = top; y < top + height; ++y) {
        for (int x = left; x < left + width; ++x) {
            bool edge = x == left || y == top || x == left + width - 1 || y == top + height - 1;
            if (dotted && (x - left + y - top) % 2) edge = false;
            if (edge && canvas.Contains(x, y)) canvas.At(x, y) = colour;
        }
    }
}

// Compares two UTF-8 texts without regard to case, by the invariant locale so that the user's
// language does not change the answer. The byte lengths must match too, and a comparison that
// fails counts as different.
bool SameText(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && CompareStringW(LOCALE_INVARIANT, NORM_IGNORECASE, Wide(a).c_str(), -1,
                                                  Wide(b).c_str(), -1) == CSTR_EQUAL;
}

// The picture of the system's own reader of bitmap files, as a window's background is read: any
// bitmap it takes, 8-bit and 24-bit among them. False, with `error`, for a file it does not.
bool ReadBitmapFile(const std::string& path, Canvas& picture, std::string& error)
{
    HBITMAP bitmap = static_cast<HBITMAP>(
        LoadImageW(nullptr, Wide(path).c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
    if (!bitmap) {
        // Kept because the attribute query below can overwrite the last error. That query tells a
        // path that is absent or a folder, reported in the system's words, from a file that is
        // there but is no bitmap the system can read.
        const DWORD code = GetLastError();
        const DWORD attributes = GetFileAttributesW(Wide(path).c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
            error = "cannot read the background " + path + ": " +
                    Win32ErrorText(attributes == INVALID_FILE_ATTRIBUTES ? GetLastError() : ERROR_DIRECTORY, path);
            return false;
        }
        SetLastError(code);
    }
    BITMAP info = {};
    // The size limits are checked before the pixel buffer is allocated, so a huge bitmap costs no
    // second copy of its pixels. The same message serves a file that did not load, hence the test
    // of `bitmap` before it is deleted.
    if (!bitmap || !GetObjectA(bitmap, sizeof info, &info) || info.bmWidth <= 0 || info.bmHeight <= 0 ||
        info.bmWidth > kMaxPanelSide || info.bmHeight > kMaxPanelSide) {
        error = "cannot read the background " + path + " as a bitmap of at most " + std::to_string(kMaxPanelSide) +
                " x " + std::to_string(kMaxPanelSide) + " pixels";
        if (bitmap) DeleteObject(bitmap);
        return false;
    }
    BITMAPINFO wanted = TopDownPixels(info.bmWidth, info.bmHeight);
    std::vector<RGBQUAD> pixels(static_cast<size_t>(info.bmWidth) * info.bmHeight);
    HDC screen = GetDC(nullptr);
    // Converts whatever depth the bitmap has to one RGBQUAD a pixel. The rows are asked for from
    // the top down, so that row y of the picture starts at y * bmWidth in the buffer. The return
    // value is the number of rows copied, and anything short of the full height is refused below.
    const int rows = GetDIBits(screen, bitmap, 0, info.bmHeight, pixels.data(), &wanted, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    DeleteObject(bitmap);
    if (rows != info.bmHeight) {
        error = "cannot read the background " + path;
        return false;
    }
    picture = Canvas(info.bmWidth, info.bmHeight);
    for (int y = 0; y < info.bmHeight; ++y) {
        for (int x = 0; x < info.bmWidth; ++x) {
            const RGBQUAD& c = pixels[static_cast<size_t>(y) * info.bmWidth + x];
            // Alpha is set to 255 by hand, since the fourth byte of an RGBQUAD carries no colour
            // or opacity here.
            picture.At(x, y) = {c.rgbRed, c.rgbGreen, c.rgbBlue, 255};
        }
    }
    return true;
}

// Joins the values with commas and no spaces, each to at most six significant digits: 0.5 and 12
// give "0.5,12", and 1234567 gives "1.23457e+06". An empty list gives "".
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
        // The same test as in AreaAt and ClickEntry, so a message lists just the areas a click
        // could reach.
        if (entry.area->kind != kMouseArea || !entry.area->function) continue;
        text += (text.empty() ? "" : ", ") + PointText(entry.left, entry.top) + " " +
                std::to_string(entry.area->width) + " x " + std::to_string(entry.area->height);
    }
    return text;
}

}  // namespace

// Repeats each unit as a block of `scale` x `scale` pixels, with no smoothing. The integer
// division does the mapping: at scale 3, pixels 0 to 2 take unit 0 and pixels 3 to 5 take unit 1.
Canvas Upscaled(const Canvas& canvas, int scale)
{
    if (scale == 1) return canvas;
    Canvas large(canvas.Width() * scale, canvas.Height() * scale);
    for (int y = 0; y < large.Height(); ++y) {
        for (int x = 0; x < large.Width(); ++x) large.At(x, y) = canvas.At(x / scale, y / scale);
    }
    return large;
}


// Gives the one BenchModule for a file, making it at the first line that names it, so that later
// lines share its host. Returns null only when `strict` and the module cannot be had; otherwise
// such a module is kept as Missing with the reason in `why`, and later lines get that same entry
// without another attempt.
BenchModule* PanelDriver::ModuleOf(const std::string& path, const PanelGauge& place, bool strict, std::string& error)
{
    FileIdentity identity;
    const bool known = IdentityOf(path, identity);
    for (const auto& module : modules_) {
        // A file that can be identified matches by identity, however its path is written. One that
        // cannot, such as a missing file, is matched by its full path, and only against others
        // that could not be identified either.
        if (known ? module->known && module->identity == identity
                  : !module->known && SameText(FullPath(module->path), FullPath(path)))
            return module.get();
    }
    auto module = std::make_unique<BenchModule>();
    module->path = path;
    module->identity = identity;
    module->known = known;
    // Read as data first: whether it is the project's decides whether it runs at all.
    ModuleFile file;
    std::string why;
    bool had = file.Open(path, why);
    if (had && !IsProjectModule(file.Image())) {
        module->shown = GaugeShown::Drawn;
        module->maker = MakerOf(file.Image());
        // Read takes the gauges from the file's data, and nothing of the module is executed on
        // this branch. A failure clears `had`, which turns the Drawn set above into Missing below.
        if (!module->file.Read(file.Image(), why)) {
            why = path + ": " + why;
            had = false;
        }
    } else if (had) {
        file.Close();
        module->host.SetCaller(ShownName(place) + " (" + place.key + ")");
        had = module->host.Load(path);
        why = module->host.Error();
    }
    if (!had) {
        if (strict) {
            error = why;
            return nullptr;
        }
        module->shown = GaugeShown::Missing;
        module->why = why;
    }
    if (module->shown == GaugeShown::Running) {
        // Two paths that did not match above can still yield the same module handle. The new
        // host's load is then undone and the existing entry returned, so that modules_ has one
        // running entry for each handle.
        for (const auto& other : modules_) {
            // The system found a module it holds already: the one table it has must stay the first host's.
            if (other->shown != GaugeShown::Running || other->host.Module() != module->host.Module()) continue;
            module->host.Unload();
            other->host.UseTable(0);
            return other.get();
        }
    }
    // The entries are held by pointer, so the BenchModule addresses that gauges keep stay valid
    // while modules_ grows.
    modules_.push_back(std::move(module));
    return modules_.back().get();
}

// Gauges from one module share its host, which works on whichever gauge is selected. Every use for
// a gauge therefore goes through here, to select it and set its label first; a host reference kept
// across a call for another gauge would act on that other gauge.
GaugeHost& PanelDriver::Host(const BenchGauge& gauge)
{
    GaugeHost& host = gauge.module->host;
    host.SelectGauge(gauge.index);
    host.SetCaller(gauge.label);
    return host;
}

// Turns one panel line into a place, and into a gauge too unless an earlier line already made the
// same one. When `strict`, a missing module, an unknown gauge name or an unusable picture fails
// the load with `error`. Otherwise the line becomes a Missing gauge, drawn as an outline, and the
// rest of the panel still loads.
bool PanelDriver::AddPlace(const PanelGauge& place, size_t window, const std::string& gaugesFolder, bool strict,
                           std::string& error)
{
    const std::string path = ModulePath(gaugesFolder, place.file);
    const std::string line = "line " + std::to_string(place.line) + " (" + place.key + "): ";
    BenchModule* module = ModuleOf(path, place, strict, error);
    if (!module) {
        error = line + error;
        return false;
    }
    // The gauge the line names: by its name, or the module's first for the host's own line.
    unsigned index = 0;
    std::string lacking;
    if (module->shown == GaugeShown::Running) {
        GaugeHost& host = module->host;
        if (place.gauge.empty() ? host.SelectGauge(0u) : host.SelectGauge(place.gauge))
            index = host.SelectedGauge();
        else
            lacking = path + " has no gauge " + place.gauge + "; its gauges: " + GaugeNames(host);
    } else if (module->shown == GaugeShown::Drawn) {
        const auto& gauges = module->file.Gauges();
        // The list's size stands for "not found" and also keeps the loop going until the first
        // match. With three gauges the index starts at 3 and ends as 0, 1 or 2 when the name is
        // there. An empty name takes the first gauge.
        index = static_cast<unsigned>(gauges.size());
        for (size_t i = 0; i < gauges.size() && index == gauges.size(); ++i) {
            if (place.gauge.empty() || gauges[i].Name() == place.gauge) index = static_cast<unsigned>(i);
        }
        if (index == gauges.size()) {
            std::string names;
            for (const FileGauge& gauge : gauges) names += (names.empty() ? "" : ", ") + gauge.Name();
            lacking = path + " has no gauge " + place.gauge + "; its gauges: " + names;
            // The index has to be a usable one again, although the gauge will be Missing;
            // `lacking` carries the failure from here on.
            index = 0;
        }
    }
    if (!lacking.empty() && strict) {
        error = line + lacking;
        return false;
    }
    BenchGauge* shown = nullptr;
    for (const auto& gauge : gauges_) {
        // Only a gauge that was had is shared. One with a reason in `why` is kept apart for each
        // line, because its outline takes its size from that line.
        if (gauge->module == module && gauge->index == index && lacking.empty() && gauge->why.empty())
            shown = gauge.get();
    }
    if (shown) {
        // The one gauge, shown at one more place.
        shown->label.insert(shown->label.size() - 1, ", " + place.key);
        places_.push_back({place, shown, window});
        NotePlace(places_.back(), line);
        return true;
    }
    auto gauge = std::make_unique<BenchGauge>();
    gauge->module = module;
    gauge->index = index;
    gauge->place = place;
    gauge->label = ShownName(place) + " (" + place.key + ")";
    gauge->shown = lacking.empty() ? module->shown : GaugeShown::Missing;
    gauge->why = lacking.empty() ? module->why : lacking;
    if (gauge->shown == GaugeShown::Running) {
        GaugeHost& host = module->host;
        // CheckPictures and Icons read the selected gauge's records, so the selection must be made
        // before them.
        host.SelectGauge(index);
        std::string why;
        if (!CheckPictures(host, gauge->width, gauge->height, why)) {
            if (strict) {
                error = line + ShownName(place) + " " + why;
                return false;
            }
            gauge->shown = GaugeShown::Missing;
            gauge->why = ShownName(place) + " " + why;
        } else {
            gauge->values.assign(host.Icons().size(), 0.0);  // every picture 0 until the first frame
            std::string refusal;
            // Asked for each new running gauge, once its pictures are known to load. Unlike the
            // other failures here, a refusal ends the load even when not `strict`: a module that
            // cannot be guarded as asked is not to be run.
            if (!guarded_.Guard(host.Module(), refusal)) {
                error = line + path + " " + refusal;
                return false;
            }
        }
    }
    if (gauge->shown == GaugeShown::Drawn) {
        const FileGauge* drawn = gauge->Drawn();
        gauge->width = drawn->Width();
        gauge->height = drawn->Height();
        gauge->values.assign(drawn->Icons().size(), 0.0);
    }
    if (gauge->shown == GaugeShown::Missing) {
        // A missing gauge has no pictures to measure, so the line's own size is used where it
        // gives one, each side on its own.
        gauge->width = place.width > 0 ? place.width : kMissingWidth;
        gauge->height = place.height > 0 ? place.height : kMissingHeight;
    }
    // The place takes the plain pointer before gauges_ takes ownership. The move leaves the
    // BenchGauge where it is on the heap, so the pointer stays good.
    places_.push_back({place, gauge.get(), window});
    gauges_.push_back(std::move(gauge));
    NotePlace(places_.back(), line);
    return true;
}

// Records why a place shows something other than a running gauge; a running one gets no note. It
// is called once for each place, so a gauge shown at two places is noted at both, each under its
// own window.
void PanelDriver::NotePlace(const BenchPlace& place, const std::string& line)
{
    const BenchGauge& gauge = *place.gauge;
    if (gauge.Shown() == GaugeShown::Drawn) {
        notes_.push_back({place.window, line + gauge.Drawn()->Name() + " is another maker's module (" +
                                            (gauge.module->maker.empty() ? std::string("no maker named") : gauge.module->maker) +
                                            "): drawn from its file, not run"});
    } else if (gauge.Shown() == GaugeShown::Missing) {
        notes_.push_back({place.window, line + ShownName(place.place) + " is not had, and shown as its outline: " + gauge.why});
    }
}

// Fills in the window's size in units and its background resampled to that size. An unreadable
// background is an error when `strict`, and otherwise a note, after which the window goes on
// without a picture.
bool PanelDriver::LoadBackground(BenchWindow& window, bool strict, std::string& error)
{
    const PanelWindow& source = window.source;
    Canvas picture;
    std::string why;
    if (!source.background.empty() && !ReadBitmapFile(source.background, picture, why)) {
        if (strict) {
            error = why;
            return false;
        }
        // The window's index is worked out from its address, so `window` must be an element of
        // windows_ and not a copy.
        notes_.push_back({static_cast<size_t>(&window - windows_.data()),
                          (source.Name().empty() ? "" : source.Name() + ": ") + why + "; the window shows its plate"});
    }
    // The window's units across and down: size_mm's, or the background's pixels.
    int width = source.sizeWidth > 0 ? source.sizeWidth : picture.Width();
    int height = source.sizeHeight;
    // A width given without a height keeps the picture's proportions, rounded to the nearest unit:
    // a 640 x 480 picture at width 213 gives (480 * 213 + 320) / 640 = 160. The 64-bit product
    // cannot overflow for the sides allowed here.
    if (height == 0 && picture.Width() > 0)
        height = static_cast<int>((static_cast<int64_t>(picture.Height()) * width + picture.Width() / 2) / picture.Width());
    // A very wide, low picture can round to 0, and the window would lose its background; one unit
    // is the least it gets.
    if (height == 0 && picture.Width() > 0) height = 1;
    window.width = width;
    window.height = height;
    if (picture.Width() == 0 || width > kMaxPanelSide || height > kMaxPanelSide) return true;  // CheckSize refuses it
    window.background = Canvas(width, height);
    for (int v = 0; v < height; ++v) {
        // Nearest lower row, with no blending: for 480 picture rows shown in 160 units, unit 10
        // takes row 30. Columns work the same way.
        const int row = static_cast<int>(static_cast<int64_t>(v) * picture.Height() / height);
        for (int u = 0; u < width; ++u)
            window.background.At(u, v) = picture.At(static_cast<int>(static_cast<int64_t>(u) * picture.Width() / width), row);
    }
    return true;
}

// Makes every window before placing any gauge, so that a place's window number is its index in
// windows_; this counts on windows_ being empty at the start. A failure returns at once and leaves
// what was loaded so far in the driver, for Stop to unload.
bool PanelDriver::Load(const BenchPanel& panel, const std::string& gaugesFolder, std::string& error)
{
    const bool strict = panel.kind == PanelKind::BenchPanel;
    for (const PanelWindow& source : panel.windows) {
        windows_.push_back({source, Canvas(), 0, 0});
        if (!LoadBackground(windows_.back(), strict, error)) return false;
    }
    for (size_t w = 0; w < panel.windows.size(); ++w) {
        for (const PanelGauge& place : panel.windows[w].gauges) {
            if (!AddPlace(place, w, gaugesFolder, strict, error)) return false;
        }
    }
    return true;
}

// Wraps a bare list of gauges in a panel of one window with no background, so both forms follow
// the same path.
bool PanelDriver::Load(const std::vector<PanelGauge>& panel, const std::string& gaugesFolder, std::string& error)
{
    BenchPanel one;
    one.windows.resize(1);
    one.windows[0].gauges = panel;
    return Load(one, gaugesFolder, error);
}

std::vector<std::string> PanelDriver::Notes(size_t window) const
{
    std::vector<std::string> notes;
    for (const auto& [of, note] : notes_) {
        if (of == window || window == kEveryWindow) notes.push_back(note);
    }
    return notes;
}

// An index past the last window is ignored and the selection stays as it was. Clicks, Render,
// PlaceAt and the status line all work on the selected window alone.
void PanelDriver::SelectWindow(size_t index)
{
    if (index < windows_.size()) selected_ = index;
}

// Checks the selected window, or all of them with `every`, and reports the first that is too large
// at this scale. The sides are those of WidthOf and HeightOf, so a place moved outwards can make a
// window fail that passed before.
bool PanelDriver::CheckSize(int scale, std::string& error, bool every) const
{
    for (size_t w = 0; w < windows_.size(); ++w) {
        if (!every && w != selected_) continue;
        const int width = WidthOf(w), height = HeightOf(w);
        if (width * scale <= kMaxPanelSide && height * scale <= kMaxPanelSide) continue;
        const std::string name = windows_[w].source.Name();
        error = (name.empty() ? "the panel" : name) + " is " + std::to_string(width) + " x " + std::to_string(height) +
                " pixels" +
                (scale == 1 ? ""
                            : ", " + std::to_string(width * scale) + " x " + std::to_string(height * scale) +
                                  " at scale " + std::to_string(scale)) +
                ": the bench draws at most " + std::to_string(kMaxPanelSide) + " x " + std::to_string(kMaxPanelSide);
        return false;
    }
    return true;
}

std::vector<std::string> PanelDriver::ModuleFiles() const
{
    std::vector<std::string> files;
    for (const auto& module : modules_) {
        if (module->shown != GaugeShown::Running) continue;
        wchar_t path[MAX_PATH] = {};
        DWORD length = GetModuleFileNameW(module->host.Module(), path, MAX_PATH);
        // A return of MAX_PATH means the path did not fit and was cut short; such a path would
        // name the wrong file, so it is left out.
        if (length > 0 && length < MAX_PATH) files.push_back(Utf8(path));
    }
    return files;
}

// Has to follow directly on the routine that was called, since the boxes waiting here are put down
// to the gauge and routine given.
void PanelDriver::TakeMessageBoxes(const BenchGauge& gauge, const std::string& routine)
{
    if (!guarded_.Boxes()) return;
    for (const std::string& box : guarded_.Boxes()->Take()) boxes_.push_back(gauge.label + ": " + routine + ": " + box);
}

// Every call into a running gauge ends here: its message boxes and faults are gathered, and
// `faulted` is set for good if the call faulted. The recorder belongs to the module's host, so it
// is cleared before another gauge of that module is called, or that gauge would be given these
// faults.
void PanelDriver::Collect(BenchGauge& gauge, const std::string& routine, const CheckedResult& result)
{
    TakeMessageBoxes(gauge, routine);
    if (result.Faulted()) gauge.faulted = true;
    ServiceRecorder& recorder = gauge.module->host.Recorder();
    for (const std::string& fault : recorder.Faults()) {
        // The host's own messages name the routine; those of its services do not know it.
        std::string message = fault.starts_with(routine) ? fault : routine + ": " + fault;
        // A message is listed once for each gauge; a callback that reports the same fault at every
        // tick would otherwise fill the list.
        if (!gauge.reported.insert(message).second) continue;
        faults_.push_back(gauge.label + ": " + message);
    }
    recorder.Clear();  // the bench keeps no record of calls: it runs for as long as its user likes
}

// Installs every gauge before initializing any. A gauge that faults in its install is not
// initialized, but its mouse areas are still read.
void PanelDriver::Start()
{
    installed_ = true;
    for (auto& gauge : gauges_) {
        if (!Runs(*gauge)) continue;
        Collect(*gauge, "GaugeInstall", Host(*gauge).Install(0));
        std::string error;
        GaugeHost& host = Host(*gauge);
        if (!ReadMouseAreas(host.Module(), host.MouseAreas(), gauge->mouse, error)) {
            // Whatever was read before the failure is dropped, so the gauge takes no clicks. It is
            // not marked as faulted and goes on running.
            gauge->mouse.clear();
            faults_.push_back(gauge->label + ": " + error);
        }
    }
    for (auto& gauge : gauges_) {
        if (!Runs(*gauge) || gauge->faulted) continue;
        Collect(*gauge, "GaugeInitialize", Host(*gauge).Initialize());
    }
}

// Runs one frame of each running gauge: update, generate, draw, then the value callback of each
// icon. A fault skips the rest of that gauge's frame and its later frames, while the other gauges
// carry on.
void PanelDriver::Tick()
{
    for (auto& gauge : gauges_) {
        if (!Runs(*gauge)) continue;
        if (!gauge->faulted) Collect(*gauge, "GaugeUpdate", Host(*gauge).Update());
        if (!gauge->faulted) Collect(*gauge, "GaugeGenerate", Host(*gauge).Generate(0));
        if (!gauge->faulted) Collect(*gauge, "GaugeDraw", Host(*gauge).Draw());
        std::vector<IconElement*> icons = Host(*gauge).Icons();
        // The icon list is read afresh at each frame, and the values must match it in length
        // because both are indexed together below. Added entries start at 0.
        gauge->values.resize(icons.size());
        for (size_t i = 0; i < icons.size() && !gauge->faulted; ++i) {
            CheckedResult value = Host(*gauge).CallIconValue(static_cast<unsigned>(i), 0);
            Collect(*gauge, "value callback", value);
            // A callback that faults leaves the icon's last value in place, and that is what
            // Render goes on showing.
            if (!gauge->faulted) gauge->values[i] = value.floating;
        }
    }
}

// Finds the first area with a function under a point of the selected window. The point is made
// relative to the gauge: with the gauge at 100,50, a click at 110,60 is tested as 10,10. The
// result points into the gauge's `mouse` list, so it must not outlive a change to that list.
const MouseEntry* PanelDriver::AreaAt(const BenchPlace& place, int x, int y) const
{
    if (place.window != selected_ || !Runs(*place.gauge) || place.gauge->faulted) return nullptr;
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

// Asks the same question as ClickAt without calling into a module. The order of the places does
// not matter, since only a yes or no is wanted.
bool PanelDriver::OverClickArea(int x, int y) const
{
    return std::any_of(places_.begin(), places_.end(), [&](const BenchPlace& place) { return AreaAt(place, x, y); });
}

// Calls at most one function. A place on top with no area under the point does not block the
// click, which passes to the places beneath it.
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

// Finds what a click given by gauge name would hit, and changes nothing. Only the first matching
// place in the selected window is considered, and `found` is set to its gauge even when the click
// is refused. The click's point is counted from the gauge's own corner, not the window's.
const MouseEntry* PanelDriver::ClickEntry(const BenchClick& click, BenchGauge*& found, std::string& error) const
{
    const std::string& name = click.gauge;
    for (const BenchPlace& place : places_) {
        if (place.window != selected_ || !NamesGauge(place.place, name)) continue;
        BenchGauge* gauge = place.gauge;
        found = gauge;
        if (!Runs(*gauge)) {
            error = name + " takes no click: it " + WhyNotRun(*gauge);
            return nullptr;
        }
        if (gauge->faulted) {
            error = name + " has faulted and takes no more clicks";
            return nullptr;
        }
        for (const MouseEntry& entry : gauge->mouse) {
            if (entry.area->kind != kMouseArea || !entry.area->function) continue;
            // Without a point, the first area with a function is taken.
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
    const std::string window = windows_.empty() ? "" : windows_[selected_].source.Name();
    error = "no gauge " + name + (window.empty() ? " on the panel" : " in " + window);
    return nullptr;
}

// Makes the same lookup as Click, with the same messages, but runs nothing, so a click can be
// checked ahead of time.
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

// The order matters: the kills need the modules loaded and guarded, and the guards are released
// while the modules are still there. Clearing installed_ keeps a second call from killing the
// gauges again.
void PanelDriver::Stop()
{
    if (installed_) {
        for (auto& gauge : gauges_) {
            // A gauge that faulted still gets its kill, to let go what it holds.
            if (Runs(*gauge)) Collect(*gauge, "GaugeKill", Host(*gauge).Kill());
        }
    }
    installed_ = false;
    guarded_.Release();  // every import as it was, before the modules go
    for (auto& module : modules_) module->host.Unload();
}

int PanelDriver::PlaceWidth(const BenchPlace& place) { return place.gauge->width; }
int PanelDriver::PlaceHeight(const BenchPlace& place) { return place.gauge->height; }

// Takes the furthest right edge of the window's places plus the margin, or the window's own width
// if that is more, and never less than 1. Gauges ending at 110 and 170 need 170 plus the margin.
// HeightOf does the same downwards.
int PanelDriver::WidthOf(size_t window) const
{
    int width = 0;
    for (const BenchPlace& place : places_) {
        if (place.window == window) width = std::max(width, place.place.x + PlaceWidth(place));
    }
    return std::max({width + kPanelMargin, window < windows_.size() ? windows_[window].width : 0, 1});
}

int PanelDriver::HeightOf(size_t window) const
{
    int height = 0;
    for (const BenchPlace& place : places_) {
        if (place.window == window) height = std::max(height, place.place.y + PlaceHeight(place));
    }
    return std::max({height + kPanelMargin, window < windows_.size() ? windows_[window].height : 0, 1});
}

int PanelDriver::Width() const { return WidthOf(selected_); }
int PanelDriver::Height() const { return HeightOf(selected_); }

// Paints the background first and then the places in list order, so a later place covers an
// earlier one; ClickAt and PlaceAt search from the end to agree with this. Although const, it
// changes which gauge the shared hosts have selected.
Canvas PanelDriver::Render(int scale) const
{
    // Drawn in the window's units, then each unit `scale` x `scale` pixels.
    Canvas canvas(Width(), Height(), kPanelColour);
    if (!windows_.empty()) {
        const Canvas& background = windows_[selected_].background;
        for (int y = 0; y < background.Height() && y < canvas.Height(); ++y) {
            for (int x = 0; x < background.Width() && x < canvas.Width(); ++x) canvas.At(x, y) = background.At(x, y);
        }
    }
    for (const BenchPlace& place : places_) {
        if (place.window != selected_) continue;
        const BenchGauge& gauge = *place.gauge;
        const int left = place.place.x, top = place.place.y;
        switch (gauge.Shown()) {
        case GaugeShown::Running:
            RenderGauge(Host(gauge), gauge.values, canvas, left, top, 1, nullptr);  // pictures checked at load
            if (gauge.faulted) DrawFrame(canvas, left, top, gauge.width, gauge.height, kFaultColour);
            break;
        case GaugeShown::Drawn:
            gauge.Drawn()->Draw(canvas, left, top, 1);
            // The frame lies one unit outside the picture so as not to cover it: a 50 x 40 gauge
            // at 10,10 gets a 52 x 42 frame from 9,9.
            DrawFrame(canvas, left - 1, top - 1, gauge.width + 2, gauge.height + 2, kNotRunningColour, true);
            break;
        case GaugeShown::Missing:
            DrawFrame(canvas, left, top, gauge.width, gauge.height, kMissingColour);
            break;
        }
    }
    return Upscaled(canvas, scale);
}

// The state shown after a gauge's name in the status line: its current values while it runs, or a
// word or two when it does not.
std::string PanelDriver::StateOf(const BenchPlace& place)
{
    const BenchGauge& gauge = *place.gauge;
    switch (gauge.Shown()) {
    case GaugeShown::Drawn:
        return "not run";
    case GaugeShown::Missing:
        return "not had";
    case GaugeShown::Running:
        break;
    }
    return gauge.faulted ? "faulted" : FormatValues(gauge.values);
}

// Worded to follow "it", as ClickEntry uses it. A running gauge gives "".
std::string PanelDriver::WhyNotRun(const BenchGauge& gauge)
{
    switch (gauge.Shown()) {
    case GaugeShown::Drawn:
        return "is another maker's module (" +
               (gauge.module->maker.empty() ? std::string("no maker named") : gauge.module->maker) +
               "), drawn from its file and not run";
    case GaugeShown::Missing:
        return "is not had: " + gauge.why;
    case GaugeShown::Running:
        break;
    }
    return "";
}

// Gives the index of the topmost place under the point, or -1. The far edges are outside: a place
// at x 10 with width 50 covers 10 to 59.
int PanelDriver::PlaceAt(int x, int y) const
{
    for (size_t i = places_.size(); i-- > 0;) {  // the last drawn lies on top
        const BenchPlace& place = places_[i];
        if (place.window == selected_ && x >= place.place.x && y >= place.place.y &&
            x < place.place.x + PlaceWidth(place) && y < place.place.y + PlaceHeight(place))
            return static_cast<int>(i);
    }
    return -1;
}

// Lists the places in the same window that share at least one unit with this one. Places that
// merely touch do not count: one at x 0 with width 50 ends where one at x 50 begins. `index` must
// be a valid place.
std::vector<size_t> PanelDriver::Overlapping(size_t index) const
{
    std::vector<size_t> found;
    const BenchPlace& a = places_[index];
    for (size_t i = 0; i < places_.size(); ++i) {
        const BenchPlace& b = places_[i];
        if (i == index || b.window != a.window) continue;
        if (a.place.x < b.place.x + PlaceWidth(b) && b.place.x < a.place.x + PlaceWidth(a) &&
            a.place.y < b.place.y + PlaceHeight(b) && b.place.y < a.place.y + PlaceHeight(a))
            found.push_back(i);
    }
    return found;
}

// Moves this one place, with no check of the index or of the position. Other places showing the
// same gauge stay where they are.
void PanelDriver::MovePlace(size_t place, int x, int y)
{
    places_[place].place.x = x;
    places_[place].place.y = y;
}

// Lists the selected window's places in drawing order, three spaces apart, as in "NAME 0.5,12
// OTHER not run". A gauge shown twice appears twice.
std::string PanelDriver::StatusLine() const
{
    std::string line;
    for (const BenchPlace& place : places_) {
        if (place.window != selected_) continue;
        if (!line.empty()) line += "   ";
        line += ShownName(place.place) + " " + StateOf(place);
    }
    return line;
}
