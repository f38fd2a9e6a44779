#include "scan/key_values.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "core/characters.h"
#include "core/value_types.h"
#include "scan/body_text.h"

namespace quarlin {

namespace {

constexpr std::string_view defaultWord = "default";

// The end of a number as a text states a default ("15", "-1", "0.5",
// "-.5"), which no letter, digit or '_' follows; npos when there is none.
std::size_t statedNumberEnd(std::string_view text, std::size_t p) {
    if (p < text.size() && text[p] == '-') ++p;
    const std::size_t digitsStart = p;
    while (p < text.size() && isDecimalDigit(text[p])) ++p;
    if (p + 1 < text.size() && text[p] == '.' && isDecimalDigit(text[p + 1])) {
        p += 2;
        while (p < text.size() && isDecimalDigit(text[p])) ++p;
    }
    if (p == digitsStart || (p < text.size() && isIdentifierCharacter(text[p]))) return npos;
    return p;
}

// The end of a stated value: a number, or three numbers between single
// blanks, a vector.
std::size_t statedValueEnd(std::string_view text, std::size_t p) {
    const std::size_t first = statedNumberEnd(text, p);
    if (first == npos) return npos;
    std::size_t end = first;
    for (int more = 0; more < 2; ++more) {
        if (end == text.size() || text[end] != ' ') return first;
        end = statedNumberEnd(text, end + 1);
        if (end == npos) return first;
    }
    return end;
}

bool isWordAt(std::string_view text, std::size_t p, std::string_view word) {
    return equalIgnoringCase(text.substr(p, word.size()), word) &&
           (p + word.size() == text.size() || !isIdentifierCharacter(text[p + word.size()]));
}

// The next 'letter' in [from, end), or `end`.
const char* findByte(const char* from, const char* end, char letter) {
    if (from >= end) return end;
    const void* found = std::memchr(from, letter, static_cast<std::size_t>(end - from));
    return found == nullptr ? end : static_cast<const char*>(found);
}

// The position of the next "default", in any case, at or after `from`.
// Every text of a class is searched, so the search runs from one 'f' or 'F'
// to the next, the rarest of the word's letters, and looks at the word
// around each.
std::size_t findDefaultWord(std::string_view text, std::size_t from) {
    constexpr std::size_t fAt = 2;  // the place of the 'f' in "default"
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    const char* small = findByte(begin + from + fAt, end, 'f');
    const char* capital = findByte(begin + from + fAt, end, 'F');
    while (small != end || capital != end) {
        const char* f = std::min(small, capital);
        const std::size_t p = static_cast<std::size_t>(f - begin) - fAt;
        if (equalIgnoringCase(text.substr(p, defaultWord.size()), defaultWord)) return p;
        if (f == small)
            small = findByte(f + 1, end, 'f');
        else
            capital = findByte(f + 1, end, 'F');
    }
    return npos;
}

// Calls `found` with the position of each word "default" (also the start
// of "defaults") in `text`, in any case, until it returns true. A word
// begins after a byte that is no letter, or after the line break "\n".
template <typename Found>
void forEachDefaultWord(std::string_view text, const Found& found) {
    for (std::size_t p = findDefaultWord(text, 0); p != npos; p = findDefaultWord(text, p + 1)) {
        const bool afterLetter = p > 0 && isAsciiLetter(text[p - 1]);
        if (afterLetter && !(p > 1 && text.substr(p - 2, 2) == lineBreak)) continue;
        if (found(p)) return;
    }
}

// The value stated after the word "default" at `p`, if any.
bool readStatedDefault(std::string_view text, std::size_t p, std::string_view& value) {
    p += defaultWord.size();
    if (p < text.size() && (text[p] == 's' || text[p] == 'S')) ++p;
    if (p < text.size() && isIdentifierCharacter(text[p])) return false;
    p = skipBlanks(text, p);
    if (isWordAt(text, p, "value")) p = skipBlanks(text, p + 5);
    for (const std::string_view word : {"to", "is", "of"})
        if (isWordAt(text, p, word)) p = skipBlanks(text, p + word.size());
    if (p < text.size() && (text[p] == ':' || text[p] == '=')) p = skipBlanks(text, p + 1);
    const std::size_t end = statedValueEnd(text, p);
    if (end == npos) return false;
    value = text.substr(p, end - p);
    return true;
}

// The value stated before the word "default" at `p`, just after an opening
// parenthesis: "(100 default)", "(3 default, -1 = never return)". The
// parenthesis is looked for only a few bytes back, where such a value fits.
bool readValueBeforeDefault(std::string_view text, std::size_t p, std::string_view& value) {
    constexpr std::size_t longestReach = 48;
    const std::size_t from = p > longestReach ? p - longestReach : 0;
    const std::size_t open = text.substr(from, p - from).rfind('(');
    if (open == npos) return false;
    const std::size_t start = skipBlanks(text, from + open + 1);
    const std::size_t end = statedValueEnd(text, start);
    if (end == npos || end == p || skipBlanks(text, end) != p) return false;
    value = text.substr(start, end - start);
    return true;
}

}  // namespace

bool readKeyDefaultLine(std::string_view text, StatedKeyDefault& stated) {
    if (!equalIgnoringCase(text.substr(0, defaultWord.size()), defaultWord)) return false;
    std::size_t p = defaultWord.size();
    if (p == text.size() || text[p] != ' ') return false;
    KeyName name;
    if (readKeyName(text, p + 1, name) != NameReading::read || name.quoted) return false;
    p = skipBlanks(text, name.end);
    stated.assigns = p < text.size() && (text[p] == '=' || text[p] == ':');
    if (stated.assigns) {
        p = skipBlanks(text, p + 1);
    } else if (isWordAt(text, p, "is")) {
        p = skipBlanks(text, p + 2);
    } else {
        return false;
    }
    const std::size_t end = statedValueEnd(text, p);
    if (end == npos) return false;
    stated.key = name.text;
    stated.value = text.substr(p, end - p);
    return true;
}

bool readLegendEntry(std::string_view content, KeyChoice& entry) {
    const bool quoted = !content.empty() && content[0] == '"';
    std::size_t p = quoted ? 1 : 0;
    const std::size_t valueStart = p;
    if (p < content.size() && content[p] == '-') ++p;
    const std::size_t digitsStart = p;
    while (p < content.size() && isDecimalDigit(content[p])) ++p;
    if (p == digitsStart) return false;
    if (p + 1 < content.size() && content[p] == '.' && isDecimalDigit(content[p + 1])) {
        p += 2;
        while (p < content.size() && isDecimalDigit(content[p])) ++p;
    }
    const std::string_view value = content.substr(valueStart, p - valueStart);
    if (quoted) {
        if (p == content.size() || content[p] != '"') return false;
        ++p;
    }
    p = skipBlanks(content, p);
    if (p == content.size() || std::strchr(":=-)", content[p]) == nullptr) return false;
    entry.value.assign(value);
    entry.name.clear();
    appendToText(entry.name, content.substr(skipBlanks(content, p + 1)));
    if (entry.name.empty()) entry.name.assign(value);
    return true;
}

std::string fgdTypeOf(std::string_view word) {
    return std::string(knownValueType(word));
}

bool isMarkedDefault(std::string_view choiceName) {
    for (std::size_t p = choiceName.find('('); p != npos; p = choiceName.find('(', p + 1))
        if (equalIgnoringCase(choiceName.substr(p, 9), "(default)")) return true;
    return false;
}

bool findStatedDefault(std::string_view text, std::string_view& value) {
    bool stated = false;
    forEachDefaultWord(text, [&](std::size_t p) {
        return stated = readStatedDefault(text, p, value) || readValueBeforeDefault(text, p, value);
    });
    return stated;
}

}  // namespace quarlin
