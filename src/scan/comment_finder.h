// Finding the QUAKED comments in source code and reading them as level
// editors read game code: what cannot be read is skipped with a warning.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/model.h"
#include "scan/body_reader.h"

namespace quarlin {

/// Where a class's comment begins: the line of its header and the column
/// of its "/*" ("/*QUAKED", "/* QUAKED", "/** QUAKED") or "//"
/// ("//QUAKED"), or of "QUAKED" when the line before holds the "/*" or the
/// header stands further down a comment.
struct HeaderPlace {
    std::uint64_t line;
    std::uint64_t column;
};

/// Receives the classes found one at a time. The record belongs to the
/// reader and is valid only during the call.
using FoundClassHandler = std::function<void(const EntityClass&, const HeaderPlace&)>;

/// Reads the QUAKED comments of `text` as editors read game code: other
/// text, ordinary comments included, is passed over (a "/*QUAKED" after
/// other text on its line with a warning). A header is "/*QUAKED",
/// "/* QUAKED", "/** QUAKED" or "/*! QUAKED" at any indentation, or
/// "QUAKED" after an optional "*" on the line after one that holds only
/// "/*" or "/**", or "QUAKED" after "//" (or "///", "//!") and blanks; a
/// documentation tag may stand before "QUAKED" ("@brief QUAKED ..."). It
/// is read with the DEF reader's rules, except that a header without a box
/// is a brush class, fractional corners are rounded outward, placeholder
/// flag words leave their slot unnamed, and a header that names a class
/// (a name with a small letter) and nothing else is a brush class of the
/// default colour, with a warning. A block comment ends at its first "*/",
/// or, with a warning, at the next header that opens a comment or at the
/// end of the text; a line comment ends before the first line that is no
/// "//" comment. Inside a comment, a line that is "QUAKED" after the
/// comment's leader is a further header: headers with only blank or
/// leader-only lines between them share the body that follows the last of
/// them, and a header after text ends the body of the classes before it.
/// Further down an ordinary block comment, one that opens in no string,
/// character literal or line comment of the code, a line that is "QUAKED",
/// a class name and the '(' of a colour after the leader is a header whose
/// comment is that one; the text above it is not its class's. Bodies are
/// read by readCommentDocs, the "//" of a line comment taken off as a
/// leader. A class whose header cannot be read, or a body line that cannot
/// be read, is skipped with a warning. Each class whose comment was read
/// goes to `handleClass` as soon as its comment ends; the warnings come in
/// the order of the places they name. A byte-order mark at the start of the
/// text is no text of it. `showForm`, when given, learns how each body line
/// was read.
void readQuakedComments(std::string_view text, const FoundClassHandler& handleClass,
                        const WarningSink& warn, const LineFormSink& showForm = LineFormSink());

/// Reads the QUAKED comments of a text part by part, as readQuakedComments
/// reads the whole, so that a long input need not be held at once.
class QuakedCommentFinder {
public:
    QuakedCommentFinder(const FoundClassHandler& handleClass, const WarningSink& warn,
                        const LineFormSink& showForm = LineFormSink());
    ~QuakedCommentFinder();

    /// Reads the next part of the text: whole lines, each with its line
    /// feed. The part need not stay valid after the call: what the finder
    /// still needs of a comment open at its end, it keeps a copy of.
    void readPart(std::string_view text);

    /// Reads the rest of the text, which need not end with a line feed, and
    /// ends the reading.
    void readLastPart(std::string_view text);

private:
    class Reader;
    std::unique_ptr<Reader> reader_;
};

}  // namespace quarlin
