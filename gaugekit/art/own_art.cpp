// own_art.cpp - reading and checking a gauge's own art folder.
#include "art/own_art.h"

#include <stdint.h>

#include <algorithm>

#include "art/bmp.h"
#include "gauge_geometry.h"
#include "kit/wording.h"
#include "layout/layout.h"
#include "platform/files.h"
#include "wave_reader.h"

namespace gaugekit {
namespace {

// Decides which pictures and click a gauge's module carries, taking a builder's art folder over
// the generated art file by file. ReadGaugeArt calls ReadOwnArt, which checks the folder, reads
// each known file on its own, fills the gaps with generated pictures and then judges the three
// pictures together. The picture index ties the steps together: 0, 1 and 2 mean the same picture
// in ArtFilesOf, PictureOf, the pictures array and PictureFault. Faults are appended to the
// caller's list, so success is judged by whether the list grew and not by whether it is empty.
std::string Join(const std::vector<std::string>& names)
{
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
    return text;
}

// The extension of a file's name: from the last dot, when a character other
// than a dot stands before it; lower-cased.
std::string Extension(const std::string& name)
{
    size_t dot = name.rfind('.');
    // For "lit.BMP" the dot is at 3 and the first other character at 0, giving ".bmp". For ".bmp"
    // that character is at 1, past the dot at 0, so the name has no extension; a name of dots
    // alone finds npos and has none either.
    if (dot == std::string::npos || name.find_first_not_of('.') >= dot) return std::string();
    std::string extension = name.substr(dot);
    for (char& c : extension) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return extension;
}

// Reads a little-endian number by starting at the last byte, so the result does not depend on
// alignment or the machine's byte order. Two bytes 44 AC (hex) give AC, then AC << 8 | 44 = AC44,
// which is 44100.
uint32_t Field(const uint8_t* at, int bytes)
{
    uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) value = value << 8 | at[i];
    return value;
}

// The pixels of a picture that are drawn (not index 0), row by row from the top, as (column, row).
std::vector<std::pair<int, int>> Drawn(const Bitmap& bitmap)
{
    std::vector<std::pair<int, int>> drawn;
    for (int r = 0; r < bitmap.height; ++r) {
        for (int c = 0; c < bitmap.width; ++c) {
            if (bitmap.At(c, r)) drawn.emplace_back(c, r);
        }
    }
    return drawn;
}

// The points must not be empty, since the first one seeds all four limits. Both ends are
// inclusive.
std::string Bounds(const std::vector<std::pair<int, int>>& points)
{
    int left = points[0].first, right = left, top = points[0].second, bottom = top;
    for (const auto& [c, r] : points) {
        left = std::min(left, c);
        right = std::max(right, c);
        top = std::min(top, r);
        bottom = std::max(bottom, r);
    }
    return "columns " + std::to_string(left) + " to " + std::to_string(right) + ", rows " + std::to_string(top) +
           " to " + std::to_string(bottom);
}

// Whether two pictures look the same where the host draws them: index 0 undrawn, else its colour.
bool LookAlike(const Bitmap& a, const Bitmap& b)
{
    // Both pictures must have the same size, as one index walks both. Colours are compared through
    // each picture's own table, so index 3 in one and index 7 in the other still match when both
    // entries hold the same colour.
    for (size_t i = 0; i < a.pixels.size(); ++i) {
        const bool drawnA = a.pixels[i] != 0, drawnB = b.pixels[i] != 0;
        if (drawnA != drawnB || (drawnA && a.table[a.pixels[i]] != b.table[b.pixels[i]])) return false;
    }
    return true;
}

// The picture number also indexes the list from ArtFilesOf, which is how ReadOwnArt turns a fault
// into a file name.
struct PictureFault {
    size_t picture;  // 0 background, 1 first, 2 second
    std::string message;
};

// Judges the two lever pictures, each alone and then against each other; the background is not
// looked at. An undrawn lever is reported once and left out of the later checks, because Bounds
// needs at least one point.
std::vector<PictureFault> CheckSwitch(const Bitmap pictures[3])
{
    std::vector<PictureFault> faults;
    bool bothDrawn = true;
    for (size_t i = 1; i <= 2; ++i) {
        const auto drawn = Drawn(pictures[i]);
        if (drawn.empty()) {
            faults.push_back({i, "the lever is not drawn: every pixel is index 0"});
            bothDrawn = false;
            continue;
        }
        const int left = kSwitchClickLeft, top = kSwitchClickTop;
        // The last column and row inside the area, hence the - 1: a left of 10 and a width of 5
        // cover columns 10 to 14.
        const int right = left + kSwitchClickWidth - 1, bottom = top + kSwitchClickHeight - 1;
        size_t inside = 0;
        for (const auto& [c, r] : drawn) inside += c >= left && c <= right && r >= top && r <= bottom;
        // Doubling avoids a fraction: with 10 drawn pixels, 5 inside pass (10 < 10 is false) and 4
        // inside are a fault (8 < 10).
        if (2 * inside < drawn.size())
            faults.push_back({i, "the lever lies in " + Bounds(drawn) + ", mostly outside the click area (columns " +
                                     std::to_string(left) + " to " + std::to_string(right) + ", rows " +
                                     std::to_string(top) + " to " + std::to_string(bottom) +
                                     "): a click on it would miss"});
    }
    // Two undrawn levers would also look alike, but each has its own fault by then.
    if (bothDrawn && LookAlike(pictures[1], pictures[2]))
        faults.push_back({2, "shows the same lever as lever_down.bmp: a click would show no change"});
    return faults;
}

// Uses the background as the mask of the lamp: each drawn pixel of the lit lens must lie on a
// drawn background pixel. The pictures must share one size, since the same column and row index
// both. An undrawn lens gives one fault only, as it has no pixels to lie outside.
std::vector<PictureFault> CheckLamp(const Bitmap pictures[3])
{
    std::vector<PictureFault> faults;
    const Bitmap &background = pictures[0], &lit = pictures[2];
    const auto drawn = Drawn(lit);
    if (drawn.empty()) faults.push_back({2, "the lit lens is not drawn: every pixel is index 0"});
    std::vector<std::pair<int, int>> outside;
    for (const auto& [c, r] : drawn) {
        // Drawn goes row by row from the top, so the first entry kept here is the topmost stray
        // pixel, which the message names.
        if (background.At(c, r) == 0) outside.emplace_back(c, r);
    }
    if (!outside.empty())
        faults.push_back({2, Counted(outside.size(), "pixel") + " of the lit lens, the first at column " +
                                 std::to_string(outside[0].first) + ", row " + std::to_string(outside[0].second) +
                                 ", lie where background.bmp is index 0: over the panel, not over the lamp"});
    return faults;
}

// The order matches the first three names of ArtFilesOf; an index above 1 gives the second
// picture.
std::string* PictureOf(ModuleArt* art, size_t index)
{
    return index == 0 ? &art->background : index == 1 ? &art->first : &art->second;
}

const std::string& PictureOf(const ModuleArt& art, size_t index)
{
    return index == 0 ? art.background : index == 1 ? art.first : art.second;
}

}  // namespace

