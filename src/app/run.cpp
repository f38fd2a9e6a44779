#include "app/run.h"

#include <cstdint>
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

// Reads the classes of the input that a window shows, with the reader's
// warnings.
using ClassReader = std::function<void(InputWindow&, const ClassHandler&, const WarningSink&)>;

// Reads the classes of the input into `writer`. Once the input has been
// read to its end, an input that gave no class and no warning of the
// reader's gets one of its own, so that an FGD of the header alone does not
// come in silence.
void readInto(FgdWriter& writer, std::FILE* input, const StreamNames& names,
              const ClassReader& readClasses) {
    const std::string place = inputPlace(names);
    const SkippedNameHandler skipped = [&](const EntityClass& entityClass, const EntityKey* key) {
        warnSkippedName(place, entityClass, key);
    };
    std::size_t classCount = 0;
    bool warned = false;
    const WarningSink warn = [&](std::uint64_t line, std::uint64_t column,
                                 const std::string& message) {
        warned = true;
        printWarning(names, line, column, message);
    };
    InputWindow window(input);
    readClasses(
        window,
        [&](const EntityClass& entityClass) {
            ++classCount;
            writer.write(entityClass, skipped);
        },
        warn);
    if (classCount == 0 && !warned)
        printError(formatText(translate("warning: No entity classes found in %s\n").c_str(),
                              place.c_str()));
}

// Converts a regular file with the output written as it is made, into a
// temporary file that replaces the named output once all of it is written;
// a failed or interrupted run removes it, leaving the output as it was. An
// input whose reading might never end (a terminal, a pipe) is not converted
// this way, so that no temporary file waits beside the output for it.
int convertToTemporaryFile(FileHandle& inputFile, OutputFile& output, const StreamNames& names,
                           const ConversionSettings& settings, const ClassReader& readClasses) {
    std::FILE* input = streamOf(inputFile);
    FgdWriter writer(output.stream(), settings);
    const auto convert = [&] {
        readInto(writer, input, names, readClasses);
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
    const auto read = [&] { readInto(writer, streamOf(inputFile), names, readClasses); };
    if (!readReported(names, streamOf(inputFile), read)) return 1;
    closeInput(inputFile);
    warnReplacedCharacters(names, writer.portableStrings());
    return writeOutput(names, [&](std::FILE* stream) { writer.finish(stream); });
}

int convertDef(FileHandle& inputFile, const StreamNames& names,
               const ConversionSettings& settings) {
    return convertClasses(inputFile, names, settings,
                          [](InputWindow& window, const ClassHandler& handleClass,
                             const WarningSink& warn) { readDef(window, handleClass, warn); });
}

// The ENT document is read one class element at a time.
int convertEnt(FileHandle& inputFile, const StreamNames& names,
               const ConversionSettings& settings, bool rich) {
    return convertClasses(inputFile, names, settings,
                          [rich](InputWindow& window, const ClassHandler& handleClass,
                                 const WarningSink&) { readEnt(window, handleClass, rich); });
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
