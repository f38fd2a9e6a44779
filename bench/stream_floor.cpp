// The streaming floor: what any converter pays that reads every byte of its
// input and writes an output of about its size safely. Reads the input in
// blocks of 256 KiB into one buffer used again for each block, writes each
// block to a temporary file beside the output as soon as it is read, then
// renames the temporary file over the output. Nothing else.
//
//   stream_floor IN OUT
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace {

constexpr std::size_t blockSize = 1 << 18;

bool fail(const std::string& name) {
    std::fprintf(stderr, "%s: %s\n", name.c_str(), std::strerror(errno));
    return false;
}

bool writeAll(int output, const char* bytes, std::size_t size) {
    while (size > 0) {
        const ssize_t count = write(output, bytes, size);
        if (count <= 0) return false;
        bytes += count;
        size -= static_cast<std::size_t>(count);
    }
    return true;
}

bool streamCopy(const char* inputName, const std::string& outputName) {
    const int input = open(inputName, O_RDONLY);
    if (input < 0) return fail(inputName);
    const std::string temporaryName = outputName + ".tmp" + std::to_string(getpid());
    const int output = open(temporaryName.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
    if (output < 0) return fail(temporaryName);
    const std::unique_ptr<char[]> block(new char[blockSize]);
    for (;;) {
        const ssize_t count = read(input, block.get(), blockSize);
        if (count < 0) return fail(inputName);
        if (count == 0) break;
        if (!writeAll(output, block.get(), static_cast<std::size_t>(count)))
            return fail(temporaryName);
    }
    close(input);
    if (close(output) != 0) return fail(temporaryName);
    if (std::rename(temporaryName.c_str(), outputName.c_str()) != 0) return fail(outputName);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s IN OUT\n", argv[0]);
        return 2;
    }
    return streamCopy(argv[1], argv[2]) ? 0 : 1;
}
