/*
 * Holds the options' effects, the table that ties them to their spellings, and the functions that
 * search the table and build the usage text from it. An effect receives the row it was found by
 * and the shared parsing state; it may take the following argument by moving the index on, and its
 * result says whether parsing continues. An effect that fails records the error before it returns
 * false. False alone is therefore no sign of an error, since help, version and "--" return it too.
 */
#include "app/options.h"

#include "core/messages.h"

namespace quarlin {

namespace {

// The argument after the option, or null after setting the error that it
// is missing.
const std::string* takeArgument(const Option& option, ParsedArguments& parsed) {
    // Only the end of the list counts as a missing argument. Whatever follows is taken as it
    // stands, even if it looks like an option: "-format -scan" sets the format to "-scan" and
    // starts no scan.
    if (parsed.next == parsed.arguments.size()) {
        parsed.commandLine.fail(
            formatText(translate("%s requires argument\n").c_str(), option.name));
        return nullptr;
    }
    // Points into the caller's argument list, so effects that keep the text copy it.
    return &parsed.arguments[parsed.next++];
}

// -bob and -bobparms set the bob parameters once.
bool bobParmsAreFree(CommandLine& commandLine) {
    // bobEnabled doubles as the mark that one of the two options was seen. After -bob, a -bobparms
    // fails with ( 180 8 0 ) in its message, and repeating the same values fails too.
    if (!commandLine.settings.bobEnabled) return true;
    const auto& bob = commandLine.settings.bobParms;
    commandLine.fail(formatText(translate("Bob parameters already set to ( %d %d %d ). Remove "
                                          "redundant argument\n")
                                    .c_str(),
                                bob[0], bob[1], bob[2]));
    return false;
}

bool setFormat(const Option& option, ParsedArguments& parsed) {
    // Tested before the argument is taken, so a second -format at the very end is reported as a
    // repetition, not as a missing argument. The text itself is stored without a check against the
    // known formats.
    if (!parsed.commandLine.format.empty()) {
        parsed.commandLine.fail(translate("-format option repetition\n"));
        return false;
    }
    const std::string* format = takeArgument(option, parsed);
    if (format == nullptr) return false;
    parsed.commandLine.format = *format;
    return true;
}

bool setScan(const Option&, ParsedArguments& parsed) {
    parsed.commandLine.scan = true;
    // Recorded twice: the parser's closing checks look at scan, while fromSourceCode travels with
    // the conversion settings.
    parsed.commandLine.settings.fromSourceCode = true;
    return true;
}

bool setCodeKeys(const Option&, ParsedArguments& parsed) {
    parsed.commandLine.codeKeys = true;
    return true;
}

bool setRich(const Option&, ParsedArguments& parsed) {
    parsed.commandLine.rich = true;
    return true;
}

bool addOffsetPattern(const Option& option, ParsedArguments& parsed) {
    const std::string* pattern = takeArgument(option, parsed);
    if (pattern == nullptr) return false;
    parsed.commandLine.settings.offsetPatterns.push_back(*pattern);
    return true;
}

bool clearAutoOffsetPatterns(const Option&, ParsedArguments& parsed) {
    // Only the flag for the default patterns changes. Patterns added by -offset-glob stay in the
    // list, whichever of the two options comes first.
    parsed.commandLine.settings.autoOffsetPatterns = false;
    return true;
}

bool setBob(const Option&, ParsedArguments& parsed) {
    if (!bobParmsAreFree(parsed.commandLine)) return false;
    parsed.commandLine.settings.bobParms = {180, 8, 0};
    parsed.commandLine.settings.bobEnabled = true;
    return true;
}

bool setBobParms(const Option& option, ParsedArguments& parsed) {
    if (!bobParmsAreFree(parsed.commandLine)) return false;
    const std::string* values = takeArgument(option, parsed);
    if (values == nullptr) return false;
    // Any text is accepted here: "abc" reads as 0 0 0 and still enables the bob parameters. They
    // are enabled only once the argument is known to be there.
    parsed.commandLine.settings.bobParms = readBobParms(*values);
    parsed.commandLine.settings.bobEnabled = true;
    return true;
}

bool addBobPattern(const Option& option, ParsedArguments& parsed) {
    const std::string* pattern = takeArgument(option, parsed);
    if (pattern == nullptr) return false;
    parsed.commandLine.settings.bobPatterns.push_back(*pattern);
    return true;
}

bool clearAutoBobPatterns(const Option&, ParsedArguments& parsed) {
    // As with the offset patterns, what -bob-glob adds is kept in a separate list and is not
    // cleared.
    parsed.commandLine.settings.autoBobPatterns = false;
    return true;
}

bool setQuoteNames(const Option&, ParsedArguments& parsed) {
    parsed.commandLine.settings.quoteNames = true;
    return true;
}

bool setPortable(const Option&, ParsedArguments& parsed) {
    parsed.commandLine.settings.portable = true;
    // No option sets quoteNames back to false, so -quote-names before or after -portable makes no
    // difference.
    parsed.commandLine.settings.quoteNames = true;
    return true;
}

bool showHelp(const Option&, ParsedArguments& parsed) {
    // With the action no longer convert, the parser's closing checks are skipped: "-code-keys
    // -help" shows the help instead of complaining that -scan is missing.
    parsed.commandLine.action = CommandAction::showHelp;
    return false;
}

bool showVersion(const Option&, ParsedArguments& parsed) {
    parsed.commandLine.action = CommandAction::showVersion;
    return false;
}

// Every argument after "--" is a positional one.
bool takeRestAsPositionals(const Option&, ParsedArguments& parsed) {
    std::vector<std::string>& positionals = parsed.commandLine.positionals;
    // The index is already past "--", so the copy starts at the argument behind it; when "--"
    // comes last the range is empty. The action stays convert, so the closing checks still apply
    // to the options given before.
    positionals.insert(positionals.end(),
                       parsed.arguments.begin() + static_cast<std::ptrdiff_t>(parsed.next),
                       parsed.arguments.end());
    return false;
}

// Every option, in the order of the usage text.
constexpr Option options[] = {
    {"-format", nullptr, "format", "specify format of input: def or ent", false, setFormat},
    {"-scan", nullptr, nullptr,
     "read QUAKED comments out of source code; the input\nmay be a directory of source files",
     false, setScan},
    {"-code-keys", nullptr, nullptr,
     "with -scan: add the keys that the game's code reads,\nwith the defaults the code gives them",
     false, setCodeKeys},
    {"-rich", nullptr, nullptr,
     "take display names, defaults, booleans and lists\nof values from an ENT file", false,
     setRich},

    {"-offset-glob", nullptr, "pattern",
     "add offset to entities matching given pattern;\nthis option can be passed multiple times",
     true, addOffsetPattern},
    {"-noauto-offset-glob", nullptr, nullptr, "don't use default patterns when setting offset",
     false, clearAutoOffsetPatterns},

    {"-bob", nullptr, nullptr, "same as -bobparms \"180 8 0\"", true, setBob},
    {"-bobparms", nullptr, "\"x y z\"", "set bob parameters", false, setBobParms},
    {"-bob-glob", nullptr, "pattern",
     "add bobparms to entities matching given pattern;\nthis option can be passed multiple times",
     false, addBobPattern},
    {"-noauto-bob-glob", nullptr, nullptr, "don't use default patterns when setting bobparms",
     false, clearAutoBobPatterns},

    {"-quote-names", nullptr, nullptr, "write display names as quoted strings", true,
     setQuoteNames},
    {"-portable", nullptr, nullptr, "write only what every FGD reader loads; implies\n-quote-names",
     false, setPortable},

    {"-help", nullptr, nullptr, "display this help and exit", true, showHelp},
    {"-h", "--help", nullptr, "same as -help", false, showHelp},
    {"-version", nullptr, nullptr, "show version information and exit", false, showVersion},
    {"--version", nullptr, nullptr, "same as -version", false, showVersion},
    {"--", nullptr, "[arguments...]", "treat the rest of arguments as positional arguments", false,
     takeRestAsPositionals},
};

// The width of the column of the options' spellings in the usage text.
constexpr std::size_t spellingWidth = 20;

// An option's lines of the usage text: its spellings and argument, then
// its description in a column of its own.
void appendUsageLines(std::string& text, const Option& option) {
    std::string spelling = option.name;
    if (option.alias != nullptr) spelling = spelling + ", " + option.alias;
    if (option.argument != nullptr) spelling = spelling + " " + option.argument;
    // Pads but does not cut, since resize would shorten a longer spelling. The longest now,
    // "-offset-glob pattern", has exactly 20 characters; a longer one would push its first help
    // line out of the column.
    if (spelling.size() < spellingWidth) spelling.resize(spellingWidth, ' ');
    std::string_view help = option.help;
    std::string indentation = "  " + spelling + " ";
    for (;;) {
        const std::size_t lineEnd = help.find('\n');
        text += indentation;
        // On the last line lineEnd is npos, and substr then takes all that is left, so the help
        // text needs no closing newline.
        text += help.substr(0, lineEnd);
        text += '\n';
        if (lineEnd == std::string_view::npos) return;
        help.remove_prefix(lineEnd + 1);
        // Further lines start with 2 + 20 + 1 = 23 blanks, the width of the first line's margin,
        // padded spelling and separating space.
        indentation.assign(2 + spellingWidth + 1, ' ');
    }
}

}  // namespace

// Compares whole spellings and minds their case, so neither "-form" nor "-Help" is found. The
// pointer refers to the constant table and stays valid for the whole run.
const Option* findOption(std::string_view name) {
    for (const Option& option : options)
        if (name == option.name || (option.alias != nullptr && name == option.alias))
            return &option;
    return nullptr;
}

std::string usageText() {
    // The "%s" stays in the result for the caller to fill in. A percent sign in a row's texts
    // would therefore stand in a format string too, and would have to be doubled.
    std::string text = "Usage: %s [options] [input-file] [output-file]\n\n";
    for (const Option& option : options) {
        // The first row does not start a group, because the heading already ends with a blank
        // line.
        if (option.startsGroup) text += '\n';
        appendUsageLines(text, option);
    }
    text +=
        "\n"
        "When input-file is omitted or -, read standard input.\n"
        "When output-file is omitted or -, write to standard output.\n";
    return text;
}

}  // namespace quarlin
