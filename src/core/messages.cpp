/*
 * Supplies message wording, which comes back untranslated, and builds the strings that go into
 * messages. formatText() fills a printf-style format in two passes, one to measure and one to
 * write, while printableName() copies a name byte by byte with its control bytes escaped. No call
 * depends on an earlier one.
 */
#include "core/messages.h"

#include <algorithm>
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

// The escapes of C for the control bytes that have one.
static const char* namedEscape(char byte) {
    switch (byte) {
    case '\a':
        return "\\a";
    case '\b':
        return "\\b";
    case '\t':
        return "\\t";
    case '\n':
        return "\\n";
    case '\v':
        return "\\v";
    case '\f':
        return "\\f";
    case '\r':
        return "\\r";
    default:
        return nullptr;
    }
}

static bool isControlByte(char byte) {
    // Where char is signed, bytes from 0x80 up are negative and would pass the test below 0x20, so
    // UTF-8 names would be escaped.
    const unsigned char value = static_cast<unsigned char>(byte);
    return value < 0x20 || value == 0x7F;
}

std::string printableName(const std::string& name) {
    // Most names hold no control byte, and are printed as they are.
    if (std::none_of(name.begin(), name.end(), isControlByte)) return name;
    std::string text;
    text.reserve(name.size());
    for (const char byte : name) {
        if (!isControlByte(byte)) {
            text += byte;
        } else if (const char* escape = namedEscape(byte)) {
            text += escape;
        } else {
            static const char hexDigits[] = "0123456789abcdef";
            const unsigned char value = static_cast<unsigned char>(byte);
            text += "\\x";
            // High half first, always two digits: 0x1B gives 1 then b, 0x01 gives 0 then 1.
            text += hexDigits[value >> 4];
            text += hexDigits[value & 0xF];
        }
    }
    return text;
}

static std::string formatArguments(const char* format, std::va_list arguments) {
    std::va_list copy;
    // Measuring uses up the list it reads, so it gets a copy and `arguments` stays fresh for the
    // writing pass.
    va_copy(copy, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    // A negative length means that formatting failed; it gives an empty string, as an empty result
    // does.
    if (length <= 0) return std::string();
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
