// The DEF reader on any bytes: it hands on classes or throws DefReadError at
// a place that exists in the input, nothing else; and reading through a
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
        if ((key.description + key.displayName + key.defaultValue).find('"') != std::string::npos)
            std::abort();
    for (std::size_t bit = 0; bit < quarlin::FlagTexts::slotCount; ++bit)
        if ((entityClass.flagDescriptions[bit] + entityClass.flagDisplayNames[bit]).find('"') !=
            std::string::npos)
            std::abort();
}

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

std::size_t skipBlanks(std::string_view line, std::size_t p) {
    while (p < line.size() && isBlank(line[p])) ++p;
    return p;
}

// "QUAKED" at `p`, then a blank or the end of the line.
bool isQuakedWordAt(std::string_view line, std::size_t p) {
    return line.substr(p, 6) == "QUAKED" && (p + 6 == line.size() || isBlank(line[p + 6]));
}

// Whether a line is a header of the scan: "/*QUAKED" or "/* QUAKED" after
// blanks, or "QUAKED" after blanks and an optional '*' on the line after
// one that holds only "/*" or "/**".
bool isHeaderLine(std::string_view line, bool afterOpeningLine) {
    const std::size_t first = skipBlanks(line, 0);
    if (line.substr(first, 8) == "/*QUAKED") return true;
    if (line.substr(first, 2) == "/*") {
        const std::size_t word = skipBlanks(line, first + 2);
        return word > first + 2 && isQuakedWordAt(line, word);
    }
    if (!afterOpeningLine) return false;
    std::size_t word = first;
    if (word < line.size() && line[word] == '*') word = skipBlanks(line, word + 1);
    return isQuakedWordAt(line, word);
}

bool isOpeningLine(std::string_view line) {
    std::size_t p = skipBlanks(line, 0);
    if (line.substr(p, 2) != "/*") return false;
    p += 2;
    if (p < line.size() && line[p] == '*') ++p;
    return skipBlanks(line, p) == line.size();
}

// The lines that are headers of the scan, and the lines that hold
// "/*QUAKED" anywhere.
struct HeaderCounts {
    std::size_t atStart = 0;
    std::size_t anywhere = 0;
};

HeaderCounts countHeaderLines(std::string_view text) {
    HeaderCounts counts;
    bool afterOpeningLine = false;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (start == 0 && line.substr(0, 3) == "\xEF\xBB\xBF") line.remove_prefix(3);
        const bool header = isHeaderLine(line, afterOpeningLine);
        if (header) ++counts.atStart;
        if (line.find("/*QUAKED") != std::string_view::npos) ++counts.anywhere;
        afterOpeningLine = !header && isOpeningLine(line);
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
    if (classes > headers.atStart || classes + warnings < headers.anywhere) std::abort();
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
        quarlin::readDef(text, [&](const quarlin::EntityClass& entityClass) {
            classes.push_back(entityClass);
        });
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
    try {
        quarlin::readDef(text, [&](const quarlin::EntityClass& entityClass) { checkClass(entityClass); });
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
