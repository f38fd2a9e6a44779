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
// Ctrl-Break, a raised termination and abort().
constexpr int endingSignals[] = {SIGINT, SIGBREAK, SIGTERM, SIGABRT};
#else
// The signals whose default action ends the process and that a handler can
// catch, but for the faults below and the real-time signals: those that end
// it (interrupt, terminate, hang-up, alarms, timers, user signals, I/O,
// power, coprocessor stack), and those that end it with a core dump (quit,
// CPU time limit, bad system call, trap, abort()). A closed pipe and the
// file-size limit are write errors instead (see guardProcess()).
constexpr int endingSignals[] = {
    SIGINT,    SIGTERM, SIGHUP, SIGQUIT, SIGALRM, SIGUSR1, SIGUSR2,
    SIGVTALRM, SIGPROF, SIGIO,  SIGXCPU, SIGSYS,  SIGTRAP, SIGABRT,
#ifdef SIGPWR
    SIGPWR,
#endif
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
};

// The faults of the program itself, which end it with a core dump. The file
// is removed for them too, but they are never held back: a fault while its
// signal is blocked ends the process at once, handler or not.
constexpr int faultSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL};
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

#ifdef _WIN32
// Removes the recorded file, then lets the signal end the process as it
// would have without this handler.
extern "C" void endBySignal(int signal) {
    if (fileRecorded.load()) unlink(removedFile);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void handleEndingSignals() {
    for (const int signal : endingSignals)
        if (std::signal(signal, endBySignal) == SIG_IGN) std::signal(signal, SIG_IGN);
}
#else
// What each signal did before its handler was set, so that the handler can
// give it back: the default action, or a handler of the runtime's own (a
// sanitizer's). Written before the handlers are set, then only read.
struct sigaction previousActions[NSIG];

// The alternate stack on which the handler runs, so that it also runs when
// the program's stack has overflowed.
alignas(16) char handlerStack[1 << 16];

bool isFault(int signal) {
    for (const int fault : faultSignals)
        if (signal == fault) return true;
    return false;
}

// The signals that end the process and may be held back: the ending
// signals and the real-time ones.
sigset_t heldSignals() {
    sigset_t held;
    sigemptyset(&held);
    for (const int signal : endingSignals) sigaddset(&held, signal);
#ifdef SIGRTMIN
    for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) sigaddset(&held, signal);
#endif
    return held;
}

// Removes the recorded file, then lets the signal end the process as it
// would have without this handler: with its previous action, by raise(),
// whose signal is blocked until the handler returns and then takes effect.
// A fault that the program made itself is not raised but made again: the
// handler returns to the instruction that faulted, which faults again with
// the previous action and the same place, as a debugger or core dump wants
// it. Only async-signal-safe calls.
extern "C" void endBySignal(int signal, siginfo_t* info, void*) {
    if (fileRecorded.load()) unlink(removedFile);
    sigaction(signal, &previousActions[signal], nullptr);
    const bool sentByAProcess = info == nullptr || info->si_code <= 0;
    if (!isFault(signal) || sentByAProcess) std::raise(signal);
}

// Runs the handler for `signal`, unless the process was started with it
// ignored.
void handle(int signal, const struct sigaction& action) {
    if (sigaction(signal, nullptr, &previousActions[signal]) != 0) return;
    if (previousActions[signal].sa_handler == SIG_IGN) return;
    sigaction(signal, &action, nullptr);
}

// Gives the handler a stack of its own, unless the runtime has given the
// process one already.
void useHandlerStack() {
    stack_t current;
    if (sigaltstack(nullptr, &current) != 0 || (current.ss_flags & SS_DISABLE) == 0) return;
    stack_t stack;
    stack.ss_sp = handlerStack;
    stack.ss_size = sizeof handlerStack;
    stack.ss_flags = 0;
    sigaltstack(&stack, nullptr);
}

// The handler runs with every signal that may be held back held, so that a
// second signal waits for the first to end the process.
void handleEndingSignals() {
    useHandlerStack();
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_sigaction = endBySignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    action.sa_mask = heldSignals();
    for (int signal = 1; signal < NSIG; ++signal)
        if (sigismember(&action.sa_mask, signal) == 1) handle(signal, action);
    for (const int signal : faultSignals) handle(signal, action);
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
    const sigset_t held = heldSignals();
    sigprocmask(SIG_BLOCK, &held, &before_);
}

EndingSignalsHeld::~EndingSignalsHeld() {
    sigprocmask(SIG_SETMASK, &before_, nullptr);
}
#endif

}  // namespace quarlin
