/*
 * Checks that skipSpaces and skipIdentifier stop at the first byte outside their class or at the
 * end, and move nowhere on an empty range.
 */
#include "core/characters.h"

#include <gtest/gtest.h>

#include <string>

namespace quarlin {
namespace {

TEST(Skip, StopsAtFirstByteOutsideItsClass) {
    const std::string line = " \t\v\f\r\nab_9\x80z";
    const char* begin = line.data();
    const char* end = begin + line.size();
    const char* word = skipSpaces(begin, end);
    // Six whitespace bytes come before `ab_9`.
    EXPECT_EQ(word - begin, 6);
    EXPECT_EQ(skipIdentifier(word, end) - begin, 10);  // stops at the byte 0x80
    EXPECT_EQ(skipSpaces(word, end), word);
    EXPECT_EQ(skipIdentifier(begin, end), begin);
    EXPECT_EQ(skipSpaces(end, end), end);
    EXPECT_EQ(skipIdentifier(end, end), end);
}

}  // namespace
}  // namespace quarlin
