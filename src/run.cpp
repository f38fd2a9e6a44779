#include "run.h"

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <memory>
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

// Runs the reader for `format` and reports its failure; returns false when
// reading failed.
bool readClasses(const std::string& format, std::FILE* input, const StreamNames& names,
                 std::vector<EntityClass>& classes) {
    try {
        classes = format == "def" ? readDef(input) : readEnt(input);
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

int writeToStandardOutput(const std::vector<EntityClass>& classes,
                          const ConversionSettings& settings) {
    writeFgd(stdout, classes, settings);
    return finishStandardOutput();
}

int writeToFile(const std::string& name, const std::vector<EntityClass>& classes,
                const ConversionSettings& settings) {
    OutputFile output;
    if (!output.open(name)) {
        printError(formatText(translate("Could not open file %s for writing: %s\n").c_str(),
                              name.c_str(), std::strerror(errno)));
        return 1;
    }
    writeFgd(output.stream(), classes, settings);
    if (output.commit()) return 0;
    printError(formatText(translate("Could not write file %s: %s\n").c_str(), name.c_str(),
                          std::strerror(errno)));
    return 1;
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
        inputFile.reset(std::fopen(names.inputName.c_str(), "r"));
        if (!inputFile) {
            printError(formatText(translate("Could not open file %s for reading: %s\n").c_str(),
                                  names.inputName.c_str(), std::strerror(errno)));
            return 1;
        }
    }
    if (format != "def" && format != "ent") {
        printError(formatText(translate("Unknown format '%s'\n").c_str(), format.c_str()));
        return 1;
    }

    std::vector<EntityClass> classes;
    if (!readClasses(format, inputFile ? inputFile.get() : stdin, names, classes)) return 1;

    // The output is touched only now that the whole input has been read.
    try {
        if (names.hasOutputName) return writeToFile(names.outputName, classes, commandLine.settings);
        return writeToStandardOutput(classes, commandLine.settings);
    } catch (const std::exception& error) {
        printError(formatText(translate("Error: %s\n").c_str(), error.what()));
        return 1;
    }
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
