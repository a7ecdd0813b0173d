// gauge_module.h - what every gauge module is made of: the contract it shares with the host, the
// frame that answers the host, and the few pieces each module supplies to it.
#pragma once

#include <windows.h>

#include "gauge_contract.h"
#include "gauge_elements.h"
#include "module_names.h"
#include "service_call.h"

// The frame: entry, exported records, the gauge header and the default form of its routines.
extern HINSTANCE ModuleInstance;
extern "C" ModuleLinkage Linkage;
extern GaugeHeader Gauge;


// Supplied by each module's records file, besides GaugeElements.
extern MouseArea GaugeMouseAreas[];

// A module's own steps, named by when they run: after the host calls of install and of
// initialise, and before those of kill.
void AfterInstall();
void AfterInitialize();
void BeforeKill();
