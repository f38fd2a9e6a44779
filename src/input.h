// Reading the input stream: in blocks, as lines, or whole.
#pragma once

#include <cstddef>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace quarlin {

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

/// Reads the whole input into one string. Throws InputError.
std::string readWholeInput(std::FILE* input);

/// Hands out the lines of an input one at a time, as views into a block
/// buffer, so that no line is copied. A line is the bytes before a line feed;
/// the last line needs no line feed, and an input that ends with a line feed
/// has no empty line after it.
class LineReader {
public:
    explicit LineReader(std::FILE* input);

    /// Sets `line` to the next line and returns true, or returns false at the
    /// end of the input. The view is valid until the next call. Throws
    /// InputError.
    bool next(std::string_view& line);

private:
    void readMore();

    std::FILE* input_;
    std::vector<char> buffer_;
    std::size_t begin_ = 0;    // first byte not yet handed out
    std::size_t scanned_ = 0;  // bytes from begin_ known to hold no line feed
    std::size_t end_ = 0;      // end of the bytes read
    bool atEnd_ = false;
};

}  // namespace quarlin