// The order is relied on: ReadOwnArt uses a name's position as the picture index, and the click
// must come after the three pictures because there is no fourth picture slot.
std::vector<std::string> ArtFilesOf(ModuleKind kind)
{
    if (kind == ModuleKind::Switch) return {"background.bmp", "lever_down.bmp", "lever_up.bmp", kClickFile};
    return {"background.bmp", "unlit.bmp", "lit.bmp"};
}

// Checks run from the container inwards, and the first failure is the one reported. Later checks
// lean on earlier ones, so their order matters.
std::string ClickFault(std::string_view wave)
{
    const auto* image = reinterpret_cast<const uint8_t*>(wave.data());
    const tWAVEFORMATEX* found = nullptr;
    const uint8_t* data = nullptr;
    uint32_t dataSize = 0;
    // The size limit is tested first, which also keeps the cast to 32 bits from losing anything.
    if (wave.size() > kClickMaxBytes ||
        !ParseWaveImage(image, static_cast<uint32_t>(wave.size()), &found, &data, &dataSize))
        return "the switch's wave reader finds no \"fmt \" and \"data\" chunks in it: not RIFF WAVE, or a chunk runs "
               "past the end";
    const auto* format = reinterpret_cast<const uint8_t*>(found);
    const uint32_t formatSize = Field(format - 4, 4);  // the chunk's size, just before its body
    // The fields read below end at byte 16 of the chunk's body, so a shorter chunk must be turned
    // away before they are read.
    if (formatSize < 16) return "its \"fmt \" chunk is " + std::to_string(formatSize) + " bytes; PCM needs 16";
    const uint32_t tag = Field(format, 2), channels = Field(format + 2, 2), rate = Field(format + 4, 4);
    const uint32_t perSecond = Field(format + 8, 4), align = Field(format + 12, 2), bits = Field(format + 14, 2);
    if (tag != 1) return "its format is " + std::to_string(tag) + ", not PCM (1)";
    if (channels != 1 && channels != 2) return std::to_string(channels) + " channels; a click is mono or stereo";
    if (bits != 8 && bits != 16) return Counted(bits, "bit") + " per sample; a click has 8 or 16";
    if (rate < 8000 || rate > 48000) return std::to_string(rate) + " samples per second; a click has 8000 to 48000";
    // Stereo at 16 bits needs 2 * 16 / 8 = 4 bytes per frame; at 44100 frames per second the next
    // check then expects 176400 bytes.
    if (align != channels * bits / 8)
        return "block alignment " + std::to_string(align) + ", not " + std::to_string(channels * bits / 8) +
               " (channels times bytes per sample)";
    if (perSecond != rate * align)
        return std::to_string(perSecond) + " bytes per second, not " + std::to_string(rate * align) +
               " (samples per second times block alignment)";
    if (dataSize == 0) return "its \"data\" chunk holds no samples";
    // The alignment cannot be zero here: channels is at least 1 and bits at least 8, and the
    // alignment has been matched to them.
    if (dataSize % align)
        return "its \"data\" chunk of " + std::to_string(dataSize) + " bytes is not whole frames of " +
               std::to_string(align) + " bytes";
    return std::string();
}

