// kit_plan_main.cpp - gaugekit-plan, the build's own reading of a kit for the compile path, which
// builds every module of a kit with the compiler to check the modules gaugekit makes. Natively:
//
//     gaugekit-plan KIT_FILE GEN_DIR BENCH_FOLDER KINDS_DIR COLOURS_DIR
//
// checks the kit and its art as gaugekit does and writes into GEN_DIR: kit.cmake (the module
// calls), kit_modules.inc (the tests' rows), panel.cfg, NAME.panel (its modules named below the
// bench's folder, in BENCH_FOLDER), modules.txt, depends.txt (every file the kit was made from) and
// art/NAME/ (a gauge's own pictures and click, the pictures of a lamp colour other than the
// delivered red, and every picture of a kind gaugekit draws, drawn as gaugekit draws it). The
// generated art is read from the resources/ of the switch's and the lamp's folders of KINDS_DIR
// (the delivered pictures), of its control/ (the click) and from COLOURS_DIR/COLOUR/ (each lamp
// colour's pictures). Each file is written only when
// its content changes, so an unchanged kit rebuilds nothing. Notes go to the standard output;
// faults, each "FILE:LINE: what is wrong", to the standard error, and nothing is written then:
// exit code 1, or 2 for a wrong command line. Messages name the kit file relative to the working
// folder when it lies below it.
#include <stdio.h>

#include <set>
#include <string>
#include <vector>

#include "art/kind_art.h"
#include "art/own_art.h"
#include "kit/kit_file.h"
#include "layout/image_base.h"
#include "layout/layout.h"
#include "layout/window_layout.h"
#include "module/kind_module.h"
#include "outputs/compile_plan.h"
#include "outputs/kit_outputs.h"
#include "platform/files.h"

