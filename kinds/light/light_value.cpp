// light_value.cpp - the light's conditions: a view of each block they name, and the value.
#include "light_value.h"

#include <windows.h>

#include "kind_settings.h"
#include "module_names.h"
#include "positions.h"
#include "state_block.h"

namespace {

// The lamp test's view first, then one for each term.
constexpr unsigned kViewCount = 1 + kMaxLightTerms;
constinit HANDLE TermBlocks[kViewCount] = {};
constinit volatile int32_t* TermViews[kViewCount] = {};

const LightTerm& TermOf(unsigned view) { return view == 0 ? KindLight.lampTest : KindLight.terms[view - 1]; }

unsigned TermCount()
{
    const uint32_t count = KindLight.termCount;
    return count > kMaxLightTerms ? kMaxLightTerms : count;
}

// A term holds while its word, brought within the positions of a control of two or more, is its
// position.
bool Holds(volatile int32_t* view, const LightTerm& term)
{
    if (!view) return false;
    int32_t word = *view;
    if (term.positionCount >= 2) word = ClampedPosition(word, term.positionCount);
    return word == term.position;
}

}  // namespace

double __stdcall LightValueCallback(uint32_t /*parameter*/)
{
    if (Holds(TermViews[0], KindLight.lampTest)) return 1.0;  // steadily, flashing or not
    const unsigned count = TermCount();
    const bool all = KindLight.mode == kLightAll;
    bool lit = all && count > 0;
    for (unsigned i = 0; i < count; ++i) {
        const bool holds = Holds(TermViews[1 + i], KindLight.terms[i]);
        if (holds != all) {
            lit = holds;  // any: one holds; all: one does not
            break;
        }
    }
    if (!lit) return 0.0;
    if (KindLight.flashing && GetTickCount() % kFlashPeriodMs >= kFlashPeriodMs / 2) return 0.0;
    return 1.0;
}

void OpenLightViews()
{
    for (unsigned view = 0; view < kViewCount; ++view) {
        if (view > TermCount() || TermViews[view]) continue;
        // The name as a string of its own, ended whatever the settings' bytes hold.
        char name[kSettingsNameSize + 1] = {};
        const LightTerm& term = TermOf(view);
        for (unsigned i = 0; i < kSettingsNameSize; ++i) name[i] = term.stateName[i];
        if (!name[0]) continue;  // no lamp test
        if (!TermBlocks[view]) TermBlocks[view] = CreateStateBlock(kStateBlockSize, name);
        TermViews[view] = MapStateBlock(TermBlocks[view]);
    }
}

void CloseLightViews()
{
    for (volatile int32_t*& view : TermViews) {
        if (view) UnmapStateBlock(view);
        view = nullptr;
    }
}
