// The names that every FGD reader loads: which bytes a class or key name
// may hold, the alternative names of a key, and when two names count as one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quarlin {

/// True when every FGD reader takes `name` as a class or key name as it is:
/// it is not empty; each byte is printable ASCII (0x21 to 0x7E) or 0x80 and
/// above, and none is one that ends or splits a name in some reader
/// (`"` `'` `(` `)` `+` `,` `:` `;` `=` `?` `[` `]` `{` `}`) or that cp1252
/// leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D); it starts with neither
/// `#` nor `/`; it does not read as a decimal number that is not an integer
/// (`0.5`, `1e5`, `.`); and it is none of the words that start other
/// definitions (`input`, `output`, `@resources`, in any case).
bool isPortableName(std::string_view name);

/// True when every FGD reader takes `name` as a class name: a portable name
/// that does not read as an integer either (`12`, `-3`, `-`), which one
/// reader takes for a number where a class name must be a word.
bool isPortableClassName(std::string_view name);

/// A key name written "a;b": the name before the first ";", and the other
/// names after it.
struct KeyNameParts {
    std::string_view name;
    std::string alternatives;  ///< the other names, joined by ", "; empty when none
};

/// Splits `key` at its semicolons; a name without one is its own name.
KeyNameParts splitKeyName(std::string_view key);

/// A set of names in which two names that differ only in the case of their
/// ASCII letters count as one, since some readers compare names so. The
/// names in small letters are one string, and a table of their hashes,
/// searched from a name's own slot on, finds them: adding a name allocates
/// nothing of its own, where a hash set of strings allocates a node and
/// often the name.
class FoldedNameSet {
public:
    /// Adds `name`; false when the set holds it already.
    bool add(std::string_view name);
    /// True when no name has been added.
    bool empty() const { return count_ == 0; }

private:
    struct Slot {
        std::uint64_t hash = 0;
        std::size_t start = 0;  // of the name in names_
        std::size_t size = 0;
        bool used = false;
    };

    void grow();
    Slot& slotFor(std::uint64_t hash, std::string_view folded);

    std::string names_;        // every name added, folded, one after another
    std::vector<Slot> slots_;  // a power of two of them, at most half used
    std::size_t count_ = 0;
    std::string folded_;  // the name being added, folded
};

/// True for the bytes that Windows-1252 leaves undefined: 0x81, 0x8D, 0x8F,
/// 0x90 and 0x9D. One reader decodes FGD text as Windows-1252 and refuses a
/// file that holds one of them anywhere, in a string too.
bool isUndefinedInWindows1252(char c);

/// The bytes of one character of `text`, from `begin` up to `end`.
struct CharacterSpan {
    std::size_t begin;
    std::size_t end;
};

/// The character that holds the byte at `at`: the well-formed UTF-8
/// sequence that it is part of, or else that byte alone.
CharacterSpan characterAround(std::string_view text, std::size_t at);

/// The value type that every FGD reader loads for `type`, compared without
/// regard to the case of ASCII letters and written in small letters as the
/// readers know it (`integer` for `Integer`); empty for a type that one
/// reader refuses as unknown, and for `choices` and `flags`, which need a
/// list of values after the key.
std::string_view portableTypeName(std::string_view type);

}  // namespace quarlin
