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

/// printf-style formatting into a string; `format` is usually the result of
/// translate(), so it is not a literal.
std::string formatText(const char* format, ...);

}  // namespace quarlin
