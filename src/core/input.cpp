#include "core/input.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace quarlin {

InputError::InputError(int errorNumber)
    : std::runtime_error(std::strerror(errorNumber)), errorNumber_(errorNumber) {}

std::size_t readInputBlock(std::FILE* input, char* destination, std::size_t size) {
    errno = 0;
    const std::size_t count = std::fread(destination, 1, size, input);
    if (count == 0 && std::ferror(input)) throw InputError(errno != 0 ? errno : EIO);
    return count;
}

void skipRestOfInput(std::FILE* input) {
    char block[1 << 16];
    while (readInputBlock(input, block, sizeof block) != 0) {
    }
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

InputWindow::InputWindow(std::FILE* input, std::size_t blockSize)
    : input_(input), blockSize_(blockSize) {
    readMore();
}

// Makes room for `count` more bytes after the bytes held, and the zero byte.
void InputWindow::makeRoom(std::size_t count) {
    const std::size_t held = size();
    if (end_ + count + 1 <= capacity_) return;
    if (held + count + 1 <= capacity_) {
        std::memmove(bytes_.get(), data(), held);
    } else {
        const std::size_t capacity = std::max(held + count + 1, 2 * capacity_);
        std::unique_ptr<char[]> larger(new char[capacity]);
        if (held != 0) std::memcpy(larger.get(), data(), held);
        bytes_ = std::move(larger);
        capacity_ = capacity;
    }
    start_ = 0;
    end_ = held;
}

bool InputWindow::readMore() {
    return read(std::max(blockSize_, size()));
}

// Reads `wanted` bytes, or up to the end. Each CR LF pair of what is read is
// joined as it comes in; a CR at the end of a block waits for the next one,
// whose first byte may be its LF.
bool InputWindow::read(std::size_t wanted) {
    if (atEnd_) return false;
    makeRoom(wanted + 1);
    const std::size_t added = end_;
    if (carriageReturnHeld_) bytes_[end_++] = '\r';
    carriageReturnHeld_ = false;
    errno = 0;
    const std::size_t count = std::fread(bytes_.get() + end_, 1, wanted, input_);
    end_ += count;
    bytesRead_ += count;
    if (count < wanted) {
        if (std::ferror(input_)) throw InputError(errno != 0 ? errno : EIO);
        atEnd_ = true;
    }
    end_ = added + joinCrLfPairs(bytes_.get() + added, end_ - added);
    if (!atEnd_ && end_ != added && bytes_[end_ - 1] == '\r') {
        --end_;
        carriageReturnHeld_ = true;
    }
    bytes_[end_] = '\0';
    return true;
}

// The rest of a regular file is read in one block of its size and one byte
// more, which finds its end, so that a large file is not copied to ever
// larger blocks.
void InputWindow::readToEnd() {
    struct stat status;
    if (fstat(fileno(input_), &status) == 0 && S_ISREG(status.st_mode) &&
        static_cast<std::uint64_t>(status.st_size) > bytesRead_)
        read(static_cast<std::size_t>(static_cast<std::uint64_t>(status.st_size) - bytesRead_) + 1);
    while (readMore()) {
    }
}

void InputWindow::release(std::size_t count) {
    start_ += count;
}

void InputWindow::prepend(std::string_view text) {
    const std::size_t held = size();
    makeRoom(text.size());
    std::memmove(data() + text.size(), data(), held);
    std::memcpy(data(), text.data(), text.size());
    end_ += text.size();
    bytes_[end_] = '\0';
}

bool LineReader::next(std::string_view& line) {
    if (rest_.empty()) return false;
    const void* found = std::memchr(rest_.data(), '\n', rest_.size());
    if (found == nullptr) {
        line = rest_;
        rest_ = std::string_view();
        return true;
    }
    const std::size_t length =
        static_cast<std::size_t>(static_cast<const char*>(found) - rest_.data());
    line = rest_.substr(0, length);
    rest_.remove_prefix(length + 1);
    return true;
}

}  // namespace quarlin
