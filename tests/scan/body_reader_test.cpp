#include "scan/body_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quarlin {
namespace {

using Lines = std::vector<std::string>;

struct BodyReading {
    std::string summary;
    Lines forms;  // the form that read each line, and what it gave unless "read"
    Lines warnings;
};

// The class on one line: its description, then its keys (with their
// choices between angle brackets), flags and model.
std::string summaryOf(const EntityClass& entityClass) {
    std::string summary = "'" + entityClass.description + "'";
    for (const EntityKey& key : entityClass.keys) {
        summary += " [" + key.key;
        if (!key.type.empty()) summary += "(" + key.type + ")";
        if (!key.details().displayName.empty()) summary += " '" + key.details().displayName + "'";
        if (!key.details().defaultValue.empty()) summary += " =" + key.details().defaultValue;
        summary += ": " + key.description;
        if (!key.details().choices.empty()) {
            if (!key.description.empty()) summary += ' ';
            summary += '<';
            for (const KeyChoice& choice : key.details().choices)
                summary += (&choice == &key.details().choices.front() ? "" : "|") + choice.value +
                           ' ' + choice.name;
            summary += '>';
        }
        summary += "]";
    }
    for (std::size_t bit = 0; bit < FlagTexts::slotCount; ++bit) {
        const std::string& name = entityClass.flagNames[bit];
        const std::string& text = entityClass.flagDescriptions[bit];
        if (name.empty() && text.empty()) continue;
        summary += " {" + std::to_string(1u << bit) + " " + name;
        if (!entityClass.flagDisplayNames[bit].empty())
            summary += " '" + entityClass.flagDisplayNames[bit] + "'";
        summary += ": " + text + "}";
    }
    if (!entityClass.model.empty()) summary += " model " + entityClass.model;
    return summary;
}

// Reads the lines of `body` as the body of a comment whose header named
// the flags `flags` ("-" for an unnamed slot) and was indented by
// `indentation`; the body's first line is line 2.
BodyReading readBody(const std::string& body, const Lines& flags = {},
                     const std::string& indentation = "",
                     FormsTried tried = FormsTried::byFirstByte) {
    ClassBuilder builder;
    for (std::size_t bit = 0; bit < flags.size(); ++bit)
        if (flags[bit] != "-") builder.current().flagNames.set(bit, flags[bit]);
    std::vector<BodyLine> lines;
    std::uint64_t number = 2;
    for (std::size_t start = 0; start <= body.size(); ++number) {
        std::size_t end = body.find('\n', start);
        if (end == std::string::npos) end = body.size();
        lines.push_back({std::string_view(body).substr(start, end - start), number});
        start = end + 1;
    }
    BodyReading reading;
    readCommentDocs(
        lines, indentation, builder,
        [&](std::uint64_t line, std::uint64_t column, const std::string& message) {
            reading.warnings.push_back(std::to_string(line) + ":" + std::to_string(column) + ": " +
                                       message);
        },
        [&](std::uint64_t, const char* form, const char* outcome) {
            const std::string read = outcome;
            reading.forms.push_back(read == "read" ? form : std::string(form) + " " + read);
        },
        tried);
    reading.summary = summaryOf(builder.current());
    return reading;
}

struct FormCase {
    const char* body;
    Lines flags;
    Lines forms;
    const char* summary;
};

// A row per form of line, with the lines around it that it needs.
const FormCase formCases[] = {
    // Key lines, with each separator, quoted or not, after a bullet,
    // as a HexenC field, and in a table.
    {"speed : how fast\nwait - pause\nlip = 8\naccel -> rate\n\"count\" how many",
     {},
     {"key", "key", "key", "key", "key"},
     "'' [speed: how fast] [wait: pause] [lip: 8] [accel: rate] [count: how many]"},
    {"- angle: direction\n* height - how high\n.ammo = rounds given\nnoise\tsound to loop",
     {},
     {"key", "key", "key", "key"},
     "'' [angle: direction] [height: how high] [ammo: rounds given] [noise: sound to loop]"},
    {"'sky' name of the sky\n\"key\" : - text after two separators",
     {},
     {"key", "key"},
     "'' [sky: name of the sky] [key: text after two separators]"},
    // A quoted name that FGD readers cannot take as a key is text.
    {"'-' is set before the init\n\"a:b\" text\n\"_x\" private",
     {},
     {"description", "description", "key"},
     "''-' is set before the init\\n\\na:b text' [_x: private]"},
    // A quoted name alone is a key whose text the lines below give.
    {"\"sounds\"\n  1) silent\n  2) loud",
     {},
     {"key", "continuation", "continuation"},
     "'' [sounds: <1 silent|2 loud>]"},
    {"\"pos1\"&\"pos2\" corners\n\"a\", \"b\", \"c\" - three",
     {},
     {"key list", "key list"},
     "'' [pos1: corners] [pos2: corners] [a: three] [b: three] [c: three]"},
    {"target OR trigger: what to use\n\"on\" OR \"off\" state",
     {},
     {"alternative key", "alternative key"},
     "'' [trigger: what to use (or target)] [off: state (or on)]"},
    {"snd(sound) : \"Sound\" : \"a.wav\" : \"played when used\"\nhp(integer) : \"Health\" : 100",
     {},
     {"fgd key", "fgd key"},
     "'' [snd(sound) 'Sound' =a.wav: played when used] [hp(integer) 'Health' =100: ]"},
    // Flags by name and by value.
    {"START_OFF - starts dark\n\"LOUD\" plays loud\nQUIET quiet",
     {"START_OFF", "LOUD", "QUIET"},
     {"flag", "flag", "flag"},
     "'' {1 START_OFF: starts dark} {2 LOUD: plays loud} {4 QUIET: quiet}"},
    {"TRIGGER_SPAWN: waits\nlooped-on = loops",
     {"Trigger_Spawn", "looped-on"},
     {"flag", "flag"},
     "'' {1 Trigger_Spawn: waits} {2 looped-on: loops}"},
    {"1: STARTOFF - starts off\n4 : once\n(8) eight",
     {"-", "TWO", "-", "EIGHT"},
     {"numbered flag", "numbered flag", "numbered flag"},
     "'' {1 STARTOFF: starts off} {2 TWO: } {4 once: } {8 EIGHT: eight}"},
    // A value names an unnamed slot by one flag word, alone or before a
    // remark in parentheses; a sentence only describes the slot.
    {"1: DO NOT USE! It may conflict\n2: TRIGGER_SPAWN\n4: \"QUIET\"\n16: poison (later on)\n"
     "32: x -not in use\n64: follows the player",
     {},
     {"numbered flag", "numbered flag", "numbered flag", "numbered flag", "numbered flag",
      "numbered flag"},
     "'' {1 : DO NOT USE! It may conflict} {2 TRIGGER_SPAWN: } {4 QUIET: } "
     "{16 poison: (later on)} {32 : x -not in use} {64 : follows the player}"},
    {"1: TWO - a name that the header gives another slot",
     {"-", "TWO"},
     {"numbered flag"},
     "'' {2 TWO: a name that the header gives another slot}"},
    // A list of values that begins at 0 documents no flags.
    {"Set worldtype to one of:\n0: medieval\n1: metal",
     {},
     {"description", "description", "description"},
     "'Set worldtype to one of:\\n\\n0: medieval\\n\\n1: metal'"},
    // Section headers open a section and add nothing.
    {"-------- KEYS --------\nwait\tpause\nKeys:\n# SPAWNFLAGS\nnone\nSpawnflags:\n16: extra",
     {},
     {"section", "key", "section", "section", "none", "section", "numbered flag"},
     "'' [wait: pause] {16 extra: }"},
    // Notes are description only; "NOTE: text" is no key.
    {"Notes:\n\"target\" \"light_1\"\nNOTE: read me\nnote - no key either",
     {},
     {"section", "description", "description", "description"},
     "'target light_1\\n\\nNOTE: read me\\n\\nnote - no key either'"},
    // A header that names no section is description text.
    {"For monsters:\n  set the angle\n---- SETUP ----",
     {},
     {"section", "continuation", "section"},
     "'For monsters:\\n  set the angle\\n\\nSETUP'"},
    {"DEFAULTS:\nmintel = 64\nrange = 400 (bite)",
     {},
     {"section", "default", "default"},
     "'' [mintel =64: ] [range =400: (bite)]"},
    // Continuations, legends and decorations.
    {"START_OFF - starts off\n   until it is used\n\"wait\" time\n\t-1: never",
     {"START_OFF"},
     {"flag", "continuation", "key", "continuation"},
     "'' [wait: time -1: never] {1 START_OFF: starts off until it is used}"},
    {"materialtype -\n0 = stone\n1 = wood\n\nAfter.",
     {},
     {"key", "legend", "legend", "empty", "description"},
     "'After.' [materialtype: <0 stone|1 wood>]"},
    // A list of two values or more below a key, in any of these forms, is
    // its choices; the other lines below it stay its text.
    {"effects(choices) : \"Effect\"\n0 : \"None\"\n1 : \"Bright\"\nstyle(Choices) : \"Attack\"\n"
     "0: \"Default\"\n1: Lavaballs",
     {},
     {"fgd key", "legend", "legend", "fgd key", "legend", "legend"},
     "'' [effects(choices) 'Effect': <0 None|1 Bright>] "
     "[style(choices) 'Attack': <0 Default|1 Lavaballs>]"},
    {"mode -\n0 = off\n1 - on\n2) auto\n\"3\" : \"manual\"\n-1: never\n0.5 : half",
     {},
     {"key", "legend", "legend", "legend", "legend", "legend", "legend"},
     "'' [mode: <0 off|1 on|2 auto|3 manual|-1 never|0.5 half>]"},
    {"\"spray\" how it sprays\n  0 - mist\n  (loud)\n  1 - jet\n\"att\"\n0 - everywhere\n1 -",
     {},
     {"key", "continuation", "continuation", "continuation", "key", "legend", "legend"},
     "'' [spray: how it sprays (loud) <0 mist|1 jet>] [att: <0 everywhere|1 1>]"},
    {"\"a\"&\"b\" mode\n0 = off\n1 = on\nheight : how high\n1 = the only value",
     {},
     {"key list", "legend", "legend", "key", "legend"},
     "'' [a: mode <0 off|1 on>] [b: mode <0 off|1 on>] [height: how high 1 = the only value]"},
    // Type words in small letters; a list type without a list, or a word
    // that no FGD reader knows, is a string key.
    {"shape(choices) : \"Shape\"\nglow(Float) : \"Glow\"\nlook(widget) : \"Look\"",
     {},
     {"fgd key", "fgd key", "fgd key"},
     "'' [shape 'Shape': ] [glow(float) 'Glow': ] [look 'Look': ]"},
    {"Uses these names:\n  idle - stands\n-----------------",
     {},
     {"description", "continuation", "decoration"},
     "'Uses these names:\\n  idle - stands'"},
    // The model, as DEF writes it and in an editor block.
    {"model=\"progs/a.mdl\"", {}, {"model"}, "'' model progs/a.mdl"},
    {"{\n  model({\"path\": \"progs/b.mdl\", \"skin\": 1});\n}",
     {},
     {"editor block", "editor block", "editor block"},
     "'' model progs/b.mdl"},
    {"{ model(\"progs/c.mdl\"); }", {}, {"editor block"}, "'' model progs/c.mdl"},
    // A documentation tag ends the class's text, whatever follows; a tag
    // that is no word of letters, or stands after text, is text.
    {"A lamp.\nspeed : how fast\n  @see speed_max\nwait : pause",
     {},
     {"description", "key", "documentation tag"},
     "'A lamp.' [speed: how fast]"},
    {"@param[in] self\nA lamp.", {}, {"documentation tag"}, "''"},
    {"\\return nothing\nA lamp.", {}, {"documentation tag"}, "''"},
    {"@ 5 units\n\\n is a line\nmail me@home\n@1st",
     {},
     {"description", "description", "description", "description"},
     "'@ 5 units\\n\\n\\n is a line\\n\\nmail me@home\\n\\n@1st'"},
    // Plain text: a paragraph at the left, a line break when indented.
    {"A lamp.\n It hangs.\nNon-displayed light.\nInfinity: a prefix",
     {},
     {"description", "description", "description", "description"},
     "'A lamp.\\n It hangs.\\n\\nNon-displayed light.\\n\\nInfinity: a prefix'"},
    {"VULNERABLE - no such flag\nspeed default 100",
     {"INVULNERABLE"},
     {"description", "description"},
     "'VULNERABLE - no such flag\\n\\nspeed default 100' {1 INVULNERABLE: }"},
};

TEST(ReadCommentDocs, ReadsEachFormOfLine) {
    for (const FormCase& c : formCases) {
        const BodyReading reading = readBody(c.body, c.flags);
        EXPECT_EQ(reading.forms, c.forms) << c.body;
        EXPECT_EQ(reading.summary, c.summary) << c.body;
        EXPECT_EQ(reading.warnings, Lines{}) << c.body;
    }
}

// A line is offered only to the forms that may read a line that begins as
// it does: a form whose first bytes leave out one that it reads is never
// offered such a line, which reading with every form tried shows.
TEST(ReadCommentDocs, ReadsAlikeWithEveryFormTried) {
    for (const FormCase& c : formCases) {
        const BodyReading masked = readBody(c.body, c.flags);
        const BodyReading tried = readBody(c.body, c.flags, "", FormsTried::all);
        EXPECT_EQ(masked.forms, tried.forms) << c.body;
        EXPECT_EQ(masked.summary, tried.summary) << c.body;
        EXPECT_EQ(masked.warnings, tried.warnings) << c.body;
    }
}

// Each key and each flag is documented once: a later line only gives a
// text to a name that had none.
TEST(ReadCommentDocs, DocumentsEachNameOnce) {
    const BodyReading reading = readBody(
        "\"speed\" fast\n\"speed\" slow\n  more of slow\n\"wait\"\nwait: pause\n"
        "ON: lit\nON - dark",
        {"ON"});
    EXPECT_EQ(reading.forms, (Lines{"key", "key repeated", "continuation repeated", "key", "key",
                                    "flag", "flag repeated"}));
    EXPECT_EQ(reading.summary, "'' [speed: fast] [wait: pause] {1 ON: lit}");
    // A list of names gives its text to those that had none, and the lines
    // below go on with each of them.
    EXPECT_EQ(readBody("\"b\"\n\"a\"&\"b\" ends\n  of the run").summary,
              "'' [b: ends of the run] [a: ends of the run]");
}

// The leader that every line shares is taken off before the lines are
// read; where one line lacks it, nothing is taken off.
TEST(ReadCommentDocs, TakesOffTheSharedLeader) {
    const std::pair<const char*, const char*> cases[] = {
        // The closing line " */" is a line of one blank.
        {" * Text.\n *\n * speed - fast\n *   and more\n ", "'Text.' [speed: fast and more]"},
        {" *Text.\n *speed - fast", "'Text.' [speed: fast]"},
        {"* Text.\n*\tspeed - fast", "'Text.' [speed: fast]"},
        {" Text.\n speed - fast\n ", "'Text.' [speed: fast]"},
        {"\tText.\n\tspeed - fast", "'Text.' [speed: fast]"},
        // Radiant's description lines that go on with a blank.
        {"Text.\n more text.\n speed - fast", "'Text.\\n more text.' [speed: fast]"},
        {" * Text.\n not starred", "'* Text.\\n\\nnot starred'"},
        {"/// Text.\n///\n/// speed - fast", "'Text.' [speed: fast]"},
        {"//! Text.\n//! speed - fast", "'Text.' [speed: fast]"},
    };
    for (const auto& [body, summary] : cases) {
        const BodyReading reading = readBody(body);
        EXPECT_EQ(reading.summary, summary) << body;
    }
    // The header's indentation comes off first, where a line repeats it.
    EXPECT_EQ(readBody("\t * Text.\n\t * speed - fast", {}, "\t").summary, "'Text.' [speed: fast]");
}

// The default that a key's text states is its default, and so is one that
// the description states for a key; the texts stay as they are.
TEST(ReadCommentDocs, TakesTheDefaultsThatTheTextsState) {
    const std::pair<const char*, const char*> cases[] = {
        {"wait : time between triggers (default 1)\n\"speed\" defaults to 100\ndmg\tdefault is 15\n"
         "lip : rise (Default: 8 units)\ndelay : default value is -0.5\n"
         "health : strength (100 default)\nwait2 : pause (3 default, -1 = never)",
         "'' [wait =1: time between triggers (default 1)] [speed =100: defaults to 100] "
         "[dmg =15: default is 15] [lip =8: rise (Default: 8 units)] "
         "[delay =-0.5: default value is -0.5] [health =100: strength (100 default)] "
         "[wait2 =3: pause (3 default, -1 = never)]"},
        // Three numbers are a vector; only the first stated value counts, and
        // "default" without a number states none.
        {"_color : glow (default 1 0.5 0.5)\ncount : (default 3) or (default 5)\n"
         "angle - facing (no default)\nsize : default 2x, or default, -1\n"
         "mass : (heavy 2 default) or 40 default",
         "'' [_color =1 0.5 0.5: glow (default 1 0.5 0.5)] [count =3: (default 3) or (default 5)] "
         "[angle: facing (no default)] [size: default 2x, or default, -1] "
         "[mass: (heavy 2 default) or 40 default]"},
        // A line of the description states the default of a key; with "="
        // or ":" also of a key that the comment does not document.
        {"Default health = 600\nDefault speed is 900.\n\"speed\" how fast\nDefault wait is 2.\n"
         "The default delay = 3.",
         "'Default health = 600\\n\\nDefault speed is 900.\\n\\nDefault wait is 2.\\n\\n"
         "The default delay = 3.' [speed =900: how fast] [health =600: ]"},
        // A default of the key's own line or list comes first.
        {"DEFAULTS:\nspeed = 800 (default 5)\nKEYS:\nsounds : which (default 2)\n 0 - none\n"
         " 1 - metal (Default)\n 2 - stone",
         "'' [speed =800: (default 5)] [sounds =1: which (default 2) <0 none|1 metal (Default)|2 "
         "stone>]"},
    };
    for (const auto& [body, summary] : cases) EXPECT_EQ(readBody(body).summary, summary) << body;
}

TEST(ReadCommentDocs, SkipsTheLinesThatCannotBeRead) {
    const BodyReading reading =
        readBody("\"wait pause\nhp(integer) : \"Health : 1\n\"count\" ok", {});
    EXPECT_EQ(reading.forms, (Lines{"key skipped", "fgd key skipped", "key"}));
    EXPECT_EQ(reading.warnings, (Lines{"2:11: Expected pair quote; line skipped",
                                       "3:25: Expected pair quote; line skipped"}));
    EXPECT_EQ(reading.summary, "'' [count: ok]");
}

}  // namespace
}  // namespace quarlin
