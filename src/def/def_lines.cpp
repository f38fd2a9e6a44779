#include "def/def_lines.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>

#include "core/characters.h"
#include "core/messages.h"
#include "def/def_read_error.h"
#include "def/triple_reader.h"

namespace quarlin {

namespace {

std::string_view textBetween(const char* begin, const char* end) {
    return std::string_view(begin, static_cast<std::size_t>(end - begin));
}

// Adds a line of text to a description, after `separator` unless the
// description is still empty.
void appendDescriptionLine(std::string& description, std::string_view line, const char* separator) {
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

// A flag word of game code: identifier runs joined by '-' ("looped-on",
// "SHOOT-THRU"), so that a '-' inside a word is no unnamed slot.
const char* skipEditorFlagWord(const char* p, const char* lineEnd) {
    p = skipIdentifier(p, lineEnd);
    while (p != lineEnd && *p == '-' && p + 1 != lineEnd && isIdentifierCharacter(p[1]))
        p = skipIdentifier(p + 1, lineEnd);
    return p;
}

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && equalIgnoringCase(text.substr(0, prefix.size()), prefix);
}

}  // namespace

bool isPlaceholderFlagWord(std::string_view word) {
    return word == "x" || word == "X" || startsWithIgnoringCase(word, "unused") ||
           std::all_of(word.begin(), word.end(), [](char c) { return isDecimalDigit(c); });
}

void DefLineReader::startLine(std::string_view line, std::uint64_t lineNumber) {
    line_ = line;
    lineNumber_ = lineNumber;
}

void DefLineReader::fail(const char* message, std::size_t column) const {
    throw DefReadError(translate(message), lineNumber_, column);
}

// DEF keys have no type.
void DefLineReader::addKey(std::string_view name, std::string_view text) {
    builder_.addKey(name, text, std::string_view());
}

const char* DefLineReader::readHeaderName(std::string_view line, const char* p,
                                          std::uint64_t lineNumber) {
    startLine(line, lineNumber);
    const char* lineEnd = line.data() + line.size();
    const char* nameStart = skipSpaces(p, lineEnd);
    const char* nameEnd = skipIdentifier(nameStart, lineEnd);
    current().name.assign(nameStart, nameEnd);
    p = skipSpaces(nameEnd, lineEnd);
    if (p == lineEnd) fail("Unexpected end of line", line.size());
    return p;
}

// "(r g b)", then the box and the flag names.
void DefLineReader::readHeaderRest(std::string_view line, const char* p, std::uint64_t lineNumber) {
    startLine(line, lineNumber);
    const char* lineEnd = line.data() + line.size();
    p = readColor(p + 1);
    const void* closing = std::memchr(p, ')', static_cast<std::size_t>(lineEnd - p));
    if (closing == nullptr) fail("Unexpected end of line", line.size());
    p = skipSpaces(static_cast<const char*>(closing) + 1, lineEnd);
    p = readBox(p);
    readFlagNames(p);
}

void DefLineReader::readHeaderFromBox(std::string_view line, const char* p,
                                      std::uint64_t lineNumber) {
    startLine(line, lineNumber);
    readFlagNames(readBox(p));
}

const char* DefLineReader::readColor(const char* p) {
    const char* lineEnd = line_.data() + line_.size();
    for (std::uint32_t& component : current().color) {
        p = skipSpaces(p, lineEnd);
        const char* tokenEnd = p;
        while (tokenEnd != lineEnd && (isDecimalDigit(*tokenEnd) || *tokenEnd == '.')) ++tokenEnd;
        component = colorComponentToByte(readColorComponent(p, tokenEnd));
        p = tokenEnd;
    }
    return p;
}

// "?" marks a brush class; otherwise two integer triples give the box.
const char* DefLineReader::readBox(const char* p) {
    if (forms_ == HeaderForms::asEditorsRead) return readEditorBox(p);
    const char* lineStart = line_.data();
    const char* lineEnd = lineStart + line_.size();
    if (p == lineEnd) fail("Unexpected end of line", line_.size());
    if (*p == '?') {
        current().solid = true;
        return p + 1;
    }
    p = readIntTriple(p, lineNumber_, lineStart, lineEnd, current().mins);
    p = skipSpaces(p, lineEnd);
    return readIntTriple(p, lineNumber_, lineStart, lineEnd, current().maxs);
}

// Editors read a header without a box as a brush class, whose flag names
// may follow the colour directly, and round corners with fractions outward.
const char* DefLineReader::readEditorBox(const char* p) {
    const char* lineStart = line_.data();
    const char* lineEnd = lineStart + line_.size();
    if (p != lineEnd && *p == '(') {
        p = readIntTriple(p, lineNumber_, lineStart, lineEnd, current().mins,
                          Fractions::roundedDown);
        p = skipSpaces(p, lineEnd);
        return readIntTriple(p, lineNumber_, lineStart, lineEnd, current().maxs,
                             Fractions::roundedUp);
    }
    current().solid = true;
    return p != lineEnd && *p == '?' ? p + 1 : p;
}

// Flag words fill the slots from bit 0; "-" leaves a slot unnamed. Anything
// else, and words beyond the 32nd slot, end the list.
void DefLineReader::readFlagNames(const char* p) {
    const char* lineEnd = line_.data() + line_.size();
    for (std::size_t bit = 0; bit < FlagTexts::slotCount; ++bit) {
        p = skipSpaces(p, lineEnd);
        if (p == lineEnd) return;
        if (*p == '-') {
            ++p;
        } else if (isAsciiLetter(*p) || isDecimalDigit(*p)) {
            p = readFlagWord(p, lineEnd, bit);
        } else {
            return;
        }
    }
}

// DEF names a slot by an identifier; game code may join identifiers by '-'
// and writes placeholder words for the slots it leaves unnamed.
const char* DefLineReader::readFlagWord(const char* p, const char* lineEnd, std::size_t bit) {
    if (forms_ == HeaderForms::defGrammar) {
        const char* wordEnd = skipIdentifier(p, lineEnd);
        current().flagNames.set(bit, textBetween(p, wordEnd));
        return wordEnd;
    }
    const char* wordEnd = skipEditorFlagWord(p, lineEnd);
    const std::string_view word = textBetween(p, wordEnd);
    if (!isPlaceholderFlagWord(word)) current().flagNames.set(bit, word);
    return wordEnd;
}

void DefLineReader::readBodyLine(std::string_view line, std::size_t textStart,
                                 std::uint64_t lineNumber) {
    startLine(line, lineNumber);
    const std::string_view text(line.data() + textStart, line.size() - textStart);
    if (text.empty()) return;
    const char first = text.front();
    if (first == ' ')
        appendDescriptionLine(current().description, text, lineBreak);
    else if (isAsciiLetter(first) || first == '_' || first == '"')
        readKeyLine(text);
}

// The name at the start of a key line: the bytes between its quotes, or the
// identifier run. Sets `p` after it.
std::string_view DefLineReader::readNameToken(std::string_view text, const char*& p) const {
    const char* textStart = text.data();
    if (*textStart != '"') {
        p = skipIdentifier(textStart, textStart + text.size());
        return textBetween(textStart, p);
    }
    const void* closing = std::memchr(textStart + 1, '"', text.size() - 1);
    if (closing == nullptr) fail("Expected pair quote", line_.size());
    p = static_cast<const char*>(closing) + 1;
    return textBetween(textStart + 1, p - 1);
}

// A body line that begins with a name: a flag description, the model, a key,
// an alternative key name or a paragraph of the description.
void DefLineReader::readKeyLine(std::string_view text) {
    const char* textStart = text.data();
    const char* textEnd = textStart + text.size();
    const bool quoted = *textStart == '"';
    const char* p;
    const std::string_view name = readNameToken(text, p);
    p = skipSpaces(p, textEnd);

    EntityClass& entityClass = current();
    if (readFlagDescription(name, p, textEnd)) return;
    if (name == "model" && p != textEnd && *p == '=') {
        if (p + 1 != textEnd && p[1] == '"') {
            const char* pathStart = p + 2;
            const void* closing =
                std::memchr(pathStart, '"', static_cast<std::size_t>(textEnd - pathStart));
            entityClass.model.assign(pathStart,
                                     closing ? static_cast<const char*>(closing) : textEnd);
        }
        return;
    }
    if (p == textEnd) {
        if (!quoted) appendDescriptionLine(entityClass.description, text, paragraphBreak);
        return;
    }
    if (*p == ':') {
        const char* keyText = skipSpaces(p + 1, textEnd);
        addKey(name, textBetween(keyText, textEnd));
        return;
    }
    if (quoted) {
        addKey(name, textBetween(p, textEnd));
        return;
    }
    const char* secondEnd = skipIdentifier(p, textEnd);
    if (textBetween(p, secondEnd) != "OR") {
        appendDescriptionLine(entityClass.description, text, paragraphBreak);
        return;
    }
    // "name OR other: text" keys the text by the name after OR.
    const char* otherStart = skipSpaces(secondEnd, textEnd);
    const char* otherEnd = skipIdentifier(otherStart, textEnd);
    p = skipSpaces(otherEnd, textEnd);
    if (p == textEnd || *p != ':') return;
    const char* keyText = skipSpaces(p + 1, textEnd);
    addKey(textBetween(otherStart, otherEnd), textBetween(keyText, textEnd));
}

// A line whose name equals a flag slot's name (the first match, unnamed
// slots included) describes that flag.
bool DefLineReader::readFlagDescription(std::string_view name, const char* p, const char* textEnd) {
    const std::size_t bit = current().flagNames.find(name);
    if (bit == FlagTexts::slotCount) return false;
    if (p != textEnd && *p == ':') p = skipSpaces(p + 1, textEnd);
    flagText_.clear();
    appendWithoutQuotes(flagText_, textBetween(p, textEnd));
    current().flagDescriptions.set(bit, flagText_);
    return true;
}

}  // namespace quarlin
