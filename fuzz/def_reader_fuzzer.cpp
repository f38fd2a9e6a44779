// readDef on any bytes: it returns classes or throws DefReadError at a place
// that exists in the input; nothing else.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "def_read_error.h"
#include "def_reader.h"
#include "fuzz_stream.h"

namespace {

// The length of line `number` (1-based) of the input, its line feed left
// out; -1 when the input has no such line.
long lengthOfLine(std::string_view text, std::uint64_t number) {
    std::size_t start = 0;
    for (std::uint64_t line = 1; line < number; ++line) {
        const std::size_t lineFeed = text.find('\n', start);
        if (lineFeed == std::string_view::npos) return -1;
        start = lineFeed + 1;
    }
    if (start == text.size() && number > 1) return -1;
    const std::size_t end = text.find('\n', start);
    return static_cast<long>((end == std::string_view::npos ? text.size() : end) - start);
}

void checkClasses(const std::vector<quarlin::EntityClass>& classes) {
    for (const quarlin::EntityClass& entityClass : classes) {
        // Line breaks in a description are the two bytes "\n", never a line feed.
        if (entityClass.description.find_first_of("\n\"") != std::string::npos) std::abort();
        for (const quarlin::EntityKey& key : entityClass.keys)
            if (key.description.find('"') != std::string::npos) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    quarlin_fuzz::Stream input = quarlin_fuzz::streamOf(data, size);
    if (!input) return 0;
    try {
        checkClasses(quarlin::readDef(input.get()));
    } catch (const quarlin::DefReadError& error) {
        const std::string_view text(reinterpret_cast<const char*>(data), size);
        const long length = lengthOfLine(text, error.line());
        if (error.line() == 0 || length < 0 || error.column() > static_cast<std::uint64_t>(length))
            std::abort();
    }
    return 0;
}
