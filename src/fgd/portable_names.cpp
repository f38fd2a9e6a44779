#include "fgd/portable_names.h"

#include <algorithm>

namespace quarlin {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The bytes that end or split a name in at least one reader, or that
// cp1252, the code page in which one reader decodes FGD text, leaves
// undefined.
bool isSeparatorByte(unsigned char c) {
    static constexpr std::string_view separators = "\"'()+,:;=?[]{}\x81\x8D\x8F\x90\x9D";
    return separators.find(static_cast<char>(c)) != std::string_view::npos;
}

bool isNameByte(unsigned char c) {
    return ((c >= 0x21 && c <= 0x7E) || c >= 0x80) && !isSeparatorByte(c);
}

std::size_t skipDigits(std::string_view text, std::size_t at) {
    while (at < text.size() && isDigit(text[at])) ++at;
    return at;
}

// True when a reader's tokenizer takes the whole name for a decimal number:
// a sign or digit followed by digits, a point followed by digits, and an
// exponent mark followed by a sign or digit and digits, each part optional.
// Integers are names to every reader and do not count.
bool readsAsDecimal(std::string_view name) {
    if (name.empty() || !(isDigit(name[0]) || name[0] == '-' || name[0] == '.')) return false;
    std::size_t at = 0;
    if (name[0] != '.') at = skipDigits(name, 1);
    const bool integer = at == name.size();
    if (at < name.size() && name[at] == '.') at = skipDigits(name, at + 1);
    if (at < name.size() && (name[at] == 'e' || name[at] == 'E')) {
        ++at;
        if (at < name.size() && (isDigit(name[at]) || name[at] == '-' || name[at] == '+'))
            at = skipDigits(name, at + 1);
    }
    return at == name.size() && !integer;
}

// One reader takes these words, in any case, for the start of an input, an
// output or a resource list.
bool isDefinitionWord(std::string_view name) {
    const std::string folded = foldedName(name);
    return folded == "input" || folded == "output" || folded == "@resources";
}

}  // namespace

bool isPortableName(std::string_view name) {
    if (name.empty() || name[0] == '#' || name[0] == '/') return false;
    if (!std::all_of(name.begin(), name.end(),
                     [](char c) { return isNameByte(static_cast<unsigned char>(c)); }))
        return false;
    return !readsAsDecimal(name) && !isDefinitionWord(name);
}

KeyNameParts splitKeyName(std::string_view key) {
    const std::size_t semicolon = key.find(';');
    KeyNameParts parts{key.substr(0, semicolon), std::string()};
    if (semicolon == std::string_view::npos) return parts;
    std::string_view rest = key.substr(semicolon + 1);
    for (;;) {
        const std::size_t next = rest.find(';');
        const std::string_view alternative = rest.substr(0, next);
        if (!alternative.empty()) {
            if (!parts.alternatives.empty()) parts.alternatives += ", ";
            parts.alternatives += alternative;
        }
        if (next == std::string_view::npos) return parts;
        rest.remove_prefix(next + 1);
    }
}

std::string foldedName(std::string_view name) {
    std::string folded(name);
    for (char& c : folded)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return folded;
}

}  // namespace quarlin
