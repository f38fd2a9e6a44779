/*
 * Recognises the header lines of a comment's body and tells which section they open. The work has
 * two halves that share no state: readHeaderTitle judges only the shape of a line and splits its
 * title into words, and kindOfHeader then looks those words up. A title of the right shape may
 * thus hold no section word at all. Lookups go through findSectionWord, which uses an index by
 * first letter computed at compile time. The words and the title are views into the caller's line,
 * so they last only as long as its text.
 */
#include "scan/section_words.h"

#include <array>
#include <iterator>

#include "core/characters.h"
#include "scan/body_text.h"

namespace quarlin {

namespace {

struct SectionWord {
    std::string_view word;
    Section section;
};

// The words that name a section, in any case, in alphabetical order.
constexpr SectionWord sectionWords[] = {
    {"defaults", Section::defaults}, {"description", Section::notes}, {"example", Section::notes},
    {"examples", Section::notes},    {"field", Section::keys},        {"fields", Section::keys},
    {"flag", Section::flags},        {"flags", Section::flags},       {"info", Section::notes},
    {"key", Section::keys},          {"keys", Section::keys},         {"note", Section::notes},
    {"notes", Section::notes},       {"overview", Section::notes},    {"parameters", Section::keys},
    {"properties", Section::keys},   {"property", Section::keys},     {"spawnflag", Section::flags},
    {"spawnflags", Section::flags},  {"todo", Section::notes},        {"usage", Section::notes},
    {"values", Section::keys},       {"variable", Section::keys},     {"variables", Section::keys},
};

// Where the section words of each first letter begin in sectionWords, so
// that a word is compared only with those of its first letter.
constexpr std::array<std::size_t, 27> sectionWordsByLetter = [] {
    // A letter without words gets the same start as the next letter, hence an empty range. For 'd'
    // the range is 0 to 2 ("defaults", "description"), for 'e' 2 to 4.
    std::array<std::size_t, 27> starts{};
    std::size_t word = 0;
    for (std::size_t letter = 0; letter < 26; ++letter) {
        starts[letter] = word;
        while (word < std::size(sectionWords) &&
               sectionWords[word].word[0] == static_cast<char>('a' + letter))
            ++word;
    }
    // The extra entry closes the range of 'z', so that a lookup can read `letter + 1` for every
    // letter.
    starts[26] = word;
    return starts;
}();

// A word whose first letter is out of order stops the count before the end of the table. The order
// of words within one letter is not checked, nor does the lookup need it.
static_assert(sectionWordsByLetter[26] == std::size(sectionWords),
              "sectionWords are in alphabetical order");

// The words of a header: identifiers between blanks. Returns false when
// `text` holds anything else or more than `maxWords` words.
bool splitHeaderWords(std::string_view text, std::size_t maxWords,
                      std::vector<std::string_view>& words) {
    words.clear();
    std::size_t p = skipBlanks(text, 0);
    while (p < text.size()) {
        if (!isAsciiLetter(text[p]) || words.size() == maxWords) return false;
        const std::size_t end = skipIdentifierAt(text, p);
        words.push_back(text.substr(p, end - p));
        p = skipBlanks(text, end);
        // Something other than a blank touches the word, as in "keys,flags". On failure `words`
        // may hold the words split so far.
        if (p != text.size() && p == end) return false;
    }
    return !words.empty();
}

}  // namespace

bool findSectionWord(std::string_view word, Section& section) {
    // The index below relies on this test: only a letter gives a number from 0 to 25.
    if (word.empty() || !isAsciiLetter(word[0])) return false;
    const std::size_t letter = static_cast<std::size_t>(lowerCase(word[0]) - 'a');
    for (std::size_t i = sectionWordsByLetter[letter]; i < sectionWordsByLetter[letter + 1]; ++i) {
        if (equalIgnoringCase(word, sectionWords[i].word)) {
            section = sectionWords[i].section;
            return true;
        }
    }
    return false;
}

bool isSectionWord(std::string_view word) {
    Section section;
    return findSectionWord(word, section);
}

HeaderKind kindOfHeader(const std::vector<std::string_view>& words, Section& section) {
    bool found = false;
    bool several = false;
    for (std::string_view word : words) {
        Section named;
        if (!findSectionWord(word, named)) continue;
        // Words of the same kind agree, as in "KEYS PROPERTIES"; "KEYS FLAGS" differ, and the
        // header then opens the general section.
        if (found && named != section) several = true;
        section = named;
        found = true;
    }
    if (several) section = Section::general;
    return found ? HeaderKind::known : HeaderKind::unknown;
}

bool readHeaderTitle(std::string_view content, std::vector<std::string_view>& words,
                     std::string_view& title, bool& colonForm) {
    colonForm = false;
    if (content.empty()) return false;
    // A final ':' decides the form before the other shapes are tried. `colonForm` is set even when
    // the words are then refused, so it counts only with a true result.
    if (content.back() == ':') {
        colonForm = true;
        title = content;
        return splitHeaderWords(content.substr(0, content.size() - 1), 2, words);
    }
    const char rule = content[0];
    if (rule == '#') {
        std::size_t p = 0;
        while (p < content.size() && content[p] == '#') ++p;
        if (p > 6 || p == content.size() || !isBlank(content[p])) return false;
        title = content.substr(skipBlanks(content, p));
        if (!title.empty() && title.back() == ':') title.remove_suffix(1);
        return splitHeaderWords(title, 4, words);
    }
    if (rule != '-' && rule != '=' && rule != '*') return false;
    std::size_t start = 0;
    while (start < content.size() && content[start] == rule) ++start;
    std::size_t end = content.size();
    while (end > start && content[end - 1] == rule) --end;
    // Both runs need two characters or more. A bare rule such as "-----" is taken whole by the
    // first run, leaves none for the second, and is no header.
    if (start < 2 || content.size() - end < 2) return false;
    title = withoutTrailingBlanks(content.substr(start, end - start));
    title.remove_prefix(skipBlanks(title, 0));
    if (!title.empty() && title.back() == ':') title.remove_suffix(1);
    words.clear();
    // Unlike the other forms, a ruled title may hold digits and punctuation, which are stepped
    // over, and any number of words.
    for (std::size_t p = 0; p < title.size();) {
        if (!isAsciiLetter(title[p])) {
            ++p;
            continue;
        }
        const std::size_t wordEnd = skipIdentifierAt(title, p);
        words.push_back(title.substr(p, wordEnd - p));
        p = wordEnd;
    }
    return !words.empty();
}

}  // namespace quarlin
