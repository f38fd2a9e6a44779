/*
 * Parses three numbers in parentheses from a bounded stretch of text. readIntTriple finds where
 * each number starts and ends and throws on malformed text; tripleNumber then converts that span
 * and has no failure case. Slots are filled in order, so those stored before a throw keep their
 * new values.
 */
#include "def/triple_reader.h"

#include <limits>

#include "core/characters.h"
#include "core/messages.h"
#include "def/def_read_error.h"

namespace quarlin {

namespace {

// An optional '-', digits and an optional point with more digits, as a whole
// number: a fraction rounds the number down or up, and the result is
// clamped to 32 bits. No digits give 0.
std::int32_t tripleNumber(const char* begin, const char* end, Fractions fractions) {
    const bool negative = begin != end && *begin == '-';
    if (negative) ++begin;
    constexpr std::int64_t limit = std::int64_t{1} << 32;  // beyond either end of the range
    std::int64_t magnitude = 0;
    // Digits past the limit are passed over but not added, which keeps magnitude from overflowing
    // while begin still reaches the point.
    for (; begin != end && isDecimalDigit(*begin); ++begin)
        if (magnitude < limit) magnitude = magnitude * 10 + (*begin - '0');
    bool fraction = false;
    for (; begin != end; ++begin) fraction = fraction || (*begin >= '1' && *begin <= '9');
    std::int64_t value = negative ? -magnitude : magnitude;
    // Dropping the fraction already moves a negative number up and a positive one down, so only
    // the opposite direction needs a step: -1.5 gives -2 rounded down and -1 rounded up.
    if (fraction && fractions == Fractions::roundedDown && negative) --value;
    if (fraction && fractions == Fractions::roundedUp && !negative) ++value;
    constexpr std::int64_t lowest = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t highest = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(value < lowest ? lowest : value > highest ? highest : value);
}

}  // namespace

const char* readIntTriple(const char* p, std::uint64_t lineNumber, const char* lineStart,
                          const char* lineEnd, std::array<std::int32_t, 3>& destination,
                          Fractions fractions) {
    const auto fail = [&](const char* message, const char* at) {
        throw DefReadError(translate(message), lineNumber,
                           static_cast<std::uint64_t>(at - lineStart));
    };
    // Called with p before lineEnd, this returns with p still before it, since digits running to
    // the end throw; the reads of *p that follow rely on that.
    const auto skipDigits = [&] {
        if (p == lineEnd || !isDecimalDigit(*p)) return;
        while (p != lineEnd && isDecimalDigit(*p)) ++p;
        if (p == lineEnd) fail("Unexpected end of line", lineEnd);
    };
    if (p == lineEnd || *p != '(') fail("Unexpected symbol", p);
    ++p;
    // A slot without digits takes 0 and p stays put, so "(5)" gives 5, 0, 0.
    for (std::int32_t& slot : destination) {
        p = skipSpaces(p, lineEnd);
        if (p == lineEnd) fail("Unexpected end of line", lineEnd);
        const char* numberStart = p;
        if (*p == '-') {
            ++p;
            if (p == lineEnd) fail("Unexpected end of line", lineEnd);
        }
        skipDigits();
        if (fractions != Fractions::refused && *p == '.') {
            ++p;
            if (p == lineEnd) fail("Unexpected end of line", lineEnd);
            skipDigits();
        }
        slot = tripleNumber(numberStart, p, fractions);
    }
    if (*p != ')') fail("Unexpected symbol", p);
    return p + 1;
}

}  // namespace quarlin
