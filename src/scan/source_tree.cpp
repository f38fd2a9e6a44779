#include "scan/source_tree.h"

#include <fcntl.h>
#include <sys/stat.h>
#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "core/characters.h"

namespace quarlin {

namespace fs = std::filesystem;

namespace {

#ifdef _WIN32
// Windows' paths are wide; the program's names are in the process's code
// page, as its arguments and the C library's file functions have them
// (UTF-8, which the program's manifest asks for).
fs::path pathOf(const std::string& name) {
    const int size = static_cast<int>(name.size());
    std::wstring wide(MultiByteToWideChar(CP_ACP, 0, name.data(), size, nullptr, 0), L'\0');
    MultiByteToWideChar(CP_ACP, 0, name.data(), size, &wide[0], static_cast<int>(wide.size()));
    return fs::path(wide);
}

std::string nameOf(const fs::path& path) {
    const std::wstring& wide = path.native();
    const int size = static_cast<int>(wide.size());
    std::string name(
        WideCharToMultiByte(CP_ACP, 0, wide.data(), size, nullptr, 0, nullptr, nullptr), '\0');
    WideCharToMultiByte(CP_ACP, 0, wide.data(), size, &name[0], static_cast<int>(name.size()),
                        nullptr, nullptr);
    return name;
}
#else
// POSIX paths are the bytes of the names.
fs::path pathOf(const std::string& name) {
    return fs::path(name);
}

std::string nameOf(const fs::path& path) {
    return path.native();
}
#endif

constexpr std::string_view sourceExtensions[] = {
    ".c", ".cc", ".cpp", ".cxx", ".h", ".hh", ".hpp", ".qc", ".qh", ".hc", ".def",
};

bool isSeparator(char c) {
#ifdef _WIN32
    return c == '/' || c == '\\';
#else
    return c == '/';
#endif
}

// Adds the source files of the directory `relative` below `root` to
// `files`, then those of its subdirectories.
void listDirectory(const std::string& root, const std::string& relative,
                   std::vector<std::string>& files) {
    const std::string directory = relative.empty() ? root : joinPath(root, relative);
    std::vector<std::string> subdirectories;
    std::error_code error;
    for (fs::directory_iterator entries(pathOf(directory), error), end; !error && entries != end;
         entries.increment(error)) {
        const fs::directory_entry& entry = *entries;
        const std::string name = nameOf(entry.path().filename());
        const std::string path = relative.empty() ? name : relative + "/" + name;
        // A link that cannot be followed, or whose status cannot be had, is
        // no regular file.
        std::error_code statusError;
        const bool link = entry.is_symlink(statusError);
        if (!link && entry.is_directory(statusError)) {
            if (name.front() != '.') subdirectories.push_back(path);
        } else if (isSourceFileName(name) && entry.is_regular_file(statusError)) {
            files.push_back(path);
        }
    }
    if (error) throw SourceTreeError(directory, error.message());
    for (const std::string& subdirectory : subdirectories) listDirectory(root, subdirectory, files);
}

}  // namespace

bool isDirectory(const std::string& name) {
    std::error_code error;
    return fs::is_directory(pathOf(name), error);
}

bool isSourceFileName(std::string_view fileName) {
    const std::size_t dot = fileName.rfind('.');
    if (dot == std::string_view::npos) return false;
    const std::string_view extension = fileName.substr(dot);
    return std::any_of(std::begin(sourceExtensions), std::end(sourceExtensions),
                       [&](std::string_view known) { return equalIgnoringCase(extension, known); });
}

std::vector<std::string> listSourceFiles(const std::string& directory) {
    std::vector<std::string> files;
    listDirectory(directory, std::string(), files);
    std::sort(files.begin(), files.end());
    return files;
}

#ifdef _WIN32
// Windows has no named pipes among its files.
std::FILE* openListedFile(const std::string& path, bool& notRegular) {
    notRegular = false;
    return std::fopen(path.c_str(), "rb");
}
#else
std::FILE* openListedFile(const std::string& path, bool& notRegular) {
    notRegular = false;
    const int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) return nullptr;
    struct stat status;
    std::FILE* file = nullptr;
    if (fstat(descriptor, &status) == 0) {
        notRegular = !S_ISREG(status.st_mode);
        // Read as any file is, waiting for its data.
        if (!notRegular &&
            fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) & ~O_NONBLOCK) == 0)
            file = fdopen(descriptor, "rb");
    }
    if (file != nullptr) return file;
    const int error = errno;
    close(descriptor);
    errno = error;
    return nullptr;
}
#endif

std::string joinPath(const std::string& directory, const std::string& path) {
#ifdef _WIN32
    // A directory named with backslashes gets them throughout, so that a
    // path in a message has one separator.
    if (directory.find('\\') != std::string::npos) {
        std::string joined = directory;
        if (!isSeparator(joined.back())) joined += '\\';
        joined += path;
        std::replace(joined.begin(), joined.end(), '/', '\\');
        return joined;
    }
#endif
    if (directory.empty() || isSeparator(directory.back())) return directory + path;
    return directory + "/" + path;
}

}  // namespace quarlin
