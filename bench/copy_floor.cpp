// The floor for DEF conversion: reads a file into memory and writes it to
// another, and does nothing else.
//
//   copy_floor IN OUT
#include <cstdio>

#include "floor_io.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s IN OUT\n", argv[0]);
        return 2;
    }
    std::size_t size = 0;
    const char* bytes = floor_io::readWholeFile(argv[1], size);
    if (bytes == nullptr) return 1;
    return floor_io::writeWholeFile(argv[2], bytes, size) ? 0 : 1;
}
