// What the process needs before a run opens anything: standard descriptors
// that no file can take by accident, write failures that are reported
// rather than fatal, and ending signals that remove an unfinished output
// first. Kept apart from the run, so that a build without processes and
// signals can leave it out.
#pragma once

#include <string>
#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)
#include <csignal>
#endif

namespace quarlin {

/// Prepares the process for a run; call it first, before any file is
/// opened. A closed standard descriptor (0, 1 or 2) is occupied by one end
/// of a pipe, the end that cannot be used as that stream is, so that no file
/// opened later gets its number and reading or writing it still fails as on
/// a closed descriptor. A closed pipe and an exceeded file-size limit become
/// write errors instead of ending the process. Every other signal whose
/// default action ends the process (interrupt, terminate, hang-up, quit,
/// alarms, user and real-time signals, abort(), a fault of the program
/// itself, ...; on Windows interrupt, break, terminate and abort()) removes
/// the file that removeOnEndingSignal() recorded, then ends the process as
/// the signal would have, with a core dump where it makes one; a signal that
/// the process was started with ignored stays ignored.
void guardProcess();

/// True when the file open as `descriptor` is a standard stream that cannot
/// be used as one, such as the pipe that stands in for a closed standard
/// output when a name like /dev/stdout reaches it. Such a file is used as
/// the standard stream would be, which fails: it must not be read or
/// written either.
bool reachesUnusableStandardStream(int descriptor);

/// Records `path` as the unfinished file that an ending signal removes; one
/// file at a time. Returns false, recording nothing, when the name is longer
/// than any that the system opens.
bool removeOnEndingSignal(const std::string& path);

/// Forgets the file that removeOnEndingSignal() recorded.
void forgetRemovedOnEndingSignal();

/// Holds the ending signals back while it exists, so that a file is created
/// and recorded, or renamed or removed and forgotten, as one step that no
/// signal splits. Does nothing on Windows, which has no signal masks, nor
/// in the WebAssembly build, which has no signals.
class EndingSignalsHeld {
public:
    EndingSignalsHeld();
    ~EndingSignalsHeld();
    EndingSignalsHeld(const EndingSignalsHeld&) = delete;
    EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

private:
#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)
    sigset_t before_;
#endif
};

}  // namespace quarlin
