/*
 * Checks that a CR LF pair is read as a single LF, by joinCrLfPairs on a whole buffer and by
 * InputWindow on a file read in blocks. The first serves as the reference for the second: whatever
 * the block size, the window must yield what joined returns. The window must also keep a zero byte
 * right after the bytes it holds.
 */
#include "core/input.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "test_support.h"

namespace quarlin {
namespace {

// joinCrLfPairs works in place and returns the new length, so the text is taken by value and cut
// to that length.
std::string joined(std::string text) {
    text.resize(joinCrLfPairs(&text[0], text.size()));
    return text;
}

// A CR goes only when an LF follows directly, so `a\r\r\nb` keeps its first one. The case with a
// zero byte states its lengths, since a plain literal would end at that byte.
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

TEST(InputWindow, ReadToItsEndHoldsTheInputWithCrLfJoinedAndAZeroByte) {
    std::string text = "<a>\r\n";
    for (int i = 0; i < 100000; ++i) text += "line\r\r\n";
    const TestFile file = streamOf(text);
    InputWindow input(file.get());
    input.readToEnd();
    std::string expected = "<a>\n";
    for (int i = 0; i < 100000; ++i) expected += "line\r\n";
    EXPECT_TRUE(std::string_view(input.data(), input.size()) == expected);
    EXPECT_EQ(input.data()[input.size()], '\0');
    EXPECT_TRUE(input.atEnd());
}

// Everything a window holds when it is read to its end in blocks of
// `blockSize`, its bytes released as they come, each time at a different
// point; the zero byte after the bytes held is checked at every step.
std::string readInWindow(const std::string& text, std::size_t blockSize) {
    const TestFile file = streamOf(text);
    InputWindow window(file.get(), blockSize);
    std::string read;
    std::size_t step = 0;
    for (;;) {
        EXPECT_EQ(window.data()[window.size()], '\0');
        // Releases 0, 1 or 2 bytes in turn, at most what is held.
        const std::size_t released = std::min(window.size(), step++ % 3);
        read.append(window.data(), released);
        window.release(released);
        if (window.size() == 0 && window.atEnd()) break;
        // More is read only in a step that released nothing; once readMore fails, the bytes still
        // held are the rest of the input.
        if (released == 0 && !window.readMore()) {
            read.append(window.data(), window.size());
            break;
        }
    }
    return read;
}

// Blocks of one byte split each pair between two reads.
TEST(InputWindow, JoinsCrLfPairsInBlocksOfAnySize) {
    const std::string texts[] = {
        "",
        "\r",
        "\r\n",
        "a\r",
        "\r\r\n\r",
        "line\r\nline\r\r\nend\r",
        std::string("a\r\0\r\nb\r", 7),
        std::string(1000, '\r') + std::string(1000, '\n'),
    };
    for (const std::string& text : texts) {
        for (std::size_t blockSize : {1, 2, 3, 7, 1 << 18})
            EXPECT_EQ(readInWindow(text, blockSize), joined(text)) << text << " " << blockSize;
    }
}

TEST(InputWindow, PrependsAndReadsToTheEnd) {
    const TestFile file = streamOf("rest\r\nof it");
    InputWindow window(file.get(), 2);
    // The new window already holds bytes, so the `r` can be released before any explicit read.
    window.release(1);
    window.readToEnd();
    window.prepend("before ");
    EXPECT_EQ(std::string(window.data(), window.size()), "before est\nof it");
    EXPECT_EQ(window.data()[window.size()], '\0');
    EXPECT_FALSE(window.readMore());
}

}  // namespace
}  // namespace quarlin
