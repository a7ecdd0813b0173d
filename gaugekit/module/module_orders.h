// module_orders.h - gaugekit: the order of every module of a kit, from its lines alone.
#pragma once

#include <string>
#include <vector>

#include "kit/kit.h"
#include "module/module_maker.h"

namespace gaugekit {

// Each gauge's module order, in the kit's order: its names, its image base, its template and
// settings, and its art (its own from its art folder, the generated or the drawn pictures). kitDir
// is the folder the kit's art= folders are relative to. False, with every fault as
// "FILE:LINE: what is wrong" added to `faults`, when any gauge's art is refused.
bool KitModuleOrders(const Kit& kit, const std::string& kitDir, std::vector<ModuleOrder>* orders,
                     std::vector<std::string>* faults);

}  // namespace gaugekit
