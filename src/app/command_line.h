// Parsing the command line into settings, a format and positional arguments.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/conversion_settings.h"

namespace quarlin {

/// What the run does after the arguments were parsed.
enum class CommandAction { convert, showHelp, showVersion, fail };

struct CommandLine {
    CommandAction action = CommandAction::convert;
    ConversionSettings settings;
    std::string format;                    ///< empty when no format was given
    bool scan = false;                     ///< -scan: QUAKED comments out of source code
    bool codeKeys = false;                 ///< -code-keys: with -scan, the keys the code reads
    bool rich = false;                     ///< -rich: all that an ENT file says about each key
    std::vector<std::string> positionals;  ///< input name, output name, ignored rest
    std::string error;                     ///< the message when action is fail
    bool showHelpHint = false;             ///< the help hint follows the error

    /// Makes the parsing fail with `message`, followed by the help hint when
    /// `withHelpHint`.
    void fail(std::string message, bool withHelpHint = false);
};

/// Parses the arguments after the program name, left to right, by the
/// table of options (app/options.h); the first error, -help or -version
/// ends the parsing. -h and --help are -help, --version is -version: the
/// spellings users type first.
CommandLine parseCommandLine(const std::vector<std::string>& arguments);

/// Reads "x y z" as three integers in a chain, each the way strtol reads
/// base 10, clamped to 32 bits; missing numbers are 0.
std::array<std::int32_t, 3> readBobParms(const std::string& text);

/// The format named by the input name's extension, in any case: "def",
/// "ent", or empty when the extension names neither.
std::string formatFromExtension(const std::string& inputName);

}  // namespace quarlin
