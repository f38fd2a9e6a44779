// The files of a source tree that a scan of source code reads.
#pragma once

#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace quarlin {

/// A directory of the tree could not be listed.
class SourceTreeError : public std::runtime_error {
public:
    /// `directory` is the name of the directory as the messages give it,
    /// `reason` the system's description of the failure.
    SourceTreeError(std::string directory, const std::string& reason)
        : std::runtime_error(reason), directory_(std::move(directory)) {}

    const std::string& directory() const { return directory_; }

private:
    std::string directory_;
};

/// True when `name` names a directory, through symbolic links.
bool isDirectory(const std::string& name);

/// True when `fileName` ends, in any case, in .c, .cc, .cpp, .cxx, .h, .hh,
/// .hpp, .qc, .qh, .hc or .def.
bool isSourceFileName(std::string_view fileName);

/// The regular files at any depth below `directory` whose names are source
/// file names, as paths relative to it with '/' between their parts, in the
/// byte order of those paths, so that every machine reads them in the same
/// order. Directories whose names begin with '.' are passed over, and
/// symbolic links to directories are not followed. Throws SourceTreeError.
std::vector<std::string> listSourceFiles(const std::string& directory);

/// Opens a file that listSourceFiles() listed, to be read as bytes, without
/// waiting on it: a file that has become something else since it was
/// listed, such as a named pipe, whose opening would wait for a writer, is
/// not read. Returns null with `notRegular` set for such a file, and null
/// with errno set for one that cannot be opened.
std::FILE* openListedFile(const std::string& path, bool& notRegular);

/// `directory` and the relative `path` in it, joined by '/' unless
/// `directory` ends with a separator already. On Windows a `directory`
/// that holds a backslash gets a backslash for every '/' of the result.
std::string joinPath(const std::string& directory, const std::string& path);

}  // namespace quarlin
