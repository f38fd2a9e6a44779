#include "app/run.h"

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/options.h"
#include "app/reports.h"
#include "app/scan_driver.h"
#include "app/stream_names.h"
#include "app/streams.h"
#include "core/input.h"
#include "core/messages.h"
#include "def/def_reader.h"
#include "ent/ent_reader.h"
#include "fgd/fgd_writer.h"
#include "platform/output_file.h"
#include "scan/source_tree.h"

namespace quarlin {

namespace {

void printHelpHint(const char* programName) {
    printError(formatText(translate("Use %s -help to get help.\n").c_str(), programName));
}

int printUsage(const char* programName) {
    std::fputs(formatText(translate(usageText().c_str()).c_str(), programName).c_str(), stdout);
    return finishStandardOutput();
}

int printVersion() {
    std::printf("quarlin %s\n", programVersion);
    return finishStandardOutput();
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
    warnReplacedCharacters(names, writer.portableStrings());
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
    warnReplacedCharacters(names, writer.portableStrings());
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

// True when `inputName` names a directory or a source file, which -scan
// reads. A name that ends in ".def", in any case, gives its format, and is
// not asked about.
bool mayHoldSourceCode(const std::string& inputName) {
    return isDirectory(inputName) || isSourceFileName(inputName);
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
            if (mayHoldSourceCode(names.inputName))
                printError(translate("To read the QUAKED comments of source code, use -scan.\n"));
            return 1;
        }
    }

    FileHandle inputFile;
    if (!openInput(names, inputFile)) return 1;
    if (format != "def" && format != "ent") {
        printError(formatText(translate("Unknown format '%s'\n").c_str(),
                              printableName(format).c_str()));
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
