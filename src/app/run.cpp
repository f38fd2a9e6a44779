/*
 * Turns the argument vector into an exit status. The arguments are parsed once into a command:
 * help, version and parse errors are answered at once, while a conversion goes on to the scan
 * driver or to the converter for its input format. Without -scan, a format must be given or follow
 * from the input's name before the input is opened. The status of the step that ends the run is
 * handed back unchanged.
 */
#include "app/run.h"

#include <cstdio>
#include <string>
#include <vector>

#include "app/class_conversion.h"
#include "app/command_line.h"
#include "app/options.h"
#include "app/reports.h"
#include "app/scan_driver.h"
#include "app/stream_names.h"
#include "app/streams.h"
#include "core/messages.h"
#include "core/version.h"
#include "scan/source_tree.h"

namespace quarlin {

namespace {

void printHelpHint(const char* programName) {
    printError(formatText(translate("Use %s -help to get help.\n").c_str(), programName));
}

int printUsage(const char* programName) {
    // The text is translated before the program name is put in, since a lookup with the finished
    // text would depend on that name.
    std::fputs(formatText(translate(usageText().c_str()).c_str(), programName).c_str(), stdout);
    // Output may still sit in the buffer here, so a full disk can show up only at this flush and
    // then gives status 1.
    return finishStandardOutput();
}

int printVersion() {
    std::printf("quarlin %s\n", programVersion);
    return finishStandardOutput();
}

// True when `inputName` names a directory or a source file, which -scan
// reads. A name that ends in ".def", in any case, gives its format, and is
// not asked about.
bool mayHoldSourceCode(const std::string& inputName) {
    return isDirectory(inputName) || isSourceFileName(inputName);
}

int convert(const CommandLine& commandLine, const char* programName) {
    const StreamNames names = streamNamesOf(commandLine.positionals);
    // Comes before the questions about the format, which -scan does without.
    if (commandLine.scan) return convertScan(names, commandLine.settings, commandLine.codeKeys);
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
    // Opened before the format is checked: with a missing file and an unknown format, the user is
    // told about the file.
    if (!openInput(names, inputFile)) return 1;
    if (format != "def" && format != "ent") {
        printError(
            formatText(translate("Unknown format '%s'\n").c_str(), printableName(format).c_str()));
        return 1;
    }

    if (format == "def") return convertDef(inputFile, names, commandLine.settings);
    return convertEnt(inputFile, names, commandLine.settings, commandLine.rich);
}

}  // namespace

int runProgram(int argc, char** argv) {
    bindMessageDomain("quarlin", "locale", "");
    // An argument count of 0 leaves argv[0] null, which must not reach the messages as a string.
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
        // The one action that leaves the switch; the others have returned.
        break;
    }
    return convert(commandLine, programName);
}

}  // namespace quarlin