namespace gaugekit {
namespace {

constexpr char kUsage[] = "usage: gaugekit-plan KIT_FILE GEN_DIR BENCH_FOLDER KINDS_DIR COLOURS_DIR\n";

std::string Shown(const std::string& path)
{
    const std::string real = RealPath(path), here = RealPath(".");
    if (real.empty() || here.empty() || real == here || !IsWithin(real, here)) return path;
    return real.substr(here.size() + (here.back() == '/' ? 0 : 1));
}

std::string Absolute(const std::string& path)
{
    if (IsAbsolutePath(path)) return path;
    const std::string here = RealPath(".");
    return JoinPath(here, path);
}

// Each of the kind's art files from the first of `folders` that holds it.
bool ReadGenerated(const std::vector<std::string>& folders, ModuleKind kind, ModuleArt* art,
                   std::vector<std::string>* faults)
{
    const std::vector<std::string> names = ArtFilesOf(kind);
    std::string* fields[] = {&art->background, &art->first, &art->second, &art->click};
    for (size_t i = 0; i < names.size(); ++i) {
        std::string error, path = JoinPath(folders.front(), names[i]);
        for (const std::string& folder : folders) {
            if (KindOf(JoinPath(folder, names[i])) == FileKind::kRegular) {
                path = JoinPath(folder, names[i]);
                break;
            }
        }
        if (!ReadWholeFile(path, kPictureMaxBytes, fields[i], &error)) {
            faults->push_back(path + ": the generated art cannot be read: " + error);
            return false;
        }
    }
    return true;
}

struct Writer {
    std::vector<std::string> faults;
    void Write(const std::string& path, const std::string& bytes)
    {
        std::string error;
        if (!MakeDirectories(ParentPath(path), &error) || !WriteFileIfChanged(path, bytes, &error))
            faults.push_back(path + ": " + error);
    }
};

int Run(const std::vector<std::string>& arguments)
{
    if (arguments.size() != 5) {
        fputs(kUsage, stderr);
        return 2;
    }
    const std::string shown = Shown(arguments[0]), gen = arguments[1], benchFolder = arguments[2];
    Kit kit;
    std::vector<std::string> faults;
    if (!ReadKit(shown, &kit, &faults)) {
        for (const std::string& fault : faults) fprintf(stderr, "%s\n", fault.c_str());
        return 1;
    }
    std::string kitDir = ParentPath(shown);
    if (kitDir.empty()) kitDir = ".";

    ModuleArt switchArt, redLamp;
    const auto resources = [&](const std::string& folder) {
        return JoinPath(JoinPath(arguments[3], folder), "resources");
    };
    ReadGenerated({resources(RowOf(ModuleKind::Switch).folder), resources("control")}, ModuleKind::Switch, &switchArt,
                  &faults);
    ReadGenerated({resources(RowOf(ModuleKind::Lamp).folder)}, ModuleKind::Lamp, &redLamp, &faults);
    std::vector<std::vector<std::pair<std::string, std::string>>> artFiles(kit.gauges.size());
    for (size_t i = 0; i < kit.gauges.size() && faults.empty(); ++i) {
        const KitGauge& gauge = kit.gauges[i];
        if (RowOf(gauge.kind).pictures == kDrawnPictures) {
            // Every picture drawn as gaugekit draws it, named as the kind's resource script names it.
            std::vector<ArtFile> drawn;
            std::string fault;
            if (!DrawKindArt(ArtOrderOf(gauge), &drawn, &fault))
                faults.push_back(kit.shown + ":" + std::to_string(gauge.line) + ": " + fault);
            for (ArtFile& file : drawn) artFiles[i].emplace_back(file.name, std::move(file.bytes));
            continue;
        }
        const bool carried = gauge.kind == ModuleKind::Lamp && gauge.colour != kDefaultColour;
        ModuleArt generated = gauge.kind == ModuleKind::Switch ? switchArt : redLamp;
        if (carried && !ReadGenerated({JoinPath(arguments[4], gauge.colour)}, gauge.kind, &generated, &faults)) break;
        ModuleArt own;
        std::vector<std::string> gaugeFaults;
        if (!ReadOwnArt(gauge, kitDir, generated, &own, &gaugeFaults)) {
            for (const std::string& fault : gaugeFaults)
                faults.push_back(kit.shown + ":" + std::to_string(gauge.line) + ": " + fault);
            continue;
        }
        const std::vector<std::string> names = ArtFilesOf(gauge.kind);
        const std::string* ownFields[] = {&own.background, &own.first, &own.second, &own.click};
        const std::string* generatedFields[] = {&generated.background, &generated.first, &generated.second};
        for (size_t f = 0; f < names.size(); ++f) {
            if (!ownFields[f]->empty())
                artFiles[i].emplace_back(names[f], *ownFields[f]);
            else if (carried && f < 3)
                artFiles[i].emplace_back(names[f], *generatedFields[f]);
        }
    }
    WindowLayout window;
    std::vector<std::string> notes = kit.notes;
    if (faults.empty()) LayOutWindow(kit, &window, &notes, &faults);
    const std::vector<Place>& places = window.places;
    if (!faults.empty()) {
        for (const std::string& line : faults) fprintf(stderr, "%s\n", line.c_str());
        return 1;
    }

    std::vector<std::string> names;
    std::vector<bool> carriesArt;
    std::string modules;
    for (size_t i = 0; i < kit.gauges.size(); ++i) {
        names.push_back(kit.gauges[i].name);
        carriesArt.push_back(!artFiles[i].empty());
        modules += kit.gauges[i].name + "\n";
    }
    const std::vector<uint32_t> bases = ImageBases(names);

    Writer writer;
    const std::string artDir = JoinPath(gen, "art");
    std::string error;
    for (size_t i = 0; i < kit.gauges.size(); ++i) {
        const std::string folder = JoinPath(artDir, kit.gauges[i].name);
        std::set<std::string> wanted;
        for (const auto& [name, bytes] : artFiles[i]) {
            writer.Write(JoinPath(folder, name), bytes);
            wanted.insert(name);
        }
        std::vector<std::string> present;
        if (KindOf(folder) == FileKind::kDirectory && ListDirectory(folder, &present, &error)) {
            for (const std::string& name : present) {
                if (!wanted.count(name) && !RemoveTree(JoinPath(folder, name), &error)) writer.faults.push_back(error);
            }
        }
    }
    std::vector<std::string> folders;
    if (KindOf(artDir) == FileKind::kDirectory && ListDirectory(artDir, &folders, &error)) {
        for (const std::string& name : folders) {
            bool wanted = false;
            for (size_t i = 0; i < kit.gauges.size(); ++i) wanted = wanted || (names[i] == name && carriesArt[i]);
            if (!wanted && !RemoveTree(JoinPath(artDir, name), &error)) writer.faults.push_back(error);
        }
    }

    const std::string absoluteKitDir = ParentPath(Absolute(arguments[0]));
    std::string depends = Absolute(arguments[0]) + "\n";
    for (const KitGauge& gauge : kit.gauges) {
        if (gauge.art.empty()) continue;
        const std::string folder = JoinPath(absoluteKitDir, gauge.art);
        depends += folder + "\n";
        for (const std::string& name : ArtFilesOf(gauge.kind)) {
            if (PathExists(JoinPath(folder, name))) depends += JoinPath(folder, name) + "\n";
        }
    }
    writer.Write(JoinPath(gen, "kit.cmake"), CompilePlanCMake(kit, bases, carriesArt));
    writer.Write(JoinPath(gen, "kit_modules.inc"), TestRows(kit, bases, places));
    writer.Write(JoinPath(gen, "panel.cfg"), PanelLines(kit, places));
    writer.Write(JoinPath(gen, kit.name + ".panel"), BenchPanel(kit, places, benchFolder, window.backgroundName));
    writer.Write(JoinPath(gen, window.backgroundName), window.background);
    writer.Write(JoinPath(gen, "modules.txt"), modules);
    writer.Write(JoinPath(gen, "depends.txt"), depends);
    for (const std::string& note : notes) printf("%s\n", note.c_str());
    for (const std::string& line : writer.faults) fprintf(stderr, "%s\n", line.c_str());
    return writer.faults.empty() ? 0 : 1;
}

}  // namespace
}  // namespace gaugekit

int main(int argc, char** argv) { return gaugekit::Run(std::vector<std::string>(argv + 1, argv + argc)); }
