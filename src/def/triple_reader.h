// The integer-triple reader: "(x y z)" on a DEF line, the colour's and the
// box corners' form.
#pragma once

#include <array>
#include <cstdint>

namespace quarlin {

/// How the numbers of a triple may be written: as integers only, or also
/// with a fraction, which rounds the number down or up.
enum class Fractions { refused, roundedDown, roundedUp };

/// Reads "(x y z)" at `p` into `destination` and returns the position after
/// the ')'. Missing numbers read as 0; values clamp to 32 bits. A number is
/// an optional '-' and digits, and with `fractions` also a point and more
/// digits. Throws DefReadError at `lineNumber` with a column counted from
/// `lineStart`.
const char* readIntTriple(const char* p, std::uint64_t lineNumber, const char* lineStart,
                          const char* lineEnd, std::array<std::int32_t, 3>& destination,
                          Fractions fractions = Fractions::refused);

}  // namespace quarlin
