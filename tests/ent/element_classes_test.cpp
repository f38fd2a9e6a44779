/*
 * Checks three helpers that turn parsed XML text into class data: the cleaning of descriptions,
 * the matching of element names by prefix, and the bounds check on node text. The last two take
 * the document beside the node, so each case builds a rapidxml node by hand that points into a
 * string, without parsing.
 */
#include "ent/element_classes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace quarlin {
namespace {

TEST(CleanDescription, KeepsLongLinesJoinedByParagraphBreaks) {
    // Nine bytes is the shortest line kept, quotes included, and eight leading dashes drop a line.
    // The expected breaks are a literal backslash and n, twice, not line feeds.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"12345678", ""},
        {"123456789", "123456789"},
        {"Line one of text\n  second line\nshort\n---------- KEYS\nLast line here",
         "Line one of text\\n\\n  second line\\n\\nLast line here"},
        {"--------x", ""},
        {"-------xx", "-------xx"},
        {"\"Quoted\" words here", "Quoted words here"},
        {"first line here\n\n\nsecond line here\n", "first line here\\n\\nsecond line here"},
        {"line one here\r\nline two here\r\n", "line one here\r\\n\\nline two here\r"},
        // A line of quotes only is long enough but leaves an empty piece.
        {"\"\"\"\"\"\"\"\"\"\nreal line here", "real line here"},
        {"real line here\n\"\"\"\"\"\"\"\"\"", "real line here\\n\\n"},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(cleanDescription(text), expected) << text;
}

TEST(NameIsPrefixOf, WholeNameBeginsTheWord) {
    struct Case {
        const char* name;
        const char* word;
        bool expected;
    };
    const Case cases[] = {
        {"p", "point", true},       {"poi", "point", true},    {"point", "point", true},
        {"pointx", "point", false}, {"Point", "point", false}, {"oint", "point", false},
        {"fla", "flag", true},      {"flags", "flag", false},  {"", "flag", true},
    };
    for (const Case& c : cases) {
        // The node keeps only a pointer and a length, so this string must outlive it.
        const std::string document = c.name;
        rapidxml::xml_node<char> node(rapidxml::node_element);
        node.name(document.data(), document.size());
        EXPECT_EQ(nameIsPrefixOf(node, c.word, document), c.expected) << c.name << " " << c.word;
    }
}

TEST(NodeValue, LengthsReachingOutsideTheDocumentReadAsEmpty) {
    const std::string document = "0123456789";
    const std::string elsewhere = "abc";
    struct Case {
        const char* text;
        std::size_t size;
        const char* expected;
    };
    // Offset 2 plus length 9 ends at 11, past the 10 bytes. With SIZE_MAX the sum would wrap round
    // to 1, so a plain check of offset plus length would accept it.
    const Case cases[] = {
        {document.data() + 2, 3, "234"},
        {document.data(), document.size(), "0123456789"},
        {document.data() + 2, document.size() - 1, ""},
        {document.data() + 2, SIZE_MAX, ""},
        {elsewhere.data(), 2, ""},
        {"", 0, ""},
    };
    for (const Case& c : cases) {
        rapidxml::xml_node<char> node(rapidxml::node_data);
        node.value(c.text, c.size);
        EXPECT_EQ(nodeValue(node, document), c.expected) << c.size;
        rapidxml::xml_node<char> element(rapidxml::node_element);
        element.name(c.text, c.size);
        // Only an empty name begins an empty word, so this holds just when the name reads as
        // empty.
        EXPECT_EQ(nameIsPrefixOf(element, "", document), std::string(c.expected).empty());
    }
}

}  // namespace
}  // namespace quarlin