bool ReadOwnArt(const KitGauge& gauge, const std::string& kitDir, const ModuleArt& generated, ModuleArt* own,
                std::vector<std::string>* faults)
{
    *own = ModuleArt();
    if (gauge.art.empty()) return true;
    const size_t before = faults->size();
    const std::string base = kitDir.empty() ? "." : kitDir;  // a kit file named without its folder
    const std::string folder = JoinPath(base, gauge.art);
    const std::string realFolder = RealPath(folder);
    // An empty real path means the folder could not be resolved; that case falls through to the
    // folder check below, which has the plainer message.
    if (!realFolder.empty() && !IsWithin(realFolder, RealPath(base))) {
        faults->push_back("art folder \"" + gauge.art + "\" leads out of the kit file's folder");
        return false;
    }
    if (KindOf(folder) != FileKind::kDirectory) {
        faults->push_back("art folder \"" + gauge.art + "\" is not a folder: " + gauge.art);
        return false;
    }
    auto shown = [&](const std::string& name) { return gauge.art + "/" + name; };
    const int width = GaugeWidth(gauge), height = GaugeHeight(gauge);
    const std::vector<std::string> known = ArtFilesOf(gauge.kind);
    const std::string kind = gauge.kind == ModuleKind::Switch ? "switch" : "lamp";

    std::vector<std::string> entries;
    std::string error;
    if (!ListDirectory(folder, &entries, &error)) {
        faults->push_back(gauge.art + ": " + error);
        return false;
    }
    for (const std::string& entry : entries) {
        const std::string extension = Extension(entry);
        // The extension is compared in lower case but the name exactly, so "Lit.BMP" is reported
        // instead of being passed over in silence. Files with other extensions are ignored.
        if ((extension == ".bmp" || extension == ".wav") && std::find(known.begin(), known.end(), entry) == known.end())
            faults->push_back(shown(entry) + ": not a file of a " + kind + "'s art; that is " + Join(known));
    }
    Bitmap pictures[3];
    bool ownPicture[3] = {false, false, false};
    for (size_t i = 0; i < known.size(); ++i) {
        const std::string& name = known[i];
        const std::string path = JoinPath(folder, name);
        if (!PathExists(path)) continue;
        uint64_t size = 0;
        // The resolved parent must be the art folder itself, so a link to a file elsewhere is
        // refused even though its name is right.
        if (KindOf(path, &size) != FileKind::kRegular || ParentPath(RealPath(path)) != realFolder) {
            faults->push_back(shown(name) + ": not a plain file in the art folder");
            continue;
        }
        std::string bytes;
        // The click is handled wholly in this branch, which ends in continue on each path; its
        // index 3 therefore never reaches the pictures array.
        if (name == kClickFile) {
            if (size > kClickMaxBytes) {
                faults->push_back(shown(name) + ": " + std::to_string(size) + " bytes; a click is at most " +
                                  std::to_string(kClickMaxBytes) + " bytes");
                continue;
            }
            if (!ReadWholeFile(path, kClickMaxBytes, &bytes, &error)) {
                faults->push_back(shown(name) + ": " + error);
                continue;
            }
            const std::string fault = ClickFault(bytes);
            if (fault.empty()) {
                own->click = bytes;
            } else {
                faults->push_back(shown(name) + ": " + fault);
            }
            continue;
        }
        if (size > kPictureMaxBytes) {
            faults->push_back(shown(name) + ": " + std::to_string(size) + " bytes; a picture is at most " +
                              std::to_string(kPictureMaxBytes));
            continue;
        }
        if (!ReadWholeFile(path, kPictureMaxBytes, &bytes, &error) ||
            !ReadBitmap(bytes, width, height, &pictures[i], &error)) {
            faults->push_back(shown(name) + ": " + error);
            continue;
        }
        ownPicture[i] = true;
    }
    // A folder that gives nothing is a fault, since the kit asked for art from it. This is added
    // only when nothing else was reported.
    if (faults->size() == before && !ownPicture[0] && !ownPicture[1] && !ownPicture[2] && own->click.empty())
        faults->push_back(gauge.art + ": holds none of " + Join(known));
    // Stops before the joint checks, which need each own picture to have been read properly.
    if (faults->size() != before) return false;

    // Generated pictures stand in for the ones not given, so the joint checks see the set the
    // module would carry. A lamp folder with only lit.bmp has its lens judged against the
    // generated background.
    for (size_t i = 0; i < 3; ++i) {
        if (ownPicture[i]) continue;
        if (!ReadBitmap(PictureOf(generated, i), width, height, &pictures[i], &error)) {
            faults->push_back("the generated " + known[i] + ": " + error);
            return false;
        }
    }
    const std::vector<PictureFault> together =
        gauge.kind == ModuleKind::Switch ? CheckSwitch(pictures) : CheckLamp(pictures);
    for (const PictureFault& fault : together) {
        // A fault can fall on a generated picture, for instance when an own lever_down.bmp equals
        // the generated lever_up.bmp; the message then says so instead of naming a file the folder
        // lacks.
        const std::string& name = known[fault.picture];
        faults->push_back((ownPicture[fault.picture] ? shown(name) : gauge.art + ", with the generated " + name) +
                          ": " + fault.message);
    }
    if (faults->size() != before) return false;
    // Only the folder's own pictures are written out. The others stay empty, which ReadGaugeArt
    // takes as the sign to use the generated one.
    for (size_t i = 0; i < 3; ++i) {
        if (ownPicture[i]) *PictureOf(own, i) = BitmapFile(pictures[i]);
    }
    return true;
}

bool ReadGaugeArt(const KitGauge& gauge, const std::string& kitDir, const ModuleArt& generated, ModuleArt* art,
                  std::vector<std::string>* faults)
{
    // Own art is collected apart, so a failure leaves the caller's art untouched even when some
    // files were accepted.
    ModuleArt own;
    if (!ReadOwnArt(gauge, kitDir, generated, &own, faults)) return false;
    art->background = own.background.empty() ? generated.background : own.background;
    art->first = own.first.empty() ? generated.first : own.first;
    art->second = own.second.empty() ? generated.second : own.second;
    art->click = own.click.empty() ? generated.click : own.click;
    return true;
}

}  // namespace gaugekit
