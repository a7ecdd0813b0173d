// own_art.h - a builder's own pictures and click (art=DIR), checked before any module is made.
//
// The folder holds any of a switch's background.bmp, lever_down.bmp, lever_up.bmp and klick.wav, or
// of a lamp's background.bmp, unlit.bmp and lit.bmp; what it does not hold the module takes from the
// generated art. Each picture must be what the gauge's records rely on: an uncompressed 8-bit bitmap
// of the gauge's size (a switch 53 x 95, a lamp 29 x 29) whose colour 0 is black, the empty colour the
// host leaves undrawn, and whose pixels use black at no other index. A switch's two levers must differ
// and be mostly inside its click area; a lamp's lit lens must lie over the lamp, not over the panel.
// The click is read by the switch's own wave reader and must be PCM that the sound device plays.
// Every accepted picture is written again in the one form the modules carry (bmp.h).
#pragma once

#include <stddef.h>

#include <string>
#include <string_view>
#include <vector>

#include "kit/kit.h"

namespace gaugekit {

constexpr size_t kPictureMaxBytes = 1024 * 1024;
constexpr size_t kClickMaxBytes = 128 * 1024;  // keeps the module within its 256 KB slot of addresses
constexpr char kClickFile[] = "klick.wav";

// The files an art folder may hold for a kind: its three pictures in the order of ModuleArt, then
// a switch's click.
std::vector<std::string> ArtFilesOf(ModuleKind kind);

// Why the click cannot be a switch's, or "" when it can: the switch's own wave reader must find its
// format and samples, and they must be PCM the sound device plays.
std::string ClickFault(std::string_view wave);

// The builder's own files of the gauge's art folder (kitDir/gauge.art), checked together with the
// generated ones they go with: each picture in the modules' form, the click as it is, a field left
// empty where the folder gives nothing. A gauge without art= has none. Faults name the file as the
// kit does, below the kit file's folder ("art/lit.bmp: ..."); the caller puts "KIT:LINE: " before.
bool ReadOwnArt(const KitGauge& gauge, const std::string& kitDir, const ModuleArt& generated, ModuleArt* own,
                std::vector<std::string>* faults);
// The art the gauge's module carries: its own files where the folder gives them, the generated
// ones elsewhere.
bool ReadGaugeArt(const KitGauge& gauge, const std::string& kitDir, const ModuleArt& generated, ModuleArt* art,
                  std::vector<std::string>* faults);

}  // namespace gaugekit
