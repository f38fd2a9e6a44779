#include "output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace quarlin {

namespace {

// The directory part of a path, with its final slash; empty for a bare name.
std::string directoryOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string baseNameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file a name stands for, with symbolic links followed.
std::string resolvedPath(const std::string& name) {
    char* resolved = realpath(name.c_str(), nullptr);
    if (resolved == nullptr) return name;
    std::string path = resolved;
    std::free(resolved);
    return path;
}

}  // namespace

OutputFile::~OutputFile() {
    if (stream_ != nullptr) std::fclose(stream_);
    if (!temporaryName_.empty()) unlink(temporaryName_.c_str());
}

bool OutputFile::open(const std::string& name) {
    struct stat status;
    if (stat(name.c_str(), &status) == 0) {
        if (S_ISREG(status.st_mode) &&
            openTemporary(resolvedPath(name), true, status.st_mode & 07777))
            return true;
    } else if (errno == ENOENT && lstat(name.c_str(), &status) != 0) {
        // A new file; a dangling symbolic link is left to the direct open.
        if (openTemporary(name, false, 0)) return true;
    }
    // No temporary file could be made: write the output itself.
    temporaryName_.clear();
    stream_ = std::fopen(name.c_str(), "w");
    return stream_ != nullptr;
}

// Creates a temporary file beside `target`. A new file gets the mode that an
// ordinary create gives (the umask applies); an existing one keeps its mode.
bool OutputFile::openTemporary(const std::string& target, bool exists, unsigned mode) {
    const std::string prefix = directoryOf(target) + "." + baseNameOf(target) + ".tmp";
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string candidate =
            prefix + std::to_string(getpid()) + "-" + std::to_string(attempt);
        const int descriptor = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
        if (descriptor < 0) {
            if (errno == EEXIST) continue;
            return false;
        }
        if ((exists && fchmod(descriptor, mode) != 0) ||
            (stream_ = fdopen(descriptor, "w")) == nullptr) {
            close(descriptor);
            unlink(candidate.c_str());
            return false;
        }
        target_ = target;
        temporaryName_ = candidate;
        return true;
    }
    return false;
}

bool OutputFile::commit() {
    std::FILE* stream = stream_;
    stream_ = nullptr;
    const bool flushed = std::fflush(stream) == 0 && !std::ferror(stream);
    int error = errno;
    const bool closed = std::fclose(stream) == 0;
    if (flushed && !closed) error = errno;
    if (flushed && closed && !temporaryName_.empty()) {
        if (std::rename(temporaryName_.c_str(), target_.c_str()) == 0) {
            temporaryName_.clear();
            return true;
        }
        error = errno;
    } else if (flushed && closed) {
        return true;
    }
    if (!temporaryName_.empty()) {
        unlink(temporaryName_.c_str());
        temporaryName_.clear();
    }
    errno = error != 0 ? error : EIO;
    return false;
}

}  // namespace quarlin
