/*
 * Opens the input, writes the output, and turns failures into a message and a status. An empty
 * input handle stands for standard input, and streamOf turns it back into a stream. A named output
 * is opened, filled and then committed, while standard output is written directly and checked by a
 * flush. The reason for a failure travels in errno, so nothing that could change it may come
 * between the failing call and its message.
 */
#include "app/streams.h"

#include <sys/stat.h>
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include <cerrno>
#include <cstring>

#include "app/reports.h"
#include "core/messages.h"
#include "platform/process_guards.h"

namespace quarlin {

namespace {

int writeToStandardOutput(const TextWriter& writeText) {
    writeText(stdout);
    return finishStandardOutput();
}

int writeToFile(const std::string& name, const TextWriter& writeText) {
    OutputFile output;
    switch (output.open(name)) {
    case OutputFile::Opening::opened:
        break;
    case OutputFile::Opening::refused:
        printError(formatText(translate("Could not open file %s for writing: %s\n").c_str(),
                              printableName(name).c_str(), std::strerror(errno)));
        return 1;
    case OutputFile::Opening::notReplaceable:
        printError(formatText(translate("Could not write file %s: %s\n").c_str(),
                              printableName(name).c_str(), std::strerror(errno)));
        return 1;
    }
    // An exception from the writer skips the commit below and is reported by writeOutput.
    writeText(output.stream());
    return commitReported(output, name);
}

void readStandardInputAsBytes() {
#ifdef _WIN32
    // Text mode would also take a Ctrl-Z byte as the end of the input.
    _setmode(_fileno(stdin), _O_BINARY);
#endif
}

}  // namespace

// The input is read as bytes on every platform, standard input too, where
// Windows' text mode would change it; the readers then get each CR LF pair
// as LF, alike everywhere. A standard stream that cannot be read is not read
// through another name either.
std::FILE* openInputFile(const std::string& name) {
    std::FILE* file = std::fopen(name.c_str(), "rb");
    // The check goes by the open descriptor, not the name, so that a name like /dev/stdin is
    // caught too.
    if (file == nullptr || !reachesUnusableStandardStream(fileno(file))) return file;
    std::fclose(file);
    // Set after the close, which may change errno itself.
    errno = EBADF;
    return nullptr;
}

bool openInput(const StreamNames& names, FileHandle& inputFile) {
    if (!names.hasInputName) {
        readStandardInputAsBytes();
        return true;
    }
    // A failed open leaves the handle empty, which streamOf would take for standard input, so
    // callers must stop when this returns false.
    inputFile.reset(openInputFile(names.inputName));
    if (inputFile) return true;
    printError(formatText(translate("Could not open file %s for reading: %s\n").c_str(),
                          printableName(names.inputName).c_str(), std::strerror(errno)));
    return false;
}

std::FILE* streamOf(const FileHandle& inputFile) {
    return inputFile ? inputFile.get() : stdin;
}

void closeInput(FileHandle& inputFile) {
    // From here on streamOf gives standard input for this handle.
    inputFile.reset();
}

bool isRegularFile(std::FILE* input) {
    struct stat status;
    // Pipes and terminals give false, and so does a failing fstat.
    return fstat(fileno(input), &status) == 0 && S_ISREG(status.st_mode);
}

int finishStandardOutput() {
    // The flush reports only its own failure; the error flag also keeps that of an earlier write.
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return 0;
    // When only the error flag tells of the failure, errno may be 0, whose text would name no
    // error; EIO stands in.
    const int error = errno != 0 ? errno : EIO;
    printError(formatText(translate("Could not write to standard output: %s\n").c_str(),
                          std::strerror(error)));
    return 1;
}

int commitReported(OutputFile& output, const std::string& name) {
    if (output.commit()) return 0;
    printError(formatText(translate("Could not write file %s: %s\n").c_str(),
                          printableName(name).c_str(), std::strerror(errno)));
    return 1;
}

int writeOutput(const StreamNames& names, const TextWriter& writeText) {
    try {
        if (names.hasOutputName) return writeToFile(names.outputName, writeText);
        return writeToStandardOutput(writeText);
    } catch (const std::exception& error) {
        printError(formatText(translate("Error: %s\n").c_str(), error.what()));
        return 1;
    }
}

}  // namespace quarlin
