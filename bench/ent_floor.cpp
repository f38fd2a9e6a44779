// The floor for ENT conversion: reads a file into memory, parses it in place
// with RapidXML as the ENT reader does (whitespace trimming on), and writes
// the buffer, of the input's size, to another file.
//
//   ent_floor IN OUT
#include <rapidxml/rapidxml.hpp>

#include <cstdio>
#include <memory>

#include "floor_io.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s IN OUT\n", argv[0]);
        return 2;
    }
    std::size_t size = 0;
    char* bytes = floor_io::readWholeFile(argv[1], size);
    if (bytes == nullptr) return 1;
    // On the heap, as the converter keeps it: it holds a 64 KiB pool.
    const auto document = std::make_unique<rapidxml::xml_document<>>();
    try {
        document->parse<rapidxml::parse_trim_whitespace>(bytes);
    } catch (const rapidxml::parse_error& error) {
        std::fprintf(stderr, "%s: %s\n", argv[1], error.what());
        return 1;
    }
    if (document->first_node() == nullptr) return 1;
    return floor_io::writeWholeFile(argv[2], bytes, size) ? 0 : 1;
}
