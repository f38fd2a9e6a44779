// Message hooks: every text shown to the user passes through translate().
#pragma once

#include <string>

namespace quarlin {

/// Returns the message text to print for `message`; messages are not
/// translated, so this is the text itself.
std::string translate(const char* message);

/// Returns `singular` when `count` is 1 and `plural` otherwise.
std::string translatePlural(const char* singular, const char* plural, unsigned long count);

/// Binds a message domain to a catalogue directory; there are no catalogues,
/// so this does nothing.
void bindMessageDomain(const char* domain, const char* directory, const char* codeset);

/// `name` as a message prints it: each byte below 0x20 and the byte 0x7F is
/// written as an escape (`\n`, `\t`, `\x1b`), so that a file name can
/// neither split a message into two lines nor send the terminal a control
/// sequence. Every other byte is kept.
std::string printableName(const std::string& name);

/// printf-style formatting into a string; `format` is usually the result of
/// translate(), so it is not a literal.
std::string formatText(const char* format, ...);

}  // namespace quarlin
