// record_check.h - a loaded module's records checked before the host reads them or calls any of
// its routines: a module that points anywhere but into its own image would take the host down at
// the first read or call, where the panel system would not even offer the gauge.
#pragma once

#include <windows.h>

#include <string>

#include "gauge_contract.h"

// Walks Linkage, ImportTable, every gauge header with its name and routines, and every element
// with its lists and callback. Each record must lie whole in one section of the module's image and
// each routine or callback in one of its code sections; the lists must end within bounds far past
// any real module's. False, with `error` naming the record, its address and what is wrong, at the
// first that does not. A null gauge list entry ends the list; an empty list is not checked here.
bool CheckModuleRecords(HMODULE module, const ModuleLinkage* linkage, const ImportEntry* imports, std::string& error);
