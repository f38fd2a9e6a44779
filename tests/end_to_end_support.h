// Running the built program as a user would: in a directory of its own, with
// arguments, standard input and files, capturing everything it prints.
#pragma once

#include <string>
#include <vector>

namespace quarlin_test {

struct ProgramResult {
    std::string out;   ///< standard output
    std::string err;   ///< standard error
    int status = -1;   ///< exit status, or -1 when the program did not exit
};

struct ProgramRun {
    std::vector<std::string> arguments;  ///< after the program name
    std::string input;                   ///< fed to standard input
    std::string outputPath;              ///< when set, standard output goes to this file
};

/// The program name that the program sees as its first argument, and so the
/// name in its usage text and help hint.
extern const char* const programName;

/// Runs the program in `directory` and waits for it.
ProgramResult runProgram(const ProgramRun& run, const std::string& directory);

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
void writeFile(const std::string& path, const std::string& contents);
bool fileExists(const std::string& path);

/// The text of a file in the test data directory.
std::string testData(const std::string& name);

}  // namespace quarlin_test
