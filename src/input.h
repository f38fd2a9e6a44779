// Reading the input stream: in blocks, or whole; splitting text into lines.
#pragma once

#include <cstddef>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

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

/// The whole input in one writable block followed by a zero byte, as a
/// parser that works in place wants it. Unlike a string, the block is not
/// zeroed before the input is read into it, so that memory that a large input
/// needs is touched once, not twice.
class TerminatedInput {
public:
    /// Reads the input to its end. Throws InputError.
    explicit TerminatedInput(std::FILE* input);

    /// The bytes read, followed by the zero byte.
    char* data() const { return bytes_.get(); }
    /// The number of bytes read, not counting the zero byte.
    std::size_t size() const { return size_; }

private:
    std::unique_ptr<char[]> bytes_;
    std::size_t size_ = 0;
};

/// The whole input as one block of bytes. A regular file is mapped into
/// memory, which costs neither a copy nor fresh memory; anything else (a
/// pipe, a terminal, a stream in memory) is read into a string.
class InputText {
public:
    /// Takes in the input from its current position to its end and leaves
    /// the stream at its end. Throws InputError.
    explicit InputText(std::FILE* input);
    ~InputText();
    InputText(const InputText&) = delete;
    InputText& operator=(const InputText&) = delete;

    /// The bytes of the input; valid while this object lives.
    std::string_view view() const { return view_; }

    /// Copies mapped bytes into memory and drops the mapping, so that the
    /// text stays whole when the file is cut short or rewritten, as when it
    /// is also the output and has to be written in place.
    void keepPrivateCopy();

private:
    bool map(std::FILE* input);

    void* mapping_ = nullptr;
    std::size_t mappingSize_ = 0;
    std::string copy_;
    std::string_view view_;
};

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
