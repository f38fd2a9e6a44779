#include "end_to_end_support.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace quarlin_test {

const char* const programName = "quarlin";

std::string programPath() {
    const char* path = std::getenv("QUARLIN_PROGRAM");
    return path != nullptr && *path != '\0' ? path : QUARLIN_PROGRAM;
}

namespace {

// QUARLIN_WRAPPER names a command that runs the program (an emulator).

std::string programForUnprivilegedRuns();

std::vector<std::string> commandOf(const ProgramRun& run) {
    std::vector<std::string> command;
    const char* wrapper = std::getenv("QUARLIN_WRAPPER");
    const bool wrapped = wrapper != nullptr && *wrapper != '\0';
    if (wrapped) command.push_back(wrapper);
    const bool dropsRoot = run.unprivileged && !wrapped && geteuid() == 0;
    command.push_back(dropsRoot ? programForUnprivilegedRuns() : programPath());
    command.insert(command.end(), run.arguments.begin(), run.arguments.end());
    return command;
}

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// Wine, for one, starts a program with its full Windows path as argv[0].
void restoreProgramName(std::string& text) {
    const char* seen = std::getenv("QUARLIN_PROGRAM_NAME");
    if (seen != nullptr && *seen != '\0') replaceAll(text, seen, programName);
}

[[noreturn]] void failSystem(const char* what) {
    throw std::runtime_error(std::string(what) + ": " + std::strerror(errno));
}

// The program as the user "nobody" can start it: a copy in a directory of
// its own that every user may enter, since the directories above the build
// may be closed to others (a clone in a folder that mktemp -d made). Made
// once, on the first unprivileged run, and removed when the tests end.
std::string programForUnprivilegedRuns() {
    static const TemporaryDirectory directory;
    static const std::string copy = [] {
        const std::string path = directory / programName;
        std::ifstream source(programPath(), std::ios::binary);
        std::ofstream target(path, std::ios::binary);
        target << source.rdbuf();
        target.close();
        if (!source || !target || chmod(directory.path().c_str(), 0755) != 0 ||
            chmod(path.c_str(), 0755) != 0)
            failSystem("copying the program for unprivileged runs");
        return path;
    }();
    return copy;
}

// The user and group ids of "nobody", or none.
struct UserIds {
    uid_t user;
    gid_t group;
};

std::optional<UserIds> nobody() {
    const passwd* entry = getpwnam("nobody");
    if (entry == nullptr) return std::nullopt;
    return UserIds{entry->pw_uid, entry->pw_gid};
}

// Gives up root for the user `ids` in a child about to start the program;
// false when that fails. Nothing to do for a process that is not root.
bool dropPrivileges(const std::optional<UserIds>& ids) {
    if (geteuid() != 0) return true;
    return ids && setgroups(0, nullptr) == 0 && setgid(ids->group) == 0 && setuid(ids->user) == 0 &&
           geteuid() != 0;
}

// Child side, before the program starts: its file-size limit, where the
// run sets one, and SIGXFSZ at its default, so that exceeding the limit
// ends a program that does not ignore it; then its user.
void limitChild(const ProgramRun& run, const std::optional<UserIds>& user) {
    if (run.fileSizeLimit != 0) {
        rlimit limit;
        if (getrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(127);
        limit.rlim_cur = static_cast<rlim_t>(run.fileSizeLimit);
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(127);
    }
    signal(SIGXFSZ, SIG_DFL);
    if (run.unprivileged && !dropPrivileges(user)) _exit(126);
}

// Child side: the standard streams on the pipes (or the output file), the
// limits, the user, the directory, then the program.
[[noreturn]] void startChild(const ProgramRun& run, const std::vector<std::string>& command,
                             const std::string& directory, int inputPipe[2], int outputPipe[2],
                             int errorPipe[2], const std::optional<UserIds>& user) {
    dup2(inputPipe[0], 0);
    if (run.outputToClosedPipe) {
        int closedPipe[2];
        if (pipe(closedPipe) != 0) _exit(127);
        close(closedPipe[0]);
        dup2(closedPipe[1], 1);
        close(closedPipe[1]);
    } else if (run.outputPath.empty()) {
        dup2(outputPipe[1], 1);
    } else {
        const int file = open(run.outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        if (file < 0) _exit(127);
        dup2(file, 1);
        close(file);
    }
    dup2(errorPipe[1], 2);
    for (int* pipe : {inputPipe, outputPipe, errorPipe}) {
        close(pipe[0]);
        close(pipe[1]);
    }
    signal(SIGPIPE, SIG_DFL);
    limitChild(run, user);
    if (chdir(directory.c_str()) != 0) _exit(127);
    std::vector<char*> argv;
    for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
    // The program sees the plain name as its first argument.
    const bool wrapped = command.size() > run.arguments.size() + 1;
    const std::string path = command[wrapped ? 1 : 0];
    if (!wrapped) argv[0] = const_cast<char*>(programName);
    argv.push_back(nullptr);
    execvp(wrapped ? command[0].c_str() : path.c_str(), argv.data());
    _exit(127);
}

// Parent side: feeds standard input and collects both outputs until the
// program closes them.
void exchange(const std::string& input, int inputFd, int outputFd, int errorFd,
              ProgramResult& result) {
    std::size_t written = 0;
    if (input.empty()) {
        close(inputFd);
        inputFd = -1;
    }
    while (inputFd >= 0 || outputFd >= 0 || errorFd >= 0) {
        pollfd fds[3] = {{inputFd, POLLOUT, 0}, {outputFd, POLLIN, 0}, {errorFd, POLLIN, 0}};
        if (poll(fds, 3, -1) < 0) {
            if (errno == EINTR) continue;
            failSystem("poll");
        }
        if (inputFd >= 0 && fds[0].revents != 0) {
            const ssize_t count = write(inputFd, input.data() + written, input.size() - written);
            if (count > 0) written += static_cast<std::size_t>(count);
            if (count < 0 || written == input.size()) {
                close(inputFd);
                inputFd = -1;
            }
        }
        int* readers[2] = {&outputFd, &errorFd};
        std::string* sinks[2] = {&result.out, &result.err};
        for (int i = 0; i < 2; ++i) {
            if (*readers[i] < 0 || fds[i + 1].revents == 0) continue;
            char block[65536];
            const ssize_t count = read(*readers[i], block, sizeof block);
            if (count > 0) {
                sinks[i]->append(block, static_cast<std::size_t>(count));
            } else {
                close(*readers[i]);
                *readers[i] = -1;
            }
        }
    }
}

}  // namespace

ProgramResult runProgram(const ProgramRun& run, const std::string& directory) {
    // A program that exits before reading all of its input must not end the tests.
    signal(SIGPIPE, SIG_IGN);
    int inputPipe[2], outputPipe[2], errorPipe[2];
    if (pipe(inputPipe) != 0 || pipe(outputPipe) != 0 || pipe(errorPipe) != 0) failSystem("pipe");
    const std::optional<UserIds> user = run.unprivileged ? nobody() : std::nullopt;
    const std::vector<std::string> command = commandOf(run);
    const pid_t child = fork();
    if (child < 0) failSystem("fork");
    if (child == 0) startChild(run, command, directory, inputPipe, outputPipe, errorPipe, user);
    close(inputPipe[0]);
    close(outputPipe[1]);
    close(errorPipe[1]);
    ProgramResult result;
    exchange(run.input, inputPipe[1], outputPipe[0], errorPipe[0], result);
    int status = 0;
    while (waitpid(child, &status, 0) < 0)
        if (errno != EINTR) failSystem("waitpid");
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    restoreProgramName(result.out);
    restoreProgramName(result.err);
    return result;
}

std::string unprivilegedRunProblem(const std::string& directory) {
    if (geteuid() != 0) return std::string();
    const std::optional<UserIds> user = nobody();
    if (!user) return "there is no user nobody to run the program as";
    const pid_t child = fork();
    if (child < 0) failSystem("fork");
    if (child == 0) {
        if (!dropPrivileges(user)) _exit(1);
        _exit(chdir(directory.c_str()) == 0 ? 0 : 2);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0)
        if (errno != EINTR) failSystem("waitpid");
    if (!WIFEXITED(status) || WEXITSTATUS(status) == 1)
        return "this root process cannot become the user nobody";
    if (WEXITSTATUS(status) == 2) return "the user nobody cannot enter " + directory;
    return std::string();
}

bool programIsWindows() {
    const std::string path = programPath();
    return path.size() >= 4 && path.compare(path.size() - 4, 4, ".exe") == 0;
}

std::string forPlatform(const std::string& posix, const std::string& windows) {
    return programIsWindows() ? windows : posix;
}

std::string textAsWritten(const std::string& text) {
    std::string written = text;
    if (programIsWindows()) replaceAll(written, "\n", "\r\n");
    return written;
}

TemporaryDirectory::TemporaryDirectory() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern =
        std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/quarlin-test-XXXXXX";
    if (mkdtemp(&pattern[0]) == nullptr) failSystem("mkdtemp");
    path_ = pattern;
}

TemporaryDirectory::~TemporaryDirectory() {
    const std::string command =
        "chmod -R u+rwx '" + path_ + "' 2>/dev/null; rm -rf '" + path_ + "'";
    if (std::system(command.c_str()) != 0) {
        // Nothing more to do: a leftover directory under /tmp is harmless.
    }
}

std::string readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error("cannot read " + path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

void makeLink(const std::string& target, const std::string& path) {
    if (symlink(target.c_str(), path.c_str()) != 0)
        throw std::runtime_error("symlink " + path + ": " + std::strerror(errno));
}

void writeFile(const std::string& path, const std::string& contents) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(contents.data(), static_cast<std::streamsize>(contents.size()));
    if (!file) throw std::runtime_error("cannot write " + path);
}

bool fileExists(const std::string& path) {
    struct stat status;
    return lstat(path.c_str(), &status) == 0;
}

std::string testData(const std::string& name) {
    return readFile(std::string(QUARLIN_TEST_DATA) + "/" + name);
}

void PrintTo(const Case& c, std::ostream* stream) {
    *stream << c.name;
}

// Writes the file `name` in `directory`, making the directories of its
// path first.
static void writeFileInTree(const TemporaryDirectory& directory, const std::string& name,
                            const std::string& contents) {
    for (std::size_t slash = name.find('/'); slash != std::string::npos;
         slash = name.find('/', slash + 1))
        mkdir((directory / name.substr(0, slash)).c_str(), 0755);
    writeFile(directory / name, contents);
}

void checkCase(const Case& c) {
    TemporaryDirectory directory;
    for (const auto& [name, contents] : c.files) writeFileInTree(directory, name, contents);
    const ProgramResult result = runProgram({c.arguments, c.input, ""}, directory.path());
    EXPECT_EQ(result.out, textAsWritten(c.out));
    EXPECT_EQ(result.err, textAsWritten(c.err));
    EXPECT_EQ(result.status, c.status);
    for (const auto& [name, contents] : c.results) {
        if (contents) {
            const bool untouched = c.files.count(name) != 0 && c.files.at(name) == *contents;
            EXPECT_EQ(readFile(directory / name), untouched ? *contents : textAsWritten(*contents))
                << name;
        } else {
            EXPECT_FALSE(fileExists(directory / name)) << name;
        }
    }
}

}  // namespace quarlin_test
