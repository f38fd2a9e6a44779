// The named output file, replaced only once all of its new text is written.
#pragma once

#include <cstdio>
#include <string>
#ifndef _WIN32
#include <csignal>
#endif

namespace quarlin {

/// A named output. A regular file (or a name that does not exist yet) is
/// written to a temporary file in the same directory, which replaces it on
/// commit(); through a symbolic link, also a dangling one, that is the
/// directory of the file that the link names. Anything else (a device, a
/// pipe) is written directly. An unfinished temporary file is removed when
/// the object goes away. While a temporary file exists, the signals that end
/// the program (interrupt, terminate, hang-up, quit) are held back, so that
/// the file is always renamed or removed first; a held signal takes effect
/// right after.
class OutputFile {
public:
    OutputFile() = default;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    ~OutputFile();

    /// Opens the output; returns false with errno set when that fails.
    bool open(const std::string& name);

    /// Opens a temporary file that commit() puts in place of the output, so
    /// that the output may be written before it is known to be complete.
    /// Returns false, leaving everything as it was, when the output is not
    /// replaced through a temporary file or none can be made; open() then
    /// says what the output is.
    bool openTemporary(const std::string& name);

    std::FILE* stream() const { return stream_; }

    /// Flushes and closes the stream and puts the file in place; returns
    /// false with errno set when any of it fails, leaving the old file as it
    /// was.
    bool commit();

private:
    enum class Replacement { opened, refused, impossible };
    Replacement openReplacement(const std::string& name);
    bool createTemporary(const std::string& target, bool exists, unsigned mode);
    void endTemporary(bool renamed);

    std::FILE* stream_ = nullptr;
    std::string target_;         // the file that commit() replaces
    std::string temporaryName_;  // empty when writing the output directly
#ifndef _WIN32
    sigset_t signalsBefore_;     // the signal mask to restore once it is gone
#endif
};

}  // namespace quarlin
