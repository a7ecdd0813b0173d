// state_writer.cpp - helper program of the lamp tests: opens a state block that another process
// created and writes its state word, as a switch in another process would.
//     state_writer NAME VALUE    exit code 0 when written
#include <windows.h>

#include <stdint.h>
#include <stdlib.h>

int main(int argc, char** argv)
{
    if (argc != 3) return 2;
    HANDLE mapping = OpenFileMappingA(FILE_MAP_WRITE, FALSE, argv[1]);
    if (!mapping) return 3;
    void* view = MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, 0);
    if (!view) return 4;
    *static_cast<volatile int32_t*>(view) = static_cast<int32_t>(strtoll(argv[2], nullptr, 10));
    UnmapViewOfFile(view);
    CloseHandle(mapping);
    return 0;
}
