// Reading the input stream in blocks, with CR LF read as LF; splitting text
// into lines.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

// The size of one read. The fuzzing build makes it tiny, so that short
// inputs cross block boundaries and the buffers have to grow.
#ifndef QUARLIN_INPUT_BLOCK_SIZE
#define QUARLIN_INPUT_BLOCK_SIZE (1 << 18)
#endif

namespace quarlin {

/// The UTF-8 byte-order mark, which a text may begin with and which the
/// readers pass over.
constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

/// The size of the blocks in which the input is read: 256 KiB, which a
/// core's cache holds with the output block besides.
constexpr std::size_t inputBlockSize = QUARLIN_INPUT_BLOCK_SIZE;

/// The operating system failed to read the input; `errorNumber` is its errno.
class InputError : public std::runtime_error {
public:
    explicit InputError(int errorNumber);
    int errorNumber() const { return errorNumber_; }

private:
    int errorNumber_;
};

/// Reads up to `size` bytes into `destination`; returns 0 only at the end of
/// the input. Throws InputError when reading fails.
std::size_t readInputBlock(std::FILE* input, char* destination, std::size_t size);

/// Reads the input to its end and drops what it reads. Throws InputError.
void skipRestOfInput(std::FILE* input);

/// Turns each CR LF pair of the `size` bytes at `text` into LF, in place, in
/// one pass from the start, as Windows reads a file in text mode: CR CR LF
/// becomes CR LF, and a CR that no LF follows stays. Returns the new size.
std::size_t joinCrLfPairs(char* text, std::size_t size);

/// The input read in blocks into one buffer, which holds the bytes that the
/// reader has not released yet, followed by a zero byte; each CR LF pair is
/// read as LF (joinCrLfPairs), so that a file gives the same text on every
/// platform. A reader that works through the input piece by piece and
/// releases each piece when it is done with it needs memory for its largest
/// piece only, and reuses the same memory for all of them.
class InputWindow {
public:
    /// Reads the first block. Throws InputError.
    explicit InputWindow(std::FILE* input, std::size_t blockSize = inputBlockSize);

    /// The bytes held, followed by a zero byte. The reader may change them.
    char* data() const { return bytes_.get() + start_; }
    /// The number of bytes held, not counting the zero byte.
    std::size_t size() const { return end_ - start_; }
    /// True once the input has been read to its end.
    bool atEnd() const { return atEnd_; }

    /// Reads more of the input after the bytes held: at least as much as is
    /// held, so that a reader that looks again at all it holds after each
    /// read still takes linear time. Returns false, reading nothing, at the
    /// end of the input. Throws InputError.
    bool readMore();
    /// Reads the rest of the input. Throws InputError.
    void readToEnd();
    /// Drops the first `count` bytes held.
    void release(std::size_t count);
    /// Puts `text` before the bytes held.
    void prepend(std::string_view text);

private:
    void makeRoom(std::size_t count);
    bool read(std::size_t wanted);

    std::FILE* input_;
    std::size_t blockSize_;
    std::unique_ptr<char[]> bytes_;
    std::size_t capacity_ = 0;  // the bytes allocated
    std::size_t start_ = 0;     // where the bytes held begin
    std::size_t end_ = 0;       // where they end, and the zero byte is
    bool atEnd_ = false;
    bool carriageReturnHeld_ = false;  // a CR that ended the last block read
    std::uint64_t bytesRead_ = 0;      // from the stream, before CR LF pairs were joined
};

/// The number of line feeds in `text`: sums over the bytes without a
/// branch, which the compiler makes into tests of many bytes a step, each
/// sum over a piece short enough for a 32-bit count.
inline std::uint64_t lineFeedsIn(std::string_view text) {
    constexpr std::size_t pieceSize = 1 << 20;
    std::uint64_t count = 0;
    for (std::size_t start = 0; start < text.size(); start += pieceSize) {
        const std::string_view piece = text.substr(start, pieceSize);
        std::uint32_t pieceCount = 0;
        for (const char c : piece) pieceCount += c == '\n';
        count += pieceCount;
    }
    return count;
}

/// Hands out the lines of a text one at a time, as views into it, so that no
/// line is copied. A line is the bytes before a line feed; the last line
/// needs no line feed, and a text that ends with a line feed has no empty
/// line after it.
class LineReader {
public:
    explicit LineReader(std::string_view text) : rest_(text) {}

    /// Sets `line` to the next line and returns true, or returns false at the
    /// end of the text.
    bool next(std::string_view& line);

private:
    std::string_view rest_;  // the text after the lines handed out
};

}  // namespace quarlin
