/*
 * Reads three integers in parentheses from a line, moving one pointer past each number and then
 * converting the bytes passed over. A syntax error throws with its column counted from the line's
 * start, and slots filled before it keep their new values.
 */
#include "def/def_scan.h"

#include <limits>

#include "core/characters.h"
#include "core/messages.h"
#include "def/def_read_error.h"

namespace quarlin {

static std::uint64_t columnOf(const char* p, const char* lineStart) {
    return static_cast<std::uint64_t>(p - lineStart);
}

// An optional '-' and decimal digits, clamped to the 32-bit range; no digits
// give 0.
static std::int32_t clampedInteger(const char* begin, const char* end) {
    bool negative = begin != end && *begin == '-';
    if (negative) ++begin;
    // One above the largest positive value, so that "-2147483648" is exact while "2147483648"
    // gives 2147483647.
    constexpr std::int64_t limit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    std::int64_t magnitude = 0;
    for (; begin != end; ++begin) {
        magnitude = magnitude * 10 + (*begin - '0');
        // Stopping here keeps the next product within 64 bits, however many digits follow.
        if (magnitude > limit) {
            magnitude = limit;
            break;
        }
    }
    if (negative) return static_cast<std::int32_t>(-magnitude);
    return magnitude >= limit ? std::numeric_limits<std::int32_t>::max()
                              : static_cast<std::int32_t>(magnitude);
}

const char* readIntTriple(const char* p, std::uint64_t lineNumber, const char* lineStart,
                          const char* lineEnd, std::array<std::int32_t, 3>& destination) {
    const auto fail = [&](const char* message, const char* at) {
        throw DefReadError(translate(message), lineNumber, columnOf(at, lineStart));
    };
    if (p == lineEnd || *p != '(') fail("Unexpected symbol", p);
    ++p;
    for (std::int32_t& slot : destination) {
        p = skipSpaces(p, lineEnd);
        if (p == lineEnd) fail("Unexpected end of line", lineEnd);
        const char* numberStart = p;
        if (*p == '-') {
            ++p;
            if (p == lineEnd) fail("Unexpected end of line", lineEnd);
        }
        if (isDecimalDigit(*p)) {
            while (p != lineEnd && isDecimalDigit(*p)) ++p;
            if (p == lineEnd) fail("Unexpected end of line", lineEnd);
        }
        // Without a digit the slot gets 0, so "(8 -4)" reads as 8, -4, 0.
        slot = clampedInteger(numberStart, p);
    }
    // The loop fails wherever it meets the line end, so `p` still points at a byte.
    if (*p != ')') fail("Unexpected symbol", p);
    return p + 1;
}

}  // namespace quarlin
