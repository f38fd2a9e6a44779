/*
 * Turns the argument list into a CommandLine in one pass from left to right, then checks options
 * that depend on each other. Arguments found in the option table are handled by that row's effect,
 * which writes into the same CommandLine and moves the shared index past what it takes. The two
 * closing checks run only while the action is still convert, so an earlier error or a request for
 * help or the version is not overwritten.
 */
#include "app/command_line.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string_view>

#include "app/options.h"
#include "core/characters.h"
#include "core/messages.h"

namespace quarlin {

namespace {

std::int32_t clampToInt32(long value) {
    // Matters where long has 64 bits: 3000000000 comes back as 2147483647 instead of wrapping in
    // the cast.
    if (value < INT32_MIN) return INT32_MIN;
    if (value > INT32_MAX) return INT32_MAX;
    return static_cast<std::int32_t>(value);
}

}  // namespace

std::array<std::int32_t, 3> readBobParms(const std::string& text) {
    std::array<std::int32_t, 3> values{0, 0, 0};
    const char* p = text.c_str();
    for (std::int32_t& value : values) {
        char* end = nullptr;
        errno = 0;
        // Where no number can be read, strtol returns 0 and leaves end at p, so the scan stays
        // stuck there: "180 x 5" gives 180, 0, 0.
        value = clampToInt32(std::strtol(p, &end, 10));
        p = end;
    }
    return values;
}

std::string formatFromExtension(const std::string& inputName) {
    // The last dot decides, so "a.def.ent" is "ent"; for "game.def/list" the tail is ".def/list",
    // which matches neither format.
    const std::size_t dot = inputName.rfind('.');
    if (dot == std::string::npos) return std::string();
    // Game folders on Windows name their files in capitals: ENTITIES.DEF.
    const std::string_view extension = std::string_view(inputName).substr(dot);
    if (equalIgnoringCase(extension, ".def")) return "def";
    if (equalIgnoringCase(extension, ".ent")) return "ent";
    return std::string();
}

void CommandLine::fail(std::string message, bool withHelpHint) {
    action = CommandAction::fail;
    error = std::move(message);
    showHelpHint = withHelpHint;
}

CommandLine parseCommandLine(const std::vector<std::string>& arguments) {
    CommandLine commandLine;
    ParsedArguments parsed{commandLine, arguments, 0};
    while (parsed.next < arguments.size()) {
        const std::string& argument = arguments[parsed.next++];
        if (const Option* option = findOption(argument)) {
            if (!option->effect(*option, parsed)) break;
        } else if (argument.size() >= 2 && argument[0] == '-') {
            commandLine.fail(
                formatText(translate("Unknown parameter: %s\n").c_str(), argument.c_str()), true);
            break;
        } else {
            // A lone "-" and an empty argument land here as well.
            commandLine.positionals.push_back(argument);
        }
    }
    // A scan reads DEF text only; -format may say so, but nothing else.
    if (commandLine.action == CommandAction::convert && commandLine.scan &&
        !commandLine.format.empty() && commandLine.format != "def")
        commandLine.fail(formatText(translate("-scan cannot be used with -format %s\n").c_str(),
                                    printableName(commandLine.format).c_str()),
                         true);
    // The keys the code reads are found in the code that a scan reads.
    if (commandLine.action == CommandAction::convert && commandLine.codeKeys && !commandLine.scan)
        commandLine.fail(translate("-code-keys needs -scan\n"), true);
    return commandLine;
}

}  // namespace quarlin
