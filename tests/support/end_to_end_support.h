// Running the built program as a user would: in a directory of its own, with
// arguments, standard input and files, capturing everything it prints.
#pragma once

#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace quarlin_test {

struct ProgramResult {
    std::string out;  ///< standard output
    std::string err;  ///< standard error
    int status = -1;  ///< exit status, or -1 when the program did not exit
};

struct ProgramRun {
    std::vector<std::string> arguments;    ///< after the program name
    std::string input;                     ///< fed to standard input
    std::string outputPath;                ///< when set, standard output goes to this file
    bool outputToClosedPipe = false;       ///< standard output is a pipe nobody reads
    unsigned long long fileSizeLimit = 0;  ///< when not 0, the most bytes a file it writes may hold
    bool unprivileged = false;             ///< run as the user "nobody" when the tests run as root
};

/// The program name that the program sees as its first argument, and so the
/// name in its usage text and help hint.
extern const char* const programName;

/// The program to run: QUARLIN_PROGRAM, or the one built beside the tests.
std::string programPath();

/// Runs the program in `directory` and waits for it. A wrapper such as Wine
/// may hand the program a name of its own choosing (QUARLIN_PROGRAM_NAME says
/// which); that name is put back to `programName` in what the program prints.
ProgramResult runProgram(const ProgramRun& run, const std::string& directory);

/// Why the program cannot be run unprivileged (ProgramRun::unprivileged)
/// in `directory`; empty when it can. Permission bits stop an unprivileged
/// user, which they do not stop root.
std::string unprivilegedRunProblem(const std::string& directory);

/// True when the program under test is a Windows one: QUARLIN_PROGRAM ends
/// in ".exe" (run through QUARLIN_WRAPPER, such as Wine).
bool programIsWindows();

/// `posix`, or `windows` for a Windows program: for the few texts in which
/// the platforms differ, such as what opening a directory fails with.
std::string forPlatform(const std::string& posix, const std::string& windows);

/// The bytes that the program writes to standard output, standard error or
/// a file where a POSIX program writes `text`. The same on POSIX. A Windows
/// program reads its input as bytes, as a POSIX one does, but writes in text
/// mode: each line feed becomes CR LF, also one after a CR.
std::string textAsWritten(const std::string& text);

/// One run of the program in a fresh directory and everything it must leave.
struct Case {
    const char* name;
    std::vector<std::string> arguments;
    std::map<std::string, std::string> files;  ///< created in the directory first, in
                                               ///< subdirectories where a name has a '/'
    std::string input;                         ///< standard input
    std::string out;                           ///< expected standard output
    std::string err;                           ///< expected standard error
    int status;                                ///< expected exit status
    std::map<std::string, std::optional<std::string>> results;  ///< file contents, or absent
};

void PrintTo(const Case& c, std::ostream* stream);

/// Runs `c` and checks its output, status and files. A result equal to the
/// file the case created is compared as it is: the program left it alone.
void checkCase(const Case& c);

/// A fresh directory that is removed with everything in it at the end of
/// its scope.
class TemporaryDirectory {
public:
    TemporaryDirectory();
    ~TemporaryDirectory();
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    const std::string& path() const { return path_; }
    /// `name` inside the directory.
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

std::string readFile(const std::string& path);
/// Makes `path` a symbolic link to `target`; throws when it cannot.
void makeLink(const std::string& target, const std::string& path);
void writeFile(const std::string& path, const std::string& contents);
bool fileExists(const std::string& path);

/// The text of a file in the test data directory.
std::string testData(const std::string& name);

}  // namespace quarlin_test
