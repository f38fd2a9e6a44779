/*
 * Lists the source files below a directory as sorted paths relative to it. listSourceFiles starts
 * a recursive walk that appends to one shared vector, and sorts it when the walk is complete.
 * Inside the walk, isSourceFileName picks files by extension, and joinPath turns a relative path
 * back into one that can be opened. A directory that cannot be read ends the whole listing with a
 * SourceTreeError.
 */
#include "source_tree.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace quarlin {

namespace fs = std::filesystem;

namespace {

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

// Folds the ASCII capitals of `a` alone, so `b` must already be lower case: ".CPP" against ".cpp"
// is equal, the reverse is not.
bool equalIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
        if (x != b[i]) return false;
    }
    return true;
}

// Adds the source files of the directory `relative` below `root` to
// `files`, then those of its subdirectories.
void listDirectory(const std::string& root, const std::string& relative,
                   std::vector<std::string>& files) {
    const std::string directory = relative.empty() ? root : joinPath(root, relative);
    // Kept for after the loop, so that no directory stays open while the walk goes deeper.
    std::vector<std::string> subdirectories;
    std::error_code error;
    // A failed open or increment also gives the end iterator, so the loop just stops; `error` must
    // be looked at afterwards to tell failure from a complete listing.
    for (fs::directory_iterator entries(fs::path(directory), error), end;
         !error && entries != end; entries.increment(error)) {
        const fs::directory_entry& entry = *entries;
        const std::string name = entry.path().filename().string();
        const std::string path = relative.empty() ? name : relative + "/" + name;
        // A link that cannot be followed, or whose status cannot be had, is
        // no regular file.
        std::error_code statusError;
        const bool link = entry.is_symlink(statusError);
        // Links to directories are not entered, which keeps a link to a parent from causing
        // endless recursion. A link to a regular file still counts, since is_regular_file follows
        // it.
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
    // With the error_code overload, a missing or unreadable path gives false instead of an
    // exception.
    return fs::is_directory(fs::path(name), error);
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
    // directory_iterator promises no order, so sorting makes the result repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

std::string joinPath(const std::string& directory, const std::string& path) {
    // An empty directory must not gain a "/", which would turn "a.c" into the absolute "/a.c".
    if (directory.empty() || isSeparator(directory.back())) return directory + path;
    return directory + "/" + path;
}

}  // namespace quarlin
