// The character classes and case changes of ASCII: those of the "C" locale,
// the only one the program runs in. Inline, where the C library's are calls.
#pragma once

#include <cstddef>
#include <string_view>

namespace quarlin {

/// True for a blank or a tab.
inline bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

/// True for A-Z and a-z.
inline bool isAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

/// `c` in small letters when it is a capital A-Z, otherwise `c`.
inline char lowerCase(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

/// True when `a` and `b` differ at most in the case of their ASCII letters.
inline bool equalIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lowerCase(a[i]) != lowerCase(b[i])) return false;
    return true;
}

}  // namespace quarlin
