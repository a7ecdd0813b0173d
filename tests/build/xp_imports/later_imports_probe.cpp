// later_imports_probe.cpp - a program the XP import check must refuse: it calls GetTickCount64, a
// Vista function, is linked against the compiler's runtime DLLs, not statically, and its headers
// ask for Windows 6.0 (its link options).
#include <windows.h>

#include <string>

int main(int argc, char**)
{
    std::string ticks = std::to_string(GetTickCount64() + argc);
    return ticks.empty() ? 1 : 0;
}
