// What a run does to the files around it, through the built program: a
// named output is replaced only once all of it was written, keeps its mode,
// is followed through a symbolic link and written directly when it is a
// device or a pipe; failed reads and writes are reported and change nothing;
// no temporary file is left behind.
#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <map>
#include <stdexcept>

#include "end_to_end_support.h"

namespace quarlin_test {
namespace {

const std::string lampsDef = testData("lamps.def");
const std::string lampsFgd = testData("lamps.fgd");
const std::string badDef = "/*QUAKED a (1 0 0) DARK\n";
const std::string badDefError = "bad.def:1:19: error: Unexpected symbol\n";

using Names = std::vector<std::string>;

[[noreturn]] void failSystem(const std::string& what) {
    throw std::runtime_error(what + ": " + std::strerror(errno));
}

/// The names in a directory, sorted, without "." and "..": a temporary file
/// left behind shows up here.
Names namesIn(const std::string& directory) {
    DIR* listing = opendir(directory.c_str());
    if (listing == nullptr) failSystem("opendir " + directory);
    Names names;
    while (const dirent* entry = readdir(listing)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    closedir(listing);
    std::sort(names.begin(), names.end());
    return names;
}

struct stat statusOf(const std::string& path) {
    struct stat status;
    if (lstat(path.c_str(), &status) != 0) failSystem("lstat " + path);
    return status;
}

mode_t permissionsOf(const std::string& path) {
    return statusOf(path).st_mode & 07777;
}

void writeFileWithMode(const std::string& path, const std::string& contents, mode_t mode) {
    writeFile(path, contents);
    if (chmod(path.c_str(), mode) != 0) failSystem("chmod " + path);
}

void makeDirectory(const std::string& path, mode_t mode = 0755) {
    if (mkdir(path.c_str(), mode) != 0) failSystem("mkdir " + path);
}

void makeLink(const std::string& target, const std::string& path) {
    if (symlink(target.c_str(), path.c_str()) != 0) failSystem("symlink " + path);
}

std::string linkTarget(const std::string& path) {
    char target[4096];
    const ssize_t length = readlink(path.c_str(), target, sizeof target);
    if (length < 0) failSystem("readlink " + path);
    return std::string(target, static_cast<std::size_t>(length));
}

/// Sets the umask, which the program inherits, for the life of the object.
class ScopedUmask {
public:
    explicit ScopedUmask(mode_t mask) : saved_(umask(mask)) {}
    ~ScopedUmask() { umask(saved_); }
    ScopedUmask(const ScopedUmask&) = delete;
    ScopedUmask& operator=(const ScopedUmask&) = delete;

private:
    mode_t saved_;
};

/// Runs the program with regular files limited to `bytes`, so that writing
/// a longer output fails part way with EFBIG. The limit and the ignored
/// SIGXFSZ (which would otherwise end the program) are inherited by it.
ProgramResult runWithFileSizeLimit(const ProgramRun& run, const std::string& directory,
                                   rlim_t bytes) {
    rlimit saved;
    if (getrlimit(RLIMIT_FSIZE, &saved) != 0) failSystem("getrlimit");
    rlimit limited = saved;
    limited.rlim_cur = bytes;
    const auto savedHandler = std::signal(SIGXFSZ, SIG_IGN);
    if (setrlimit(RLIMIT_FSIZE, &limited) != 0) failSystem("setrlimit");
    ProgramResult result;
    try {
        result = runProgram(run, directory);
    } catch (...) {
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, savedHandler);
        throw;
    }
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, savedHandler);
    return result;
}

/// True when permission bits stop this process from writing, which they do
/// not for root: tries to open a read-only file in `directory` for writing.
bool permissionsAreEnforced(const TemporaryDirectory& directory) {
    const std::string probe = directory / "probe";
    writeFileWithMode(probe, "", 0444);
    const int file = open(probe.c_str(), O_WRONLY);
    if (file >= 0) close(file);
    unlink(probe.c_str());
    return file < 0;
}

// Every write to a full device is reported, whatever was being written and
// wherever the output goes.
struct FullDeviceCase {
    const char* name;
    std::vector<std::string> arguments;
    std::string outputPath;  // where standard output goes; empty for a pipe
    std::string err;
};

const std::string standardOutputFull =
    "Could not write to standard output: No space left on device\n";

const std::vector<FullDeviceCase> fullDeviceCases = {
    {"NamedOutput", {"lamps.def", "/dev/full"}, "",
     "Could not write file /dev/full: No space left on device\n"},
    {"StandardOutput", {"lamps.def"}, "/dev/full", standardOutputFull},
    {"StandardOutputNamedDash", {"lamps.def", "-"}, "/dev/full", standardOutputFull},
    {"Help", {"-help"}, "/dev/full", standardOutputFull},
    {"Version", {"-version"}, "/dev/full", standardOutputFull},
};

void PrintTo(const FullDeviceCase& c, std::ostream* stream) {
    *stream << c.name;
}

class FullDevice : public testing::TestWithParam<FullDeviceCase> {};

TEST_P(FullDevice, ReportsTheFailedWrite) {
    const FullDeviceCase& c = GetParam();
    TemporaryDirectory directory;
    writeFile(directory / "lamps.def", lampsDef);
    const ProgramResult result = runProgram({c.arguments, "", c.outputPath}, directory.path());
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, textAsWritten(c.err));
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(namesIn(directory.path()), Names{"lamps.def"});
    EXPECT_TRUE(S_ISCHR(statusOf("/dev/full").st_mode));
}

