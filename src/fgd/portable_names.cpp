#include "fgd/portable_names.h"

#include <algorithm>
#include <array>
#include <functional>

#include "core/characters.h"
#include "core/value_types.h"

namespace quarlin {

namespace {

// True at the bytes that a portable name may hold: printable ASCII and the
// bytes from 0x80 on, but those that end or split a name in at least one
// reader and those that Windows-1252 leaves undefined. One look-up a byte.
constexpr std::array<bool, 256> nameBytes = [] {
    std::array<bool, 256> bytes{};
    for (int c = 0x21; c < 0x100; ++c) bytes[c] = c != 0x7F;
    for (const char c : std::string_view("\"'()+,:;=?[]{}"))
        bytes[static_cast<unsigned char>(c)] = false;
    for (const int c : {0x81, 0x8D, 0x8F, 0x90, 0x9D}) bytes[c] = false;
    return bytes;
}();

bool isNameByte(unsigned char c) {
    return nameBytes[c];
}

bool isContinuationByte(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// The length of the well-formed UTF-8 sequence that starts at `at`; 0 for
// none. The second byte's range rules out overlong forms, surrogates and
// code points beyond U+10FFFF.
std::size_t utf8LengthAt(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (text.size() - at < length || byte(at + 1) < low || byte(at + 1) > high) return 0;
    for (std::size_t i = at + 2; i < at + length; ++i)
        if (!isContinuationByte(byte(i))) return 0;
    return length;
}

std::size_t skipDigits(std::string_view text, std::size_t at) {
    while (at < text.size() && isDecimalDigit(text[at])) ++at;
    return at;
}

// True when a reader's tokenizer takes the whole name for a decimal number:
// a sign or digit followed by digits, a point followed by digits, and an
// exponent mark followed by a sign or digit and digits, each part optional.
// Integers are names to every reader and do not count.
bool readsAsDecimal(std::string_view name) {
    if (name.empty() || !(isDecimalDigit(name[0]) || name[0] == '-' || name[0] == '.'))
        return false;
    std::size_t at = 0;
    if (name[0] != '.') at = skipDigits(name, 1);
    const bool integer = at == name.size();
    if (at < name.size() && name[at] == '.') at = skipDigits(name, at + 1);
    if (at < name.size() && (name[at] == 'e' || name[at] == 'E')) {
        ++at;
        if (at < name.size() && (isDecimalDigit(name[at]) || name[at] == '-' || name[at] == '+'))
            at = skipDigits(name, at + 1);
    }
    return at == name.size() && !integer;
}

// True when a reader's tokenizer takes the whole name for an integer: a
// sign or digit followed by digits only.
bool readsAsInteger(std::string_view name) {
    return !name.empty() && (isDecimalDigit(name[0]) || name[0] == '-') &&
           skipDigits(name, 1) == name.size();
}

// One reader takes these words, in any case, for the start of an input, an
// output or a resource list.
bool isDefinitionWord(std::string_view name) {
    return equalIgnoringCase(name, "input") || equalIgnoringCase(name, "output") ||
           equalIgnoringCase(name, "@resources");
}

}  // namespace

bool isPortableName(std::string_view name) {
    if (name.empty() || name[0] == '#' || name[0] == '/') return false;
    if (!std::all_of(name.begin(), name.end(),
                     [](char c) { return isNameByte(static_cast<unsigned char>(c)); }))
        return false;
    return !readsAsDecimal(name) && !isDefinitionWord(name);
}

bool isPortableClassName(std::string_view name) {
    return isPortableName(name) && !readsAsInteger(name);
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

bool isUndefinedInWindows1252(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D;
}

CharacterSpan characterAround(std::string_view text, std::size_t at) {
    // A UTF-8 sequence has at most three bytes after its first one.
    for (std::size_t back = 1; back <= 3 && back <= at; ++back) {
        const std::size_t begin = at - back;
        const std::size_t length = utf8LengthAt(text, begin);
        if (length > back) return {begin, begin + length};
        if (!isContinuationByte(static_cast<unsigned char>(text[begin]))) break;
    }
    return {at, at + 1};
}

std::string_view portableTypeName(std::string_view type) {
    const std::string_view known = knownValueType(type);
    return takesListOfValues(known) ? std::string_view() : known;
}

// The slot that holds `folded`, or the empty one where it goes: the first
// from the slot of its hash on that is empty or holds it.
FoldedNameSet::Slot& FoldedNameSet::slotFor(std::uint64_t hash, std::string_view folded) {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
        Slot& slot = slots_[at];
        if (!slot.used) return slot;
        if (slot.hash == hash && std::string_view(names_).substr(slot.start, slot.size) == folded)
            return slot;
    }
}

// Twice the slots, each name in the slot of its hash among them.
void FoldedNameSet::grow() {
    std::vector<Slot> old(slots_.empty() ? 64 : 2 * slots_.size());
    old.swap(slots_);
    const std::size_t mask = slots_.size() - 1;
    for (const Slot& slot : old) {
        if (!slot.used) continue;
        std::size_t at = slot.hash & mask;
        while (slots_[at].used) at = (at + 1) & mask;
        slots_[at] = slot;
    }
}

bool FoldedNameSet::add(std::string_view name) {
    folded_.assign(name);
    for (char& c : folded_) c = lowerCase(c);
    const std::uint64_t hash = std::hash<std::string_view>()(folded_);
    if (2 * (count_ + 1) > slots_.size()) grow();
    Slot& slot = slotFor(hash, folded_);
    if (slot.used) return false;
    slot = Slot{hash, names_.size(), folded_.size(), true};
    names_ += folded_;
    ++count_;
    return true;
}

}  // namespace quarlin
