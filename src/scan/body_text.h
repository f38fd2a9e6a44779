// The pieces that the lines of a comment's body are made of, as the lenient
// body reader finds them: blanks, separators, bullets, key names, flag
// values and the fields of an FGD key line. Positions are indexes into the
// text; npos stands for none.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/characters.h"

namespace quarlin {

constexpr std::size_t npos = std::string_view::npos;

/// The first position from `p` that holds no identifier character.
inline std::size_t skipIdentifierAt(std::string_view text, std::size_t p) {
    const char* end = text.data() + text.size();
    return static_cast<std::size_t>(skipIdentifier(text.data() + p, end) - text.data());
}

/// The first position from `p` after identifier runs joined by '-', as flag
/// names are written ("looped-on").
std::size_t skipFlagWord(std::string_view text, std::size_t p);

/// `text` without the blanks and tabs at its end.
inline std::string_view withoutTrailingBlanks(std::string_view text) {
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

/// True for ':', '-' and '=', which stand between a name and its text.
inline bool isSeparatorCharacter(char c) {
    return c == ':' || c == '-' || c == '=';
}

/// The position after a separator at `p` ("->", ':', '-' or '='), or npos.
/// A '-' that joins two words ("Non-displayed") is a hyphen.
std::size_t skipSeparator(std::string_view text, std::size_t p);

/// The text after a separator that ends at `p`: without the blanks before
/// it, nor a second separator that stands alone ("key : - text").
std::string_view textAfterSeparator(std::string_view text, std::size_t p);

/// The position after a documentation tag at `p` and the blanks after it:
/// '@' or '\' and two letters or more, then a blank, '[' (as in
/// "@param[in]") or the end ("@brief", "\details", "@return"); `p` when
/// none stands there.
std::size_t skipDocumentationTag(std::string_view text, std::size_t p);

/// The position after a list bullet, "- " or "* ", and the blanks after it,
/// at the start of `text`; 0 when there is none.
std::size_t skipBullet(std::string_view text);

/// Appends a line below a key or a flag to its text, which is one line:
/// after a blank, without double quotes, and each run of blanks and tabs in
/// it one blank, as the columns of a list of values are.
void appendToText(std::string& text, std::string_view line);

/// Sets `bit` to the bit that a value documenting a flag stands for and
/// returns true, for the values 1 to 2^31 that have one.
bool flagBitOf(std::uint64_t value, std::size_t& bit);

/// Reads a number at the start of `text`, "16" or "(16)", and sets `end`
/// after it; false when there is none, when it has more than 11 digits, or
/// when a '(' has no ')' after the digits.
bool readLeadingNumber(std::string_view text, std::uint64_t& value, std::size_t& end);

/// Games write the names of their keys in small letters, or in small
/// letters and capitals between '_' ("NPC_type"). A word in capitals only
/// documents a flag, one that begins with a capital a sentence ("Infinity:
/// a lightning sound"), and a number a value; none of them is a key.
bool isWrittenAsKey(std::string_view identifier);

/// A name at the start of a key line.
struct KeyName {
    std::string_view text;  ///< between the quotes of a quoted name
    std::size_t end;        ///< after the name and its closing quote
    bool quoted;
};

enum class NameReading { none, read, unpairedQuote };

/// Reads a key name at `p`: quoted with '"' or '\'', holding a letter, a
/// digit or '_' and neither blanks nor the bytes that end a word in FGD
/// ("+:,;=[](){}"), or an identifier written as a key, which may follow a '.' as HexenC
/// writes its fields (".ammo" is the key "ammo"). A '"' without its pair is
/// an unpaired quote; a '\'' without one is no name.
NameReading readKeyName(std::string_view text, std::size_t p, KeyName& name);

/// Reads one field of an FGD key line at `p`, a quoted text or the bare
/// text up to the next ':', and moves `p` past it and its ':'. Returns
/// false for an unpaired quote.
bool readFgdField(std::string_view text, std::size_t& p, std::string_view& field);

/// True for a run of two blanks or more, or a tab, at `p`: the gap of a
/// table of names and texts.
inline bool isAlignedGap(std::string_view text, std::size_t p) {
    return p < text.size() && (text[p] == '\t' || text.substr(p, 2) == "  ");
}

/// True for the bytes that draw rules between the parts of a comment.
inline bool isRuleCharacter(char c) {
    return c == '-' || c == '=' || c == '*' || c == '_' || c == '~' || c == '#' || c == '+';
}

}  // namespace quarlin
