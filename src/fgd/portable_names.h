// The names that every FGD reader loads: which bytes a class or key name
// may hold, the alternative names of a key, and when two names count as one.
#pragma once

#include <string>
#include <string_view>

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

/// A key name written "a;b": the name before the first ";", and the other
/// names after it.
struct KeyNameParts {
    std::string_view name;
    std::string alternatives;  ///< the other names, joined by ", "; empty when none
};

/// Splits `key` at its semicolons; a name without one is its own name.
KeyNameParts splitKeyName(std::string_view key);

/// `name` with its ASCII capitals made small: two names that give the same
/// text count as one name, since some readers compare names so.
std::string foldedName(std::string_view name);

}  // namespace quarlin
