#include "def_reader.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "def_read_error.h"
#include "def_scan.h"
#include "input.h"
#include "messages.h"

namespace quarlin {

namespace {

constexpr const char* lineBreak = "\\n";
constexpr const char* paragraphBreak = "\\n\\n";

bool isAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

bool endsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

std::string_view textBetween(const char* begin, const char* end) {
    return std::string_view(begin, static_cast<std::size_t>(end - begin));
}

// Adds a line of text to a description, after `separator` unless the
// description is still empty.
void appendDescriptionLine(std::string& description, std::string_view line,
                           const char* separator) {
    if (!description.empty()) description += separator;
    appendWithoutQuotes(description, line);
}

// The value of a colour component: the longest beginning of the token of
// digits and points that reads as a decimal number.
float readColorComponent(const char* token, const char* tokenEnd) {
    const char* numberEnd = token;
    while (numberEnd != tokenEnd && isDecimalDigit(*numberEnd)) ++numberEnd;
    if (numberEnd != tokenEnd && *numberEnd == '.') {
        ++numberEnd;
        while (numberEnd != tokenEnd && isDecimalDigit(*numberEnd)) ++numberEnd;
    }
    return toSinglePrecision(decimalValue(textBetween(token, numberEnd)));
}

// Without a handler the reader only checks the text: it follows the comments
// and reads the headers, but of a body line it looks only for the closing
// quote of a quoted name, the one part of a body line that can fail.
class DefReader {
public:
    DefReader(std::string_view text, const ClassHandler& handleClass)
        : lines_(text), handleClass_(handleClass) {}
    void readAll();

private:
    void readOutsideLine(std::string_view line);
    const char* readColor(const char* p, const char* lineEnd);
    const char* readBox(const char* p, const char* lineStart, const char* lineEnd);
    void readFlagNames(const char* p, const char* lineEnd);
    void readBodyLine(std::string_view line);
    void readKeyLine(std::string_view line);
    std::string_view readNameToken(std::string_view line, const char*& p) const;
    bool readFlagDescription(std::string_view name, const char* p, const char* lineEnd);
    [[noreturn]] void fail(const char* message, std::size_t column) const;

    void addKey(std::string_view name, std::string_view text);
    void finishClass();

