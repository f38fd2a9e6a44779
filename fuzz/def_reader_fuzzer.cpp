// The DEF reader on any bytes: it hands on classes or throws DefReadError at
// a place that exists in the input, nothing else, and warns at most once, of
// a class dropped at a place that exists; and reading through a
// stream, which reads each CR LF pair as LF, gives the classes of the text
// with its pairs joined byte by byte, whether the stream is read whole or
// block by block (in the fuzzing build's tiny blocks). The scan of source
// code on the same bytes never throws, warns only at places that exist,
// gives no more classes than header lines and each line with "/*QUAKED" a
// class or a warning, and says which form read a body line only of lines
// that exist.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/input.h"
#include "def/def_read_error.h"
#include "def/def_reader.h"
#include "fuzz_stream.h"
#include "scan/comment_finder.h"

namespace {

// The length of line `number` (1-based) of the input, its line feed left
// out; -1 when the input has no such line.
long lengthOfLine(std::string_view text, std::uint64_t number) {
    std::size_t start = 0;
    for (std::uint64_t line = 1; line < number; ++line) {
        const std::size_t lineFeed = text.find('\n', start);
        if (lineFeed == std::string_view::npos) return -1;
        start = lineFeed + 1;
    }
    if (start == text.size() && number > 1) return -1;
    const std::size_t end = text.find('\n', start);
    return static_cast<long>((end == std::string_view::npos ? text.size() : end) - start);
}

void checkPlace(std::string_view text, std::uint64_t line, std::uint64_t column) {
    const long length = lengthOfLine(text, line);
    if (line == 0 || length < 0 || column > static_cast<std::uint64_t>(length)) std::abort();
}

void checkPlace(std::string_view text, const quarlin::DefReadError& error) {
    checkPlace(text, error.line(), error.column());
}

void checkClass(const quarlin::EntityClass& entityClass) {
    // Line breaks in a description are the two bytes "\n", never a line feed,
    // and no text holds the quotes that delimit it in the FGD.
    if (entityClass.description.find_first_of("\n\"") != std::string::npos) std::abort();
    for (const quarlin::EntityKey& key : entityClass.keys)
        if ((key.description + key.details().displayName + key.details().defaultValue).find('"') !=
            std::string::npos)
            std::abort();
    for (std::size_t bit = 0; bit < quarlin::FlagTexts::slotCount; ++bit)
        if ((entityClass.flagDescriptions[bit] + entityClass.flagDisplayNames[bit]).find('"') !=
            std::string::npos)
            std::abort();
}

// The lines that may hold a header of the scan, which all hold "QUAKED",
// and the lines that hold "/*QUAKED", each of which gives a class or a
// warning.
struct HeaderCounts {
    std::size_t possible = 0;
    std::size_t opening = 0;
};

HeaderCounts countHeaderLines(std::string_view text) {
    HeaderCounts counts;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        if (line.find("QUAKED") != std::string_view::npos) ++counts.possible;
        if (line.find("/*QUAKED") != std::string_view::npos) ++counts.opening;
        start = end + 1;
    }
    return counts;
}

void checkScan(std::string_view text) {
    std::size_t classes = 0;
    std::size_t warnings = 0;
    quarlin::readQuakedComments(
        text,
        [&](const quarlin::EntityClass& entityClass, const quarlin::HeaderPlace& place) {
            checkClass(entityClass);
            checkPlace(text, place.line, place.column);
            ++classes;
        },
        [&](std::uint64_t line, std::uint64_t column, const std::string& message) {
            checkPlace(text, line, column);
            if (message.empty() || message.find('\n') != std::string::npos) std::abort();
            ++warnings;
        },
        [&](std::uint64_t line, const char* form, const char* outcome) {
            checkPlace(text, line, 0);
            if (form == nullptr || outcome == nullptr) std::abort();
        });
    const HeaderCounts headers = countHeaderLines(text);
    if (classes > headers.possible || classes + warnings < headers.opening) std::abort();
}

