// Scanning one DEF line with a position that only moves forward.
#pragma once

#include <array>
#include <cstdint>

namespace quarlin {

/// Reads "(x y z)" at `p` into `destination` and returns the position after
/// the ')'. Missing numbers read as 0; values clamp to 32 bits. Throws
/// DefReadError at `lineNumber` with a column counted from `lineStart`.
const char* readIntTriple(const char* p, std::uint64_t lineNumber, const char* lineStart,
                          const char* lineEnd, std::array<std::int32_t, 3>& destination);

}  // namespace quarlin
