/*
 * Checks how program arguments become a CommandLine: its action, settings, format, positionals and
 * error text. Two helpers, readBobParms and formatFromExtension, are tested alone from tables of
 * input and expected result. The parseCommandLine tests then cover a full set of options, the
 * defaults, the end of options at "--", and the errors or requests that stop parsing early. Each
 * call gets its own argument list and returns a fresh result, so the tests share no state.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

namespace quarlin {
namespace {

using Values = std::array<std::int32_t, 3>;

// Each read goes on where the last one stopped, and a read that finds no number gives 0. In
// "1,2,3" the first read takes 1 and stops at the comma, which no later read can pass, so the
// result is {1, 0, 0}. Text after the third number is ignored, and numbers beyond 32 bits end up
// at the nearest limit.
TEST(ReadBobParms, ChainsThreeStrtolReads) {
    const std::pair<const char*, Values> cases[] = {
        {"180 8 0", {180, 8, 0}},
        {"5", {5, 0, 0}},
        {"1 2", {1, 2, 0}},
        {"1,2,3", {1, 0, 0}},
        {" -4 +7 9 words", {-4, 7, 9}},
        {"x y z", {0, 0, 0}},
        {"", {0, 0, 0}},
        {"99999999999 -99999999999 0", {2147483647, -2147483648, 0}},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(readBobParms(text), expected) << text;
}

// The extension counts only when it is exactly def or ent, and it comes back in lower case.
// "in.def.bak" gives nothing because its last dot starts "bak", and "dir.def/in" gives nothing
// because that dot belongs to the directory.
TEST(FormatFromExtension, LastDotDecidesInAnyCase) {
    const std::pair<const char*, const char*> cases[] = {
        {"in.def", "def"}, {"in.ent", "ent"},    {"dir/x.y.ent", "ent"},
        {"in.DEF", "def"}, {"Items.Ent", "ent"}, {"in.dEf", "def"},
        {"in", ""},        {"in.def.bak", ""},   {"dir.def/in", ""},
        {".def", "def"},   {"in.defs", ""},      {"in.de", ""},
    };
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(formatFromExtension(name), expected) << name;
}

// An option that needs an argument takes the next one whatever it looks like, so "-x" becomes a
// bob pattern here and not an unknown parameter. A lone "-" and an empty argument are positionals.
// Repeated patterns are kept in order with their duplicates, while a second -quote-names changes
// nothing.
TEST(ParseCommandLine, FillsSettingsFormatAndPositionals) {
    const CommandLine parsed =
        parseCommandLine({"in.def", "-bobparms", "1 2 3", "-offset-glob", "a*", "-offset-glob",
                          "a*", "-bob-glob", "-x", "-noauto-bob-glob", "-noauto-offset-glob",
                          "-quote-names", "-format", "ent", "out.fgd", "-", "-quote-names", ""});
    ASSERT_EQ(parsed.action, CommandAction::convert);
    EXPECT_EQ(parsed.settings.bobParms, (Values{1, 2, 3}));
    // No -bob was given: -bobparms alone is enough to turn bobbing on.
    EXPECT_TRUE(parsed.settings.bobEnabled);
    EXPECT_FALSE(parsed.settings.autoBobPatterns);
    EXPECT_FALSE(parsed.settings.autoOffsetPatterns);
    EXPECT_TRUE(parsed.settings.quoteNames);
    EXPECT_EQ(parsed.settings.offsetPatterns, (std::vector<std::string>{"a*", "a*"}));
    EXPECT_EQ(parsed.settings.bobPatterns, (std::vector<std::string>{"-x"}));
    EXPECT_EQ(parsed.format, "ent");
    EXPECT_EQ(parsed.positionals, (std::vector<std::string>{"in.def", "out.fgd", "-", ""}));
}

// An empty argument list is a valid conversion, not an error. The two automatic pattern settings
// are the switches that start out on.
TEST(ParseCommandLine, DefaultsWithoutOptions) {
    const CommandLine parsed = parseCommandLine({});
    EXPECT_EQ(parsed.action, CommandAction::convert);
    EXPECT_EQ(parsed.settings.bobParms, (Values{0, 0, 0}));
    EXPECT_FALSE(parsed.settings.bobEnabled);
    EXPECT_TRUE(parsed.settings.autoBobPatterns);
    EXPECT_TRUE(parsed.settings.autoOffsetPatterns);
    EXPECT_FALSE(parsed.settings.quoteNames);
    EXPECT_FALSE(parsed.settings.portable);
    EXPECT_TRUE(parsed.format.empty());
    EXPECT_FALSE(parsed.scan);
    EXPECT_FALSE(parsed.rich);
    EXPECT_TRUE(parsed.positionals.empty());
}

// Only the first "--" is consumed. The second one is a positional like what follows it, so "-help"
// and "-h" no longer ask for help.
TEST(ParseCommandLine, DoubleDashEndsOptions) {
    const CommandLine parsed =
        parseCommandLine({"-bob", "--", "-help", "--", "-x", "--help", "-h"});
    EXPECT_EQ(parsed.action, CommandAction::convert);
    // Plain -bob stands for the parameters 180 8 0.
    EXPECT_EQ(parsed.settings.bobParms, (Values{180, 8, 0}));
    EXPECT_EQ(parsed.positionals, (std::vector<std::string>{"-help", "--", "-x", "--help", "-h"}));
}

// One argument list with the action, the exact error text and the help hint it must lead to. The
// list needs at least one argument, because the trace message below reads the first.
struct OutcomeCase {
    std::vector<std::string> arguments;
    CommandAction action;
    std::string error;
    bool hint;
};

// Arguments are taken from left to right and the first decisive one wins: "-help -x" shows help,
// "-x -help" fails on -x. A repeated -format is reported before its missing argument is noticed.
// The clash of -scan with a format is judged after all arguments are read, so "-scan -format ent
// -help" still shows help. That check compares the format by exact case, hence "DEF" is refused
// where "def" passes.
TEST(ParseCommandLine, FirstErrorHelpOrVersionEndsParsing) {
    // The message quotes the parameters already in force, so it also shows which of the two
    // options took effect.
    const std::string bobSet =
        "Bob parameters already set to ( 180 8 0 ). Remove redundant argument\n";
    const OutcomeCase cases[] = {
        {{"-help", "-x"}, CommandAction::showHelp, "", false},
        {{"-version", "-format"}, CommandAction::showVersion, "", false},
        {{"-h", "-x"}, CommandAction::showHelp, "", false},
        {{"-bob", "--help", "-bob"}, CommandAction::showHelp, "", false},
        {{"--version", "-x"}, CommandAction::showVersion, "", false},
        {{"-x", "--version"}, CommandAction::fail, "Unknown parameter: -x\n", true},
        {{"-H"}, CommandAction::fail, "Unknown parameter: -H\n", true},
        {{"--h"}, CommandAction::fail, "Unknown parameter: --h\n", true},
        {{"-x", "-help"}, CommandAction::fail, "Unknown parameter: -x\n", true},
        {{"-format", "def", "-format", "def"},
         CommandAction::fail,
         "-format option repetition\n",
         false},
        {{"-format", "def", "-format"}, CommandAction::fail, "-format option repetition\n", false},
        {{"-format"}, CommandAction::fail, "-format requires argument\n", false},
        {{"-bob", "-bob"}, CommandAction::fail, bobSet, false},
        {{"-bob", "-bobparms"}, CommandAction::fail, bobSet, false},
        {{"-bobparms", "4", "-bobparms", "5"},
         CommandAction::fail,
         "Bob parameters already set to ( 4 0 0 ). Remove redundant argument\n",
         false},
        {{"-bobparms"}, CommandAction::fail, "-bobparms requires argument\n", false},
        {{"-offset-glob"}, CommandAction::fail, "-offset-glob requires argument\n", false},
        {{"-bob-glob"}, CommandAction::fail, "-bob-glob requires argument\n", false},
        {{"--x"}, CommandAction::fail, "Unknown parameter: --x\n", true},
        {{"-Help"}, CommandAction::fail, "Unknown parameter: -Help\n", true},
        {{"-format=def"}, CommandAction::fail, "Unknown parameter: -format=def\n", true},
        // -scan reads DEF text, whatever the order of the options.
        {{"-scan", "-format", "def"}, CommandAction::convert, "", false},
        {{"-format", "ent", "-scan"},
         CommandAction::fail,
         "-scan cannot be used with -format ent\n",
         true},
        {{"-scan", "-format", "DEF"},
         CommandAction::fail,
         "-scan cannot be used with -format DEF\n",
         true},
        {{"-scan", "-format", "ent", "-help"}, CommandAction::showHelp, "", false},
        {{"-scan", "-bob", "-bob"}, CommandAction::fail, bobSet, false},
    };
    for (const OutcomeCase& c : cases) {
        const CommandLine parsed = parseCommandLine(c.arguments);
        // Names the failing row by its first two arguments, since the expectations below do not
        // print the input themselves.
        SCOPED_TRACE(c.arguments[0] + (c.arguments.size() > 1 ? " " + c.arguments[1] : ""));
        EXPECT_EQ(parsed.action, c.action);
        EXPECT_EQ(parsed.error, c.error);
        EXPECT_EQ(parsed.showHelpHint, c.hint);
    }
}

// Repeating -scan is harmless, unlike -bob or -format, and the positionals around it keep their
// order.
TEST(ParseCommandLine, ScanIsASwitch) {
    const CommandLine parsed = parseCommandLine({"src", "-scan", "game.fgd", "-scan"});
    EXPECT_EQ(parsed.action, CommandAction::convert);
    EXPECT_TRUE(parsed.scan);
    EXPECT_EQ(parsed.positionals, (std::vector<std::string>{"src", "game.fgd"}));
}

// -portable implies -quote-names; both combine with -scan and any format.
TEST(ParseCommandLine, RichAndPortableAreSwitches) {
    const CommandLine parsed =
        parseCommandLine({"-portable", "src", "-rich", "-scan", "-portable", "-rich"});
    EXPECT_EQ(parsed.action, CommandAction::convert);
    EXPECT_TRUE(parsed.rich);
    EXPECT_TRUE(parsed.settings.portable);
    EXPECT_TRUE(parsed.settings.quoteNames);
    EXPECT_TRUE(parsed.scan);
    EXPECT_EQ(parsed.positionals, (std::vector<std::string>{"src"}));
    // Shows that quoteNames above came from -portable and not from -rich.
    EXPECT_FALSE(parseCommandLine({"-rich"}).settings.quoteNames);
}

// An empty format leaves the option as good as unset, so the second -format is accepted and is not
// taken for a repetition.
TEST(ParseCommandLine, EmptyFormatCountsAsNone) {
    const CommandLine parsed = parseCommandLine({"-format", "", "-format", "def"});
    EXPECT_EQ(parsed.action, CommandAction::convert);
    EXPECT_EQ(parsed.format, "def");
}

}  // namespace
}  // namespace quarlin