// What a scan finds, in order, as text: each class and each warning with
// its place.
struct ScanRecord {
    std::vector<quarlin::EntityClass> classes;
    std::string places;
};

ScanRecord scanRecordOf(std::string_view text, bool lineByLine) {
    ScanRecord record;
    quarlin::QuakedCommentFinder finder(
        [&](const quarlin::EntityClass& entityClass, const quarlin::HeaderPlace& place) {
            record.classes.push_back(entityClass);
            record.places += std::to_string(place.line) + ":" + std::to_string(place.column) + "\n";
        },
        [&](std::uint64_t line, std::uint64_t column, const std::string& message) {
            record.places +=
                std::to_string(line) + ":" + std::to_string(column) + " " + message + "\n";
        });
    std::size_t start = 0;
    if (lineByLine) {
        // Each line a part of its own, in a copy that is overwritten after
        // it has been read, so that a view the finder kept of it shows.
        for (std::size_t end; (end = text.find('\n', start)) != std::string_view::npos;
             start = end + 1) {
            std::string part(text.substr(start, end + 1 - start));
            finder.readPart(part);
            part.assign(part.size(), '\x01');
        }
    }
    finder.readLastPart(text.substr(start));
    return record;
}

// Read line by line, a text gives what it gives read whole.
void checkScanInParts(std::string_view text) {
    const ScanRecord whole = scanRecordOf(text, false);
    const ScanRecord parts = scanRecordOf(text, true);
    if (!(whole.classes == parts.classes) || whole.places != parts.places) std::abort();
}

// The text without the CR of each CR LF pair, one byte at a time.
std::string withCrLfJoined(std::string_view text) {
    std::string joined;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) joined += text[i];
    return joined;
}

// The classes of the text, or nothing after a syntax error.
std::optional<std::vector<quarlin::EntityClass>> classesOfText(std::string_view text) {
    std::vector<quarlin::EntityClass> classes;
    try {
        quarlin::readDef(
            text, [&](const quarlin::EntityClass& entityClass) { classes.push_back(entityClass); });
    } catch (const quarlin::DefReadError&) {
        return std::nullopt;
    }
    return classes;
}

std::optional<std::vector<quarlin::EntityClass>> classesOfStream(std::FILE* input) {
    try {
        return quarlin::readDef(input);
    } catch (const quarlin::DefReadError&) {
        return std::nullopt;
    }
}

std::optional<std::vector<quarlin::EntityClass>> classesOfWindow(std::FILE* input) {
    std::vector<quarlin::EntityClass> classes;
    try {
        quarlin::InputWindow window(input);
        quarlin::readDef(window, [&](const quarlin::EntityClass& entityClass) {
            classes.push_back(entityClass);
        });
    } catch (const quarlin::DefReadError&) {
        return std::nullopt;
    }
    return classes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    checkScan(text);
    checkScanInParts(text);
    std::size_t warnings = 0;
    try {
        quarlin::readDef(
            text, [&](const quarlin::EntityClass& entityClass) { checkClass(entityClass); },
            [&](std::uint64_t line, std::uint64_t column, const std::string& message) {
                checkPlace(text, line, column);
                if (message.find('\n') != std::string::npos || ++warnings > 1) std::abort();
            });
    } catch (const quarlin::DefReadError& error) {
        checkPlace(text, error);
    }

    std::string joined(text);
    joined.resize(quarlin::joinCrLfPairs(&joined[0], joined.size()));
    if (joined != withCrLfJoined(text)) std::abort();
    quarlin_fuzz::Stream input = quarlin_fuzz::streamOf(data, size);
    if (input && classesOfStream(input.get()) != classesOfText(joined)) std::abort();
    quarlin_fuzz::Stream blocks = quarlin_fuzz::streamOf(data, size);
    if (blocks && classesOfWindow(blocks.get()) != classesOfText(joined)) std::abort();
    return 0;
}
