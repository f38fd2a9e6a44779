#include "app/class_conversion.h"

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

#include "app/reports.h"
#include "core/input.h"
#include "core/messages.h"
#include "def/def_reader.h"
#include "ent/ent_reader.h"
#include "fgd/fgd_writer.h"
#include "platform/output_file.h"

namespace quarlin {

namespace {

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

}  // namespace

int convertDef(FileHandle& inputFile, const StreamNames& names,
               const ConversionSettings& settings) {
    return convertClasses(inputFile, names, settings,
                          [](InputWindow& window, const ClassHandler& handleClass,
                             const WarningSink& warn) { readDef(window, handleClass, warn); });
}

int convertEnt(FileHandle& inputFile, const StreamNames& names, const ConversionSettings& settings,
               bool rich) {
    return convertClasses(inputFile, names, settings,
                          [rich](InputWindow& window, const ClassHandler& handleClass,
                                 const WarningSink&) { readEnt(window, handleClass, rich); });
}

}  // namespace quarlin
