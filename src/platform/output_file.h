// The named output file, replaced only once all of its new text is written.
#pragma once

#include <sys/stat.h>

#include <cstdio>
#include <string>

namespace quarlin {

/// A named output. A regular file is written to a temporary file in its
/// directory, ".NAME.tmp<PID>-<N>" (NAME cut short where the whole would be
/// too long a file name), which replaces it on commit() with the old file's
/// mode, and its owner and group where the process may set them; through a
/// symbolic link, also a dangling one, that is the directory of the file
/// that the link names. An existing regular file is never written in place:
/// when no temporary file can be made beside it, it is not opened at all. A
/// file that does not exist yet is created the same way, or directly where
/// no temporary file can be made. A name of one of the process's open
/// descriptors (/dev/stdout, /dev/fd/N, /proc/self/fd/N) is written through
/// that descriptor, as standard output is: where its file stands, in its
/// append mode. Anything else (a device, a pipe) is written directly. The
/// unfinished file, the temporary file or a new output created directly, is
/// removed when the object goes away without a commit, and by an ending
/// signal (see guardProcess()).
class OutputFile {
public:
    /// What open() did; errno says why it failed.
    enum class Opening {
        opened,
        refused,         ///< the output cannot be opened for writing
        notReplaceable,  ///< an existing file, but no temporary file can be made beside it
    };

    OutputFile() = default;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    ~OutputFile();

    /// Opens the output.
    Opening open(const std::string& name);

    /// Opens a temporary file that commit() puts in place of the output, so
    /// that the output may be written before it is known to be complete.
    /// Returns false, leaving everything as it was, when the output is not
    /// replaced through a temporary file or none can be made; open() then
    /// says what the output is.
    bool openTemporary(const std::string& name);

    std::FILE* stream() const { return stream_; }

    /// Flushes and closes the stream and puts the file in place; returns
    /// false with errno set when any of it fails, leaving the old file as it
    /// was and removing a new one.
    bool commit();

private:
    bool openReplacement(const std::string& name, const struct stat* existing);
    bool createTemporary(const std::string& target, const struct stat* existing);
    bool createDirectly(const std::string& name);
    bool openDirectly(const std::string& name);
    bool openDescriptor(int descriptor);
    int createUnfinished(const std::string& path);
    bool openStream(int descriptor);
    bool putInPlace();
    void removeUnfinished();

    std::FILE* stream_ = nullptr;
    std::string target_;          // the file that commit() replaces; empty for none
    std::string unfinishedName_;  // removed unless commit() succeeds; empty for none
};

}  // namespace quarlin