INSTANTIATE_TEST_SUITE_P(, FullDevice, testing::ValuesIn(fullDeviceCases),
                         [](const testing::TestParamInfo<FullDeviceCase>& info) {
                             return info.param.name;
                         });

TEST(DeviceOutput, NullDeviceIsWrittenDirectly) {
    TemporaryDirectory directory;
    writeFile(directory / "lamps.def", lampsDef);
    const ProgramResult result = runProgram({{"lamps.def", "/dev/null"}, "", ""}, directory.path());
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.status, 0);
    EXPECT_TRUE(S_ISCHR(statusOf("/dev/null").st_mode));
}

TEST(DeviceOutput, NamedPipeIsWrittenDirectly) {
    TemporaryDirectory directory;
    writeFile(directory / "lamps.def", lampsDef);
    const std::string pipePath = directory / "out.fifo";
    if (mkfifo(pipePath.c_str(), 0644) != 0) failSystem("mkfifo");
    // Open for reading first, so that the program's open does not wait; the
    // output fits in the pipe's buffer.
    const int reader = open(pipePath.c_str(), O_RDONLY | O_NONBLOCK);
    if (reader < 0) failSystem("open " + pipePath);
    const ProgramResult result = runProgram({{"lamps.def", "out.fifo"}, "", ""}, directory.path());
    std::string received;
    char block[4096];
    ssize_t count;
    while ((count = read(reader, block, sizeof block)) > 0)
        received.append(block, static_cast<std::size_t>(count));
    close(reader);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(received, textAsWritten(lampsFgd));
    EXPECT_TRUE(S_ISFIFO(statusOf(pipePath).st_mode));
    EXPECT_EQ(namesIn(directory.path()), (Names{"lamps.def", "out.fifo"}));
}

// A run that fails reading or writing leaves the output as it was: an
// existing one with its contents and mode, a missing one missing.
struct FailedRunCase {
    const char* name;
    std::vector<std::string> arguments;
    std::map<std::string, std::string> files;
    std::vector<std::string> directories;
    rlim_t fileSizeLimit;  // 0 for none
    std::string err;
};

