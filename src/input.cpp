#include "input.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

// The size of one read. The fuzzing build makes it tiny, so that short
// inputs cross block boundaries and the buffers have to grow.
#ifndef QUARLIN_INPUT_BLOCK_SIZE
#define QUARLIN_INPUT_BLOCK_SIZE (1 << 20)
#endif

namespace quarlin {

constexpr std::size_t blockSize = QUARLIN_INPUT_BLOCK_SIZE;

InputError::InputError(int errorNumber)
    : std::runtime_error(std::strerror(errorNumber)), errorNumber_(errorNumber) {}

std::size_t readInputBlock(std::FILE* input, char* destination, std::size_t size) {
    errno = 0;
    const std::size_t count = std::fread(destination, 1, size, input);
    if (count == 0 && std::ferror(input)) throw InputError(errno != 0 ? errno : EIO);
    return count;
}

static std::size_t expectedSize(std::FILE* input) {
    struct stat status;
    if (fstat(fileno(input), &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0)
        return static_cast<std::size_t>(status.st_size);
    return 0;
}

std::string readWholeInput(std::FILE* input) {
    std::string text;
    // One byte more than a regular file holds, so that its end is seen
    // without growing the string.
    text.resize(expectedSize(input) + 1 > blockSize ? expectedSize(input) + 1 : blockSize);
    std::size_t length = 0;
    for (;;) {
        if (length == text.size()) text.resize(text.size() * 2);
        const std::size_t count = readInputBlock(input, &text[length], text.size() - length);
        if (count == 0) break;
        length += count;
    }
    text.resize(length);
    return text;
}

std::size_t joinCrLfPairs(char* text, std::size_t size) {
    char* const end = text + size;
    char* from = static_cast<char*>(std::memchr(text, '\r', size));
    if (from == nullptr) return size;
    // The bytes before `to` are in place and `from` is at a CR. Each round
    // drops that CR when an LF follows it, then moves the bytes up to the
    // next CR.
    char* to = from;
    while (from != end) {
        if (end - from > 1 && from[1] == '\n') ++from;
        const std::size_t after = static_cast<std::size_t>(end - from - 1);
        char* next = after > 0 ? static_cast<char*>(std::memchr(from + 1, '\r', after)) : nullptr;
        if (next == nullptr) next = end;
        std::memmove(to, from, static_cast<std::size_t>(next - from));
        to += next - from;
        from = next;
    }
    return static_cast<std::size_t>(to - text);
}

TerminatedInput::TerminatedInput(std::FILE* input) {
    // Room for a regular file, one byte more so that its end is seen without
    // growing the block, and the zero byte.
    std::size_t capacity = std::max(expectedSize(input) + 2, blockSize);
    bytes_.reset(new char[capacity]);
    for (;;) {
        if (size_ + 1 == capacity) {
            std::unique_ptr<char[]> larger(new char[2 * capacity]);
            std::memcpy(larger.get(), bytes_.get(), size_);
            bytes_ = std::move(larger);
            capacity *= 2;
        }
        const std::size_t count = readInputBlock(input, bytes_.get() + size_, capacity - 1 - size_);
        if (count == 0) break;
        size_ += count;
    }
    size_ = joinCrLfPairs(bytes_.get(), size_);
    bytes_[size_] = '\0';
}

bool LineReader::next(std::string_view& line) {
    if (rest_.empty()) return false;
    const void* found = std::memchr(rest_.data(), '\n', rest_.size());
    if (found == nullptr) {
        line = rest_;
        rest_ = std::string_view();
        return true;
    }
    const std::size_t length = static_cast<std::size_t>(static_cast<const char*>(found) - rest_.data());
    line = rest_.substr(0, length);
    rest_.remove_prefix(length + 1);
    return true;
}

}  // namespace quarlin
