// kind_module.h - what a kit line puts into its module besides its names: the template it is
// stamped from, the settings of a control and of a light, and which bitmap each picture becomes.
// gaugekit stamps them; gaugekit-plan hands the same to the build, so both make one module.
#pragma once

#include <stdint.h>

#include <string>
#include <utility>
#include <vector>

#include "art/kind_art.h"
#include "kind_settings.h"
#include "kit/kit.h"

namespace gaugekit {

// The template a gauge is stamped from, as the build and gaugekit's embedded files name it without
// ".gau": "switch" and "lamp" for the lines of today's meaning, "switch_start" for a switch that
// starts up, "switch3", "selector2" to "selector8", "button", "annunciator", and "light" for a lamp
// on a condition or in a kit with a lamp test.
std::string TemplateOf(const Kit& kit, const KitGauge& gauge);
// The kind add_kind_module builds the template as ("selector" for every selector), and its count
// of positions (a selector's, else 0).
std::string ModuleKindOf(const std::string& templateName);
int SelectorPositions(const std::string& templateName);
// Whether modules of the template carry a ControlSettings, a LightSettings, a StateName, a click.
bool HasControl(const std::string& templateName);
bool HasLight(const std::string& templateName);
bool HasStateName(const std::string& templateName);

ControlSettings ControlOf(const KitGauge& gauge);
// A light's conditions: its own, a lamp's state word, or a button's own position; the kit's lamp
// test in every light of the kit.
LightSettings LightOf(const Kit& kit, const KitGauge& gauge);
// The settings as C++ initialisers the build compiles into the module: the same bytes.
std::string Initializer(const ControlSettings& settings);
std::string Initializer(const LightSettings& settings);

// Whether gaugekit draws the gauge's pictures (DrawKindArt) rather than taking a switch's or a
// lamp's, and what they show.
bool IsDrawn(GaugeKind kind);
ArtOrder ArtOrderOf(const KitGauge& gauge);

// The pictures of a template of the further kinds besides its background: each bitmap number with
// the file the design of that kind gives it, as the kind's resource script names them.
std::vector<std::pair<uint16_t, std::string>> IconPictures(const std::string& templateName);

}  // namespace gaugekit