const std::vector<FailedRunCase> failedRunCases = {
    {"SyntaxError", {"bad.def", "out.fgd"}, {{"bad.def", badDef}}, {}, 0, badDefError},
    {"DirectoryAsInput", {"dir.def", "out.fgd"}, {}, {"dir.def"}, 0,
     forPlatform("Could not read file dir.def: Is a directory\n",
                 "Could not open file dir.def for reading: Permission denied\n")},
    {"WriteFailsPartWay", {"lamps.def", "out.fgd"}, {{"lamps.def", lampsDef}}, {}, 100,
     "Could not write file out.fgd: File too large\n"},
};

void PrintTo(const FailedRunCase& c, std::ostream* stream) {
    *stream << c.name;
}

class FailedRun : public testing::TestWithParam<FailedRunCase> {
protected:
    void SetUp() override {
        if (programIsWindows() && GetParam().fileSizeLimit != 0)
            GTEST_SKIP() << "file size limits are POSIX";
    }

    // Sets up the case's files and directories, runs it, checks what it
    // printed, and returns the names left in the directory.
    Names run(const TemporaryDirectory& directory) const {
        const FailedRunCase& c = GetParam();
        for (const auto& [name, contents] : c.files) writeFile(directory / name, contents);
        for (const std::string& name : c.directories) makeDirectory(directory / name);
        const ProgramRun run{c.arguments, "", ""};
        const ProgramResult result =
            c.fileSizeLimit != 0 ? runWithFileSizeLimit(run, directory.path(), c.fileSizeLimit)
                                 : runProgram(run, directory.path());
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, textAsWritten(c.err));
        EXPECT_EQ(result.status, 1);
        return namesIn(directory.path());
    }

    Names inputNames() const {
        Names names = GetParam().directories;
        for (const auto& file : GetParam().files) names.push_back(file.first);
        return names;
    }
};

TEST_P(FailedRun, KeepsAnExistingOutput) {
    TemporaryDirectory directory;
    writeFileWithMode(directory / "out.fgd", "old output", 0640);
    Names expected = inputNames();
    expected.push_back("out.fgd");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(run(directory), expected);
    EXPECT_EQ(readFile(directory / "out.fgd"), "old output");
    EXPECT_EQ(permissionsOf(directory / "out.fgd"), 0640u);
}

TEST_P(FailedRun, CreatesNoOutput) {
    TemporaryDirectory directory;
    Names expected = inputNames();
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(run(directory), expected);
}

INSTANTIATE_TEST_SUITE_P(, FailedRun, testing::ValuesIn(failedRunCases),
                         [](const testing::TestParamInfo<FailedRunCase>& info) {
                             return info.param.name;
                         });

/// Runs the program with standard input opened from `inputPath`, which the
/// harness cannot do (it feeds a pipe), and its output and errors sent to
/// files in `directory`.
ProgramResult runWithInputFrom(const std::string& inputPath,
                               const std::vector<std::string>& arguments,
                               const TemporaryDirectory& directory) {
    const char* override = std::getenv("QUARLIN_PROGRAM");
    const std::string program =
        override != nullptr && *override != '\0' ? override : QUARLIN_PROGRAM;
    const std::string outPath = directory / "stdout";
    const std::string errPath = directory / "stderr";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, inputPath.c_str(), O_RDONLY, 0);
    const int create = O_WRONLY | O_CREAT | O_TRUNC;
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), create, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), create, 0644);
    std::vector<char*> argv{const_cast<char*>(programName)};
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t child;
    const int failure =
        posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failure != 0) {
        errno = failure;
        failSystem("posix_spawn " + program);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0)
        if (errno != EINTR) failSystem("waitpid");
    ProgramResult result;
    result.out = readFile(outPath);
    result.err = readFile(errPath);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

TEST(StandardInput, ReadFailureIsReported) {
    if (programIsWindows()) GTEST_SKIP() << "a wrapped program is started by the harness only";
    TemporaryDirectory directory;
    makeDirectory(directory / "dir");
    for (const char* format : {"def", "ent"}) {
        SCOPED_TRACE(format);
        const ProgramResult result =
            runWithInputFrom(directory / "dir", {"-format", format}, directory);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, "Could not read standard input: Is a directory\n");
        EXPECT_EQ(result.status, 1);
    }
}

