// make_test_aircraft.cpp - make_test_aircraft ROOT DIST FIXTURES: makes the tests' aircraft
// (test_aircraft.h) in ROOT, for the tests that drive the bench's window and for `make screenshot`.
#include <windows.h>

#include <stdio.h>

#include <string>

#include "test_aircraft.h"
#include "wide_text.h"

int wmain(int argc, wchar_t** argv)
{
    if (argc != 4) {
        fprintf(stderr, "usage: make_test_aircraft ROOT DIST FIXTURES\n");
        return 2;
    }
    std::string error;
    if (!test_aircraft::Make(Utf8(argv[1]), Utf8(argv[2]), Utf8(argv[3]), error)) {
        fprintf(stderr, "make_test_aircraft: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
