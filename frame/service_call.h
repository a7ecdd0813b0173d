// service_call.h - how a gauge routine calls one of the host's services.
#pragma once

#include "gauge_contract.h"

extern "C" ImportEntry ImportTable[kImportEntryCount];

// Calls the service in `Slot` through the table the host has put into ImportTable. The pointer is
// read afresh at every call: the host may replace its table between calls. A call with another
// number of arguments than the slot's service takes does not compile.
template <PanelServiceSlot Slot, typename... Args>
inline int32_t CallPanelService(Args... args)
{
    static_assert(sizeof...(Args) == PanelServiceArity(Slot), "the slot's service takes other arguments");
    static_assert(((sizeof(Args) == 4) && ...), "every service argument is one 32-bit word");
    using Service = int32_t(__stdcall*)(Args...);
    PanelServices* table = *static_cast<PanelServices* volatile*>(&ImportTable[0].services);
    return reinterpret_cast<Service>(static_cast<uintptr_t>(table->slot[Slot]))(args...);
}
