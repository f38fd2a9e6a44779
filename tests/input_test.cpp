/*
 * Checks that each CR LF pair becomes a lone LF, first on short strings in place, then on a whole
 * stream held by TerminatedInput.
 */
#include "input.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace quarlin {
namespace {

std::string joined(std::string text) {
    // The join works in place and returns the new length, so the resize cuts off the leftover
    // tail.
    text.resize(joinCrLfPairs(&text[0], text.size()));
    return text;
}

TEST(JoinCrLfPairs, ReadsAsWindowsTextMode) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"no line ends", "no line ends"},
        {"a\nb\n", "a\nb\n"},
        {"a\r\nb\r\n", "a\nb\n"},
        {"\r\n", "\n"},
        {"\r\n\r\n\r\n", "\n\n\n"},
        {"a\r\r\nb", "a\r\nb"},
        {"a\r\r\r\n", "a\r\r\n"},
        {"a\rb\r", "a\rb\r"},
        {"\r", "\r"},
        {"\r\r", "\r\r"},
        {"\n\r", "\n\r"},
        {"\ra\r\nb\rc\r\n\r", "\ra\nb\rc\n\r"},
        {std::string("a\r\0\r\nb", 6), std::string("a\r\0\nb", 5)},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(joined(text), expected) << text;
}

TEST(TerminatedInput, HoldsTheInputWithCrLfJoinedAndAZeroByte) {
    std::string text = "<a>\r\n";
    // Seven bytes a line, an odd length, shift the pairs against power-of-two block boundaries;
    // 700005 bytes shrink to 600004.
    for (int i = 0; i < 100000; ++i) text += "line\r\r\n";
    const TestFile file = streamOf(text);
    const TerminatedInput input(file.get());
    std::string expected = "<a>\n";
    for (int i = 0; i < 100000; ++i) expected += "line\r\n";
    // A plain comparison keeps a failure from printing both long texts.
    EXPECT_TRUE(input.view() == expected);
    EXPECT_EQ(input.size(), expected.size());
    // The zero byte lies just past the size, which doesn't count it.
    EXPECT_EQ(input.data()[input.size()], '\0');
}

}  // namespace
}  // namespace quarlin
