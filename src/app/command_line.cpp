#include "app/command_line.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "core/messages.h"

namespace quarlin {

namespace {

std::int32_t clampToInt32(long value) {
    if (value < INT32_MIN) return INT32_MIN;
    if (value > INT32_MAX) return INT32_MAX;
    return static_cast<std::int32_t>(value);
}

void setError(CommandLine& commandLine, std::string message, bool showHelpHint = false) {
    commandLine.action = CommandAction::fail;
    commandLine.error = std::move(message);
    commandLine.showHelpHint = showHelpHint;
}

// Sets the error for an option whose argument is missing; returns true when
// the argument is there.
bool hasOptionArgument(CommandLine& commandLine, std::size_t next, std::size_t count,
                       const char* message) {
    if (next < count) return true;
    setError(commandLine, translate(message));
    return false;
}

void setBobAlreadySet(CommandLine& commandLine) {
    const auto& bob = commandLine.settings.bobParms;
    setError(commandLine,
             formatText(translate("Bob parameters already set to ( %d %d %d ). Remove "
                                  "redundant argument\n")
                            .c_str(),
                        bob[0], bob[1], bob[2]));
}

}  // namespace

std::array<std::int32_t, 3> readBobParms(const std::string& text) {
    std::array<std::int32_t, 3> values{0, 0, 0};
    const char* p = text.c_str();
    for (std::int32_t& value : values) {
        char* end = nullptr;
        errno = 0;
        value = clampToInt32(std::strtol(p, &end, 10));
        p = end;
    }
    return values;
}

std::string formatFromExtension(const std::string& inputName) {
    const std::size_t dot = inputName.rfind('.');
    if (dot == std::string::npos) return std::string();
    const std::string extension = inputName.substr(dot);
    if (extension == ".def") return "def";
    if (extension == ".ent") return "ent";
    return std::string();
}

CommandLine parseCommandLine(const std::vector<std::string>& arguments) {
    CommandLine commandLine;
    ConversionSettings& settings = commandLine.settings;
    const std::size_t count = arguments.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::string& argument = arguments[i];
        if (argument == "-format") {
            if (!commandLine.format.empty()) {
                setError(commandLine, translate("-format option repetition\n"));
                break;
            }
            if (!hasOptionArgument(commandLine, i + 1, count, "-format requires argument\n")) break;
            commandLine.format = arguments[++i];
        } else if (argument == "-scan") {
            commandLine.scan = true;
        } else if (argument == "-bob") {
            if (settings.bobEnabled) {
                setBobAlreadySet(commandLine);
                break;
            }
            settings.bobParms = {180, 8, 0};
            settings.bobEnabled = true;
        } else if (argument == "-bobparms") {
            if (settings.bobEnabled) {
                setBobAlreadySet(commandLine);
                break;
            }
            if (!hasOptionArgument(commandLine, i + 1, count, "-bobparms requires argument\n"))
                break;
            settings.bobParms = readBobParms(arguments[++i]);
            settings.bobEnabled = true;
        } else if (argument == "-offset-glob") {
            if (!hasOptionArgument(commandLine, i + 1, count, "-offset-glob requires argument\n"))
                break;
            settings.offsetPatterns.push_back(arguments[++i]);
        } else if (argument == "-bob-glob") {
            if (!hasOptionArgument(commandLine, i + 1, count, "-bob-glob requires argument\n"))
                break;
            settings.bobPatterns.push_back(arguments[++i]);
        } else if (argument == "-noauto-bob-glob") {
            settings.autoBobPatterns = false;
        } else if (argument == "-noauto-offset-glob") {
            settings.autoOffsetPatterns = false;
        } else if (argument == "-quote-names") {
            settings.quoteNames = true;
        } else if (argument == "-portable") {
            settings.portable = true;
            settings.quoteNames = true;
        } else if (argument == "-rich") {
            commandLine.rich = true;
        } else if (argument == "-help" || argument == "-h" || argument == "--help") {
            commandLine.action = CommandAction::showHelp;
            break;
        } else if (argument == "-version" || argument == "--version") {
            commandLine.action = CommandAction::showVersion;
            break;
        } else if (argument == "--") {
            commandLine.positionals.insert(commandLine.positionals.end(),
                                           arguments.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                                           arguments.end());
            break;
        } else if (argument.size() >= 2 && argument[0] == '-') {
            setError(commandLine,
                     formatText(translate("Unknown parameter: %s\n").c_str(), argument.c_str()),
                     true);
            break;
        } else {
            commandLine.positionals.push_back(argument);
        }
    }
    // A scan reads DEF text only; -format may say so, but nothing else.
    if (commandLine.action == CommandAction::convert && commandLine.scan &&
        !commandLine.format.empty() && commandLine.format != "def")
        setError(commandLine,
                 formatText(translate("-scan cannot be used with -format %s\n").c_str(),
                            commandLine.format.c_str()),
                 true);
    return commandLine;
}

}  // namespace quarlin
