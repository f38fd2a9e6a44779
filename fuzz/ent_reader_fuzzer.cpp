// readEnt on any bytes, plainly and with -rich: it returns classes, or throws
// a syntax error or one of its own runtime errors; nothing else. Reading
// class element by class element (in the fuzzing build's tiny blocks) gives
// the classes, or the error at its place, of reading the whole document,
// its CR LF pairs joined, in one parse. Also checks that the nesting depth measured before parsing,
// which guards the parser's recursion, is the depth of the tree that the parser builds.
#include <rapidxml/rapidxml.hpp>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/input.h"
#include "core/syntax_error.h"
#include "ent/ent_reader.h"
#include "ent/xml_units.h"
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

// The classes read, or the message of the error, after its place for a
// syntax error.
struct Outcome {
    std::vector<quarlin::EntityClass> classes;
    std::string error;
};

template <typename Read>
Outcome outcomeOf(const Read& read) {
    Outcome outcome;
    try {
        outcome.classes = read();
    } catch (const quarlin::SyntaxError& error) {
        outcome.error = std::to_string(error.line()) + ":" + std::to_string(error.column()) + ": " +
                        error.what();
    } catch (const std::runtime_error& error) {
        outcome.error = error.what();
    }
    return outcome;
}

// Both readings of the bytes, plainly or with -rich, agree.
void checkReadings(const std::uint8_t* data, std::size_t size, bool rich) {
    quarlin_fuzz::Stream input = quarlin_fuzz::streamOf(data, size);
    if (!input) return;
    const Outcome byClass = outcomeOf([&] { return quarlin::readEnt(input.get(), rich); });
    for (const quarlin::EntityClass& entityClass : byClass.classes) {
        // Class descriptions are joined with the two bytes "\n", never a line feed.
        if (entityClass.description.find_first_of("\n\"") != std::string::npos) std::abort();
    }
    // The whole document as the stream reads it, with its CR LF pairs joined.
    std::string text(reinterpret_cast<const char*>(data), size);
    text.resize(quarlin::joinCrLfPairs(&text[0], text.size()));
    const std::size_t joinedSize = text.size();
    text.push_back('\0');
    const Outcome whole = outcomeOf([&] {
        std::vector<quarlin::EntityClass> classes;
        quarlin::readEntDocument(
            &text[0], joinedSize,
            [&](const quarlin::EntityClass& entityClass) { classes.push_back(entityClass); }, rich);
        return classes;
    });
    if (byClass.error != whole.error || !(byClass.classes == whole.classes)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    checkReadings(data, size, false);
    checkReadings(data, size, true);
    checkNestingDepth(data, size);
    return 0;
}