TEST(OutputMode, NewOutputGetsTheModeOfAnOrdinaryCreate) {
    if (programIsWindows()) GTEST_SKIP() << "Windows files have no permission bits";
    for (const mode_t mask : {022, 027, 077, 0}) {
        SCOPED_TRACE(testing::Message() << "umask " << std::oct << mask);
        TemporaryDirectory directory;
        writeFile(directory / "lamps.def", lampsDef);
        makeDirectory(directory / "sub");
        ScopedUmask umask(mask);
        for (const char* output : {"out.fgd", "sub/out.fgd"}) {
            const ProgramResult result =
                runProgram({{"lamps.def", output}, "", ""}, directory.path());
            EXPECT_EQ(result.err, "");
            EXPECT_EQ(result.status, 0);
            EXPECT_EQ(readFile(directory / output), lampsFgd);
            EXPECT_EQ(permissionsOf(directory / output), 0666u & ~mask) << output;
        }
        EXPECT_EQ(namesIn(directory.path()), (Names{"lamps.def", "out.fgd", "sub"}));
        EXPECT_EQ(namesIn(directory / "sub"), Names{"out.fgd"});
    }
}

TEST(OutputMode, ExistingOutputKeepsItsMode) {
    if (programIsWindows()) GTEST_SKIP() << "Windows files have no permission bits";
    // The umask applies only to new files.
    ScopedUmask umask(077);
    for (const mode_t mode : {0600, 0604, 0644, 0664, 0755, 0640}) {
        SCOPED_TRACE(testing::Message() << "mode " << std::oct << mode);
        TemporaryDirectory directory;
        writeFile(directory / "lamps.def", lampsDef);
        writeFileWithMode(directory / "out.fgd", std::string(100000, 'x'), mode);
        const ProgramResult result =
            runProgram({{"lamps.def", "out.fgd"}, "", ""}, directory.path());
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(readFile(directory / "out.fgd"), lampsFgd);
        EXPECT_EQ(permissionsOf(directory / "out.fgd"), mode);
        EXPECT_EQ(namesIn(directory.path()), (Names{"lamps.def", "out.fgd"}));
    }
}

// The output named through a symbolic link: the file it points to is
// replaced (or created) and the link stays as it was.
struct LinkCase {
    const char* name;
    std::string output;      // the name given to the program
    std::string linkTarget;  // the text of the link at `output`
    std::string target;      // the file the link stands for, from the run's directory
    bool targetExists;
};

const std::vector<LinkCase> linkCases = {
    {"TargetBeside", "link.fgd", "target.fgd", "target.fgd", true},
    {"TargetInSubdirectory", "link.fgd", "sub/target.fgd", "sub/target.fgd", true},
    {"LinkInSubdirectoryRelativeToIt", "sub/link.fgd", "target.fgd", "sub/target.fgd", true},
    {"AbsoluteTarget", "link.fgd", "", "sub/target.fgd", true},
    {"DanglingLink", "link.fgd", "sub/new.fgd", "sub/new.fgd", false},
};

void PrintTo(const LinkCase& c, std::ostream* stream) {
    *stream << c.name;
}

class LinkOutput : public testing::TestWithParam<LinkCase> {};

