// The fuzz targets' own temporary files, and what a full disk does to them.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzz_stream.h"

namespace quarlin_fuzz {

/// The exit status of a fuzz target that stopped because the disk is full
/// (75, "temporary failure"), which fuzz/run tells from a crash.
constexpr int diskFullStatus = 75;

/// Ends the run, without a crash report or a saved input, when `error` says
/// that the disk is full: a temporary file of the fuzz target's own that
/// cannot be written is no fault of the code under test.
inline void stopIfDiskFull(int error, const char* what) {
    if (error != ENOSPC && error != EDQUOT) return;
    std::fprintf(
        stderr, "fuzz target stopped: %s: %s; the disk is full, which is no crash and no finding\n",
        what, std::strerror(error));
    // _Exit, not exit: libFuzzer reports a target that calls exit as a crash.
    std::_Exit(diskFullStatus);
}

/// A new temporary file in TMPDIR (or /tmp), removed when it is closed: a
/// file without a name where the file system can make one, as tmpfile()
/// makes in /tmp, or else one named and removed at once.
inline Stream temporaryFile() {
    const char* variable = std::getenv("TMPDIR");
    const std::string directory = variable != nullptr && *variable != '\0' ? variable : "/tmp";
    int descriptor = open(directory.c_str(), O_TMPFILE | O_RDWR, 0600);
    if (descriptor < 0 && errno != ENOSPC && errno != EDQUOT) {
        std::string name = directory + "/quarlin-fuzz-XXXXXX";
        descriptor = mkstemp(&name[0]);
        if (descriptor >= 0) unlink(name.c_str());
    }
    if (descriptor < 0) {
        stopIfDiskFull(errno, "cannot create a temporary file");
        std::abort();
    }
    Stream file(fdopen(descriptor, "w+"));
    if (!file) std::abort();
    return file;
}

/// Stops the run when writing to `file` failed for want of space.
inline void checkWritten(std::FILE* file) {
    if (std::fflush(file) != 0 || std::ferror(file)) {
        stopIfDiskFull(errno, "cannot write its temporary file");
        std::abort();
    }
}

}  // namespace quarlin_fuzz
