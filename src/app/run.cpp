#include "app/run.h"

#include <sys/stat.h>
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "app/command_line.h"
#include "core/input.h"
#include "core/messages.h"
#include "def/def_read_error.h"
#include "def/def_reader.h"
#include "ent/ent_reader.h"
#include "fgd/fgd_writer.h"
#include "platform/output_file.h"
#include "platform/process_guards.h"
#include "scan/comment_finder.h"
#include "scan/source_tree.h"

namespace quarlin {

namespace {

constexpr const char* usageText =
    "Usage: %s [options] [input-file] [output-file]\n"
    "\n"
    "  -format format       specify format of input: def or ent\n"
    "  -scan                read QUAKED comments out of source code; the input\n"
    "                       may be a directory of source files\n"
    "  -rich                take display names, defaults, booleans and lists\n"
    "                       of values from an ENT file\n"
    "\n"
    "  -offset-glob pattern add offset to entities matching given pattern;\n"
    "                       this option can be passed multiple times\n"
    "  -noauto-offset-glob  don't use default patterns when setting offset\n"
    "\n"
    "  -bob                 same as -bobparms \"180 8 0\"\n"
    "  -bobparms \"x y z\"    set bob parameters\n"
    "  -bob-glob pattern    add bobparms to entities matching given pattern;\n"
    "                       this option can be passed multiple times\n"
    "  -noauto-bob-glob     don't use default patterns when setting bobparms\n"
    "\n"
    "  -quote-names         write display names as quoted strings\n"
    "  -portable            write only what every FGD reader loads; implies\n"
    "                       -quote-names\n"
    "\n"
    "  -help                display this help and exit\n"
    "  -h, --help           same as -help\n"
    "  -version             show version information and exit\n"
    "  --version            same as -version\n"
    "  -- [arguments...]    treat the rest of arguments as positional arguments\n"
    "\n"
    "When input-file is omitted or -, read standard input.\n"
    "When output-file is omitted or -, write to standard output.\n";

// Each message goes out whole, also where standard error has a buffer (a
// Windows console).
void printError(const std::string& message) {
    std::fputs(message.c_str(), stderr);
    std::fflush(stderr);
}

void printHelpHint(const char* programName) {
    printError(formatText(translate("Use %s -help to get help.\n").c_str(), programName));
}

// Flushes standard output; a failure is reported and gives status 1.
int finishStandardOutput() {
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return 0;
    const int error = errno != 0 ? errno : EIO;
    printError(formatText(translate("Could not write to standard output: %s\n").c_str(),
                          std::strerror(error)));
    return 1;
}

int printUsage(const char* programName) {
    std::fputs(formatText(translate(usageText).c_str(), programName).c_str(), stdout);
    return finishStandardOutput();
}

int printVersion() {
    std::printf("quarlin %s\n", programVersion);
    return finishStandardOutput();
}

struct CloseFile {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, CloseFile>;

// Where the run reads and writes; a name that is absent or "-" stands for
// the standard stream.
struct StreamNames {
    bool hasInputName = false;
    std::string inputName;
    bool hasOutputName = false;
    std::string outputName;
};

StreamNames streamNamesOf(const std::vector<std::string>& positionals) {
    StreamNames names;
    if (positionals.size() >= 1 && positionals[0] != "-") {
        names.hasInputName = true;
        names.inputName = positionals[0];
    }
    if (positionals.size() >= 2 && positionals[1] != "-") {
        names.hasOutputName = true;
        names.outputName = positionals[1];
    }
    return names;
}

void printReadError(const StreamNames& names, const InputError& error) {
    if (names.hasInputName)
        printError(formatText(translate("Could not read file %s: %s\n").c_str(),
                              printableName(names.inputName).c_str(), error.what()));
    else
        printError(formatText(translate("Could not read standard input: %s\n").c_str(),
                              error.what()));
}

// Runs a step that reads `input` and reports its failure; returns false
// when reading failed. A step that fails before the end of the input reads
// the rest of it first, so that a failure to read comes first, as it does
// when the whole input is read before anything else. A step that reads
// its files whole before anything can fail passes no `input`.
bool readReported(const StreamNames& names, std::FILE* input, const std::function<void()>& read) {
    try {
        try {
            read();
        } catch (const InputError&) {
            throw;
        } catch (...) {
            if (input != nullptr) skipRestOfInput(input);
            throw;
        }
        return true;
    } catch (const InputError& error) {
        printReadError(names, error);
    } catch (const DefReadError& error) {
        if (names.hasInputName)
            printError(formatText(translate("%s:%" PRIu64 ":%" PRIu64 ": error: %s\n").c_str(),
                                  printableName(names.inputName).c_str(), error.line(),
                                  error.column(), error.what()));
        else
            printError(formatText(translate("%" PRIu64 ":%" PRIu64 ": error: %s\n").c_str(),
                                  error.line(), error.column(), error.what()));
    } catch (const std::exception& error) {
        printError(formatText(translate("Error: %s\n").c_str(), error.what()));
    }
    return false;
}

// Writes the whole FGD text to the stream it is given.
using TextWriter = std::function<void(std::FILE*)>;

int writeToStandardOutput(const TextWriter& writeText) {
    writeText(stdout);
    return finishStandardOutput();
}

// Puts the written output in place; returns 1 after reporting a failure.
int commitReported(OutputFile& output, const std::string& name) {
    if (output.commit()) return 0;
    printError(formatText(translate("Could not write file %s: %s\n").c_str(),
                          printableName(name).c_str(), std::strerror(errno)));
    return 1;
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
    writeText(output.stream());
    return commitReported(output, name);
}

// Only called once the whole input has been read without error, so that a
// failed run never touches the output.
int writeOutput(const StreamNames& names, const TextWriter& writeText) {
    try {
        if (names.hasOutputName) return writeToFile(names.outputName, writeText);
        return writeToStandardOutput(writeText);
    } catch (const std::exception& error) {
        printError(formatText(translate("Error: %s\n").c_str(), error.what()));
        return 1;
    }
}

// The input is read as bytes on every platform, standard input too, where
// Windows' text mode would change it; the readers then get each CR LF pair
// as LF, alike everywhere. A standard stream that cannot be read is not read
// through another name either.
std::FILE* openInputFile(const std::string& name) {
    std::FILE* file = std::fopen(name.c_str(), "rb");
    if (file == nullptr || !reachesUnusableStandardStream(fileno(file))) return file;
    std::fclose(file);
    errno = EBADF;
    return nullptr;
}

void readStandardInputAsBytes() {
#ifdef _WIN32
    _setmode(_fileno(stdin), _O_BINARY);
#endif
}

std::FILE* streamOf(const FileHandle& inputFile) {
    return inputFile ? inputFile.get() : stdin;
}

// Called once the whole input is in memory. The output may be the same
// file, and Windows cannot replace a file that is still open.
void closeInput(FileHandle& inputFile) {
    inputFile.reset();
}

// True when the input is a regular file, whose reading ends by itself.
bool isRegularFile(std::FILE* input) {
    struct stat status;
    return fstat(fileno(input), &status) == 0 && S_ISREG(status.st_mode);
}

// The warning for a class or key that -portable output leaves out, at
// `place`: the input's name, or where a scan found the class.
void warnSkippedName(const std::string& place, const EntityClass& entityClass,
                     const EntityKey* key) {
    const std::string className = printableName(entityClass.name);
    const std::string message =
        key != nullptr
            ? formatText(translate("Key name \"%s\" is not portable; key skipped in class %s")
                             .c_str(),
                         printableName(key->key).c_str(), className.c_str())
            : formatText(translate("Class name \"%s\" is not portable; class skipped").c_str(),
                         className.c_str());
    printError(formatText(translate("%s: warning: %s\n").c_str(), place.c_str(), message.c_str()));
}

// The place of the warnings about a whole input: its name, or "standard
// input".
std::string inputPlace(const StreamNames& names) {
    return names.hasInputName ? printableName(names.inputName) : translate("standard input");
}

// Reads the classes of the input that a window shows.
using ClassReader = std::function<void(InputWindow&, const ClassHandler&)>;

// Converts a regular file with the output written as it is made, into a
// temporary file that replaces the named output once all of it is written;
// a failed or interrupted run removes it, leaving the output as it was. An
// input whose reading might never end (a terminal, a pipe) is not converted
// this way, so that no temporary file waits beside the output for it.
int convertToTemporaryFile(FileHandle& inputFile, OutputFile& output, const StreamNames& names,
                           const ConversionSettings& settings, const ClassReader& readClasses) {
    std::FILE* input = streamOf(inputFile);
    FgdWriter writer(output.stream(), settings);
    const std::string place = inputPlace(names);
    const SkippedNameHandler skipped = [&](const EntityClass& entityClass, const EntityKey* key) {
        warnSkippedName(place, entityClass, key);
    };
    const auto convert = [&] {
        InputWindow window(input);
        readClasses(window,
                    [&](const EntityClass& entityClass) { writer.write(entityClass, skipped); });
        writer.finish();
    };
    if (!readReported(names, input, convert)) return 1;
    closeInput(inputFile);
    return commitReported(output, names.outputName);
}

// Opens a temporary file for a conversion of a regular file to a named
// output; false when the conversion must read the whole input before the
// output is touched.
bool openTemporaryOutput(FileHandle& inputFile, const StreamNames& names, OutputFile& output) {
    return names.hasOutputName && isRegularFile(streamOf(inputFile)) &&
           output.openTemporary(names.outputName);
}

// Converts the input class by class. The FGD text goes to a temporary file
// as it is made, or else is held until the whole input has been read
// without error, so that a failed run never touches the output.
int convertClasses(FileHandle& inputFile, const StreamNames& names,
                   const ConversionSettings& settings, const ClassReader& readClasses) {
    OutputFile output;
    if (openTemporaryOutput(inputFile, names, output))
        return convertToTemporaryFile(inputFile, output, names, settings, readClasses);
    FgdWriter writer(settings);
    const std::string place = inputPlace(names);
    const SkippedNameHandler skipped = [&](const EntityClass& entityClass, const EntityKey* key) {
        warnSkippedName(place, entityClass, key);
    };
    const auto read = [&] {
        InputWindow window(streamOf(inputFile));
        readClasses(window,
                    [&](const EntityClass& entityClass) { writer.write(entityClass, skipped); });
    };
    if (!readReported(names, streamOf(inputFile), read)) return 1;
    closeInput(inputFile);
    return writeOutput(names, [&](std::FILE* stream) { writer.finish(stream); });
}

int convertDef(FileHandle& inputFile, const StreamNames& names,
               const ConversionSettings& settings) {
    return convertClasses(inputFile, names, settings,
                          [](InputWindow& window, const ClassHandler& handleClass) {
                              readDef(window, handleClass);
                          });
}

// The ENT document is read one class element at a time.
int convertEnt(FileHandle& inputFile, const StreamNames& names,
               const ConversionSettings& settings, bool rich) {
    return convertClasses(inputFile, names, settings,
                          [rich](InputWindow& window, const ClassHandler& handleClass) {
                              readEnt(window, handleClass, rich);
                          });
}

// Opens the named input, or leaves `inputFile` empty for standard input;
// returns false after reporting a failure.
bool openInput(const StreamNames& names, FileHandle& inputFile) {
    if (!names.hasInputName) {
        readStandardInputAsBytes();
        return true;
    }
    inputFile.reset(openInputFile(names.inputName));
    if (inputFile) return true;
    printError(formatText(translate("Could not open file %s for reading: %s\n").c_str(),
                          printableName(names.inputName).c_str(), std::strerror(errno)));
    return false;
}

// "file:line:column", or "line:column" for standard input.
std::string placeText(const StreamNames& names, std::uint64_t line, std::uint64_t column) {
    if (names.hasInputName)
        return formatText("%s:%" PRIu64 ":%" PRIu64, printableName(names.inputName).c_str(), line,
                          column);
    return formatText("%" PRIu64 ":%" PRIu64, line, column);
}

// Where a scan found a class: its input, by its place in the scan's list of
// inputs, and its header. The text of a place is made only for a message.
struct FoundPlace {
    std::size_t input;
    HeaderPlace header;
};

// The classes that a scan found: their FGD text, held until every file has
// been read, so that a later failure leaves the output untouched; and where
// each name was found first, so that the FGD defines each class once.
class FoundClasses {
public:
    explicit FoundClasses(const ConversionSettings& settings) : text_(settings) {}

