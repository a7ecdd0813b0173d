// module_orders.cpp - gaugekit: every module order of a kit (module_orders.h).
#include "module/module_orders.h"

#include <algorithm>

#include "art/kind_art.h"
#include "art/own_art.h"
#include "carried/templates.h"
#include "kit/kit_file.h"
#include "kit/wording.h"
#include "layout/image_base.h"
#include "module/kind_module.h"

namespace gaugekit {

namespace {

// A drawn kind's pictures under the bitmap numbers of its template; a control's click is the switch's.
bool DrawnArt(const KitGauge& gauge, ModuleArt* art, std::string* fault)
{
    std::vector<ArtFile> files;
    if (!DrawKindArt(ArtOrderOf(gauge), &files, fault)) return false;
    auto find = [&](const std::string& name, std::string* bytes) {
        for (const ArtFile& file : files) {
            if (file.name == name) {
                *bytes = file.bytes;
                return true;
            }
        }
        *fault = "gaugekit draws no " + name + " for " + KindWord(gauge.kind) + " " + gauge.name;
        return false;
    };
    if (!find("background.bmp", &art->background)) return false;
    for (const auto& [id, name] : IconPictures(gauge.kind, PositionsOf(gauge))) {
        art->icons.emplace_back(id, "");
        if (!find(name, &art->icons.back().second)) return false;
    }
    if (IsControl(gauge.kind)) {
        ModuleArt switchArt;
        if (!GeneratedArt(ModuleKind::Switch, "", &switchArt)) {
            *fault = "gaugekit carries no click";
            return false;
        }
        art->click = switchArt.click;
    }
    return true;
}

}  // namespace

bool KitModuleOrders(const Kit& kit, const std::string& kitDir, std::vector<ModuleOrder>* orders,
                     std::vector<std::string>* faults)
{
    orders->clear();
    std::vector<std::string> names;
    for (const KitGauge& gauge : kit.gauges) names.push_back(gauge.name);
    const std::vector<uint32_t> bases = ImageBases(names);
    bool good = true;
    for (size_t i = 0; i < kit.gauges.size(); ++i) {
        const KitGauge& gauge = kit.gauges[i];
        const std::string where = kit.shown + ":" + std::to_string(gauge.line) + ": ";
        ModuleOrder order;
        order.kind = ModuleKindOf(kit, gauge);
        order.positions = PositionsOf(gauge);
        order.gaugeName = gauge.name;
        order.imageBase = bases[i];
        if (RowOf(order.kind).stateName != kNoStateName) order.stateName = gauge.stateName;
        if (HasControlSettings(order.kind)) order.control = ControlOf(gauge);
        if (HasLightSettings(order.kind)) order.light = LightOf(kit, gauge);
        if (RowOf(gauge.kind).pictures == kDrawnPictures) {
            std::string fault;
            if (!DrawnArt(gauge, &order.art, &fault)) {
                for (size_t start = 0; start <= fault.size();) {
                    const size_t end = std::min(fault.find('\n', start), fault.size());
                    faults->push_back(where + fault.substr(start, end - start));
                    start = end + 1;
                }
                good = false;
            }
        } else {
            ModuleArt generated;
            std::vector<std::string> artFaults;
            if (!GeneratedArt(gauge.kind, gauge.colour, &generated)) {
                faults->push_back(where + "no generated art for " +
                                  WithArticle(gauge.kind == ModuleKind::Switch ? "switch" : gauge.colour + " lamp"));
                good = false;
            } else if (!ReadGaugeArt(gauge, kitDir, generated, &order.art, &artFaults)) {
                for (const std::string& fault : artFaults) faults->push_back(where + fault);
                good = false;
            }
        }
        orders->push_back(std::move(order));
    }
    return good;
}

}  // namespace gaugekit
