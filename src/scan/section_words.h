// The sections of a comment's body and the headers that open them: the
// words that name a section ("KEYS", "Spawnflags:", "# NOTES") and the
// forms a header's title is written in.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace quarlin {

/// The kinds of section that a header may open: the section says how the
/// lines after it are read.
enum class Section { general, keys, flags, notes, defaults };

/// The number of kinds of section.
constexpr std::size_t sectionCount = 5;

/// Sets `section` to the section that `word` names, in any case, and
/// returns true; false for a word that names none.
bool findSectionWord(std::string_view word, Section& section);

/// True when `word` names a section.
bool isSectionWord(std::string_view word);

/// What the words of a header say: a section whose kind one word names, a
/// known header that names several kinds, or no known section at all.
enum class HeaderKind { known, unknown };

/// The kind of a header of `words`; for a known one, `section` is the
/// section that its words name, or the general section when they name
/// several kinds.
HeaderKind kindOfHeader(const std::vector<std::string_view>& words, Section& section);

/// Reads the title of a section header and its words, or returns false when
/// `content` is none: a word or two followed by ':' ("Keys:", the colon
/// form, whose title is the whole line), a title between runs of '-', '='
/// or '*' ("-------- KEYS --------", "*** MODEL FOR RADIANT ONLY - DO NOT
/// SET THIS AS A KEY ***"), or a Markdown heading ("# KEYS").
bool readHeaderTitle(std::string_view content, std::vector<std::string_view>& words,
                     std::string_view& title, bool& colonForm);

}  // namespace quarlin
