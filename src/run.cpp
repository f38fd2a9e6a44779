#include "run.h"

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
#include <vector>

#include "command_line.h"
#include "def_read_error.h"
#include "def_reader.h"
#include "ent_reader.h"
#include "fgd_writer.h"
#include "input.h"
#include "messages.h"
#include "output_file.h"

namespace quarlin {

namespace {

constexpr const char* usageText =
    "Usage: %s [options] [input-file] [output-file]\n"
    "\n"
    "  -format format       specify format of input: def or ent\n"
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
    "\n"
    "  -help                display this help and exit\n"
    "  -version             show version information and exit\n"
    "  -- [arguments...]    treat the rest of arguments as positional arguments\n"
    "\n"
    "When input-file is omitted or -, read standard input.\n"
    "When output-file is omitted or -, write to standard output.\n";

void printError(const std::string& message) {
    std::fputs(message.c_str(), stderr);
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

// Runs a step that reads the input and reports its failure; returns false
// when reading failed.
bool readReported(const StreamNames& names, const std::function<void()>& read) {
    try {
        read();
        return true;
    } catch (const InputError& error) {
        if (names.hasInputName)
            printError(formatText(translate("Could not read file %s: %s\n").c_str(),
                                  names.inputName.c_str(), error.what()));
        else
            printError(formatText(translate("Could not read standard input: %s\n").c_str(),
                                  error.what()));
    } catch (const DefReadError& error) {
        if (names.hasInputName)
            printError(formatText(translate("%s:%" PRIu64 ":%" PRIu64 ": error: %s\n").c_str(),
                                  names.inputName.c_str(), error.line(), error.column(),
                                  error.what()));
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

int writeToFile(const std::string& name, const TextWriter& writeText) {
    OutputFile output;
    if (!output.open(name)) {
        printError(formatText(translate("Could not open file %s for writing: %s\n").c_str(),
                              name.c_str(), std::strerror(errno)));
        return 1;
    }
    writeText(output.stream());
    if (output.commit()) return 0;
    printError(formatText(translate("Could not write file %s: %s\n").c_str(), name.c_str(),
                          std::strerror(errno)));
    return 1;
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
// Windows' text mode would change it; TerminatedInput then reads each CR LF
// pair as LF, alike everywhere.
std::FILE* openInputFile(const std::string& name) {
    return std::fopen(name.c_str(), "rb");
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

// The DEF text is read into memory and scanned twice: once to find any
// syntax error before the output is touched, then to write each class as it
// is read, so that no class is held.
int convertDef(FileHandle& inputFile, const StreamNames& names,
               const ConversionSettings& settings) {
    std::optional<TerminatedInput> text;
    const auto check = [&] {
        text.emplace(streamOf(inputFile));
        checkDef(text->view());
    };
    if (!readReported(names, check)) return 1;
    closeInput(inputFile);
    return writeOutput(names, [&](std::FILE* output) {
        FgdWriter writer(output, settings);
        readDef(text->view(), [&](const EntityClass& entityClass) { writer.write(entityClass); });
        writer.finish();
    });
}

// The ENT text is parsed whole before the output is touched; the classes
// are then read from the tree and written one at a time.
int convertEnt(FileHandle& inputFile, const StreamNames& names,
               const ConversionSettings& settings) {
    std::optional<EntDocument> document;
    if (!readReported(names, [&] { document.emplace(streamOf(inputFile)); })) return 1;
    closeInput(inputFile);
    return writeOutput(names, [&](std::FILE* output) {
        FgdWriter writer(output, settings);
        document->readClasses([&](const EntityClass& entityClass) { writer.write(entityClass); });
        writer.finish();
    });
}

int convert(const CommandLine& commandLine, const char* programName) {
    const StreamNames names = streamNamesOf(commandLine.positionals);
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
    if (names.hasInputName) {
        inputFile.reset(openInputFile(names.inputName));
        if (!inputFile) {
            printError(formatText(translate("Could not open file %s for reading: %s\n").c_str(),
                                  names.inputName.c_str(), std::strerror(errno)));
            return 1;
        }
    } else {
        readStandardInputAsBytes();
    }
    if (format != "def" && format != "ent") {
        printError(formatText(translate("Unknown format '%s'\n").c_str(), format.c_str()));
        return 1;
    }

    if (format == "def") return convertDef(inputFile, names, commandLine.settings);
    return convertEnt(inputFile, names, commandLine.settings);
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
