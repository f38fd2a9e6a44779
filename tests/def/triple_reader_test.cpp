/*
 * Checks readIntTriple, which reads up to three whole numbers in round brackets, returns the
 * position after the closing bracket and throws DefReadError on bad input. One test compares
 * values and bytes consumed, the other message, line and column.
 */
#include "def/triple_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "def/def_read_error.h"

namespace quarlin {
namespace {

using Triple = std::array<std::int32_t, 3>;

struct TripleCase {
    const char* text;
    Triple values;
    std::size_t consumed;  // bytes up to and including ')'
};

// Absent numbers and a lone minus give 0, and values past the 32-bit limits are held at them:
// 2147483648 becomes 2147483647.
TEST(ReadIntTriple, ReadsNumbersAndDefaultsMissingOnes) {
    const TripleCase cases[] = {
        {"(-8 -8 -8)", {-8, -8, -8}, 10},
        {"( 1 \t 2 3) rest", {1, 2, 3}, 10},
        {"()", {0, 0, 0}, 2},
        {"( )", {0, 0, 0}, 3},
        {"(5)", {5, 0, 0}, 3},
        {"(- 4 2)", {0, 4, 2}, 7},
        {"(-)", {0, 0, 0}, 3},
        {"(2147483648 -2147483649 99999999999999999999)",
         {2147483647, -2147483648, 2147483647},
         45},
        {"(2147483647 -2147483648 007)", {2147483647, -2147483648, 7}, 28},
    };
    for (const TripleCase& c : cases) {
        const std::string line = c.text;
        // Filled with 9 so that a number left unwritten does not pass for 0.
        Triple values{9, 9, 9};
        const char* end =
            readIntTriple(line.data(), 1, line.data(), line.data() + line.size(), values);
        EXPECT_EQ(values, c.values) << c.text;
        EXPECT_EQ(static_cast<std::size_t>(end - line.data()), c.consumed) << c.text;
    }
}

struct TripleErrorCase {
    std::string line;
    std::size_t start;
    const char* message;
    std::uint64_t column;
};

// A space may follow the opening bracket but not the third number, so "(1 2 3 )" fails at 6.
TEST(ReadIntTriple, ReportsErrorsAtTheirColumn) {
    const TripleErrorCase cases[] = {
        {"(1 2 3 )", 0, "Unexpected symbol", 6},
        {"(1.5 2 3)", 0, "Unexpected symbol", 2},
        {"(1,2,3)", 0, "Unexpected symbol", 2},
        {"(+1 2 3)", 0, "Unexpected symbol", 1},
        {"(1 2 3", 0, "Unexpected end of line", 6},
        {"(1 2 ", 0, "Unexpected end of line", 5},
        {"(1 -", 0, "Unexpected end of line", 4},
        {"x (1 2 3)", 1, "Unexpected symbol", 1},
        {"x [1 2 3]", 2, "Unexpected symbol", 2},
        {"/*QUAKED a (1 0 0) (0 0 0)", 26, "Unexpected symbol", 26},
    };
    for (const TripleErrorCase& c : cases) {
        Triple values{};
        const char* begin = c.line.data();
        try {
            // The column counts from the line's start, not from where reading starts: "x [1 2 3]",
            // read from offset 2, reports 2. The 7 is the line number expected back in the error.
            readIntTriple(begin + c.start, 7, begin, begin + c.line.size(), values);
            ADD_FAILURE() << "no error for " << c.line;
        } catch (const DefReadError& error) {
            EXPECT_STREQ(error.what(), c.message) << c.line;
            EXPECT_EQ(error.line(), 7u) << c.line;
            EXPECT_EQ(error.column(), c.column) << c.line;
        }
    }
}

}  // namespace
}  // namespace quarlin