TEST_P(LinkOutput, ReplacesTheTargetAndKeepsTheLink) {
    if (programIsWindows()) GTEST_SKIP() << "a Windows program does not follow symbolic links";
    const LinkCase& c = GetParam();
    TemporaryDirectory directory;
    writeFile(directory / "lamps.def", lampsDef);
    makeDirectory(directory / "sub");
    if (c.targetExists) writeFileWithMode(directory / c.target, "old output", 0604);
    const std::string linkText = c.linkTarget.empty() ? directory / c.target : c.linkTarget;
    makeLink(linkText, directory / c.output);
    const Names rootNames = namesIn(directory.path());
    const Names subNames = namesIn(directory / "sub");

    const ProgramResult result = runProgram({{"lamps.def", c.output}, "", ""}, directory.path());
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.status, 0);
    EXPECT_TRUE(S_ISLNK(statusOf(directory / c.output).st_mode));
    EXPECT_EQ(linkTarget(directory / c.output), linkText);
    EXPECT_EQ(readFile(directory / c.target), lampsFgd);
    if (c.targetExists) {
        EXPECT_EQ(permissionsOf(directory / c.target), 0604u);
    }
    EXPECT_EQ(namesIn(directory.path()), rootNames);
    Names expectedSubNames = subNames;
    if (!c.targetExists) expectedSubNames.push_back("new.fgd");
    EXPECT_EQ(namesIn(directory / "sub"), expectedSubNames);
}

INSTANTIATE_TEST_SUITE_P(, LinkOutput, testing::ValuesIn(linkCases),
                         [](const testing::TestParamInfo<LinkCase>& info) {
                             return info.param.name;
                         });

// In a directory where no temporary file can be made, an existing output is
// written directly; it still gets the whole text and keeps its mode.
TEST(ReadOnlyDirectory, ExistingOutputIsRewritten) {
    if (programIsWindows()) GTEST_SKIP() << "Windows files have no permission bits";
    TemporaryDirectory directory;
    writeFile(directory / "lamps.def", lampsDef);
    makeDirectory(directory / "ro");
    writeFileWithMode(directory / "ro/out.fgd", "old output", 0644);
    if (chmod((directory / "ro").c_str(), 0555) != 0) failSystem("chmod");
    const ProgramResult result =
        runProgram({{"lamps.def", "ro/out.fgd"}, "", ""}, directory.path());
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(readFile(directory / "ro/out.fgd"), lampsFgd);
    EXPECT_EQ(permissionsOf(directory / "ro/out.fgd"), 0644u);
    EXPECT_EQ(namesIn(directory / "ro"), Names{"out.fgd"});
}

TEST(ReadOnlyDirectory, NewOutputCannotBeCreated) {
    if (programIsWindows()) GTEST_SKIP() << "Windows files have no permission bits";
    TemporaryDirectory directory;
    writeFile(directory / "lamps.def", lampsDef);
    makeDirectory(directory / "ro", 0555);
    if (!permissionsAreEnforced(directory))
        GTEST_SKIP() << "permission bits do not stop this user (root) from writing";
    const ProgramResult result =
        runProgram({{"lamps.def", "ro/out.fgd"}, "", ""}, directory.path());
    EXPECT_EQ(result.err, "Could not open file ro/out.fgd for writing: Permission denied\n");
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(namesIn(directory / "ro"), Names{});
}

// A read-only output is refused, as opening it would be, not replaced.
TEST(ReadOnlyFile, IsRefused) {
    TemporaryDirectory directory;
    writeFile(directory / "lamps.def", lampsDef);
    writeFileWithMode(directory / "out.fgd", "old output", 0444);
    if (!permissionsAreEnforced(directory))
        GTEST_SKIP() << "permission bits do not stop this user (root) from writing";
    const ProgramResult result = runProgram({{"lamps.def", "out.fgd"}, "", ""}, directory.path());
    EXPECT_EQ(result.err, "Could not open file out.fgd for writing: Permission denied\n");
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(readFile(directory / "out.fgd"), "old output");
    EXPECT_EQ(permissionsOf(directory / "out.fgd"), 0444u);
    EXPECT_EQ(namesIn(directory.path()), (Names{"lamps.def", "out.fgd"}));
}

