// Scanning one DEF line with a position that only moves forward.
#pragma once

#include <array>
#include <cstdint>

namespace quarlin {

/// True for A-Z, a-z, 0-9 and '_'.
bool isIdentifierCharacter(char c);
/// True for blank, tab, line feed, vertical tab, form feed and carriage return.
bool isSpaceCharacter(char c);
/// True for 0-9.
bool isDecimalDigit(char c);

/// Returns the first position from `p` that holds no identifier character,
/// or `lineEnd`.
const char* skipIdentifier(const char* p, const char* lineEnd);

/// Returns the first position from `p` that holds no space character, or
/// `lineEnd`.
const char* skipSpaces(const char* p, const char* lineEnd);

/// Reads "(x y z)" at `p` into `destination` and returns the position after
/// the ')'. Missing numbers read as 0; values clamp to 32 bits. Throws
/// DefReadError at `lineNumber` with a column counted from `lineStart`.
const char* readIntTriple(const char* p, std::uint64_t lineNumber, const char* lineStart,
                          const char* lineEnd, std::array<std::int32_t, 3>& destination);

}  // namespace quarlin
