// The options of the command line, as one table: each row gives an
// option's spellings, its argument, its lines of the usage text and what it
// does. The parser and the usage text both come from it; a new option is a
// new row.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.h"

namespace quarlin {

/// The arguments being parsed and what they have said so far.
struct ParsedArguments {
    CommandLine& commandLine;
    const std::vector<std::string>& arguments;
    std::size_t next;  ///< the argument after the option being read
};

struct Option;

/// What an option does: reads its argument, if it takes one, and sets what
/// it says; returns false where the parsing ends (an error, -help,
/// -version, --).
using OptionEffect = bool (*)(const Option& option, ParsedArguments& parsed);

/// One option of the command line and its entry in the usage text.
struct Option {
    const char* name;
    const char* alias;     ///< another spelling listed beside the name, or null
    const char* argument;  ///< the name of its argument in the usage text, or null
    const char* help;      ///< its description in the usage text; '\n' between lines
    bool startsGroup;      ///< a blank line stands before it in the usage text
    OptionEffect effect;
};

/// The option spelt `name`, or null.
const Option* findOption(std::string_view name);

/// The usage text, with "%s" for the program name.
std::string usageText();

}  // namespace quarlin