// An output whose name leaves no room for a temporary name beside it is
// written directly; it still gets the mode of a create, or keeps its own.
TEST(DirectWrite, OutputNameTooLongForATemporaryName) {
    if (programIsWindows()) GTEST_SKIP() << "Windows files have no permission bits";
    const std::string output = std::string(246, 'y') + ".fgd";
    ScopedUmask umask(027);
    TemporaryDirectory directory;
    writeFile(directory / "lamps.def", lampsDef);
    for (const mode_t mode : {0640, 0604}) {
        SCOPED_TRACE(testing::Message() << "mode " << std::oct << mode);
        if (fileExists(directory / output)) writeFileWithMode(directory / output, "old", mode);
        const ProgramResult result = runProgram({{"lamps.def", output}, "", ""}, directory.path());
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(readFile(directory / output), lampsFgd);
        EXPECT_EQ(permissionsOf(directory / output), mode);
        EXPECT_EQ(namesIn(directory.path()), (Names{"lamps.def", output}));
    }
}

TEST(DirectoryOutput, IsReportedAndLeftAlone) {
    TemporaryDirectory directory;
    writeFile(directory / "lamps.def", lampsDef);
    makeDirectory(directory / "out.fgd");
    const ProgramResult result = runProgram({{"lamps.def", "out.fgd"}, "", ""}, directory.path());
    EXPECT_EQ(result.err,
              textAsWritten(forPlatform("Could not open file out.fgd for writing: Is a directory\n",
                                        "Could not open file out.fgd for writing: Permission denied\n")));
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(namesIn(directory.path()), (Names{"lamps.def", "out.fgd"}));
    EXPECT_EQ(namesIn(directory / "out.fgd"), Names{});
}

// The input is read in full before the output is touched, so one file can
// be both, also under another name; a file whose name leaves no room for a
// temporary name beside it is written in place.
const std::string longName = std::string(246, 'x') + ".def";

struct SameFileCase {
    const char* name;
    std::string input;
    std::string output;  // the input itself, or link.def, a link to it
    std::string contents;
    std::string err;
    int status;
    std::string result;  // the input afterwards
};

const std::vector<SameFileCase> sameFileCases = {
    {"SameName", "x.def", "x.def", lampsDef, "", 0, lampsFgd},
    {"LinkToInput", "x.def", "link.def", lampsDef, "", 0, lampsFgd},
    {"ReadFails", "x.def", "x.def", badDef, "x.def:1:19: error: Unexpected symbol\n", 1, badDef},
    {"WrittenInPlace", longName, longName, lampsDef, "", 0, lampsFgd},
    {"WrittenInPlaceThroughLink", longName, "link.def", lampsDef, "", 0, lampsFgd},
    {"WrittenInPlaceReadFails", longName, longName, badDef,
     longName + ":1:19: error: Unexpected symbol\n", 1, badDef},
};

void PrintTo(const SameFileCase& c, std::ostream* stream) {
    *stream << c.name;
}

class SameFile : public testing::TestWithParam<SameFileCase> {};

TEST_P(SameFile, IsReadBeforeItIsReplaced) {
    if (programIsWindows()) GTEST_SKIP() << "symbolic links and permission bits are POSIX";
    const SameFileCase& c = GetParam();
    TemporaryDirectory directory;
    writeFileWithMode(directory / c.input, c.contents, 0640);
    makeLink(c.input, directory / "link.def");
    const ProgramResult result = runProgram({{c.input, c.output}, "", ""}, directory.path());
    EXPECT_EQ(result.err, c.err);
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(readFile(directory / c.input), c.result);
    EXPECT_EQ(permissionsOf(directory / c.input), 0640u);
    EXPECT_TRUE(S_ISLNK(statusOf(directory / "link.def").st_mode));
    Names expected{"link.def", c.input};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(namesIn(directory.path()), expected);
}

INSTANTIATE_TEST_SUITE_P(, SameFile, testing::ValuesIn(sameFileCases),
                         [](const testing::TestParamInfo<SameFileCase>& info) {
                             return info.param.name;
                         });

}  // namespace
}  // namespace quarlin_test
