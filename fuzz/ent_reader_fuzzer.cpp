// readEnt on any bytes: it returns classes, or throws the XML parser's error
// or one of its own runtime errors; nothing else. Also checks that the
// nesting depth measured before parsing, which guards the parser's
// recursion, is the depth of the tree that the parser builds.
#include <rapidxml/rapidxml.hpp>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "ent_reader.h"
#include "fuzz_stream.h"

namespace {

std::size_t treeDepth(const rapidxml::xml_node<char>& node) {
    std::size_t deepest = 0;
    for (const rapidxml::xml_node<char>* child = node.first_node(); child != nullptr;
         child = child->next_sibling())
        if (child->type() == rapidxml::node_element) deepest = std::max(deepest, treeDepth(*child));
    return node.type() == rapidxml::node_element ? deepest + 1 : deepest;
}

void checkNestingDepth(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    text.push_back('\0');
    const std::size_t measured = quarlin::elementNestingDepth(text.c_str());
    rapidxml::xml_document<char> document;
    try {
        document.parse<rapidxml::parse_trim_whitespace>(&text[0]);
    } catch (const rapidxml::parse_error&) {
        return;  // how deep the parser went before the error is not known
    }
    if (treeDepth(document) != measured) std::abort();
}

}  // namespace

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
    checkNestingDepth(data, size);
    return 0;
}
