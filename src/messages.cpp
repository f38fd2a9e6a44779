/*
 * Hands message texts back unchanged and formats printf-style in two passes, one to measure and
 * one to write.
 */
#include "messages.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace quarlin {

std::string translate(const char* message) {
    return message;
}

std::string translatePlural(const char* singular, const char* plural, unsigned long count) {
    return count == 1 ? singular : plural;
}

void bindMessageDomain(const char*, const char*, const char*) {}

static std::string formatArguments(const char* format, std::va_list arguments) {
    std::va_list copy;
    // The measuring pass uses up its argument list, so it gets a copy.
    va_copy(copy, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    // A formatting error, reported as a negative length, also gives an empty string.
    if (length <= 0) return std::string();
    // Room for the terminating zero: "abc" needs 4 bytes, of which the string keeps 3.
    std::vector<char> text(static_cast<std::size_t>(length) + 1);
    std::vsnprintf(text.data(), text.size(), format, arguments);
    return std::string(text.data(), static_cast<std::size_t>(length));
}

std::string formatText(const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    std::string text = formatArguments(format, arguments);
    va_end(arguments);
    return text;
}

}  // namespace quarlin
