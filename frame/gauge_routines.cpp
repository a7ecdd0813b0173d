// gauge_routines.cpp - the gauge header and the default form of its seven routines.
//
// Each routine passes the host's call back to the host's services with the gauge's records; the
// module's own steps stand after the host calls of install and initialise and before those of kill.
#include "gauge_module.h"

namespace {

// The background element, read afresh from the element list at every call.
ElementHeader* Background() { return *static_cast<ElementHeader* volatile*>(&GaugeElements.list[0]); }

int32_t __stdcall GaugeQuery()
{
    // Only this routine goes through the header's element list pointer, as it stands now.
    ElementHeader** elements = *static_cast<ElementHeader** volatile*>(&Gauge.elements);
    return CallPanelService<kServiceQuery>(elements[0]);
}

int32_t __stdcall GaugeInstall(uint32_t parameter)
{
    CallPanelService<kServiceInstall>(Background(), parameter);
    // The host fills the background's first host word during the call above; hand on that value
    // plus 4 without looking at what it points to.
    auto* background = reinterpret_cast<StaticImageElement*>(Background());
    uint32_t hostWord = *static_cast<volatile uint32_t*>(&background->hostWords[0]);
    CallPanelService<kServiceInstallMouse>(GaugeMouseAreas, &Gauge, hostWord + 4);
    int32_t result = CallPanelService<kServiceInstallGauge>(GaugeMouseAreas, &Gauge);
    AfterInstall();
    return result;
}

int32_t __stdcall GaugeInitialize()
{
    int32_t result = CallPanelService<kServiceInitialize>(Background());
    AfterInitialize();
    return result;
}

int32_t __stdcall GaugeUpdate() { return CallPanelService<kServiceUpdate>(Background()); }

int32_t __stdcall GaugeGenerate(uint32_t parameter)
{
    return CallPanelService<kServiceGenerate>(Background(), parameter);
}

int32_t __stdcall GaugeDraw() { return CallPanelService<kServiceDraw>(Background()); }

int32_t __stdcall GaugeKill()
{
    BeforeKill();
    CallPanelService<kServiceKillMouse>(GaugeMouseAreas, &Gauge);
    return CallPanelService<kServiceKill>(Background());
}

}  // namespace

constinit GaugeHeader Gauge = {
    kGaugeHeaderVersion,
    GaugeName,
    GaugeElements.list,
    GaugeQuery,
    GaugeInstall,
    GaugeInitialize,
    GaugeUpdate,
    GaugeGenerate,
    GaugeDraw,
    GaugeKill,
    0,
    kGaugeHeaderUnknownAt44,
    {},
};
