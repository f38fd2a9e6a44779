#include "output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#ifdef _WIN32
#include <io.h>
#include <process.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

namespace quarlin {

namespace {

// What a named output is now: a regular file is replaced through a
// temporary file, a missing one created through one, anything else (a
// device, a pipe, a directory) opened directly.
enum class FileKind { regular, missing, other };

#ifdef _WIN32
// Windows also separates with backslashes, and "C:name" is in drive C's
// current directory.
constexpr const char* directorySeparators = "/\\:";
#else
constexpr const char* directorySeparators = "/";
#endif

// The directory part of a path, with its final slash; empty for a bare name.
std::string directoryOf(const std::string& path) {
    const std::size_t slash = path.find_last_of(directorySeparators);
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string baseNameOf(const std::string& path) {
    const std::size_t slash = path.find_last_of(directorySeparators);
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

#ifdef _WIN32
// Symbolic links are rare on Windows and the name is used as it is.
std::string resolvedPath(const std::string& name) {
    return name;
}

// The C runtime's stat knows neither devices (NUL, CON) nor pipes, so the
// handle is asked what it is.
FileKind kindOf(const std::string& name, unsigned&) {
    const DWORD attributes = GetFileAttributesA(name.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND
                   ? FileKind::missing
                   : FileKind::other;
    }
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return FileKind::other;
    const HANDLE file =
        CreateFileA(name.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return FileKind::other;
    const bool onDisk = GetFileType(file) == FILE_TYPE_DISK;
    CloseHandle(file);
    return onDisk ? FileKind::regular : FileKind::other;
}

int createExclusive(const std::string& name) {
    return _open(name.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL, _S_IREAD | _S_IWRITE);
}

// Windows has no permission bits to copy: the new file gets the default
// attributes.
bool copyMode(int, unsigned) {
    return true;
}

// Windows' rename never replaces an existing file; MoveFileEx does it in one
// step on the same volume.
bool replaceFile(const std::string& from, const std::string& to) {
    if (MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING)) return true;
    const DWORD error = GetLastError();
    errno = error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION ? EACCES : EIO;
    return false;
}
#else
// The name that a chain of symbolic links starting at `path` ends in: the
// first one that is no link. Empty when the chain is longer than the system
// follows or a link cannot be read.
std::string endOfLinkChain(std::string path) {
    for (int links = 0; links <= 40; ++links) {
        char target[PATH_MAX];
        const ssize_t length = readlink(path.c_str(), target, sizeof target);
        if (length < 0) return errno == EINVAL || errno == ENOENT ? path : std::string();
        if (static_cast<std::size_t>(length) == sizeof target) return std::string();
        const std::string text(target, static_cast<std::size_t>(length));
        path = !text.empty() && text[0] == '/' ? text : directoryOf(path) + text;
    }
    return std::string();
}

// The file a name stands for, with symbolic links followed; for a link whose
// target is missing, the missing target. Empty when there is none.
std::string resolvedPath(const std::string& name) {
    char* resolved = realpath(name.c_str(), nullptr);
    if (resolved == nullptr) return endOfLinkChain(name);
    std::string path = resolved;
    std::free(resolved);
    return path;
}

// Sets `mode` for a regular file. A dangling symbolic link counts as
// missing: its target is what will be created.
FileKind kindOf(const std::string& name, unsigned& mode) {
    struct stat status;
    if (stat(name.c_str(), &status) == 0) {
        mode = status.st_mode & 07777;
        return S_ISREG(status.st_mode) ? FileKind::regular : FileKind::other;
    }
    return errno == ENOENT ? FileKind::missing : FileKind::other;
}

int createExclusive(const std::string& name) {
    return ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
}

bool copyMode(int descriptor, unsigned mode) {
    return fchmod(descriptor, mode) == 0;
}

bool replaceFile(const std::string& from, const std::string& to) {
    return std::rename(from.c_str(), to.c_str()) == 0;
}

void holdEndingSignals(sigset_t& before) {
    sigset_t ending;
    sigemptyset(&ending);
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&ending, signal);
    sigprocmask(SIG_BLOCK, &ending, &before);
}

void releaseEndingSignals(const sigset_t& before) {
    sigprocmask(SIG_SETMASK, &before, nullptr);
}
#endif

// Opens the file itself for writing and closes it again, without changing
// it, to learn whether an ordinary open would be refused; errno says why.
bool canOpenForWriting(const std::string& name) {
    const int descriptor = ::open(name.c_str(), O_WRONLY);
    if (descriptor < 0) return false;
    close(descriptor);
    return true;
}

}  // namespace

OutputFile::~OutputFile() {
    if (stream_ != nullptr) std::fclose(stream_);
    endTemporary(false);
}

// Removes the temporary file unless it was renamed into place, and lets the
// held signals through.
void OutputFile::endTemporary(bool renamed) {
    if (temporaryName_.empty()) return;
    if (!renamed) unlink(temporaryName_.c_str());
    temporaryName_.clear();
#ifndef _WIN32
    releaseEndingSignals(signalsBefore_);
#endif
}

bool OutputFile::open(const std::string& name) {
    switch (openReplacement(name)) {
    case Replacement::opened:
        return true;
    case Replacement::refused:
        return false;
    case Replacement::impossible:
        break;
    }
    // No temporary file could be made: write the output itself.
    temporaryName_.clear();
    stream_ = std::fopen(name.c_str(), "w");
    return stream_ != nullptr;
}

bool OutputFile::openTemporary(const std::string& name) {
    return openReplacement(name) == Replacement::opened;
}

// Opens a temporary file for a regular or a missing output; refused, with
// errno set, when the file itself could not be opened for writing.
OutputFile::Replacement OutputFile::openReplacement(const std::string& name) {
    // An empty name is no file, though it would leave a temporary file in
    // the current directory.
    if (name.empty()) {
        errno = ENOENT;
        return Replacement::refused;
    }
    unsigned mode = 0;
    switch (kindOf(name, mode)) {
    case FileKind::regular:
        // A replacement would pass over what protects the file itself, such
        // as its being read-only.
        if (!canOpenForWriting(name)) return Replacement::refused;
        if (createTemporary(resolvedPath(name), true, mode)) return Replacement::opened;
        break;
    case FileKind::missing: {
        // Created through a temporary file beside it, also where a dangling
        // symbolic link names it.
        const std::string target = resolvedPath(name);
        if (!target.empty() && createTemporary(target, false, 0)) return Replacement::opened;
        break;
    }
    case FileKind::other:
        break;
    }
    return Replacement::impossible;
}

// Creates a temporary file beside `target`. A new file gets the mode that an
// ordinary create gives (the umask applies); an existing one keeps its mode.
bool OutputFile::createTemporary(const std::string& target, bool exists, unsigned mode) {
    const std::string prefix = directoryOf(target) + "." + baseNameOf(target) + ".tmp";
#ifndef _WIN32
    holdEndingSignals(signalsBefore_);
#endif
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string candidate =
            prefix + std::to_string(getpid()) + "-" + std::to_string(attempt);
        const int descriptor = createExclusive(candidate);
        if (descriptor < 0) {
            if (errno == EEXIST) continue;
            break;
        }
        temporaryName_ = candidate;
        if ((exists && !copyMode(descriptor, mode)) ||
            (stream_ = fdopen(descriptor, "w")) == nullptr) {
            const int error = errno;
            close(descriptor);
            endTemporary(false);
            errno = error;
            return false;
        }
        target_ = target;
        return true;
    }
    const int error = errno;
#ifndef _WIN32
    releaseEndingSignals(signalsBefore_);
#endif
    errno = error;
    return false;
}

bool OutputFile::commit() {
    std::FILE* stream = stream_;
    stream_ = nullptr;
    const bool flushed = std::fflush(stream) == 0 && !std::ferror(stream);
    int error = errno;
    const bool closed = std::fclose(stream) == 0;
    if (flushed && !closed) error = errno;
    if (flushed && closed && temporaryName_.empty()) return true;
    if (flushed && closed) {
        if (replaceFile(temporaryName_, target_)) {
            endTemporary(true);
            return true;
        }
        error = errno;
    }
    endTemporary(false);
    errno = error != 0 ? error : EIO;
    return false;
}

}  // namespace quarlin
