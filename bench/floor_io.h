// The reading and writing that the copy floor and the ENT floor share: the
// least that a program pays to have a whole file in memory and to write an
// output of about its size.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>

namespace floor_io {

/// The whole file read by plain read calls into one allocation of its size
/// (not zeroed, never grown), followed by a zero byte; null after a report
/// on standard error.
inline char* readWholeFile(const char* name, std::size_t& size) {
    const int input = open(name, O_RDONLY);
    struct stat status;
    if (input < 0 || fstat(input, &status) != 0) {
        std::fprintf(stderr, "%s: %s\n", name, std::strerror(errno));
        return nullptr;
    }
    size = static_cast<std::size_t>(status.st_size);
    char* bytes = new char[size + 1];
    std::size_t done = 0;
    while (done < size) {
        const ssize_t count = read(input, bytes + done, size - done);
        if (count <= 0) {
            std::fprintf(stderr, "%s: %s\n", name, count < 0 ? std::strerror(errno) : "cut short");
            return nullptr;
        }
        done += static_cast<std::size_t>(count);
    }
    close(input);
    bytes[size] = '\0';
    return bytes;
}

/// Writes `size` bytes to a new file `name` in writes of 256 KiB; false after
/// a report on standard error.
inline bool writeWholeFile(const char* name, const char* bytes, std::size_t size) {
    constexpr std::size_t blockSize = 1 << 18;
    const int output = open(name, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    bool written = output >= 0;
    for (std::size_t done = 0; written && done < size;) {
        const std::size_t length = size - done < blockSize ? size - done : blockSize;
        const ssize_t count = write(output, bytes + done, length);
        written = count > 0;
        if (written) done += static_cast<std::size_t>(count);
    }
    if (output < 0 || close(output) != 0) written = false;
    if (!written) std::fprintf(stderr, "%s: %s\n", name, std::strerror(errno));
    return written;
}

}  // namespace floor_io
