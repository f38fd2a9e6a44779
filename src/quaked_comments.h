// Finding the QUAKED comments in source code and reading them as level
// editors read game code: what cannot be read is skipped with a warning.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "model.h"

namespace quarlin {

/// Receives one warning: the line (from 1), the byte column (from 0) and
/// the message.
using WarningSink =
    std::function<void(std::uint64_t line, std::uint64_t column, const std::string& message)>;

/// Where a class's comment begins: the line of its header and the column of
/// its "/*QUAKED".
struct HeaderPlace {
    std::uint64_t line;
    std::uint64_t column;
};

/// Receives the classes found one at a time. The record belongs to the
/// reader and is valid only during the call.
using FoundClassHandler = std::function<void(const EntityClass&, const HeaderPlace&)>;

/// Reads the QUAKED comments of `text` with the DEF reader's rules for the
/// header and the body lines, but as editors read game code: other text,
/// ordinary comments included, is passed over (a "/*QUAKED" after other text
/// on its line with a warning); a header may be indented, by blanks and tabs
/// that its body lines may repeat; a comment ends at its first "*/", or, with
/// a warning, at the next header or at the end of the text; a header without
/// a box is a brush class, and fractional corners are rounded outward. A
/// class whose header cannot be read, or a body line that cannot be read, is
/// skipped with a warning. Each class whose comment was read goes to
/// `handleClass` as soon as its comment ends.
void readQuakedComments(std::string_view text, const FoundClassHandler& handleClass,
                        const WarningSink& warn);

}  // namespace quarlin
