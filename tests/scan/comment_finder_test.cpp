#include "scan/comment_finder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "def/def_reader.h"
#include "test_support.h"

namespace quarlin {
namespace {

struct ScanResult {
    std::vector<EntityClass> classes;
    std::vector<std::string> places;    // "line:column" of each class's header
    std::vector<std::string> warnings;  // "line:column: message"
};

std::string placeOf(std::uint64_t line, std::uint64_t column) {
    return std::to_string(line) + ":" + std::to_string(column);
}

// Reads `text` in the parts that end at `cuts`, offsets just after a line
// feed, each part copied, so that the finder can keep no view of an earlier
// one; the whole text as one part without cuts.
ScanResult scan(const std::string& text, const std::vector<std::size_t>& cuts = {}) {
    ScanResult result;
    QuakedCommentFinder finder(
        [&](const EntityClass& entityClass, const HeaderPlace& place) {
            result.classes.push_back(entityClass);
            result.places.push_back(placeOf(place.line, place.column));
        },
        [&](std::uint64_t line, std::uint64_t column, const std::string& message) {
            result.warnings.push_back(placeOf(line, column) + ": " + message);
        });
    std::size_t start = 0;
    for (const std::size_t cut : cuts) {
        std::string part = text.substr(start, cut - start);
        finder.readPart(part);
        part.assign(part.size(), '#');
        start = cut;
    }
    finder.readLastPart(text.substr(start));
    return result;
}

// The name, the description and the keys of a class on one line.
std::string summaryOf(const EntityClass& entityClass) {
    std::string summary = entityClass.name + " '" + entityClass.description + "'";
    for (const EntityKey& key : entityClass.keys)
        summary += " [" + key.key + ": " + key.description + "]";
    return summary;
}

std::vector<std::string> summariesOf(const std::vector<EntityClass>& classes) {
    std::vector<std::string> summaries;
    for (const EntityClass& entityClass : classes) summaries.push_back(summaryOf(entityClass));
    return summaries;
}

using Lines = std::vector<std::string>;

struct CommentCase {
    const char* text;
    Lines classes;  // summaries
    Lines warnings;
};

TEST(ReadQuakedComments, FindsTheCommentsInCodeAndTheirEnds) {
    const CommentCase cases[] = {
        // Only QUAKED comments count; other text is passed over in silence.
        {"/* a comment */\n/**/\n/*\n * text\n */\n/*quaked x (1 0 0) ?\n*/\n", {}, {}},
        {"int x; /* a */\n// comment\n*/\n", {}, {}},
        // A "/*QUAKED" after other text opens no comment, with a warning.
        {"int x; /*QUAKED a (1 0 0) ?\n*/\n// /*QUAKED\n",
         {},
         {"1:7: Text before /*QUAKED; class a skipped",
          "3:3: Text before /*QUAKED; comment skipped"}},
        {"/*QUAKED a (1 0 0) ?\nText\n*//*QUAKED b (1 0 0) ?\nMore\n*/\n",
         {"a 'Text'"},
         {"3:2: Text before /*QUAKED; class b skipped"}},
        {"", {}, {}},
        // The comment ends at its first "*/", wherever it stands.
        {"/*QUAKED a (1 0 0) ?\nText */ int x;\nMore\n", {"a 'Text'"}, {}},
        {"/*QUAKED a (1 0 0) ?\nText\n*/ \nMore\n", {"a 'Text'"}, {}},
        {"/*QUAKED a (1 0 0) ?\nText*/\nMore\n", {"a 'Text'"}, {}},
        {"/*QUAKED a (1 0 0) ?\nText\n  */\nMore\n", {"a 'Text'"}, {}},
        {"/*QUAKED a (1 0 0) ? */\nText\n", {"a ''"}, {}},
        {"/*QUAKED a (1 0 0) (-8 -8 -8) (8 8 8) X */ spawn();\nText\n", {"a ''"}, {}},
        {"/*QUAKED a (1 0 0) ? */", {"a ''"}, {}},
        // An indented header; its body lines are read without the same
        // indentation.
        {"\t/*QUAKED item_a (1 0 0) ?\n\tText.\n\tcount: how many\n\t*/ \n\t{ \"item_a\" },\n",
         {"item_a 'Text.' [count: how many]"},
         {}},
        {"  /*QUAKED a (1 0 0) ?\n  First\n continued\n\tTabbed\n  */\n",
         {"a 'First\\n continued\\n\tTabbed'"},
         {}},
        // A comment without its end mark ends at the next header, or at the
        // end of the text.
        {"/*QUAKED a (1 0 0) ?\nText\n/*QUAKED b (1 0 0) ?\n*/\n",
         {"a 'Text'", "b ''"},
         {"3:0: Expected end of comment; class a ends here"}},
        {"/*QUAKED a (1 0 0) ?\n\t/*QUAKED b (1 0 0) ?\n*/",
         {"a ''", "b ''"},
         {"2:1: Expected end of comment; class a ends here"}},
        {"/*QUAKED a (1 0 0) ?\nText",
         {"a 'Text'"},
         {"2:4: Expected end of comment; class a ends here"}},
        {"/*QUAKED a (1 0 0) ?\nText\n",
         {"a 'Text'"},
         {"2:4: Expected end of comment; class a ends here"}},
        {"/*QUAKED (1 0 0) ?\n", {" ''"}, {"1:18: Expected end of comment; comment ends here"}},
        // Line ends and bytes as they come.
        {"/*QUAKED a (1 0 0) ?\r\nText\r\nk: v\r\n*/\r\n", {"a 'Text' [k: v]"}, {}},
        {"/*QUAKED a (1 0 0) ?\n\nText\n\n*/", {"a 'Text'"}, {}},
        {"/*QUAKED a (1 0 0) ?\n \xC3\xA9t\xC3\xA9\n*/\n", {"a '\xC3\xA9t\xC3\xA9'"}, {}},
        // A class that cannot be read is skipped up to the end of its
        // comment, which may be its header line.
        {"/*QUAKED a (1 0 0) (? ? ?)\nk: v\n*/\nafter: x\n/*QUAKED b (1 0 0) ?\n*/\n",
         {"b ''"},
         {"1:20: Unexpected symbol; class a skipped"}},
        {"/*QUAKED a (1 0 0) (? ? ?) */\nText: x\n",
         {},
         {"1:20: Unexpected symbol; class a skipped"}},
        {"/*QUAKED a (1 0 0\n/*QUAKED b (1 0 0) ?\n*/\n",
         {"b ''"},
         {"1:17: Unexpected end of line; class a skipped"}},
    };
    for (const CommentCase& c : cases) {
        const ScanResult result = scan(c.text);
        EXPECT_EQ(summariesOf(result.classes), c.classes) << c.text;
        EXPECT_EQ(result.warnings, c.warnings) << c.text;
    }
}

// Game code also writes "/* QUAKED", or "/*" alone on the line before
// "QUAKED", whose body lines then share a leader.
TEST(ReadQuakedComments, ReadsTheHeaderLinesOfGameCode) {
    const CommentCase cases[] = {
        {"/* QUAKED a (1 0 0) ?\n * Text.\n */\n", {"a 'Text.'"}, {}},
        {"/*\n * QUAKED a (1 0 0) ?\n * Text.\n * speed - fast\n */\n",
         {"a 'Text.' [speed: fast]"},
         {}},
        {"/**\nQUAKED a (1 0 0) ?\nText.\n*/\n", {"a 'Text.'"}, {}},
        {"\t/*\n\t * QUAKED a (1 0 0) ?\n\t * Text.\n\t */\n", {"a 'Text.'"}, {}},
        {"/*\n *QUAKED a (1 0 0) ? */\nText\n", {"a ''"}, {}},
        // Documentation comments, and a documentation tag before "QUAKED".
        {"/** QUAKED a (1 0 0) ?\nText.\n*/\n/*!QUAKED b (1 0 0) ?\n*/\n",
         {"a 'Text.'", "b ''"},
         {}},
        {"/**\n * @brief QUAKED a (1 0 0) ?\n * Text.\n */\n/* \\details QUAKED b (1 0 0) ? */\n",
         {"a 'Text.'", "b ''"},
         {}},
        {"/// @brief QUAKED a (1 0 0) ?\n/// Text.\n", {"a 'Text.'"}, {}},
        // "QUAKED" run into a word, after an empty comment, or after text
        // on the opening line is no header.
        {"/* QUAKEDa (1 0 0) ?\n*/\n/*\n * QUAKEDS are here\n */\n", {}, {}},
        {"/**/ QUAKED a (1 0 0) ?\n/* see QUAKED b (1 0 0) ? */\n/* @ QUAKED c (1 0 0) ?\n*/\n",
         {},
         {}},
        // Such a header that cannot be read is skipped with a warning.
        {"/*\n * QUAKED weapon_x (1 0\n */\n",
         {},
         {"2:23: Unexpected end of line; class weapon_x skipped"}},
        // A comment without its end mark ends before the line that opens
        // the next one.
        {"/*QUAKED a (1 0 0) ?\nText\n/*\n * QUAKED b (1 0 0) ?\n */\n",
         {"a 'Text'", "b ''"},
         {"3:0: Expected end of comment; class a ends here"}},
        // A byte-order mark is no text before the first header.
        {"\xEF\xBB\xBF/*QUAKED a (1 0 0) ?\n*/\n", {"a ''"}, {}},
    };
    for (const CommentCase& c : cases) {
        const ScanResult result = scan(c.text);
        EXPECT_EQ(summariesOf(result.classes), c.classes) << c.text;
        EXPECT_EQ(result.warnings, c.warnings) << c.text;
    }
    EXPECT_EQ(scan("/* QUAKED a (1 0 0) ? */\n\t/*\n\t * QUAKED b (1 0 0) ? */").places,
              (Lines{"1:0", "3:4"}));
}

// Classes documented in line comments: the "//" lines after the header are
// its body, up to the first line that is no "//" comment.
TEST(ReadQuakedComments, ReadsHeadersInLineComments) {
    const CommentCase cases[] = {
        {"//QUAKED a (1 0 0) ?\n//Text.\n//k: v\nint x;\n//l: w\n", {"a 'Text.' [k: v]"}, {}},
        {"// QUAKED a (1 0 0) ?\n// Text.\n//   More.\n", {"a 'Text.\\n  More.'"}, {}},
        {"\t//\tQUAKED a (1 0 0) ?\n\t//\tText.\n\t//\tk\tv\n", {"a 'Text.' [k: v]"}, {}},
        // An empty line ends the comment too; a header may stand anywhere in a
        // run of "//" lines.
        {"//QUAKED a (1 0 0) ?\n//One.\n\n//Two.\n", {"a 'One.'"}, {}},
        {"// Spawns.\n//\n//QUAKED a (1 0 0) ?\n//Text.", {"a 'Text.'"}, {}},
        // The end of the comment is no error, and the next line may open a
        // comment of its own.
        {"//QUAKED a (1 0 0) ?\n/*QUAKED b (1 0 0) ?\nText.\n*/\n", {"a ''", "b 'Text.'"}, {}},
        // "//QUAKED" after code, or QUAKED further along the line, is no header.
        {"int x; //QUAKED a (1 0 0) ?\n// see QUAKED b (1 0 0) ?\n//QUAKEDS\n", {}, {}},
        {"//QUAKED a (1 0 0\n//k: v\n", {}, {"1:17: Unexpected end of line; class a skipped"}},
    };
    for (const CommentCase& c : cases) {
        const ScanResult result = scan(c.text);
        EXPECT_EQ(summariesOf(result.classes), c.classes) << c.text;
        EXPECT_EQ(result.warnings, c.warnings) << c.text;
    }
    EXPECT_EQ(scan("x;\n  //QUAKED a (1 0 0) ?\n").places, Lines{"2:2"});
}

// Several headers in one comment: those with only blank or leader-only lines
// between them share the body that follows the last of them; a header after
// text ends the body of the classes before it.
TEST(ReadQuakedComments, ReadsTheHeadersThatShareAComment) {
    const CommentCase cases[] = {
        {"/*\n * QUAKED a (1 0 0) ?\n * QUAKED b (1 0 0) ?\n * Text.\n * k: v\n */\n",
         {"a 'Text.' [k: v]", "b 'Text.' [k: v]"},
         {}},
        {"/*\n * QUAKED a (1 0 0) ?\n *\n * QUAKED b (1 0 0) ?\n\n * QUAKED c (1 0 0) ?\n"
         " * Text.\n */\n",
         {"a 'Text.'", "b 'Text.'", "c 'Text.'"},
         {}},
        {"/*QUAKED a (1 0 0) ?\nQUAKED b (1 0 0) ?\nText.\n*/\n", {"a 'Text.'", "b 'Text.'"}, {}},
        {"//QUAKED a (1 0 0) ?\n//\n//QUAKED b (1 0 0) ?\n//Text.\n",
         {"a 'Text.'", "b 'Text.'"},
         {}},
        {"/*\n * QUAKED a (1 0 0) ?\n * One.\n * QUAKED b (1 0 0) ?\n * Two.\n */\n",
         {"a 'One.'", "b 'Two.'"},
         {}},
        {"/*\n * QUAKED a (1 0 0) ?\n * QUAKED b (1 0 0) ? */\nText.\n", {"a ''", "b ''"}, {}},
        // A header that cannot be read is skipped; the others keep the body.
        {"/*\n * QUAKED a (1 0 0) ?\n * QUAKED b (1 0 0) (? ? ?)\n * Text.\n */\n",
         {"a 'Text.'"},
         {"3:21: Unexpected symbol; class b skipped"}},
        // A body line that cannot be read is skipped once.
        {"/*QUAKED a (1 0 0) ?\nQUAKED b (1 0 0) ?\n\"k\n*/\n",
         {"a ''", "b ''"},
         {"3:2: Expected pair quote; line skipped"}},
        // Without its end mark the comment ends at the next header that
        // opens one, or at the end of the text, with a warning that names the
        // last class.
        {"/*QUAKED a (1 0 0) ?\nQUAKED b (1 0 0) ?\nText.\n/*QUAKED c (1 0 0) ?\n*/\n",
         {"a 'Text.'", "b 'Text.'", "c ''"},
         {"4:0: Expected end of comment; class b ends here"}},
        {"/*QUAKED a (1 0 0) ?\nQUAKED b (1 0 0) (? ? ?)\nText.",
         {"a 'Text.'"},
         {"2:18: Unexpected symbol; class b skipped",
          "3:5: Expected end of comment; class b ends here"}},
    };
    for (const CommentCase& c : cases) {
        const ScanResult result = scan(c.text);
        EXPECT_EQ(summariesOf(result.classes), c.classes) << c.text;
        EXPECT_EQ(result.warnings, c.warnings) << c.text;
    }
    EXPECT_EQ(scan("/*\n * QUAKED a (1 0 0) ?\n * QUAKED b (1 0 0) ?\n */\n").places,
              (Lines{"2:3", "3:3"}));
}

// The warnings of a comment come out when it ends, in the order of their
// lines, whatever found them first.
TEST(ReadQuakedComments, GivesTheWarningsInTheOrderOfTheirLines) {
    std::vector<std::string> warnings;
    readQuakedComments(
        "/*QUAKED a (1 0 0) ?\n\"wait\nx /*QUAKED b (1 0 0) ?\n/*QUAKED c (1 0 0) ?\n\"w\n",
        [&](const EntityClass& entityClass, const HeaderPlace& place) {
            warnings.push_back(std::to_string(place.line) + ": class " + entityClass.name);
        },
        [&](std::uint64_t line, std::uint64_t column, const std::string& message) {
            warnings.push_back(placeOf(line, column) + ": " + message);
        });
    EXPECT_EQ(warnings, (Lines{"1: class a", "2:5: Expected pair quote; line skipped",
                               "3:2: Text before /*QUAKED; class b skipped",
                               "4:0: Expected end of comment; class a ends here", "4: class c",
                               "5:2: Expected pair quote; line skipped",
                               "5:2: Expected end of comment; class c ends here"}));
}

struct HeaderCase {
    const char* header;
    std::function<void(EntityClass&)> expect;  // changes to brush("a")
};

TEST(ReadQuakedComments, ReadsTheHeaderFormsOfEditors) {
    const HeaderCase cases[] = {
        {"/*QUAKED a (1 0 0) ?", [](EntityClass&) {}},
        // Without a box a class is a brush class, and flag names may follow
        // the color directly.
        {"/*QUAKED a (1 0 0)", [](EntityClass&) {}},
        {"/*QUAKED a (1 0 0)   ", [](EntityClass&) {}},
        {"/*QUAKED a (1 0 0) START_OPEN - CRUSHER",
         [](EntityClass& c) {
             c.flagNames.set(0, "START_OPEN");
             c.flagNames.set(2, "CRUSHER");
         }},
        {"/*QUAKED a (1 0 0) ?ON", [](EntityClass& c) { c.flagNames.set(0, "ON"); }},
        {"\t /*QUAKED a (1 0 0) ? ON", [](EntityClass& c) { c.flagNames.set(0, "ON"); }},
        // Placeholder words leave their slot unnamed; '-' inside a word is
        // part of it.
        {"/*QUAKED a (1 0 0) (-16 -16 -24) (16 16 32) X",
         [](EntityClass& c) {
             c.solid = false;
             c.mins = {-16, -16, -24};
             c.maxs = {16, 16, 32};
         }},
        {"/*QUAKED a (1 0 0) ? x ON unused UNUSED_2 16 looped-on - SHOOT-THRU ex X1",
         [](EntityClass& c) {
             c.flagNames.set(1, "ON");
             c.flagNames.set(5, "looped-on");
             c.flagNames.set(7, "SHOOT-THRU");
             c.flagNames.set(8, "ex");
             c.flagNames.set(9, "X1");
         }},
        // Fractions round the lower corner down and the upper corner up.
        {"/*QUAKED a (1 0 0) (-2.95 -3.71 -1.18) (5.99 3.71 1.18)",
         [](EntityClass& c) {
             c.solid = false;
             c.mins = {-3, -4, -2};
             c.maxs = {6, 4, 2};
         }},
        {"/*QUAKED a (1 0 0) (-0.5 .5 0.00) (-0.5 .5 -.5)",
         [](EntityClass& c) {
             c.solid = false;
             c.mins = {-1, 0, 0};
             c.maxs = {0, 1, 0};
         }},
        {"/*QUAKED a (1 0 0) (1. 2 3) (4 5 6.)",
         [](EntityClass& c) {
             c.solid = false;
             c.mins = {1, 2, 3};
             c.maxs = {4, 5, 6};
         }},
        {"/*QUAKED a (1 0 0) (-2147483648.5 0 0) (2147483647.5 99999999999 0)",
         [](EntityClass& c) {
             c.solid = false;
             c.mins = {-2147483647 - 1, 0, 0};
             c.maxs = {2147483647, 2147483647, 0};
         }},
        {"/*QUAKED a (1 0 0) () (5)",
         [](EntityClass& c) {
             c.solid = false;
             c.maxs = {5, 0, 0};
         }},
    };
    for (const HeaderCase& c : cases) {
        EntityClass expected = brush("a");
        c.expect(expected);
        const ScanResult result = scan(std::string(c.header) + "\n*/\n");
        EXPECT_EQ(result.classes, std::vector<EntityClass>{expected}) << c.header;
        EXPECT_EQ(result.warnings, Lines{}) << c.header;
    }
}

// Each header below is followed by a body, its end and a class b, which is
// read; the header itself gives the one warning.
TEST(ReadQuakedComments, SkipsTheClassesWhoseHeaderCannotBeRead) {
    const std::pair<const char*, const char*> cases[] = {
        {"/*QUAKED a (1 0 0) (? ? ?) (? ? ?)", "1:20: Unexpected symbol; class a skipped"},
        {"/*QUAKED a (1 0 0", "1:17: Unexpected end of line; class a skipped"},
        {"/*QUAKED a (1 0 0) (1 2 3 ) (4 5 6)", "1:25: Unexpected symbol; class a skipped"},
        {"/*QUAKED a (1 0 0) (1 2 3)", "1:26: Unexpected symbol; class a skipped"},
        {"/*QUAKED a (1 0 0) (1 2 3) (4 5 6", "1:33: Unexpected end of line; class a skipped"},
        {"/*QUAKED a (1 0 0) (1,2,3) (4 5 6", "1:33: Unexpected end of line; class a skipped"},
        {"/*QUAKED a (0 0 0) (-8 -8 -8)", "1:29: Unexpected symbol; class a skipped"},
        {"\t/*QUAKED a (1 0 0", "1:18: Unexpected end of line; class a skipped"},
        // What the DEF reader passes over as no header at all.
        {"/*QUAKED info_notes - Note section", "1:20: Expected color; class info_notes skipped"},
        {"/*QUAKED a b (1 0 0) ?", "1:11: Expected color; class a skipped"},
        {"/*QUAKED item_***** (0 0 0) ?", "1:14: Expected color; class item_ skipped"},
        // A header of one word that no class is named like.
        {"/*QUAKED FUNCTIONS", "1:18: Unexpected end of line; class FUNCTIONS skipped"},
        {"/*QUAKED", "1:8: Unexpected end of line; comment skipped"},
        {"/*QUAKED - Note", "1:9: Expected color; comment skipped"},
    };
    for (const auto& [header, warning] : cases) {
        const ScanResult result =
            scan(std::string(header) + "\nk: v\n*/\n/*QUAKED b (1 0 0) ?\n*/\n");
        EXPECT_EQ(result.classes, std::vector<EntityClass>{brush("b")}) << header;
        EXPECT_EQ(result.warnings, Lines{warning}) << header;
    }
}

// A header that names a class and nothing else is a brush class of the
// default colour, read with its body; a warning says that the colour is
// missing.
TEST(ReadQuakedComments, ReadsTheHeadersWithoutAColor) {
    const CommentCase cases[] = {
        {"/*QUAKED trigger_shake\n\nwait is how long\n\"speed\" how fast\n*/\n",
         {"trigger_shake 'wait is how long' [speed: how fast]"},
         {"1:22: Expected color; class trigger_shake has the default color"}},
        {"/*QUAKED x   \n*/\n/*QUAKED y\t*/\n",
         {"x ''", "y ''"},
         {"1:13: Expected color; class x has the default color",
          "3:11: Expected color; class y has the default color"}},
        {"\t//QUAKED weapon_Gun2\n\t//always owned\n",
         {"weapon_Gun2 'always owned'"},
         {"1:21: Expected color; class weapon_Gun2 has the default color"}},
        {"/*\n * QUAKED weapon_staff\n * This can't be placed in the editor\n */\n",
         {"weapon_staff 'This can't be placed in the editor'"},
         {"2:22: Expected color; class weapon_staff has the default color"}},
        // It may share a body as any header does.
        {"/*\n * QUAKED a (1 0 0) ?\n * QUAKED b\n * Text.\n */\n",
         {"a 'Text.'", "b 'Text.'"},
         {"3:11: Expected color; class b has the default color"}},
    };
    for (const CommentCase& c : cases) {
        const ScanResult result = scan(c.text);
        EXPECT_EQ(summariesOf(result.classes), c.classes) << c.text;
        EXPECT_EQ(result.warnings, c.warnings) << c.text;
    }
    EntityClass expected = brush("x");
    expected.color = defaultClassColor;
    EXPECT_EQ(scan("/*QUAKED x\n*/\n").classes, std::vector<EntityClass>{expected});
}

// Game code parts the numbers of a colour or box by commas, and gives a box
// without a colour: two groups in parentheses, the first with a minus sign.
TEST(ReadQuakedComments, ReadsBoxesWithCommasAndBoxesWithoutAColor) {
    struct BoxCase {
        const char* text;
        std::array<std::uint32_t, 3> color;
        std::array<std::int32_t, 3> mins;
        std::array<std::int32_t, 3> maxs;
        Lines warnings;
    };
    const BoxCase cases[] = {
        {"/*\n * QUAKED a (1 .5 0) (-16, -16, -24) (16, 16, 40) Ambush Sight\n */\n",
         {255, 128, 0},
         {-16, -16, -24},
         {16, 16, 40},
         {}},
        {"/*QUAKED a (1, 0, 0) (-8,-8,-8) (8,8,8) Ambush Sight*/\n",
         {255, 0, 0},
         {-8, -8, -8},
         {8, 8, 8},
         {}},
        {"/*\n * QUAKED a (-10 -10 -20) (10 10 20) Ambush Sight\n */\n",
         defaultClassColor,
         {-10, -10, -20},
         {10, 10, 20},
         {"2:12: Expected color; class a has the default color"}},
    };
    for (const BoxCase& c : cases) {
        const ScanResult result = scan(c.text);
        ASSERT_EQ(result.classes.size(), 1u) << c.text;
        const EntityClass& found = result.classes[0];
        EXPECT_FALSE(found.solid) << c.text;
        EXPECT_EQ(found.color, c.color) << c.text;
        EXPECT_EQ(found.mins, c.mins) << c.text;
        EXPECT_EQ(found.maxs, c.maxs) << c.text;
        EXPECT_EQ(found.flagNames[1], "Sight") << c.text;
        EXPECT_EQ(result.warnings, c.warnings) << c.text;
    }
}

// Below the text of an ordinary comment, a line that is "QUAKED", a class
// name and a colour, after the comment's leader and an optional
// documentation tag, is a header: the text above it is the comment's own,
// and the class's body runs to the comment's end.
TEST(ReadQuakedComments, ReadsTheHeadersFurtherDownOrdinaryComments) {
    const CommentCase cases[] = {
        {"/*\nROTATING\n\nQUAKED a (0 .5 .8) ? START_ON\nText.\n*/\nk: v\n", {"a 'Text.'"}, {}},
        {"/**\n * @brief SP_a\n *\n * @details QUAKED a (1 0 0) ?\n * Text.\n *\n"
         " * @param[in] self\n * @note k: v\n */\n",
         {"a 'Text.'"},
         {}},
        {"/**\n * @brief Some text.\n * QUAKED a (1 0 0) ?\n *\n * @param self\n */\n",
         {"a ''"},
         {}},
        // Without a colour such a line is text that speaks of headers.
        {"/*\n=====\n\n\t\tQUAKED FUNCTIONS\n\nQUAKED a\n * QUAKED item_*** (0 0 0) ?\n=====\n*/\n",
         {},
         {}},
        // A comment opens after code, and in no string, character or line
        // comment.
        {"int x; /* the count\n   QUAKED a (1 0 0) ?\n   Text. */ int y;\n", {"a 'Text.'"}, {}},
        {"s = \"/*\";\nQUAKED a (1 0 0) ?\nc = '\"'; t = \"\\\"/*\";\nQUAKED b (1 0 0) ?\n"
         "u = 1; // /*\nQUAKED c (1 0 0) ?\n",
         {},
         {}},
        {"c = '/'; d = '*'; /* closed */ e = 2; /**/\nQUAKED a (1 0 0) ?\n", {}, {}},
        // The rest of a line after a comment's end is code again.
        {"/*QUAKED a (1 0 0) ?\nText. */ /* next\nQUAKED b (1 0 0) ?\nMore.\n*/\n",
         {"a 'Text.'", "b 'More.'"},
         {}},
        {"/* one */ /* two\n */ x = 1;\nQUAKED a (1 0 0) ?\n", {}, {}},
        // A header further down a comment ends the body of one above it
        // that has text, as in any comment.
        {"/*\nText.\nQUAKED a (1 0 0) ?\nOne.\nQUAKED b (1 0 0) ?\nTwo.\n*/\n",
         {"a 'One.'", "b 'Two.'"},
         {}},
    };
    for (const CommentCase& c : cases) {
        const ScanResult result = scan(c.text);
        EXPECT_EQ(summariesOf(result.classes), c.classes) << c.text;
        EXPECT_EQ(result.warnings, c.warnings) << c.text;
    }
    EXPECT_EQ(
        scan("/*\n Text.\n * @brief QUAKED a (1 0 0) ?\n*/\nx; /*\n\tQUAKED b (1 0 0) ? */").places,
        (Lines{"3:10", "6:1"}));
}

TEST(ReadQuakedComments, SkipsTheBodyLinesThatCannotBeRead) {
    const CommentCase cases[] = {
        {"/*QUAKED a (1 0 0) ?\n\"wait pause\n\"speed\" fast\n*/\n",
         {"a '' [speed: fast]"},
         {"2:11: Expected pair quote; line skipped"}},
        // Columns count from the start of the line, indentation included.
        {"\t/*QUAKED a (1 0 0) ?\n\t\"wait\n\t*/\n",
         {"a ''"},
         {"2:6: Expected pair quote; line skipped"}},
        {"/*QUAKED a (1 0 0) ?\n\"wait */ code\n",
         {"a ''"},
         {"2:6: Expected pair quote; line skipped"}},
    };
    for (const CommentCase& c : cases) {
        const ScanResult result = scan(c.text);
        EXPECT_EQ(summariesOf(result.classes), c.classes) << c.text;
        EXPECT_EQ(result.warnings, c.warnings) << c.text;
    }
}

TEST(ReadQuakedComments, GivesTheLineAndColumnOfEachHeader) {
    const ScanResult result = scan(
        "// code\n\t/*QUAKED a (1 0 0) ?\n*/\n/*QUAKED b (1 0 0) ? */\n  /*QUAKED c (1 0 0) ?");
    EXPECT_EQ(summariesOf(result.classes), (Lines{"a ''", "b ''", "c ''"}));
    EXPECT_EQ(result.places, (Lines{"2:1", "4:0", "5:2"}));
}

// A DEF text in the forms that both read gives the same classes.
TEST(ReadQuakedComments, ReadsWhatTheDefReaderReadsAlike) {
    const std::string texts[] = {
        "// lamps\n\n/*QUAKED lamp (0 1 0) (-8 -8 -8) (8 8 8) DARK - BLINK\nHanging lamp.\n "
        "Default "
        "level 300.\nWhen used, it toggles.\n\"level\" brightness of the lamp\nstyle: blink "
        "\"style\" number\nDARK: starts unlit\n"
        "model=\"models/lamp.mdl\"\n*/\n/*QUAKED wall_block (0 .5 .8) ?\nA block.*/\n",
        "/*QUAKED a (1 0 0) ? A - C\nA lit \"now\"\nmodel=\"x.mdl\nk: one\n_private value\n*/\n"
        "/*QUAKED a (1 0 0) (1 2 3)(4 5 6)B\n*/\n",
    };
    for (const std::string& text : texts) {
        TestFile input = streamOf(text);
        const ScanResult result = scan(text);
        EXPECT_EQ(result.classes, readDef(input.get())) << text;
        EXPECT_EQ(result.warnings, Lines{}) << text;
    }
}

// A text read part by part, as a long input is read in blocks, gives what
// it gives read whole, wherever the parts end: inside comments, between
// the headers that share one, between a line that opens a comment and its
// header.
TEST(QuakedCommentFinder, ReadsATextInPartsAsAWhole) {
    const std::string texts[] = {
        "int x;\n/*QUAKED a (1 0 0) ?\nText.\nk: v\n*/\nint y; /*QUAKED b (1 0 0) ?\n*/\n"
        "/*\n * QUAKED c (1 0 0) ?\n * QUAKED d (1 0 0) ?\n * Shared.\n * \"w\n */\n",
        "/*QUAKED a (1 0 0) ?\nOne.\n/*QUAKED b (1 0 0) ?\nTwo.\n\n/*\n * QUAKED c (1 0 0) ?\n"
        " * Three.\n */\n/*QUAKED d (1 0 0) (? ? ?)\nk: v\n*/\n/*QUAKED e (1 0 0) ?\nUnclosed.",
        "\xEF\xBB\xBF/*QUAKED a (1 0 0) ?\r\nText\r\n*/\r\n//QUAKED b (1 0 0) ?\n//Line one.\n"
        "//k: v\nint x;\n\t/*QUAKED item_c (1 0 0) ?\n\tIndented.\n\t*/ \n",
        "/*QUAKED a (1 0 0) ?\nQUAKED b (1 0 0) ?\nText.\n/*QUAKED c (1 0 0) ?\n*/\n//QUAKED d (1 "
        "0 0) ?\n",
        "/*\nText, QUAKED.\n\nQUAKED a (1 0 0) ?\nOne.\n*/ x = 1; /*\nQUAKED no\nQUAKED b (1 0 0) "
        "?\n"
        "*/\n/* \"\n*/\nQUAKED c (1 0 0) ?\n/*QUAKED d\nTwo.\n*/\n",
    };
    for (const std::string& text : texts) {
        const ScanResult whole = scan(text);
        ASSERT_FALSE(whole.classes.empty()) << text;
        std::vector<std::size_t> lineEnds;
        for (std::size_t at = text.find('\n'); at != std::string::npos;
             at = text.find('\n', at + 1))
            lineEnds.push_back(at + 1);
        std::vector<std::vector<std::size_t>> cutSets = {lineEnds};  // a part a line
        for (const std::size_t end : lineEnds) cutSets.push_back({end});
        for (const std::vector<std::size_t>& cuts : cutSets) {
            const ScanResult parts = scan(text, cuts);
            const std::string where = text + " cut at " + std::to_string(cuts.front());
            EXPECT_EQ(summariesOf(parts.classes), summariesOf(whole.classes)) << where;
            EXPECT_EQ(parts.places, whole.places) << where;
            EXPECT_EQ(parts.warnings, whole.warnings) << where;
        }
    }
}

}  // namespace
}  // namespace quarlin