    /// Makes `names` the input whose classes are added next.
    void startInput(const StreamNames& names) { inputs_.push_back(names); }

    /// Adds the class whose header is at `header` in the current input and
    /// returns null, or returns where a class of the same name was found
    /// before.
    const FoundPlace* add(const EntityClass& entityClass, const HeaderPlace& header) {
        const FoundPlace place{inputs_.size() - 1, header};
        const auto [entry, isNew] = firstPlaces_.emplace(entityClass.name, place);
        if (!isNew) return &entry->second;
        text_.write(entityClass, [&](const EntityClass& skippedClass, const EntityKey* key) {
            warnSkippedName(placeText(place), skippedClass, key);
        });
        return nullptr;
    }

    /// The place as messages give it.
    std::string placeText(const FoundPlace& place) const {
        return quarlin::placeText(inputs_[place.input], place.header.line, place.header.column);
    }

    bool empty() const { return firstPlaces_.empty(); }

    /// Writes the FGD text to `output`; call it once.
    void writeTo(std::FILE* output) { text_.finish(output); }

private:
    FgdWriter text_;
    std::vector<StreamNames> inputs_;
    std::unordered_map<std::string, FoundPlace> firstPlaces_;
};

void printWarning(const StreamNames& names, std::uint64_t line, std::uint64_t column,
                  const std::string& message) {
    printError(formatText(translate("%s: warning: %s\n").c_str(),
                          placeText(names, line, column).c_str(), message.c_str()));
}

// Scans one text, whose messages carry the input name of `names`.
void scanText(std::string_view text, const StreamNames& names, FoundClasses& found) {
    const WarningSink warn = [&](std::uint64_t line, std::uint64_t column,
                                 const std::string& message) {
        printWarning(names, line, column, message);
    };
    found.startInput(names);
    const FoundClassHandler addClass = [&](const EntityClass& entityClass,
                                           const HeaderPlace& header) {
        if (const FoundPlace* firstPlace = found.add(entityClass, header))
            warn(header.line, header.column,
                 formatText(translate("Already found at %s; class %s skipped").c_str(),
                            found.placeText(*firstPlace).c_str(), entityClass.name.c_str()));
    };
    readQuakedComments(text, addClass, warn);
}

// Reads the whole of a stream and scans it.
void scanStream(std::FILE* input, const StreamNames& names, FoundClasses& found) {
    InputWindow window(input);
    window.readToEnd();
    scanText(std::string_view(window.data(), window.size()), names, found);
}

// Lists the source files below the input directory; returns false after
// reporting a failure.
bool listReported(const std::string& directory, std::vector<std::string>& files) {
    try {
        files = listSourceFiles(directory);
        return true;
    } catch (const SourceTreeError& error) {
        printError(formatText(translate("Could not read directory %s: %s\n").c_str(),
                              printableName(error.directory()).c_str(), error.what()));
    } catch (const std::exception& error) {
        printError(formatText(translate("Error: %s\n").c_str(), error.what()));
    }
    return false;
}

// Reads and scans one file of the tree: a file that cannot be opened is
// reported as one that cannot be read.
bool scanTreeFileReported(const std::string& name, FoundClasses& found) {
    const StreamNames names{true, name, false, std::string()};
    return readReported(names, nullptr, [&] {
        const FileHandle file(openInputFile(name));
        if (!file) throw InputError(errno);
        scanStream(file.get(), names, found);
    });
}

// -scan: the QUAKED comments of every source file below the named directory,
// or of the named file or standard input. Each file is read and scanned on
// its own; only the classes found are held until the output is written.
int convertScan(const StreamNames& names, const ConversionSettings& settings) {
    FoundClasses found(settings);
    if (names.hasInputName && isDirectory(names.inputName)) {
        std::vector<std::string> files;
        if (!listReported(names.inputName, files)) return 1;
        for (const std::string& file : files)
            if (!scanTreeFileReported(joinPath(names.inputName, file), found)) return 1;
    } else {
        FileHandle inputFile;
        if (!openInput(names, inputFile)) return 1;
        const auto scan = [&] { scanStream(streamOf(inputFile), names, found); };
        if (!readReported(names, streamOf(inputFile), scan)) return 1;
    }
    if (found.empty()) {
        if (names.hasInputName)
            printError(formatText(translate("No QUAKED comments found in %s\n").c_str(),
                                  printableName(names.inputName).c_str()));
        else
            printError(translate("No QUAKED comments found in standard input\n"));
        return 1;
    }
    return writeOutput(names, [&](std::FILE* output) { found.writeTo(output); });
}

int convert(const CommandLine& commandLine, const char* programName) {
    const StreamNames names = streamNamesOf(commandLine.positionals);
    if (commandLine.scan) return convertScan(names, commandLine.settings);
    std::string format = commandLine.format;
    if (format.empty()) {
        if (!names.hasInputName) {
            printError(translate("No input file name nor format given.\n"));
            printHelpHint(programName);
            return 1;
        }
        format = formatFromExtension(names.inputName);
        if (format.empty()) {
            printError(translate(
                "Could not detect input format. Use -format option to explicitly set it.\n"));
            return 1;
        }
    }

    FileHandle inputFile;
    if (!openInput(names, inputFile)) return 1;
    if (format != "def" && format != "ent") {
        printError(formatText(translate("Unknown format '%s'\n").c_str(), format.c_str()));
        return 1;
    }

    if (format == "def") return convertDef(inputFile, names, commandLine.settings);
    return convertEnt(inputFile, names, commandLine.settings, commandLine.rich);
}

}  // namespace

int runProgram(int argc, char** argv) {
    bindMessageDomain("quarlin", "locale", "");
    const char* programName = argc > 0 && argv[0] != nullptr ? argv[0] : "";
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);

    const CommandLine commandLine = parseCommandLine(arguments);
    switch (commandLine.action) {
    case CommandAction::showHelp:
        return printUsage(programName);
    case CommandAction::showVersion:
        return printVersion();
    case CommandAction::fail:
        printError(commandLine.error);
        if (commandLine.showHelpHint) printHelpHint(programName);
        return 1;
    case CommandAction::convert:
        break;
    }
    return convert(commandLine, programName);
}

}  // namespace quarlin
