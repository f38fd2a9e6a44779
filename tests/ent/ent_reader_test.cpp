#include "ent/ent_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <iterator>
#include <optional>
#include <ostream>
#include <random>
#include <stdexcept>
#include <vector>

#include "test_support.h"

namespace quarlin {

namespace {

std::vector<EntityClass> read(const std::string& text, bool rich = false) {
    TestFile input = streamOf(text);
    return readEnt(input.get(), rich);
}

// The classes of a "classes" element holding `content`.
std::vector<EntityClass> readClasses(const std::string& content, bool rich = false) {
    return read("<classes>" + content + "</classes>", rich);
}

// The message that readEnt fails with, after the line and column of a
// syntax error, or "" when it does not fail.
std::string errorOf(const std::string& text) {
    return readingOf([&](const ClassHandler&) { read(text); }).error;
}

EntityClass pointNamed(const std::string& name) {
    EntityClass entityClass;
    entityClass.name = name;
    return entityClass;
}

// `content` inside a class element, and that inside the root, nested
// `depth` elements deep in all.
std::string nestedDocument(std::size_t depth) {
    std::string text = "<classes><point name=\"a\">";
    for (std::size_t i = 2; i < depth; ++i) text += "<k>";
    for (std::size_t i = 2; i < depth; ++i) text += "</k>";
    return text + "</point></classes>";
}

TEST(ReadEnt, ClassKindByNamePrefix) {
    const std::pair<const char*, bool> cases[] = {
        {"point", false}, {"poi", false},   {"p", false},      {"group", true},  {"grou", true},
        {"g", true},      {"solid", false}, {"pointx", false}, {"Group", false}, {"groups", false},
    };
    for (const auto& [element, solid] : cases) {
        EntityClass expected = pointNamed("a");
        expected.solid = solid;
        EXPECT_EQ(readClasses("<" + std::string(element) + " name=\"a\"/>"),
                  std::vector<EntityClass>{expected})
            << element;
    }
}

TEST(ReadEnt, ColorScan) {
    struct Case {
        const char* value;
        std::array<std::uint32_t, 3> color;
    };
    const Case cases[] = {
        {"1 0.5", {255, 128, 200}},
        {"0.2 0.4 0.6", {51, 102, 153}},
        {"", {200, 0, 200}},
        {"   ", {0, 0, 200}},
        {"0.5 ", {128, 0, 200}},  // trailing whitespace reaches the second
        {"1 1 1 0.5", {255, 255, 255}},
        {" .5", {128, 0, 200}},
        {"1.5.5 0", {255, 0, 200}},
        // The scan does not move over a sign or an exponent, but strtod
        // reads them where the scan stands.
        {"-1 0 0", {255, 255, 255}},
        {"-0.001 1 1", {0, 0, 0}},
        {"0.5e1 1 1", {255, 0, 0}},
        {"0x1p-1 1 1", {128, 0, 0}},
        {"x 1 1", {0, 0, 0}},
    };
    for (const Case& c : cases) {
        EntityClass expected = pointNamed("a");
        expected.color = c.color;
        EXPECT_EQ(readClasses("<point name=\"a\" color=\"" + std::string(c.value) + "\"/>"),
                  std::vector<EntityClass>{expected})
            << '"' << c.value << '"';
    }
}

TEST(ReadEnt, BoxScan) {
    struct Case {
        const char* value;
        std::array<std::int32_t, 3> mins;
        std::array<std::int32_t, 3> maxs;
    };
    const Case cases[] = {
        {"-16 -16 0 16 16 32", {-16, -16, 0}, {16, 16, 32}},
        {"8 8 8", {8, 8, 8}, {0, 0, 0}},
        {"1 2 3 4 5 6 7", {1, 2, 3}, {4, 5, 6}},
        {"", {0, 0, 0}, {0, 0, 0}},
        // The scan stops moving at the point; strtol reads 0 there.
        {"1.5 2 3 4 5 6", {1, 0, 0}, {0, 0, 0}},
        {"+4 1", {4, 4, 4}, {4, 4, 4}},
        {"1-2 3", {1, 3, 0}, {0, 0, 0}},
        {"99999999999 -99999999999 2147483648", {INT32_MAX, INT32_MIN, INT32_MAX}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        EntityClass expected = pointNamed("a");
        expected.mins = c.mins;
        expected.maxs = c.maxs;
        EXPECT_EQ(readClasses("<point name=\"a\" box=\"" + std::string(c.value) + "\"/>"),
                  std::vector<EntityClass>{expected})
            << '"' << c.value << '"';
    }
}

struct ChildCase {
    const char* children;                      // inside <point name="a">
    std::function<void(EntityClass&)> expect;  // changes to pointNamed("a")
};

// Reads each case's children inside a point class "a" and compares the
// whole class with the expected one.
void expectChildren(const std::vector<ChildCase>& cases, bool rich = false) {
    for (const ChildCase& c : cases) {
        EntityClass expected = pointNamed("a");
        c.expect(expected);
        EXPECT_EQ(readClasses("<point name=\"a\">" + std::string(c.children) + "</point>", rich),
                  std::vector<EntityClass>{expected})
            << c.children;
    }
}

TEST(ReadEnt, FlagChildren) {
    const std::vector<ChildCase> cases = {
        {"<flag key=\"ON\" bit=\"0\">lit</flag>",
         [](EntityClass& c) {
             c.flagNames.set(0, "ON");
             c.flagDescriptions.set(0, "lit");
         }},
        {"<flag key=\"TOP\" bit=\"31\"/>", [](EntityClass& c) { c.flagNames.set(31, "TOP"); }},
        {"<flag key=\"X\" bit=\"32\"/><flag key=\"Y\" bit=\"-1\"/>", [](EntityClass&) {}},
        {"<flag key=\"X\" bit=\"99999999999\"/>", [](EntityClass&) {}},
        {"<flag key=\"E\" bit=\"\"/>", [](EntityClass& c) { c.flagNames.set(0, "E"); }},
        {"<flag key=\"W\" bit=\"x\"/>", [](EntityClass& c) { c.flagNames.set(0, "W"); }},
        {"<flag key=\"T\" bit=\"3x\"/>", [](EntityClass& c) { c.flagNames.set(3, "T"); }},
        {"<flag key=\"S\" bit=\" 5\"/>", [](EntityClass& c) { c.flagNames.set(5, "S"); }},
        {"<f key=\"F\" bit=\"1\"/><fla key=\"G\" bit=\"2\"/>",
         [](EntityClass& c) {
             c.flagNames.set(1, "F");
             c.flagNames.set(2, "G");
         }},
        {"<flag bit=\"1\"/><flag key=\"K\"/>", [](EntityClass&) {}},
        {"<flag key=\"A\" bit=\"4\">first</flag><flag key=\"B\" bit=\"4\">second</flag>",
         [](EntityClass& c) {
             c.flagNames.set(4, "B");
             c.flagDescriptions.set(4, "second");
         }},
        {"<flag key=\"&quot;Q&quot;\" bit=\"1\" key=\"R\">say \"hi\"</flag>",
         [](EntityClass& c) {
             c.flagNames.set(1, "\"Q\"");
             c.flagDescriptions.set(1, "say hi");
         }},
    };
    expectChildren(cases);
}

TEST(ReadEnt, KeyTypeByElementName) {
    const std::pair<const char*, const char*> cases[] = {
        {"angles", "angle"}, {"angle", "angle"},  {"a", "angle"},
        {"real", "float"},   {"r", "float"},      {"integer", "integer"},
        {"i", "integer"},    {"sound", "sound"},  {"s", "sound"},
        {"st", ""},          {"model", "studio"}, {"m", "studio"},
        {"float", ""},       {"string", ""},      {"target", ""},
        {"color", ""},       {"studio", ""},      {"flags", ""},
        {"Angle", ""},
    };
    for (const auto& [element, type] : cases) {
        EntityClass expected = pointNamed("a");
        expected.keys = {{"k", "text", type}};
        const std::string child = "<" + std::string(element) + " key=\"k\">text</" + element + ">";
        EXPECT_EQ(readClasses("<point name=\"a\">" + child + "</point>"),
                  std::vector<EntityClass>{expected})
            << element;
    }
}

TEST(ReadEnt, KeyChildren) {
    const std::vector<ChildCase> cases = {
        {"<string name=\"k\">no key attribute</string>", [](EntityClass&) {}},
        {"<string key=\"k\">one</string><string key=\"k\">two</string>",
         [](EntityClass& c) {
             c.keys = {{"k", "one", ""}, {"k", "two", ""}};
         }},
        {"<string key=\"&quot;k&quot;\">a \"quoted\" word</string>",
         [](EntityClass& c) {
             c.keys = {{"\"k\"", "a quoted word", ""}};
         }},
        // Only class descriptions are cleaned: line feeds and indentation stay.
        {"<string key=\"k\">first line\n    second</string>",
         [](EntityClass& c) {
             c.keys = {{"k", "first line\n    second", ""}};
         }},
        {"<string key=\"k\"/>",
         [](EntityClass& c) {
             c.keys = {{"k", "", ""}};
         }},
        // A class element inside a class is a child without a key.
        {"<point name=\"inner\"/>", [](EntityClass&) {}},
        // Grandchildren are never looked at.
        {"<string key=\"k\">text<integer key=\"deep\"/></string>",
         [](EntityClass& c) {
             c.keys = {{"k", "text", ""}};
         }},
    };
    expectChildren(cases);
}

// A key with the display name, default and values that -rich reads.
EntityKey richKey(const char* key, const char* description, const char* type,
                  const char* displayName, const char* defaultValue,
                  std::vector<KeyChoice> choices = {}) {
    EntityKey k(key, description, type);
    k.editDetails().displayName = displayName;
    k.editDetails().defaultValue = defaultValue;
    k.editDetails().choices = std::move(choices);
    return k;
}

const std::vector<KeyChoice> noAndYes = {{"0", "No"}, {"1", "Yes"}};

TEST(ReadEnt, RichChildren) {
    const std::vector<ChildCase> cases = {
        {"<real key=\"wait\" name=\"Respawn Delay\" value=\"40\">d</real>",
         [](EntityClass& c) { c.keys = {richKey("wait", "d", "float", "Respawn Delay", "40")}; }},
        {"<string key=\"k\" name=\"\" value=\"\"/><string key=\"l\"/>",
         [](EntityClass& c) {
             c.keys = {{"k", "", ""}, {"l", "", ""}};
         }},
        // Double quotes go, as from descriptions; the first attribute of a name counts.
        {"<string key=\"k\" name='say \"hi\"' value='a \"b\"' name=\"x\"/>",
         [](EntityClass& c) { c.keys = {richKey("k", "", "", "say hi", "a b")}; }},
        {"<boolean key=\"on\" name=\"Switch\">d</boolean><boolean key=\"off\" value=\"1\"/>",
         [](EntityClass& c) {
             c.keys = {richKey("on", "d", "", "Switch", "", noAndYes),
                       richKey("off", "", "", "", "1", noAndYes)};
         }},
        {"<color key=\"_color\" value=\"1 1 1\"/>",
         [](EntityClass& c) { c.keys = {richKey("_color", "", "color1", "", "1 1 1")}; }},
        // Booleans and colours by their whole element name only.
        {"<b key=\"b\"/><booleans key=\"c\"/><colo key=\"d\"/><r key=\"e\" value=\"2\"/>",
         [](EntityClass& c) {
             c.keys = {
                 {"b", "", ""}, {"c", "", ""}, {"d", "", ""}, richKey("e", "", "float", "", "2")};
         }},
        // A key of a list that no element defined keeps the type of its name.
        {"<colorIndex key=\"count\" name=\"Text Color\" value=\"0\"/>",
         [](EntityClass& c) { c.keys = {richKey("count", "", "", "Text Color", "0")}; }},
        {"<flag key=\"ON\" bit=\"0\" name=\"Start On\">lit</flag>"
         "<flag key=\"A\" bit=\"1\" name=\"First\"/><flag key=\"B\" bit=\"1\"/>",
         [](EntityClass& c) {
             c.flagNames.set(0, "ON");
             c.flagDescriptions.set(0, "lit");
             c.flagDisplayNames.set(0, "Start On");
             c.flagNames.set(1, "B");
         }},
    };
    expectChildren(cases, true);
}

TEST(ReadEnt, RichValueLists) {
    struct Case {
        const char* what;
        const char* content;  // inside "classes"
        std::vector<EntityClass> expected;
    };
    const auto classWith = [](const char* name, EntityKeys keys) {
        EntityClass entityClass = pointNamed(name);
        entityClass.keys = std::move(keys);
        return entityClass;
    };
    const Case cases[] = {
        {"a list before its keys, in item order, is no class",
         "<list name=\"pace\"><item name=\"Slow\" value=\"2\"/><item name=\"Fast\" value=\"1\"/>"
         "text<other value=\"3\"/><item name=\"none\"/><item value=\"x &amp; y\"/></list>"
         "<point name=\"a\"><pace key=\"m\" name=\"Pace\" value=\"1\"/></point>",
         {classWith("a", {richKey("m", "", "", "Pace", "1",
                                  {{"2", "Slow"}, {"1", "Fast"}, {"x & y", "x & y"}})})}},
        {"a list after its key does not reach back",
         "<point name=\"a\"><pace key=\"m\"/></point><list name=\"pace\"><item "
         "value=\"1\"/></list>",
         {classWith("a", {{"m", "", ""}})}},
        {"a later list of the same name serves the keys after it",
         "<list name=\"pace\"><item value=\"1\"/></list><point name=\"a\"><pace key=\"m\"/></point>"
         "<list name=\"pace\"><item value=\"2\"/></list><point name=\"b\"><pace "
         "key=\"m\"/></point>",
         {classWith("a", {richKey("m", "", "", "", "", {{"1", "1"}})}),
          classWith("b", {richKey("m", "", "", "", "", {{"2", "2"}})})}},
        {"a list named like a type or boolean wins",
         "<list name=\"real\"><item value=\"1\"/></list><list name=\"boolean\"><item value=\"t\"/>"
         "</list><point name=\"a\"><real key=\"r\"/><boolean key=\"b\"/><r key=\"s\"/></point>",
         {classWith("a", {richKey("r", "", "float", "", "", {{"1", "1"}}),
                          richKey("b", "", "", "", "", {{"t", "t"}}),
                          {"s", "", "float"}})}},
        {"an empty list gives no values",
         "<list name=\"pace\"/><point name=\"a\"><pace key=\"m\"/></point>",
         {classWith("a", {{"m", "", ""}})}},
        {"a list without a name, or named by a prefix, defines nothing",
         "<list><item value=\"1\"/></list><lis name=\"l\"/><point name=\"a\"/>",
         {pointNamed("l"), pointNamed("a")}},
    };
    for (const Case& c : cases) EXPECT_EQ(readClasses(c.content, true), c.expected) << c.what;
    // Without -rich a list element with a name is a class like any other.
    EXPECT_EQ(readClasses("<list name=\"pace\"><item value=\"1\"/></list>"),
              std::vector<EntityClass>{pointNamed("pace")});
}

TEST(ReadEnt, DescriptionAndTrailingText) {
    const std::vector<ChildCase> cases = {
        {"A class of a few words",
         [](EntityClass& c) { c.description = "A class of a few words"; }},
        {"Line one of text\n  second line\nshort\n---------- KEYS\nLast line here",
         [](EntityClass& c) {
             c.description = "Line one of text\\n\\n  second line\\n\\nLast line here";
         }},
        // The only text is the value; its marker is not looked for.
        {"Text with modeldisabled=\"m.mdl\" inside",
         [](EntityClass& c) { c.description = "Text with modeldisabled=m.mdl inside"; }},
        {"A sentence of text.<string key=\"k\"/>\nNotes after "
         "keys\nmodeldisabled=\"models/a.mdl\"\n",
         [](EntityClass& c) {
             c.description = "A sentence of text.\\n\\nNotes after keys";
             c.keys = {{"k", "", ""}};
             c.model = "models/a.mdl";
         }},
        {"A sentence of text.<string key=\"k\"/>modeldisabled=\"models/a.mdl",
         [](EntityClass& c) {
             c.description = "A sentence of text.";
             c.keys = {{"k", "", ""}};
             c.model = "models/a.mdl";
         }},
        {"A sentence of text.<string key=\"k\"/>modeldisabled=models/a.mdl",
         [](EntityClass& c) {
             c.description = "A sentence of text.";
             c.keys = {{"k", "", ""}};
         }},
        {"A sentence of text.<string key=\"k\"/>short",
         [](EntityClass& c) {
             c.description = "A sentence of text.\\n\\n";
             c.keys = {{"k", "", ""}};
         }},
        {"<string key=\"k\"/>Trailing text only",
         [](EntityClass& c) {
             c.description = "Trailing text only";
             c.keys = {{"k", "", ""}};
         }},
        {"<string key=\"k\"/><string key=\"l\"/>",
         [](EntityClass& c) {
             c.keys = {{"k", "", ""}, {"l", "", ""}};
         }},
        // The first text is the value wherever it stands.
        {"<string key=\"k\"/>Middle text here<string key=\"l\"/>",
         [](EntityClass& c) {
             c.description = "Middle text here";
             c.keys = {{"k", "", ""}, {"l", "", ""}};
         }},
        // CDATA is not a value, arrives unchanged, and can be trailing text.
        {"<![CDATA[Raw \"cdata\" &amp; <text>]]>",
         [](EntityClass& c) { c.description = "Raw cdata &amp; <text>"; }},
        {"<![CDATA[Skipped cdata]]>Plain text after it",
         [](EntityClass& c) { c.description = "Plain text after it"; }},
        {"Tom &amp; Jerry &lt;3 &#233;t&#xE9; &unknown;",
         [](EntityClass& c) { c.description = "Tom & Jerry <3 \xC3\xA9t\xC3\xA9 &unknown;"; }},
        // Runs that are whitespace once references are replaced: after
        // leading whitespace the parser gives them a length past the
        // document, which reads as empty.
        {" &#32;", [](EntityClass&) {}},
        {" &#32;<string key=\"k\"> &#32;&#9;</string> &#32; ",
         [](EntityClass& c) {
             c.keys = {{"k", "", ""}};
         }},
        {" &#32;<string key=\"k\"/>Second text here",
         [](EntityClass& c) {
             c.description = "Second text here";
             c.keys = {{"k", "", ""}};
         }},
        {"&#32;<string key=\"k\"/>Second text here",
         [](EntityClass& c) {
             c.description = "Second text here";
             c.keys = {{"k", "", ""}};
         }},
    };
    expectChildren(cases);
}

TEST(ReadEnt, ModelAttributeWinsOverTheMarker) {
    EntityClass expected = pointNamed("a");
    expected.model = "models/own.mdl";
    expected.description = "A sentence of text.\\n\\nNotes after keys";
    EXPECT_EQ(readClasses("<point name=\"a\" model=\"models/own.mdl\">A sentence of text.<k/>"
                          "Notes after keys\nmodeldisabled=\"models/a.mdl\"</point>"),
              std::vector<EntityClass>{expected});
    // An empty attribute leaves the model to the marker.
    expected.model = "models/a.mdl";
    EXPECT_EQ(readClasses("<point name=\"a\" model=\"\">A sentence of text.<k/>"
                          "Notes after keys\nmodeldisabled=\"models/a.mdl\"</point>"),
              std::vector<EntityClass>{expected});
}

TEST(ReadEnt, AttributesByExactNameFirstWins) {
    EntityClass expected = pointNamed("a&b \"c\"");
    expected.color = {255, 0, 0};
    expected.model = "m.mdl";
    EXPECT_EQ(readClasses("<point Name=\"x\" name='a&amp;b \"c\"' name=\"z\" names=\"y\" "
                          "color=\"1 0 0\" color=\"0 1 0\" model=\"m.mdl\" Box=\"1 1 1\"/>"),
              std::vector<EntityClass>{expected});
}

TEST(ReadEnt, Documents) {
    struct Case {
        const char* text;
        std::vector<EntityClass> expected;
    };
    EntityClass solid = pointNamed("b");
    solid.solid = true;
    const Case cases[] = {
        {"<classes/>", {}},
        {"<classes>   </classes>", {}},
        {"<classes>Loose text<![CDATA[cdata]]><point>no name</point></classes>", {}},
        {"<classes><point name=\"a\"/><group name=\"b\"></point><point name=\"a\"/></classes>",
         {pointNamed("a"), solid, pointNamed("a")}},
        {"<other><point name=\"x\"/></other><classes><point name=\"a\"/></classes>"
         "<classes><point name=\"y\"/></classes>",
         {pointNamed("a")}},
        {"\xEF\xBB\xBF<?xml version=\"1.0\"?><!DOCTYPE classes [<!ELEMENT classes ANY>]>"
         "<!-- <classes><point name=\"x\"/></classes> --><?editor <x> ?>"
         "<classes><!-- comment --><point name=\"a\"/><!other></classes>",
         {pointNamed("a")}},
    };
    for (const Case& c : cases) EXPECT_EQ(read(c.text), c.expected) << c.text;
    // A class element ends the text before it: "&" and "#x110000;" are two
    // texts, not one reference.
    EXPECT_EQ(readClasses("a&<point name=\"a\"/>#x110000;"),
              std::vector<EntityClass>{pointNamed("a")});
    // A zero byte ends the data where it stands, also after the root.
    EXPECT_EQ(read(std::string("<classes><point name=\"a\"/></classes>") + '\0' + "<x"),
              std::vector<EntityClass>{pointNamed("a")});
}

// A syntax error is at the byte that the parser stops at, counted in the
// input as it was before the parser changed it: lines from 1, each CR LF
// pair one line end, and columns in bytes from 0.
TEST(ReadEnt, Errors) {
    const std::pair<std::string, const char*> cases[] = {
        {"", "No 'classes' entry found"},
        {"  \n", "No 'classes' entry found"},
        {"<Classes/>", "No 'classes' entry found"},
        {"<classesx/><other/>", "No 'classes' entry found"},
        {"text<classes/>", "1:0: expected <"},
        {std::string("<classes><point name=\"a\"/>") + '\0' + "<point name=\"b\"/></classes>",
         "1:26: unexpected end of data"},
        {"<classes>", "1:9: unexpected end of data"},
        {"<classes>\n<point name=\"a\"/>\n", "3:0: unexpected end of data"},
        {"<classes><!-- open", "1:18: unexpected end of data"},
        {"<classes", "1:8: expected >"},
        {"<classes/ >", "1:9: expected >"},
        {"<classes></classes x>", "1:19: expected >"},
        {"< classes/>", "1:1: expected element name"},
        {"<classes a/>", "1:10: expected ="},
        {"\xEF\xBB\xBF<classes a/>", "1:13: expected ="},
        {"<classes>\r\n<point name=\"a\"/>\r\n<point name=\"b\" x/>\r\n</classes>\r\n",
         "3:17: expected ="},
        {"<classes>\r\r\n<point name=a/>", "2:12: expected ' or \""},
        {"<classes a=b/>", "1:11: expected ' or \""},
        {"<classes a=\"b/>", "1:15: expected ' or \""},
        {"<classes>&#65</classes>", "1:13: expected ;"},
        {"<classes a=\"&#x41\"/>", "1:17: expected ;"},
        {"<classes>&#x110000;</classes>", "1:9: invalid numeric character entity"},
        // The root is looked for only once the whole document parsed.
        {"<classes/><other", "1:16: expected >"},
        // The line feed after "text" and the one after "<point" are
        // overwritten by the parser before it meets the error.
        {"<other>text\n</other>\n<point\nname='a'>&amp;\n</point>\n<classes a/>",
         "6:10: expected ="},
        {"<classes>\n<point name=\"a\">A sentence of text\n<k key=\"k\"/>\n</point>\n"
         "<point\nname=\"b\">&amp; more text\n<k key=\"k\"/> x=\n</point>\n<point x/>",
         "9:8: expected ="},
    };
    for (const auto& [text, message] : cases) EXPECT_EQ(errorOf(text), message) << text;
}

TEST(ReadEnt, DeepNesting) {
    EXPECT_EQ(read(nestedDocument(1000)), std::vector<EntityClass>{pointNamed("a")});
    EXPECT_EQ(read(nestedDocument(maximumElementDepth)), std::vector<EntityClass>{pointNamed("a")});
    const std::string tooDeep = "Elements are nested more than 2000 levels deep";
    EXPECT_EQ(errorOf(nestedDocument(maximumElementDepth + 1)), tooDeep);
    // "<" is a byte of element names: this is one element.
    EXPECT_EQ(errorOf(std::string(1000000, '<') + "a>"), "1:1000002: unexpected end of data");
    std::string deepOpenTags;
    for (int i = 0; i < 1000000; ++i) deepOpenTags += "<a>";
    EXPECT_EQ(errorOf(deepOpenTags), tooDeep);
    // A syntax error before the deep part is reported as the parser finds it.
    EXPECT_EQ(errorOf("<classes>&#x110000;" + deepOpenTags),
              "1:9: invalid numeric character entity");
    EXPECT_EQ(errorOf("<classes a=b>" + deepOpenTags), "1:11: expected ' or \"");
    // Tags inside markup and values open nothing, however many there are.
    std::string manyTags;
    for (std::size_t i = 0; i <= maximumElementDepth; ++i) manyTags += "<k>";
    const std::string hidden[] = {
        "<!--" + manyTags + "-->",     "<![CDATA[" + manyTags + "]]>",
        "<?pi " + manyTags + "?>",     "<!DOCTYPE x [" + manyTags + "]>",
        "<k key='" + manyTags + "'/>", "<k key=\"" + manyTags + "\"/>",
    };
    for (const std::string& markup : hidden) {
        EXPECT_EQ(readClasses("<point name=\"a\">" + markup + "</point>").size(), 1u)
            << markup.substr(0, 12);
    }
}

// Reading class element by class element, through reads of `blockSize` bytes.
Reading readInBlocks(const std::string& text, std::size_t blockSize, bool rich = false) {
    TestFile input = streamOf(text);
    return readingOf([&](const ClassHandler& handleClass) {
        InputWindow window(input.get(), blockSize);
        readEnt(window, handleClass, rich);
    });
}

// Reading the document whole, in one parse, with its CR LF pairs joined as
// a stream reads them.
Reading readWhole(std::string text, bool rich = false) {
    text.resize(joinCrLfPairs(&text[0], text.size()));
    const std::size_t size = text.size();
    text.push_back('\0');
    return readingOf([&](const ClassHandler& handleClass) {
        readEntDocument(&text[0], size, handleClass, rich);
    });
}

TEST(ReadEnt, ClassesBeforeAnErrorAreHandedOn) {
    const Reading reading =
        readInBlocks("<classes><point name=\"a\"/><point name=\"b\" x/></classes>", inputBlockSize);
    EXPECT_EQ(reading, (Reading{{pointNamed("a")}, "", "1:43: expected ="}));
}

// Documents of random class elements, lists of values, text and markup
// around and between them, some with a syntax error anywhere: read class
// element by class element, in blocks small and large, plainly or with
// -rich, they give the classes or the error of one parse of the whole
// document.
TEST(ReadEnt, ClassByClassReadsAsTheWholeDocument) {
    const char* const wellFormed[] = {
        "<point name=\"a\" color=\"1 0 0\">A description line of text\n"
        "<flag key=\"F\" bit=\"1\">on</flag><string key=\"k\">a \"value\"</string>"
        " modeldisabled=\"m.md3\"</point>",
        "<group name='b' box='1 2 3 4 5 6'/>",
        "<point name=\"c\"><k><k/></k>text &amp;</point>",
        "<point>no name</point>",
        "<a/>",
        "text &#65; &lt;",
        "<!-- <point name=\"d\"/> -->",
        "<![CDATA[<point name='e'/>]]>",
        "<?p <a>?>",
        "<!DOCTYPE d [<a>]>",
        " ",
        "\n",
        "\r\n",
        "text line\r\r\n",
        "<list name=\"pace\"><item name=\"Slow\" value=\"1\"/><item value=\"2\"/></list>",
        "<list name='pace'/>",
        "<point name=\"g\"><pace key=\"p\" name=\"P\" value=\"1\"/><boolean key=\"b\"/>"
        "<flag key=\"F\" bit=\"2\" name=\"Flag\"/></point>",
    };
    const char* const broken[] = {
        "<classes>", "</classes>", "<point name=\"f\">",
        "</point>",  "&#65",       "&#x110000;",
        "<",         ">",          "/",
        "\"",        "<k>",        "</k>",
        "<!--",      "\0",
    };
    std::mt19937 random(20250101);
    std::uniform_int_distribution<std::size_t> pickWellFormed(0, std::size(wellFormed) - 1);
    std::uniform_int_distribution<std::size_t> pickBroken(0, std::size(broken) - 1);
    std::uniform_int_distribution<int> length(0, 20);
    std::uniform_int_distribution<int> percent(1, 100);
    for (int round = 0; round < 5000; ++round) {
        std::string text = percent(random) <= 10 ? "\xEF\xBB\xBF" : "";
        if (percent(random) <= 20) text += wellFormed[pickWellFormed(random)];
        if (percent(random) <= 90) text += "<classes>";
        for (int i = length(random); i > 0; --i) {
            if (percent(random) <= 3)
                text += broken[pickBroken(random)];
            else
                text += wellFormed[pickWellFormed(random)];
        }
        if (percent(random) <= 90) text += "</classes>";
        if (percent(random) <= 20) text += wellFormed[pickWellFormed(random)];
        const bool rich = round % 2 == 1;
        const Reading whole = readWhole(text, rich);
        for (std::size_t blockSize : {std::size_t{1}, std::size_t{3}, inputBlockSize})
            EXPECT_EQ(outcomeOf(readInBlocks(text, blockSize, rich)), whole)
                << text << " in blocks of " << blockSize << (rich ? " with -rich" : "");
    }
}

// Class elements longer than a block of input, read in pieces, made of
// runs of keys and flags, of texts (the first of which is the value, one
// that starts with a zero byte being replaced by a later one), and of
// markup that gives no node, each run short or longer than a piece, so
// that the value, the last text and the end fall in any piece: they give
// the classes of one parse of the whole document.
TEST(ReadEnt, LongClassElementsReadAsTheWholeDocument) {
    // The units of each kind of run; a run repeats its first unit when it
    // is short, and picks its units at random when it is long.
    const std::vector<std::vector<std::string>> runs = {
        {"<string key=\"k\">A key's text</string>", "<flag key=\"F\" bit=\"3\">on</flag>",
         "<pace key=\"p\" name=\"P\" value=\"2\"/>", "<boolean key=\"b\"/>", "<k><k/></k>"},
        {"Later text here", "&#0;text after a zero byte", "<![CDATA[raw \"text\"]]>", " &#32;",
         "Notes modeldisabled=\"models/a.mdl\" end"},
        {"<!-- a comment -->", "\n  ", "<?pi x?>"},
        {"&#0;text after a zero byte"},
    };
    enum Run { keys, texts, markup, zeroTexts };
    struct Part {
        Run run;
        bool isLong;
    };
    // Values and last texts in one piece and found in the next, then runs
    // at random.
    std::vector<std::vector<Part>> elements = {
        {{zeroTexts, false}, {keys, true}, {texts, false}},
        {{zeroTexts, false}, {keys, true}, {zeroTexts, false}, {markup, true}},
        {{texts, false}, {keys, true}, {texts, false}, {markup, true}},
        {{keys, true}, {texts, true}, {markup, true}, {keys, false}},
    };
    std::mt19937 random(20251226);
    std::uniform_int_distribution<int> runCount(1, 4);
    std::uniform_int_distribution<int> pickRun(keys, zeroTexts);
    std::uniform_int_distribution<int> percent(1, 100);
    while (elements.size() < 24) {
        std::vector<Part> parts;
        for (int run = runCount(random); run > 0; --run)
            parts.push_back({static_cast<Run>(pickRun(random)), percent(random) <= 50});
        elements.push_back(parts);
    }
    const std::string starts[] = {"<point name=\"big\" color=\"0 1 0\">",
                                  "<group name=\"g\" model=\"m.mdl\">", "<point>"};
    const std::string list = "<list name=\"pace\"><item name=\"Slow\" value=\"1\"/></list>";
    // A list of values longer than a piece is read whole.
    const std::string longList = "<list name=\"pace\"><item value=\"3\"/><!--" +
                                 std::string(inputBlockSize, '-') + "--></list>";
    for (std::size_t round = 0; round < elements.size(); ++round) {
        std::string element = starts[round % std::size(starts)];
        for (const Part& part : elements[round]) {
            const std::vector<std::string>& units = runs[part.run];
            std::uniform_int_distribution<std::size_t> pickUnit(0, units.size() - 1);
            const std::size_t size = element.size() + (part.isLong ? inputBlockSize : 1);
            while (element.size() < size) element += units[part.isLong ? pickUnit(random) : 0];
        }
        element += "</point>";
        for (const bool rich : {false, true}) {
            const std::string text = "<classes>" + list + element + "<a name=\"after\"/>" +
                                     (rich ? longList + element : std::string()) + "</classes>";
            const Reading whole = readWhole(text, rich);
            ASSERT_EQ(outcomeOf(readInBlocks(text, inputBlockSize, rich)), whole)
                << "element " << round << (rich ? " with -rich" : "");
        }
    }
}

}  // namespace
}  // namespace quarlin
