#include "ent/xml_units.h"

#include <gtest/gtest.h>

#include <rapidxml/rapidxml.hpp>

#include <algorithm>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace quarlin {
namespace {

// The deepest element nesting in a parsed tree, without recursion.
std::size_t treeDepth(const rapidxml::xml_node<char>& document) {
    std::size_t deepest = 0;
    std::vector<std::pair<const rapidxml::xml_node<char>*, std::size_t>> pending = {{&document, 0}};
    while (!pending.empty()) {
        const auto [node, depth] = pending.back();
        pending.pop_back();
        deepest = std::max(deepest, depth);
        for (const auto* child = node->first_node(); child != nullptr;
             child = child->next_sibling())
            if (child->type() == rapidxml::node_element) pending.push_back({child, depth + 1});
    }
    return deepest;
}

// The depth of the tree that the parser builds, or nothing when it fails.
std::optional<std::size_t> parsedDepth(std::string text) {
    text.push_back('\0');
    rapidxml::xml_document<char> document;
    try {
        document.parse<rapidxml::parse_trim_whitespace>(&text[0]);
    } catch (const rapidxml::parse_error&) {
        return std::nullopt;
    }
    return treeDepth(document);
}

TEST(ElementNestingDepth, FollowsTheParser) {
    struct Case {
        std::string text;
        std::size_t depth;
    };
    const Case cases[] = {
        {"", 0},
        {"<a/>", 1},
        {"<a><b><c/></b></a>", 3},
        {"<a></a><b><c></c></b>", 2},
        {"\xEF\xBB\xBF<a/>", 1},
        {"<?xml version='1.0'?><a><b/></a>", 2},
        {"<a><!-- <b><c> --></a>", 1},
        {"<a><!--><b>--></a>", 1},
        {"<a><!-- -> <b> --></a>", 1},
        {"<a><![CDATA[<b><c>]]></a>", 1},
        {"<a><?pi <b> ?></a>", 1},
        {"<a><!DOCTYPE x [ [<b>] ]><b/></a>", 2},
        // The brackets are counted regardless of comments and quotes; the
        // declaration then ends at the next ">" and the rest is text.
        {"<a><!DOCTYPE x [<!-- ] -->]><b/></a>", 2},
        {"<a><!DOCTYPE x [\"]\"]><b/></a>", 2},
        // Other "<!" markup ends at its first ">", inside a tag or not.
        {"<a><!ELEMENT <b>><c/></a>", 2},
        {"<a b='<c>' d=\"<e>\" f='\"'><g/></a>", 2},
        {"<a<b><c/></a<b>", 2},
        {"<a></b ><c></a  ></a>", 1},
        {"<a>text &amp; &lt;more&gt; & &#1a; &#x41;<b/></a>", 2},
        // Numeric references wrap as the parser's arithmetic does.
        {"<a>&#x100000000000000041;<b/></a>", 2},
        {"<a>&#;<b/></a>", 2},
        // Where the parser stops, the scan stops.
        {"<a><b>&#x110000;<c><d>", 2},
        {"<a><b>&#65<c><d>", 2},
        {"<a><b c=\"&#65\"><c><d>", 2},
        {"<a><b c=d><e><f>", 2},
        {"<a><b><!-- <c>", 2},
        {"<a><b><![CDATA[ <c>", 2},
        {"<a><b><!DOCTYPE [ <c>", 2},
        {"<a><b/ ><c><d>", 2},
        {"x<a>", 0},
        {"<a></a></a><b><c/></b>", 1},
        {std::string("<a><b>") + '\0' + "<c><d>", 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(elementNestingDepth(c.text.c_str()), c.depth) << c.text;
        const std::optional<std::size_t> parsed = parsedDepth(c.text);
        if (parsed) {
            EXPECT_EQ(*parsed, c.depth) << c.text;
        }
    }
}

// Documents of random nesting that mix in markup holding tags, quotes,
// brackets and references: wherever the parser builds a tree, the scan
// measures its depth.
TEST(ElementNestingDepth, MatchesParsedTreesOfRandomDocuments) {
    const char* const pieces[] = {
        "<a>",         "</a>",       "<b/>",
        "<c x='<a>'>", "</c >",      "<!-- <a> -->",
        "<!-->",       "-->",        "<![CDATA[<a>]]>",
        "]]>",         "<?p <a>?>",  "<!DOCTYPE d [<a>]>",
        "<!x <a>",     "[",          "]",
        ">",           "\"",         "'",
        " ",           "text",       "&amp;",
        "&#32;",       "&#x110000;", "&",
        "<",           "/",
    };
    std::mt19937 random(20240601);
    std::uniform_int_distribution<std::size_t> pick(0, std::size(pieces) - 1);
    std::uniform_int_distribution<int> length(1, 40);
    for (int round = 0; round < 20000; ++round) {
        std::string text = "<r>";
        for (int i = length(random); i > 0; --i) text += pieces[pick(random)];
        text += "</r>";
        const std::optional<std::size_t> parsed = parsedDepth(text);
        if (parsed) {
            EXPECT_EQ(elementNestingDepth(text.c_str()), *parsed) << text;
        }
    }
}

}  // namespace
}  // namespace quarlin
