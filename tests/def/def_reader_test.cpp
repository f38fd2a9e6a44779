/*
 * Checks readDef, which turns QUAKED comments into EntityClass values. Tests of classes and syntax
 * errors feed a short text through read, which goes by way of a stream; the tests of warnings pass
 * a class handler and a warning sink instead. Tables of cases start from brush("a") and change
 * just what the text alters, so a field set by mistake fails too. The last test requires
 * block-by-block reading to give what reading the whole text gives.
 */
#include "def/def_reader.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <ostream>
#include <random>
#include <string>

#include "core/input.h"
#include "def/def_read_error.h"
#include "test_support.h"

namespace quarlin {
namespace {

// A DefReadError passes out to the caller, and the classes read before it are lost.
std::vector<EntityClass> read(const std::string& text) {
    TestFile input = streamOf(text);
    return readDef(input.get());
}

TEST(ReadDef, WorkedExample) {
    const std::string text =
        "// lamps\n"
        "\n"
        "/*QUAKED lamp (0 1 0) (-8 -8 -8) (8 8 8) DARK - BLINK\n"
        "Hanging lamp.\n"
        " Default level 300.\n"
        "When used, it toggles.\n"
        "\"level\" brightness of the lamp\n"
        "style: blink \"style\" number\n"
        "target OR trigger: what to use\n"
        "DARK: starts unlit\n"
        "model=\"models/lamp.mdl\"\n"
        "*/\n"
        "/*QUAKED wall_block (0 .5 .8) ?\n"
        "A block.*/\n";
    EntityClass lamp;
    lamp.name = "lamp";
    lamp.color = {0, 255, 0};
    lamp.mins = {-8, -8, -8};
    lamp.maxs = {8, 8, 8};
    // The dash between the names takes slot 1 without naming it, so BLINK lands in slot 2.
    lamp.flagNames.set(0, "DARK");
    lamp.flagNames.set(2, "BLINK");
    lamp.flagDescriptions.set(0, "starts unlit");
    // The joins are a backslash and an n as two characters, not line breaks. A line that opens
    // with a space is joined by one such pair, one that opens with a letter by two.
    lamp.description = "Hanging lamp.\\n Default level 300.\\n\\nWhen used, it toggles.";
    // Quotes inside the text are dropped, and of the two names around OR the second is kept.
    lamp.keys = {{"level", "brightness of the lamp"},
                 {"style", "blink style number"},
                 {"trigger", "what to use"}};
    lamp.model = "models/lamp.mdl";
    EntityClass block;
    block.name = "wall_block";
    // .5 * 255 is 127.5 and rounds up to 128; .8 * 255 is 204.
    block.color = {0, 128, 204};
    block.solid = true;
    block.description = "A block.";
    EXPECT_EQ(read(text), (std::vector<EntityClass>{lamp, block}));
}

TEST(ReadDef, NoClasses) {
    EXPECT_TRUE(read("").empty());
    EXPECT_TRUE(read("// only a comment\nint x; /* not at line start */\n").empty());
    // A byte order mark hides the header, and so the whole class.
    EXPECT_TRUE(read("\xEF\xBB\xBF/*QUAKED a (1 0 0) ?\nText here\n*/\n").empty());
    // A comment still open at the end of the input is dropped.
    EXPECT_TRUE(read("/*QUAKED a (1 0 0) ?\nText here\n").empty());
    // A header whose name is not followed by a colour opens nothing.
    EXPECT_TRUE(read("/*QUAKED x y\nText here\n*/\n").empty());
}

// Headers: each line below is a whole comment "header\n*/\n".
struct HeaderCase {
    const char* header;
    std::function<void(EntityClass&)> expect;  // changes to brush("a")
};

// Numbers missing from the colour are 0 and anything past the third is skipped up to the bracket,
// so (1 0) and (1 0 0 7 junk) both give plain red.
TEST(ReadDef, HeaderFields) {
    const HeaderCase cases[] = {
        {"/*QUAKED a (1 0 0) ?", [](EntityClass&) {}},
        {"/*QUAKEDa (1 0 0) ?", [](EntityClass&) {}},
        {"/*QUAKED a(1 0 0)?", [](EntityClass&) {}},
        {"/*QUAKED a (1 0 0 7 junk) ?", [](EntityClass&) {}},
        {"/*QUAKED a (1 0) ?", [](EntityClass&) {}},
        {"/*QUAKED a (-1 0 0) ?",
         [](EntityClass& c) {
             c.color = {0, 0, 0};
         }},
        {"/*QUAKED a (1.2.3 .5 .) ?",
         [](EntityClass& c) {
             // 1.2.3 yields the full 255, .5 yields 128 and a point with no digits yields 0;
             // malformed colour numbers raise no error.
             c.color = {255, 128, 0};
         }},
        {"/*QUAKED a (0.2 0.4 0.6) ?",
         [](EntityClass& c) {
             c.color = {51, 102, 153};
         }},
        {"/*QUAKED a (1e5 0 0) ?",
         [](EntityClass& c) {
             c.color = {255, 0, 0};
         }},
        {"/*QUAKED (1 0 0) ?", [](EntityClass& c) { c.name = ""; }},
        {"/*QUAKED a (1 0 0) ?ON", [](EntityClass& c) { c.flagNames.set(0, "ON"); }},
        {"/*QUAKED a (1 0 0) ? A-B",
         [](EntityClass& c) {
             // A hyphen splits names even without spaces and uses up a slot: A is 0, the hyphen 1,
             // B 2.
             c.flagNames.set(0, "A");
             c.flagNames.set(2, "B");
         }},
        {"/*QUAKED a (1 0 0) ? A,B", [](EntityClass& c) { c.flagNames.set(0, "A"); }},
        {"/*QUAKED a (1 0 0) ? _A B", [](EntityClass&) {}},
        {"/*QUAKED a (1 0 0) ? 1st x_y* z",
         [](EntityClass& c) {
             // A name may open with a digit and hold an underscore, but not open with one. The
             // star ends the list, so z is lost, as B is after the comma in A,B.
             c.flagNames.set(0, "1st");
             c.flagNames.set(1, "x_y");
         }},
        {"/*QUAKED a (1 0 0) (-16 -16 -24) (16 16 32)",
         [](EntityClass& c) {
             c.solid = false;
             c.mins = {-16, -16, -24};
             c.maxs = {16, 16, 32};
         }},
        {"/*QUAKED a (1 0 0) (1 2 3)(4 5 6)X",
         [](EntityClass& c) {
             c.solid = false;
             c.mins = {1, 2, 3};
             c.maxs = {4, 5, 6};
             c.flagNames.set(0, "X");
         }},
        {"/*QUAKED a (1 0 0) ? */",  // the header never ends its comment
         [](EntityClass&) {}},
    };
    for (const HeaderCase& c : cases) {
        EntityClass expected = brush("a");
        c.expect(expected);
        EXPECT_EQ(read(std::string(c.header) + "\n*/\n"), std::vector<EntityClass>{expected})
            << c.header;
    }
}

TEST(ReadDef, FlagWordsBeyondThirtyTwoAreIgnored) {
    std::string header = "/*QUAKED a (1 0 0) ?";
    for (int i = 0; i < 40; ++i) header += " F" + std::to_string(i);
    EntityClass expected = brush("a");
    // F0 to F31 fill the 32 slots; F32 to F39 are dropped without an error.
    for (int i = 0; i < 32; ++i) expected.flagNames.set(i, "F" + std::to_string(i));
    EXPECT_EQ(read(header + "\nF35: not a flag, a key\n*/\n").at(0).flagNames, expected.flagNames);
    // The dropped words must not turn up as keys either.
    EXPECT_EQ(read(header + "\n*/\n").at(0).keys, EntityKeys{});
}

struct BodyCase {
    const char* body;  // lines between a header with flags A - C and the end mark
    std::function<void(EntityClass&)> expect;
};

// A line is sorted by how it opens. A tab, digit, star, dash, bracket or slash drops it; a space
// makes it description; a name with a colon makes a key, unless it names a flag. A quoted name
// with text after it needs no colon.
TEST(ReadDef, BodyLines) {
    const BodyCase cases[] = {
        {" indented \"level\" text",
         [](EntityClass& c) { c.description = " indented level text"; }},
        {"First.\n second\nThird",
         [](EntityClass& c) { c.description = "First.\\n second\\n\\nThird"; }},
        {"\tTab\n9 digit\n* star\n-dash\n(paren\n/* nested", [](EntityClass&) {}},
        {"Note: see \"below\"",
         [](EntityClass& c) {
             c.keys = {{"Note", "see below"}};
         }},
        {"Note:",
         [](EntityClass& c) {
             // A key needs no text after its colon, whereas a quoted name alone, as in "level", is
             // dropped.
             c.keys = {{"Note", ""}};
         }},
        {"Targets", [](EntityClass& c) { c.description = "Targets"; }},
        {"\"level\"", [](EntityClass&) {}},
        {"\"two words\" text \"q\"",
         [](EntityClass& c) {
             // Quotes let a key name hold a space. An empty quoted name, in the case after this,
             // matches the unnamed slot 1 left by the dash, so its text becomes that flag's
             // description.
             c.keys = {{"two words", "text q"}};
         }},
        {"\"\" text", [](EntityClass& c) { c.flagDescriptions.set(1, "text"); }},
        {"A: lit", [](EntityClass& c) { c.flagDescriptions.set(0, "lit"); }},
        {"A lit \"now\"", [](EntityClass& c) { c.flagDescriptions.set(0, "lit now"); }},
        {"A: first\nA: second", [](EntityClass& c) { c.flagDescriptions.set(0, "second"); }},
        {"C", [](EntityClass& c) { c.flagDescriptions.set(2, ""); }},
        {"k: one\nk: two",
         [](EntityClass& c) {
             // Repeated keys are all kept in order, while a repeated flag line or model path
             // replaces the one before.
             c.keys = {{"k", "one"}, {"k", "two"}};
         }},
        {"model = \"x.mdl\"", [](EntityClass&) {}},
        {"model=\"x.mdl", [](EntityClass& c) { c.model = "x.mdl"; }},
        {"\"model\"=\"x.mdl\" rest", [](EntityClass& c) { c.model = "x.mdl"; }},
        {"model=\"a.mdl\"\nmodel=\"b.mdl\"", [](EntityClass& c) { c.model = "b.mdl"; }},
        {"model=", [](EntityClass&) {}},
        {"model: text",
         [](EntityClass& c) {
             // An equals sign directly after model sets the path; with a colon it is an ordinary
             // key, and with a space before the sign the line is dropped.
             c.keys = {{"model", "text"}};
         }},
        {"a OR b", [](EntityClass&) {}},
        {"a OR b OR c: text", [](EntityClass&) {}},
        {"a OR b : \"text\"",
         [](EntityClass& c) {
             // OR needs a colon after its second name and may occur once; without the colon, or
             // with two ORs, the line is dropped.
             c.keys = {{"b", "text"}};
         }},
        {"a OR : text",
         [](EntityClass& c) {
             c.keys = {{"", "text"}};
         }},
        {"ORANGE: text",
         [](EntityClass& c) {
             c.keys = {{"ORANGE", "text"}};
         }},
        {"_private value", [](EntityClass& c) { c.description = "_private value"; }},
        {"word-joined", [](EntityClass& c) { c.description = "word-joined"; }},
        {"key: a\n more",
         [](EntityClass& c) {
             c.keys = {{"key", "a"}};
             // An indented line after a key does not continue the key's text; it goes to the
             // description.
             c.description = " more";
         }},
    };
    for (const BodyCase& c : cases) {
        EntityClass expected = brush("a");
        expected.flagNames.set(0, "A");
        expected.flagNames.set(2, "C");
        c.expect(expected);
        EXPECT_EQ(read("/*QUAKED a (1 0 0) ? A - C\n" + std::string(c.body) + "\n*/\n"),
                  std::vector<EntityClass>{expected})
            << c.body;
    }
}

TEST(ReadDef, CommentEnds) {
    const std::pair<const char*, const char*> cases[] = {
        // body lines, then the description that results
        {"Text here\n  */", "Text here\\n  "},
        {"  */", "  "},
        {"Text here\n*/ trailing text", "Text here"},
        {"Text here */ \nMore text\n*/", "Text here */ \\n\\nMore text"},
        {"Text here\r\n*/\r", "Text here"},
        {"Text here\n\r\n*/", "Text here"},
        {"Text here\n/*QUAKED b (1 0 0) ?\n*/", "Text here"},
    };
    for (const auto& [body, description] : cases) {
        EntityClass expected = brush("a");
        expected.description = description;
        EXPECT_EQ(read("/*QUAKED a (1 0 0) ?\n" + std::string(body) + "\nafter\n"),
                  std::vector<EntityClass>{expected})
            << body;
    }
}

TEST(ReadDef, ClassesFollowEachOtherInOrder) {
    // Both classes named a are kept, in the order of the text; the last comment closes at the end
    // of the input with no line end.
    const auto classes = read(
        "/*QUAKED a (1 0 0) ?\n*/\n/*QUAKED a (1 0 0) ?\nSecond one\n*/\n\n/*QUAKED b (1 0 0) "
        "?\n*/");
    ASSERT_EQ(classes.size(), 3u);
    EXPECT_EQ(classes[0], brush("a"));
    EXPECT_EQ(classes[1].description, "Second one");
    EXPECT_EQ(classes[2], brush("b"));
}

TEST(ReadDef, LongLinesAndManyClasses) {
    // Lines longer than the reading block and a class count that crosses
    // many block boundaries.
    const std::string longText(3 << 20, 'x');
    std::string text = "/*QUAKED a (1 0 0) ?\nL" + longText + "\n*/\n";
    for (int i = 0; i < 20000; ++i)
        text += "/*QUAKED item_" + std::to_string(i) + " (1 0 0) ?\n*/\n";
    const auto classes = read(text);
    ASSERT_EQ(classes.size(), 20001u);
    EXPECT_EQ(classes[0].description, "L" + longText);
    EXPECT_EQ(classes[20000].name, "item_19999");
}

struct ErrorCase {
    const char* text;
    const char* message;
    std::uint64_t line;
    // Bytes before the fault, so it counts from 0, while lines count from 1.
    std::uint64_t column;
};

TEST(ReadDef, SyntaxErrorsCarryTheirPosition) {
    const ErrorCase cases[] = {
        {"/* comment */", "Expected QUAKED", 1, 2},
        {"/**/", "Expected QUAKED", 1, 2},
        {"/*", "Expected QUAKED", 1, 2},
        {"/*quaked x (1 0 0) ?", "Expected QUAKED", 1, 2},
        {"/*QUAKED", "Expected QUAKED", 1, 2},
        {"\n\n/*quaked x", "Expected QUAKED", 3, 2},
        {"/*QUAKED x", "Unexpected end of line", 1, 10},
        {"/*QUAKED x  \r", "Unexpected end of line", 1, 12},
        {"/*QUAKED a (1 0 0", "Unexpected end of line", 1, 17},
        {"/*QUAKED a (1 0 0) DARK", "Unexpected symbol", 1, 19},
        {"/*QUAKED a (1 0 0)", "Unexpected end of line", 1, 18},
        {"/*QUAKED a (1 0 0)   ", "Unexpected end of line", 1, 21},
        {"/*QUAKED a (1 0 0) (0 0 0)", "Unexpected symbol", 1, 26},
        {"/*QUAKED a (1 0 0) (0 0 0) (1.5 0 0)", "Unexpected symbol", 1, 29},
        {"/*QUAKED a (1 0 0) ?\n\"unclosed name", "Expected pair quote", 2, 14},
        {"/*QUAKED a (1 0 0) ?\n\"unclosed */", "Expected pair quote", 2, 10},
        {"// one\n\n/*QUAKED a (1 0 0) ?\n*/\n/* next", "Expected QUAKED", 5, 2},
    };
    for (const ErrorCase& c : cases) {
        try {
            read(c.text);
            // Reached when nothing was thrown; without it such a case would pass unnoticed.
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const DefReadError& error) {
            EXPECT_STREQ(error.what(), c.message) << c.text;
            EXPECT_EQ(error.line(), c.line) << c.text;
            EXPECT_EQ(error.column(), c.column) << c.text;
        }
    }
}

// A comment still open at the end is dropped with one warning, at the end
// of the last line read: its number, and its length without its line end.
TEST(ReadDef, UnclosedCommentIsDroppedWithAWarning) {
    const std::pair<const char*, const char*> cases[] = {
        {"/*QUAKED a (1 0 0) ?\nText here", "2:9: Expected end of comment; class a dropped\n"},
        {"/*QUAKED a (1 0 0) ?\nText here\r\n", "2:9: Expected end of comment; class a dropped\n"},
        {"/*QUAKED a (1 0 0) ?\n\n\n", "3:0: Expected end of comment; class a dropped\n"},
        {"/*QUAKED a (1 0 0) ? */\n", "1:23: Expected end of comment; class a dropped\n"},
        {"/*QUAKED a (1 0 0) ?\n*/\n/*QUAKED b (1 0 0) ?\n/*QUAKED c (1 0 0) ?\nx */ y",
         "5:6: Expected end of comment; class b dropped\n"},
        {"/*QUAKED a (1 0 0) ?\n*/\n", ""},
        {"/*QUAKED x y\nText here\n", ""},
    };
    for (const auto& [text, warnings] : cases) {
        const Reading reading =
            readingWithWarningsOf([&](const ClassHandler& handleClass, const WarningSink& warn) {
                readDef(std::string_view(text), handleClass, warn);
            });
        EXPECT_EQ(reading.warnings, warnings) << text;
    }
}

// Random texts of headers, body lines, comment ends and line ends, some
// with a syntax error: read from a window in blocks small and large, they
// give the classes and warnings, or the error, of reading the whole text,
// its CR LF pairs joined.
TEST(ReadDef, BlockByBlockReadsAsTheWholeText) {
    const char* const pieces[] = {
        "/*QUAKED a (1 0 0) (-8 -8 -8) (8 8 8) ONE TWO\n",
        "/*QUAKED b (0 1 0) ?\n",
        "*/\n",
        "text */\n",
        " a description line\n",
        "Another line of text\n",
        "key: its text\n",
        "\"quoted\" key text\n",
        "ONE: the first flag\n",
        "model=\"m.md3\"\n",
        "\r\n",
        "\n",
        "\r",
        "/* a comment */\n",
        "/*QUAKED c (1 0 0) (1 2\n",
        "\"unclosed\n",
        "/*QUAK\n",
        "x",
    };
    // The fixed seed repeats the same texts from run to run with the same standard library, so a
    // failure can be brought back.
    std::mt19937 random(20250102);
    std::uniform_int_distribution<std::size_t> pick(0, std::size(pieces) - 1);
    std::uniform_int_distribution<int> length(0, 30);
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        // The pieces "x" and "\r" have no line end, so they run into the next piece and can change
        // how its line opens or form a CR LF pair across two pieces.
        for (int i = length(random); i > 0; --i) text += pieces[pick(random)];
        std::string joined = text;
        joined.resize(joinCrLfPairs(&joined[0], joined.size()));
        const Reading whole = outcomeOf(
            readingWithWarningsOf([&](const ClassHandler& handleClass, const WarningSink& warn) {
                readDef(joined, handleClass, warn);
            }));
        // With blocks of 1 byte, each two-byte mark and each CR LF pair is split between blocks.
        for (std::size_t blockSize : {std::size_t{1}, std::size_t{3}, inputBlockSize}) {
            const Reading inBlocks = outcomeOf(readingWithWarningsOf(
                [&](const ClassHandler& handleClass, const WarningSink& warn) {
                    // Each block size needs a fresh stream, as the reading before has used up its
                    // own.
                    TestFile input = streamOf(text);
                    InputWindow window(input.get(), blockSize);
                    readDef(window, handleClass, warn);
                }));
            EXPECT_EQ(inBlocks, whole) << text << " in blocks of " << blockSize;
        }
    }
}

}  // namespace
}  // namespace quarlin
