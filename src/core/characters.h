// The character classes and case changes of ASCII: those of the "C" locale,
// the only one the program runs in. Inline, where the C library's are calls.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace quarlin {

/// True for a blank or a tab.
inline bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

/// True for blank, tab, line feed, vertical tab, form feed and carriage return.
inline bool isSpaceCharacter(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

/// True for 0-9.
inline bool isDecimalDigit(char c) {
    return c >= '0' && c <= '9';
}

/// True for A-Z and a-z.
inline bool isAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

/// True at the byte values of the identifier characters: a skip over an
/// identifier costs one look-up per byte.
inline constexpr std::array<bool, 256> identifierBytes = [] {
    std::array<bool, 256> bytes{};
    for (int c = 0; c < 256; ++c)
        bytes[c] =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    return bytes;
}();

/// True for A-Z, a-z, 0-9 and '_'.
inline bool isIdentifierCharacter(char c) {
    return identifierBytes[static_cast<unsigned char>(c)];
}

/// `c` in small letters when it is a capital A-Z, otherwise `c`.
inline char lowerCase(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

/// `c` in capitals when it is a small letter a-z, otherwise `c`.
inline char upperCase(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

/// True when `a` and `b` differ at most in the case of their ASCII letters.
inline bool equalIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lowerCase(a[i]) != lowerCase(b[i])) return false;
    return true;
}

/// The first position from `p` that holds no identifier character, or
/// `end`.
inline const char* skipIdentifier(const char* p, const char* end) {
    while (p != end && isIdentifierCharacter(*p)) ++p;
    return p;
}

/// The first position from `p` that holds no space character, or `end`.
inline const char* skipSpaces(const char* p, const char* end) {
    while (p != end && isSpaceCharacter(*p)) ++p;
    return p;
}

/// The first index from `p` in `text` that holds no blank or tab.
inline std::size_t skipBlanks(std::string_view text, std::size_t p) {
    while (p < text.size() && isBlank(text[p])) ++p;
    return p;
}

}  // namespace quarlin
