/*
 * Scans single lines of comment text for flag words, separators, tags, bullets, numbers, key names
 * and colon-separated fields, and joins lines into one text. The functions share no state: a
 * caller passes a position, gets a later one back, and hands that to the next function. A failed
 * match shows as npos, as false or a NameReading other than read, or as the position left where it
 * was. Positions passed in must not exceed the text's size.
 */
#include "scan/body_text.h"

#include <algorithm>

namespace quarlin {

// A hyphen belongs to the word only when an identifier character follows it: "start-off - text"
// ends at 9, before the spaced hyphen.
std::size_t skipFlagWord(std::string_view text, std::size_t p) {
    p = skipIdentifierAt(text, p);
    while (p + 1 < text.size() && text[p] == '-' && isIdentifierCharacter(text[p + 1]))
        p = skipIdentifierAt(text, p + 1);
    return p;
}

std::size_t skipSeparator(std::string_view text, std::size_t p) {
    // Tested first, so that the '>' is not left at the head of the text.
    if (text.substr(p, 2) == "->") return p + 2;
    if (p >= text.size() || !isSeparatorCharacter(text[p])) return npos;
    // A hyphen touching the next word or digit is part of it, as the sign in "-1".
    if (text[p] == '-' && p + 1 < text.size() && isIdentifierCharacter(text[p + 1])) return npos;
    return p + 1;
}

std::string_view textAfterSeparator(std::string_view text, std::size_t p) {
    p = skipBlanks(text, p);
    // The separator is dropped only before a blank or the end, so a value such as "-5" stays
    // whole.
    if (p < text.size() && isSeparatorCharacter(text[p]) &&
        (p + 1 == text.size() || isBlank(text[p + 1])))
        p = skipBlanks(text, p + 1);
    return text.substr(p);
}

std::size_t skipDocumentationTag(std::string_view text, std::size_t p) {
    if (p >= text.size() || (text[p] != '@' && text[p] != '\\')) return p;
    std::size_t end = p + 1;
    while (end < text.size() && isAsciiLetter(text[end])) ++end;
    // A tag needs two letters or more after its mark; "\n" stays text.
    if (end - p < 3) return p;
    if (end == text.size()) return end;
    if (text[end] == '[') {
        const std::size_t closing = text.find(']', end);
        // "@param[in] x" continues at the "x"; with no ']' nothing is skipped.
        return closing == npos ? p : skipBlanks(text, closing + 1);
    }
    return isBlank(text[end]) ? skipBlanks(text, end) : p;
}

// Returns 0 when there is no bullet, so the result always serves as a start position.
std::size_t skipBullet(std::string_view text) {
    if (text.size() >= 2 && (text[0] == '-' || text[0] == '*') && isBlank(text[1]))
        return skipBlanks(text, 2);
    return 0;
}

// Drops double quotes and turns tabs and runs of blanks into a space: `a "b"  c` becomes `a b c`.
// The line must not view `text` itself, whose buffer may move as it grows.
void appendToText(std::string& text, std::string_view line) {
    if (line.empty()) return;
    if (!text.empty()) text += ' ';
    // The bytes between the quotes and the runs of blanks go in whole.
    std::size_t copied = 0;
    for (std::size_t i = 0; i < line.size();) {
        const char c = line[i];
        if (c != '"' && c != '\t' && !(c == ' ' && i + 1 < line.size() && isBlank(line[i + 1]))) {
            ++i;
            continue;
        }
        text.append(line.data() + copied, i - copied);
        if (c == '"') {
            ++i;
        } else {
            text += ' ';
            i = skipBlanks(line, i);
        }
        copied = i;
    }
    text.append(line.data() + copied, line.size() - copied);
}

bool flagBitOf(std::uint64_t value, std::size_t& bit) {
    // Zero must be refused here: it passes the single-bit test, and the loop below would never
    // end. 8 gives bit 3; `bit` is unchanged on failure.
    if (value == 0 || (value & (value - 1)) != 0 || value > (std::uint64_t{1} << 31)) return false;
    bit = 0;
    while ((value >> bit) != 1) ++bit;
    return true;
}

bool readLeadingNumber(std::string_view text, std::uint64_t& value, std::size_t& end) {
    const bool parenthesised = !text.empty() && text[0] == '(';
    std::size_t p = parenthesised ? 1 : 0;
    const std::size_t digitsStart = p;
    value = 0;
    // Eleven digits cannot overflow 64 bits; a twelfth makes the read fail.
    while (p < text.size() && isDecimalDigit(text[p]) && p - digitsStart < 11)
        value = value * 10 + static_cast<std::uint64_t>(text[p++] - '0');
    if (p == digitsStart || (p < text.size() && isDecimalDigit(text[p]))) return false;
    if (parenthesised) {
        if (p == text.size() || text[p] != ')') return false;
        ++p;
    }
    end = p;
    return true;
}

// "health" and "Light_level" pass; "Health" and "START_OFF" do not.
bool isWrittenAsKey(std::string_view identifier) {
    if (identifier.empty()) return false;
    const bool anySmall = std::any_of(identifier.begin(), identifier.end(),
                                      [](char c) { return c >= 'a' && c <= 'z'; });
    if (!anySmall) return false;
    const bool capitalised = identifier[0] >= 'A' && identifier[0] <= 'Z';
    return !capitalised || identifier.find('_') != std::string_view::npos;
}

// A quoted name is a key when FGD readers can take it as one: it holds a
// letter, a digit or '_', and neither a blank nor a byte that ends a word
// for them ("'-'" and "'+'" document the prefixes of values, not keys).
bool isQuotedKeyName(std::string_view name) {
    bool anyWordByte = false;
    for (const char c : name) {
        switch (c) {
        case ' ':
        case '\t':
        case '+':
        case ':':
        case ',':
        case ';':
        case '=':
        case '[':
        case ']':
        case '(':
        case ')':
        case '{':
        case '}':
            return false;
        default:
            anyWordByte = anyWordByte || isIdentifierCharacter(c);
        }
    }
    return anyWordByte;
}

NameReading readKeyName(std::string_view text, std::size_t p, KeyName& name) {
    if (p == text.size()) return NameReading::none;
    const char first = text[p];
    if (first == '"' || first == '\'') {
        const std::size_t closing = text.find(first, p + 1);
        if (closing == npos) return first == '"' ? NameReading::unpairedQuote : NameReading::none;
        // Set before the check, so `name` may be overwritten even when the result is none.
        name = {text.substr(p + 1, closing - p - 1), closing + 1, true};
        return isQuotedKeyName(name.text) ? NameReading::read : NameReading::none;
    }
    const std::size_t start = first == '.' ? p + 1 : p;
    const std::size_t end = skipIdentifierAt(text, start);
    const std::string_view identifier = text.substr(start, end - start);
    if (!isWrittenAsKey(identifier)) return NameReading::none;
    name = {identifier, end, false};
    return NameReading::read;
}

// A quoted field may hold colons: from `"a:b" : 5` it takes a:b and leaves `p` after the
// separating colon. At the end of the text it still succeeds, with an empty field, so callers must
// watch `p`.
bool readFgdField(std::string_view text, std::size_t& p, std::string_view& field) {
    p = skipBlanks(text, p);
    if (p < text.size() && text[p] == '"') {
        const std::size_t closing = text.find('"', p + 1);
        if (closing == npos) return false;
        field = text.substr(p + 1, closing - p - 1);
        p = skipBlanks(text, closing + 1);
    } else {
        const std::size_t colon = std::min(text.find(':', p), text.size());
        field = withoutTrailingBlanks(text.substr(p, colon - p));
        p = colon;
    }
    if (p < text.size() && text[p] == ':') ++p;
    return true;
}

}  // namespace quarlin
