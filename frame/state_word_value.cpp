// state_word_value.cpp - the value callback of every gauge that shows a state word.
#include "state_block.h"

double __stdcall StateWordValue(uint32_t /*parameter*/)
{
    volatile int32_t* view = StateView;
    return view ? static_cast<double>(*view) : 0.0;
}
