#include "input.h"

#include <sys/stat.h>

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

LineReader::LineReader(std::FILE* input) : input_(input), buffer_(blockSize) {}

bool LineReader::next(std::string_view& line) {
    for (;;) {
        const char* start = buffer_.data() + begin_;
        const std::size_t available = end_ - begin_;
        const void* found = std::memchr(start + scanned_, '\n', available - scanned_);
        if (found != nullptr) {
            const char* lineFeed = static_cast<const char*>(found);
            line = std::string_view(start, static_cast<std::size_t>(lineFeed - start));
            begin_ += line.size() + 1;
            scanned_ = 0;
            return true;
        }
        if (atEnd_) {
            if (available == 0) return false;
            line = std::string_view(start, available);
            begin_ = end_;
            scanned_ = 0;
            return true;
        }
        scanned_ = available;
        readMore();
    }
}

// Moves the unfinished line to the front, grows the buffer when that line
// fills it, and reads the next block behind it.
void LineReader::readMore() {
    const std::size_t available = end_ - begin_;
    if (begin_ > 0) {
        std::memmove(buffer_.data(), buffer_.data() + begin_, available);
        begin_ = 0;
        end_ = available;
    }
    if (end_ == buffer_.size()) buffer_.resize(buffer_.size() * 2);
    const std::size_t count = readInputBlock(input_, buffer_.data() + end_, buffer_.size() - end_);
    if (count == 0)
        atEnd_ = true;
    else
        end_ += count;
}

}  // namespace quarlin
