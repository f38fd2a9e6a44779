// The lenient body reader: documented keys and flags out of the body of a
// QUAKED comment in game code, read in the many ways games write their
// documentation (key lines with any of several separators, section headers,
// indented continuations, numbered flags, editor blocks). Each form of line
// is a row of the table in line_forms.cpp, and the words that name a
// section are in section_words.cpp. The DEF reader keeps its own strict
// rules; only the scan of source code reads comments this way.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model.h"

namespace quarlin {

/// One line of a comment's body: the text of its source line, from the
/// line's first byte up to the comment's end mark or the line's end.
struct BodyLine {
    std::string_view text;
    std::uint64_t number;
};

/// Receives the name of the form that read each body line and what the
/// line gave: "read", "repeated" (a key or flag documented before, passed
/// over) or "skipped" (with a warning).
using LineFormSink = std::function<void(std::uint64_t line, const char* form, const char* outcome)>;

/// Which forms of body line are offered each line: those that may read a
/// line that begins as it does, or every form of its section, which reads
/// the same, more slowly, unless a form was said to take fewer first bytes
/// than it reads.
enum class FormsTried { byFirstByte, all };

/// Reads the body lines of a comment into the class of `builder`, whose
/// header has been read: its description, keys, flag descriptions and
/// model. The header's `indentation` is taken off each line that begins
/// with it, then the leader that every line with text shares (" * ", "*",
/// "//", or the same blanks). A line that cannot be read is skipped with a
/// warning at its place. `showForm`, when given, learns how each line was
/// read.
void readCommentDocs(const std::vector<BodyLine>& lines, std::string_view indentation,
                     ClassBuilder& builder, const WarningSink& warn,
                     const LineFormSink& showForm = LineFormSink(),
                     FormsTried tried = FormsTried::byFirstByte);

}  // namespace quarlin
