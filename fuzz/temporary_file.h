// The fuzz targets' own temporary files, and what a full disk does to them.
#pragma once

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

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
    std::fprintf(stderr, "fuzz target stopped: %s: %s; the disk is full, which is no crash and no finding\n",
                 what, std::strerror(error));
    // _Exit, not exit: libFuzzer reports a target that calls exit as a crash.
    std::_Exit(diskFullStatus);
}

/// A new temporary file, removed when it is closed.
inline Stream temporaryFile() {
    Stream file(std::tmpfile());
    if (!file) {
        stopIfDiskFull(errno, "cannot create a temporary file");
        std::abort();
    }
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
