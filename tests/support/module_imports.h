// module_imports.h - what a loaded module imports, as its headers name it, and the check that the
// loader bound every function it imports; for the tests of the delivered modules and of the kits'.
#pragma once

#include <windows.h>

#include <stddef.h>

#include <set>
#include <string>

// The platform functions the delivered switch imports, and those the delivered lamp imports: each
// "DLL!function", the DLL's name upper-cased. Functions, so that tables built before main can use them.
const std::set<std::string>& SwitchImports();
const std::set<std::string>& LampImports();

// The functions a loaded module imports by name, in the same form.
std::set<std::string> ImportedFunctions(HMODULE module);

// The loader walked the import table that the headers name: the import and export directories and
// the import address table each lie whole in the read-only data, every descriptor's slots lie in
// that address table, every slot holds the function its name asks for, and there are `functions`
// slots in all.
void ExpectImportTableFilled(HMODULE module, size_t functions);
