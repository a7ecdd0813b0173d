// kind_module.h - what a kit line puts into its module besides its names: the kind of module it
// makes (its row of the table of kinds, module_kinds.h), the template it is stamped from, the
// settings of a control and of a light, and which bitmap each picture becomes. gaugekit stamps them;
// gaugekit-plan hands the same to the build, so both make one module.
#pragma once

#include <stdint.h>

#include <string>
#include <utility>
#include <vector>

#include "art/kind_art.h"
#include "kind_settings.h"
#include "kit/kit.h"
#include "module_kinds.h"

namespace gaugekit {

// The kind of module a kit line makes: its line's kind, but for a switch that names its start
// position (SwitchStart) and a lamp lit by conditions of its own or by the kit's lamp test
// (LampWhen).
ModuleKind ModuleKindOf(const Kit& kit, const KitGauge& gauge);
// A control's count of positions, 0 for a light.
unsigned PositionsOf(const KitGauge& gauge);
// The template a module of `kind` and `positions` is stamped from, as the build and gaugekit's
// carried files name it without ".gau": its row's name, and its count of positions for a kind of
// several ("selector4").
std::string TemplateName(ModuleKind kind, unsigned positions);

ControlSettings ControlOf(const KitGauge& gauge);
// A light's conditions: its own, a lamp's state word, or a button's own position; the kit's lamp
// test in every light of the kit.
LightSettings LightOf(const Kit& kit, const KitGauge& gauge);
// The settings as add_kind_module takes them, each field by its keyword: "START 1", and
// "LIGHT_MODE all TERMS SWT00010=1 SWT00011=2/3 LAMP_TEST SWT00012=1 FLASHING"; the same bytes.
std::string ControlArguments(const ControlSettings& settings);
std::string LightArguments(const LightSettings& settings);

// What a gauge's pictures show, for a kind whose pictures gaugekit draws (DrawKindArt).
ArtOrder ArtOrderOf(const KitGauge& gauge);

// The pictures of a module of `kind` and `positions` besides its background: each bitmap number
// with the file its row's icons give it (icon k's picture 0 at 4096 + 16k, its picture 1 at that
// plus 3), as its resource script names them.
std::vector<std::pair<uint16_t, std::string>> IconPictures(ModuleKind kind, unsigned positions);

}  // namespace gaugekit
