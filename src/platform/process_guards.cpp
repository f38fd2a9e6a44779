#include "platform/process_guards.h"

#include <fcntl.h>
#include <sys/stat.h>
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>

namespace quarlin {

namespace {

#ifdef _WIN32
// The signals of the C runtime that end a console program: Ctrl-C,
// Ctrl-Break and a raised termination.
constexpr int endingSignals[] = {SIGINT, SIGBREAK, SIGTERM};
#else
constexpr int endingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
#endif

// The unfinished file that an ending signal removes. This is the one piece
// of state that the whole process shares, because a signal handler can reach
// nothing else: the name is written while `fileRecorded` is false and read
// only while it is true. The buffer holds the longest name that open()
// takes; on Windows the handler runs on a thread of its own, hence the
// atomic flag.
char removedFile[4096];
std::atomic<bool> fileRecorded{false};
static_assert(std::atomic<bool>::is_always_lock_free, "the handler reads the flag");

// Removes the recorded file, then lets the signal end the process as it
// would have without this handler. Only async-signal-safe calls: unlink(),
// restoring the default action, and raise(), whose signal is blocked until
// the handler returns and then takes effect.
extern "C" void endBySignal(int signal) {
    if (fileRecorded.load()) unlink(removedFile);
#ifdef _WIN32
    std::signal(signal, SIG_DFL);
#else
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
#endif
    std::raise(signal);
}

#ifdef _WIN32
void handleEndingSignals() {
    for (const int signal : endingSignals)
        if (std::signal(signal, endBySignal) == SIG_IGN) std::signal(signal, SIG_IGN);
}
#else
// The handler runs with every ending signal held, so that a second signal
// waits for the first to end the process.
void handleEndingSignals() {
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = endBySignal;
    sigemptyset(&action.sa_mask);
    for (const int signal : endingSignals) sigaddset(&action.sa_mask, signal);
    for (const int signal : endingSignals) {
        struct sigaction before;
        if (sigaction(signal, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
        sigaction(signal, &action, nullptr);
    }
}

// Occupies `descriptor` when it is closed, with one end of a new pipe: the
// write end as standard input, the read end as standard output or error,
// so that using it fails with "Bad file descriptor" as before. The other end
// stays open above the standard descriptors, so that opening the pipe again
// by a name such as /dev/stdout never waits for it.
void occupyIfClosed(int descriptor) {
    if (fcntl(descriptor, F_GETFD) != -1 || errno != EBADF) return;
    int ends[2];
    if (pipe(ends) != 0) return;
    const int wrongWay = descriptor == 0 ? ends[1] : ends[0];
    int other = descriptor == 0 ? ends[0] : ends[1];
    if (other <= 2) {
        const int moved = fcntl(other, F_DUPFD_CLOEXEC, 3);
        close(other);
        other = moved;
    } else {
        fcntl(other, F_SETFD, FD_CLOEXEC);
    }
    if (wrongWay != descriptor) {
        dup2(wrongWay, descriptor);
        close(wrongWay);
    }
}
#endif

}  // namespace

void guardProcess() {
#ifndef _WIN32
    for (const int descriptor : {0, 1, 2}) occupyIfClosed(descriptor);
    // A closed pipe and a file larger than the limit allows are reported as
    // write errors instead of ending the program.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    handleEndingSignals();
}

bool reachesUnusableStandardStream(int descriptor) {
#ifdef _WIN32
    (void)descriptor;
    return false;
#else
    struct stat opened;
    if (fstat(descriptor, &opened) != 0 || !S_ISFIFO(opened.st_mode)) return false;
    for (const int standard : {0, 1, 2}) {
        struct stat status;
        if (standard == descriptor || fstat(standard, &status) != 0) continue;
        if (status.st_dev != opened.st_dev || status.st_ino != opened.st_ino) continue;
        const int access = fcntl(standard, F_GETFL) & O_ACCMODE;
        if (standard == 0 ? access == O_WRONLY : access == O_RDONLY) return true;
    }
    return false;
#endif
}

bool removeOnEndingSignal(const std::string& path) {
    if (path.size() >= sizeof removedFile) return false;
    fileRecorded.store(false);
    std::memcpy(removedFile, path.c_str(), path.size() + 1);
    fileRecorded.store(true);
    return true;
}

void forgetRemovedOnEndingSignal() {
    fileRecorded.store(false);
}

#ifdef _WIN32
EndingSignalsHeld::EndingSignalsHeld() = default;
EndingSignalsHeld::~EndingSignalsHeld() = default;
#else
EndingSignalsHeld::EndingSignalsHeld() {
    sigset_t ending;
    sigemptyset(&ending);
    for (const int signal : endingSignals) sigaddset(&ending, signal);
    sigprocmask(SIG_BLOCK, &ending, &before_);
}

EndingSignalsHeld::~EndingSignalsHeld() {
    sigprocmask(SIG_SETMASK, &before_, nullptr);
}
#endif

}  // namespace quarlin
