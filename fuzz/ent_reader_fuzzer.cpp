// readEnt on any bytes: it returns classes, or throws the XML parser's error
// or the missing-root error; nothing else.
#include <rapidxml/rapidxml.hpp>

#include <cstdint>
#include <cstdlib>
#include <stdexcept>

#include "ent_reader.h"
#include "fuzz_stream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    quarlin_fuzz::Stream input = quarlin_fuzz::streamOf(data, size);
    if (!input) return 0;
    try {
        for (const quarlin::EntityClass& entityClass : quarlin::readEnt(input.get())) {
            // Class descriptions are joined with the two bytes "\n", never a line feed.
            if (entityClass.description.find_first_of("\n\"") != std::string::npos) std::abort();
        }
    } catch (const rapidxml::parse_error&) {
    } catch (const std::runtime_error&) {
    }
    return 0;
}
