// The lines of one QUAKED comment, its header and its body lines, read into
// an entity class: the rules that the DEF reader and the scan of source code
// share.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/model.h"

namespace quarlin {

/// Which headers are read: those of the DEF grammar, or also the forms that
/// level editors read in game code.
enum class HeaderForms {
    /// The colour is followed by "?" or by two corners of integers.
    defGrammar,
    /// Also a header without a box, whose flag names follow the colour or
    /// that ends after it, which is a brush class; corners with fractions,
    /// rounded outward; and flag words as game code writes them: "x", "X",
    /// numbers and words that begin with "unused" leave their slot unnamed,
    /// and a '-' inside a word is part of it.
    asEditorsRead,
};

/// True for the words that game code writes in a header to keep a flag
/// slot free: "x" and "X", "unused" with anything after it ("UNUSED1",
/// "unused_2"), and numbers (the slot's value, "16 32 64").
bool isPlaceholderFlagWord(std::string_view word);

/// Reads header and body lines into one class at a time. Errors are thrown
/// as DefReadError with the line number given and a column counted from the
/// start of the line given.
class DefLineReader {
public:
    explicit DefLineReader(HeaderForms forms) : forms_(forms) {}

    /// Reads the class name that follows "/*QUAKED" in `line`, from `p`, the
    /// byte after that word; returns the first byte after the name and the
    /// spaces after it. Throws "Unexpected end of line" when nothing else
    /// follows. Only when that byte is '(' is the line a class header.
    const char* readHeaderName(std::string_view line, const char* p, std::uint64_t lineNumber);

    /// Reads the rest of the header from `p`, the '(' of the colour: the
    /// colour, the box and the flag names.
    void readHeaderRest(std::string_view line, const char* p, std::uint64_t lineNumber);

    /// Reads the rest of a header that gives a box and no colour from `p`,
    /// the '(' of the box: the box and the flag names; the class keeps the
    /// default colour.
    void readHeaderFromBox(std::string_view line, const char* p, std::uint64_t lineNumber);

    /// Reads a line of the comment's body: `line` without its first
    /// `textStart` bytes.
    void readBodyLine(std::string_view line, std::size_t textStart, std::uint64_t lineNumber);

    /// The class being read.
    EntityClass& current() { return builder_.current(); }

    /// The record of the class being read, for a reader of its body lines.
    ClassBuilder& builder() { return builder_; }

    /// Makes the class being read a fresh EntityClass.
    void startNextClass() { builder_.startNextClass(); }

private:
    void startLine(std::string_view line, std::uint64_t lineNumber);
    const char* readColor(const char* p);
    const char* readBox(const char* p);
    const char* readEditorBox(const char* p);
    void readFlagNames(const char* p);
    const char* readFlagWord(const char* p, const char* lineEnd, std::size_t bit);
    void readKeyLine(std::string_view text);
    std::string_view readNameToken(std::string_view text, const char*& p) const;
    bool readFlagDescription(std::string_view name, const char* p, const char* textEnd);
    void addKey(std::string_view name, std::string_view text);
    [[noreturn]] void fail(const char* message, std::size_t column) const;

    HeaderForms forms_;
    ClassBuilder builder_;
    // The line being read, for the positions of errors.
    std::string_view line_;
    std::uint64_t lineNumber_ = 0;
    std::string flagText_;  // a flag description without its quotes, before it is stored
};

}  // namespace quarlin
