#include "platform/output_file.h"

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

#include "platform/process_guards.h"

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

// The longest name of one directory entry on the common file systems.
constexpr std::size_t longestFileName = 255;

// The directory part of a path, with its final slash; empty for a bare name.
std::string directoryOf(const std::string& path) {
    const std::size_t slash = path.find_last_of(directorySeparators);
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string baseNameOf(const std::string& path) {
    const std::size_t slash = path.find_last_of(directorySeparators);
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The name of the temporary file for `target`, beside it:
// ".NAME.tmp<PID>-<N>", where NAME is the target's name, cut short (never
// inside a UTF-8 sequence) where the whole would be too long a file name.
std::string temporaryNameFor(const std::string& target, int attempt) {
    const std::string suffix = ".tmp" + std::to_string(getpid()) + "-" + std::to_string(attempt);
    std::string name = baseNameOf(target);
    const std::size_t room = longestFileName - 1 - suffix.size();
    if (name.size() > room) {
        std::size_t cut = room;
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
        name.resize(cut);
    }
    return directoryOf(target) + "." + name + suffix;
}

#ifdef _WIN32
// Symbolic links are rare on Windows and the name is used as it is.
std::string resolvedPath(const std::string& name) {
    return name;
}

// The C runtime's stat knows neither devices (NUL, CON) nor pipes, so the
// handle is asked what it is. Windows files have no owner or mode to copy.
FileKind kindOf(const std::string& name, struct stat&) {
    const DWORD attributes = GetFileAttributesA(name.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? FileKind::missing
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

// The errno of a failed CreateFile, as the C runtime's open would set it.
int errnoOf(DWORD error) {
    switch (error) {
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return EEXIST;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
        return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT:
        return EACCES;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_FILENAME_EXCED_RANGE:
        return ENAMETOOLONG;
    case ERROR_TOO_MANY_OPEN_FILES:
        return EMFILE;
    default:
        return EINVAL;
    }
}

// The file is shared for deletion, so that an interrupt, whose handler runs
// on a thread of its own, can remove it while it is still open.
int createExclusive(const std::string& name) {
    const HANDLE file = CreateFileA(name.c_str(), GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        errno = errnoOf(GetLastError());
        return -1;
    }
    const int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(file), _O_WRONLY | _O_TEXT);
    if (descriptor < 0) {
        CloseHandle(file);
        DeleteFileA(name.c_str());
        errno = EMFILE;
    }
    return descriptor;
}

bool copyOwnerAndMode(int, const struct stat&) {
    return true;
}

// Windows has no names for a process's descriptors.
int descriptorNamedBy(const std::string&) {
    return -1;
}

bool isOpenDescriptor(int) {
    return false;
}

int writableCopyOf(int) {
    errno = EBADF;
    return -1;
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

// Sets `status` for a regular file. A dangling symbolic link counts as
// missing: its target is what will be created.
FileKind kindOf(const std::string& name, struct stat& status) {
    if (stat(name.c_str(), &status) == 0)
        return S_ISREG(status.st_mode) ? FileKind::regular : FileKind::other;
    return errno == ENOENT ? FileKind::missing : FileKind::other;
}

int createExclusive(const std::string& name) {
    return ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
}

// Gives the new file the old one's owner and group, then its mode: in this
// order, because a change of owner clears the set-user-ID and set-group-ID
// bits. Only a privileged process may give a file to another user; anyone
// else keeps the old group where they belong to it, and else the new file's.
bool copyOwnerAndMode(int descriptor, const struct stat& existing) {
    if (fchown(descriptor, existing.st_uid, existing.st_gid) != 0 &&
        fchown(descriptor, static_cast<uid_t>(-1), existing.st_gid) != 0) {
        // The new file keeps the owner and group it was created with.
    }
    return fchmod(descriptor, existing.st_mode & 07777) == 0;
}

bool replaceFile(const std::string& from, const std::string& to) {
    return std::rename(from.c_str(), to.c_str()) == 0;
}

// The number that a name in a descriptor directory gives, as the system
// reads it there: decimal digits without a leading zero; -1 for none.
int descriptorNumberOf(const std::string& name) {
    if (name.empty() || name.size() > 9 || (name[0] == '0' && name.size() > 1)) return -1;
    int number = 0;
    for (const char c : name) {
        if (c < '0' || c > '9') return -1;
        number = number * 10 + (c - '0');
    }
    return number;
}

// True when `directory` is the one in which this process finds its own
// descriptors by number: /proc/self/fd, which /dev/fd names, or the same of
// its one thread.
bool isOwnDescriptorDirectory(const std::string& directory) {
    char* resolved = realpath(directory.empty() ? "." : directory.c_str(), nullptr);
    if (resolved == nullptr) return false;
    const std::string path = resolved;
    std::free(resolved);
    const std::string process = "/proc/" + std::to_string(getpid());
    return path == process + "/fd" || path == process + "/task/" + std::to_string(getpid()) + "/fd";
}

// The descriptor of this process that `name` stands for: /dev/fd/N,
// /proc/self/fd/N, or a symbolic link that leads to one, as /dev/stdout
// does; -1 for any other name. Opening such a name opens the descriptor's
// file anew, at its start and not in its append mode, and following it
// leads to that file, which a replacement would destroy.
int descriptorNamedBy(std::string path) {
    for (int links = 0; links <= 40; ++links) {
        if (isOwnDescriptorDirectory(directoryOf(path)))
            return descriptorNumberOf(baseNameOf(path));
        char target[PATH_MAX];
        const ssize_t length = readlink(path.c_str(), target, sizeof target);
        if (length <= 0 || static_cast<std::size_t>(length) == sizeof target) return -1;
        const std::string text(target, static_cast<std::size_t>(length));
        path = text[0] == '/' ? text : directoryOf(path) + text;
    }
    return -1;
}

bool isOpenDescriptor(int descriptor) {
    return fcntl(descriptor, F_GETFL) != -1;
}

// A copy of `descriptor` to write through, above the standard descriptors;
// -1 with errno set. A descriptor open only for reading is not written
// through, nor one that reaches a standard stream that cannot be used.
int writableCopyOf(int descriptor) {
    const int copy = fcntl(descriptor, F_DUPFD_CLOEXEC, 3);
    if (copy < 0) return -1;
    if ((fcntl(copy, F_GETFL) & O_ACCMODE) != O_RDONLY && !reachesUnusableStandardStream(copy))
        return copy;
    close(copy);
    errno = EBADF;
    return -1;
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
    removeUnfinished();
}

// Removes the unfinished file, if there is one, and forgets it.
void OutputFile::removeUnfinished() {
    if (unfinishedName_.empty()) return;
    const EndingSignalsHeld held;
    unlink(unfinishedName_.c_str());
    forgetRemovedOnEndingSignal();
    unfinishedName_.clear();
}

OutputFile::Opening OutputFile::open(const std::string& name) {
    // An empty name is no file, though it would leave a temporary file in
    // the current directory.
    if (name.empty()) {
        errno = ENOENT;
        return Opening::refused;
    }
    const int descriptor = descriptorNamedBy(name);
    // A descriptor that is not open leaves the name to open as any other.
    if (descriptor >= 0 && isOpenDescriptor(descriptor))
        return openDescriptor(descriptor) ? Opening::opened : Opening::refused;
    struct stat existing;
    switch (kindOf(name, existing)) {
    case FileKind::regular:
        // A replacement would pass over what protects the file itself, such
        // as its being read-only.
        if (!canOpenForWriting(name)) return Opening::refused;
        // Never written in place: a failure part way would destroy it.
        return openReplacement(name, &existing) ? Opening::opened : Opening::notReplaceable;
    case FileKind::missing:
        if (openReplacement(name, nullptr) || createDirectly(name)) return Opening::opened;
        return Opening::refused;
    case FileKind::other:
        break;
    }
    return openDirectly(name) ? Opening::opened : Opening::refused;
}

bool OutputFile::openTemporary(const std::string& name) {
    if (name.empty() || descriptorNamedBy(name) >= 0) return false;
    struct stat existing;
    switch (kindOf(name, existing)) {
    case FileKind::regular:
        return canOpenForWriting(name) && openReplacement(name, &existing);
    case FileKind::missing:
        return openReplacement(name, nullptr);
    case FileKind::other:
        break;
    }
    return false;
}

// Opens a temporary file that replaces `name`: the file `existing` describes,
// or a missing one (null). Created through a temporary file beside it, also
// where a dangling symbolic link names it.
bool OutputFile::openReplacement(const std::string& name, const struct stat* existing) {
    const std::string target = resolvedPath(name);
    return !target.empty() && createTemporary(target, existing);
}

// Creates a temporary file beside `target`. A new file gets the mode that an
// ordinary create gives (the umask applies); an existing one keeps its owner
// and mode.
bool OutputFile::createTemporary(const std::string& target, const struct stat* existing) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        const int descriptor = createUnfinished(temporaryNameFor(target, attempt));
        if (descriptor < 0) {
            if (errno == EEXIST) continue;
            return false;
        }
        if ((existing != nullptr && !copyOwnerAndMode(descriptor, *existing)) ||
            !openStream(descriptor)) {
            const int error = errno;
            close(descriptor);
            removeUnfinished();
            errno = error;
            return false;
        }
        target_ = target;
        return true;
    }
    return false;
}

// Creates a missing output itself, where a dangling symbolic link names it
// at the link's target, as an unfinished file that a failed run removes.
bool OutputFile::createDirectly(const std::string& name) {
    const std::string target = resolvedPath(name);
    const int descriptor = createUnfinished(target.empty() ? name : target);
    if (descriptor < 0) return false;
    if (openStream(descriptor)) return true;
    const int error = errno;
    close(descriptor);
    removeUnfinished();
    errno = error;
    return false;
}

// Opens a device, a pipe or whatever else the name is, as it is. A standard
// stream that cannot be written is not written through another name either.
bool OutputFile::openDirectly(const std::string& name) {
    stream_ = std::fopen(name.c_str(), "w");
    if (stream_ == nullptr) return false;
    if (!reachesUnusableStandardStream(fileno(stream_))) return true;
    std::fclose(stream_);
    stream_ = nullptr;
    errno = EBADF;
    return false;
}

// Writes through a descriptor of the process as standard output is
// written: where its file stands and in its append mode.
bool OutputFile::openDescriptor(int descriptor) {
    const int copy = writableCopyOf(descriptor);
    if (copy < 0) return false;
    if (openStream(copy)) return true;
    const int error = errno;
    close(copy);
    errno = error;
    return false;
}

// Creates `path`, which must not exist yet, as the unfinished file: an
// ending signal removes it from the moment it exists. Returns its
// descriptor, or -1 with errno set.
int OutputFile::createUnfinished(const std::string& path) {
    const EndingSignalsHeld held;
    if (!removeOnEndingSignal(path)) {
        errno = ENAMETOOLONG;
        return -1;
    }
    const int descriptor = createExclusive(path);
    if (descriptor < 0) {
        const int error = errno;
        forgetRemovedOnEndingSignal();
        errno = error;
        return -1;
    }
    unfinishedName_ = path;
    return descriptor;
}

bool OutputFile::openStream(int descriptor) {
    stream_ = fdopen(descriptor, "w");
    return stream_ != nullptr;
}

// Renames the temporary file over the output, or keeps a new output created
// directly; a direct write needs nothing more.
bool OutputFile::putInPlace() {
    if (unfinishedName_.empty()) return true;
    const EndingSignalsHeld held;
    if (!target_.empty() && !replaceFile(unfinishedName_, target_)) return false;
    forgetRemovedOnEndingSignal();
    unfinishedName_.clear();
    return true;
}

bool OutputFile::commit() {
    std::FILE* stream = stream_;
    stream_ = nullptr;
    const bool flushed = std::fflush(stream) == 0 && !std::ferror(stream);
    int error = errno;
    const bool closed = std::fclose(stream) == 0;
    if (flushed && !closed) error = errno;
    if (flushed && closed) {
        if (putInPlace()) return true;
        error = errno;
    }
    removeUnfinished();
    errno = error != 0 ? error : EIO;
    return false;
}

}  // namespace quarlin