    LineReader lines_;
    const ClassHandler& handleClass_;
    ClassBuilder builder_;
    EntityClass& current_ = builder_.current();
    std::uint64_t lineNumber_ = 0;
    bool insideComment_ = false;
    bool commentEnded_ = false;
};

void DefReader::readAll() {
    std::string_view line;
    while (lines_.next(line)) {
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        ++lineNumber_;
        if (line.empty()) continue;
        if (commentEnded_) {
            finishClass();
            insideComment_ = commentEnded_ = false;
            readOutsideLine(line);
            continue;
        }
        if (insideComment_ && line.size() >= 2) {
            if (startsWith(line, "*/")) {
                commentEnded_ = true;
            } else if (endsWith(line, "*/")) {
                line.remove_suffix(2);
                commentEnded_ = true;
            }
        }
        if (insideComment_)
            readBodyLine(line);
        else
            readOutsideLine(line);
    }
    // A comment still open at the end of the input is dropped.
    if (commentEnded_) finishClass();
}

// Hands the class on and makes the record a fresh one.
void DefReader::finishClass() {
    if (handleClass_) handleClass_(current_);
    builder_.startNextClass();
}

// DEF keys have no type.
void DefReader::addKey(std::string_view name, std::string_view text) {
    builder_.addKey(name, text, std::string_view());
}

void DefReader::fail(const char* message, std::size_t column) const {
    throw DefReadError(translate(message), lineNumber_, column);
}

// A line outside any class: ignored unless it opens a comment, which must be
// a header "/*QUAKED name (r g b) box flags...".
void DefReader::readOutsideLine(std::string_view line) {
    if (!startsWith(line, "/*")) return;
    if (line.size() < 9 || line.substr(2, 6) != "QUAKED") fail("Expected QUAKED", 2);

    const char* lineStart = line.data();
    const char* lineEnd = lineStart + line.size();
    const char* nameStart = skipSpaces(lineStart + 8, lineEnd);
    const char* nameEnd = skipIdentifier(nameStart, lineEnd);
    const char* p = skipSpaces(nameEnd, lineEnd);
    if (p == lineEnd) fail("Unexpected end of line", line.size());
    if (*p != '(') return;  // not a class header after all
    current_.name.assign(nameStart, nameEnd);

    p = readColor(p + 1, lineEnd);
    const void* closing = std::memchr(p, ')', static_cast<std::size_t>(lineEnd - p));
    if (closing == nullptr) fail("Unexpected end of line", line.size());
    p = skipSpaces(static_cast<const char*>(closing) + 1, lineEnd);
    if (p == lineEnd) fail("Unexpected end of line", line.size());
    p = readBox(p, lineStart, lineEnd);
    readFlagNames(p, lineEnd);
    insideComment_ = true;
}

const char* DefReader::readColor(const char* p, const char* lineEnd) {
    for (std::uint32_t& component : current_.color) {
        p = skipSpaces(p, lineEnd);
        const char* tokenEnd = p;
        while (tokenEnd != lineEnd && (isDecimalDigit(*tokenEnd) || *tokenEnd == '.')) ++tokenEnd;
        component = colorComponentToByte(readColorComponent(p, tokenEnd));
        p = tokenEnd;
    }
    return p;
}

// "?" marks a brush class; otherwise two integer triples give the box.
const char* DefReader::readBox(const char* p, const char* lineStart, const char* lineEnd) {
    if (*p == '?') {
        current_.solid = true;
        return p + 1;
    }
    p = readIntTriple(p, lineNumber_, lineStart, lineEnd, current_.mins);
    p = skipSpaces(p, lineEnd);
    return readIntTriple(p, lineNumber_, lineStart, lineEnd, current_.maxs);
}

// Flag words fill the slots from bit 0; "-" leaves a slot unnamed. Anything
// else, and words beyond the 32nd slot, end the list.
void DefReader::readFlagNames(const char* p, const char* lineEnd) {
    for (std::size_t bit = 0; bit < FlagTexts::slotCount; ++bit) {
        p = skipSpaces(p, lineEnd);
        if (p == lineEnd) return;
        if (*p == '-') {
            ++p;
        } else if (isAsciiLetter(*p) || isDecimalDigit(*p)) {
            const char* wordEnd = skipIdentifier(p, lineEnd);
            current_.flagNames.set(bit, std::string(p, wordEnd));
            p = wordEnd;
        } else {
            return;
        }
    }
}

void DefReader::readBodyLine(std::string_view line) {
    if (line.empty()) return;
    const char first = line.front();
    if (!handleClass_) {
        const char* nameEnd;
        if (first == '"') readNameToken(line, nameEnd);
        return;
    }
    if (first == ' ')
        appendDescriptionLine(current_.description, line, lineBreak);
    else if (isAsciiLetter(first) || first == '_' || first == '"')
        readKeyLine(line);
}

// The name at the start of a key line: the bytes between its quotes, or the
// identifier run. Sets `p` after it.
std::string_view DefReader::readNameToken(std::string_view line, const char*& p) const {
    const char* lineStart = line.data();
    if (*lineStart != '"') {
        p = skipIdentifier(lineStart, lineStart + line.size());
        return textBetween(lineStart, p);
    }
    const void* closing = std::memchr(lineStart + 1, '"', line.size() - 1);
    if (closing == nullptr) fail("Expected pair quote", line.size());
    p = static_cast<const char*>(closing) + 1;
    return textBetween(lineStart + 1, p - 1);
}

// A body line that begins with a name: a flag description, the model, a key,
// an alternative key name or a paragraph of the description.
void DefReader::readKeyLine(std::string_view line) {
    const char* lineStart = line.data();
    const char* lineEnd = lineStart + line.size();
    const bool quoted = *lineStart == '"';
    const char* p;
    const std::string_view name = readNameToken(line, p);
    p = skipSpaces(p, lineEnd);

    if (readFlagDescription(name, p, lineEnd)) return;
    if (name == "model" && p != lineEnd && *p == '=') {
        if (p + 1 != lineEnd && p[1] == '"') {
            const char* pathStart = p + 2;
            const void* closing =
                std::memchr(pathStart, '"', static_cast<std::size_t>(lineEnd - pathStart));
            current_.model.assign(pathStart, closing ? static_cast<const char*>(closing) : lineEnd);
        }
        return;
    }
    if (p == lineEnd) {
        if (!quoted) appendDescriptionLine(current_.description, line, paragraphBreak);
        return;
    }
    if (*p == ':') {
        const char* text = skipSpaces(p + 1, lineEnd);
        addKey(name, textBetween(text, lineEnd));
        return;
    }
    if (quoted) {
        addKey(name, textBetween(p, lineEnd));
        return;
    }
    const char* secondEnd = skipIdentifier(p, lineEnd);
    if (textBetween(p, secondEnd) != "OR") {
        appendDescriptionLine(current_.description, line, paragraphBreak);
        return;
    }
    // "name OR other: text" keys the text by the name after OR.
    const char* otherStart = skipSpaces(secondEnd, lineEnd);
    const char* otherEnd = skipIdentifier(otherStart, lineEnd);
    p = skipSpaces(otherEnd, lineEnd);
    if (p == lineEnd || *p != ':') return;
    const char* text = skipSpaces(p + 1, lineEnd);
    addKey(textBetween(otherStart, otherEnd), textBetween(text, lineEnd));
}

// A line whose name equals a flag slot's name (the first match, unnamed
// slots included) describes that flag.
bool DefReader::readFlagDescription(std::string_view name, const char* p, const char* lineEnd) {
    const std::size_t bit = current_.flagNames.find(name);
    if (bit == FlagTexts::slotCount) return false;
    if (p != lineEnd && *p == ':') p = skipSpaces(p + 1, lineEnd);
    current_.flagDescriptions.set(bit, removeQuotes(std::string(p, lineEnd)));
    return true;
}

}  // namespace

void readDef(std::string_view text, const ClassHandler& handleClass) {
    DefReader(text, handleClass).readAll();
}

void checkDef(std::string_view text) {
    DefReader(text, ClassHandler()).readAll();
}

std::vector<EntityClass> readDef(std::FILE* input) {
    const TerminatedInput text(input);
    std::vector<EntityClass> classes;
    readDef(text.view(), [&](const EntityClass& entityClass) { classes.push_back(entityClass); });
    return classes;
}

}  // namespace quarlin
