#include "scan/comment_finder.h"

#include <algorithm>
#include <functional>
#include <list>
#include <vector>

#include "core/characters.h"
#include "core/input.h"
#include "core/messages.h"
#include "def/def_lines.h"
#include "def/def_read_error.h"
#include "scan/body_text.h"

namespace quarlin {

namespace {

constexpr std::string_view headerMark = "/*QUAKED";
constexpr std::string_view openMark = "/*";
constexpr std::string_view lineCommentMark = "//";
constexpr std::string_view quakedWord = "QUAKED";
constexpr std::string_view endMark = "*/";

// "QUAKED" at `p`, followed by a blank or the end of the line.
bool isQuakedWordAt(std::string_view line, std::size_t p) {
    // Most lines have no 'Q' there, and are passed over without a compare.
    if (p >= line.size() || line[p] != 'Q' || line.substr(p, quakedWord.size()) != quakedWord)
        return false;
    const std::size_t after = p + quakedWord.size();
    return after == line.size() || isBlank(line[after]);
}

// Where "QUAKED" stands after blanks from `p` and an optional documentation
// tag ("@brief QUAKED light ...", "@details QUAKED ..."), or npos.
std::size_t findQuakedWord(std::string_view line, std::size_t p) {
    p = skipBlanks(line, p);
    if (isQuakedWordAt(line, p)) return p;
    // Most lines hold no tag there.
    if (p == line.size() || (line[p] != '@' && line[p] != '\\')) return std::string_view::npos;
    const std::size_t afterTag = skipDocumentationTag(line, p);
    return afterTag != p && isQuakedWordAt(line, afterTag) ? afterTag : std::string_view::npos;
}

// A class name after the "QUAKED" that ends at `p`, then the '(' of a
// colour.
bool isNameWithColorAt(std::string_view line, std::size_t p) {
    const char* lineEnd = line.data() + line.size();
    const char* name = skipSpaces(line.data() + p, lineEnd);
    const char* nameEnd = skipIdentifier(name, lineEnd);
    const char* color = skipSpaces(nameEnd, lineEnd);
    return nameEnd != name && color != lineEnd && *color == '(';
}

// The name of a header that holds nothing after it, or an empty view: the
// identifier from `nameStart` (after spaces), followed by blanks only.
std::string_view nameAlone(std::string_view header, std::size_t nameStart) {
    const char* headerEnd = header.data() + header.size();
    const char* name = skipSpaces(header.data() + nameStart, headerEnd);
    const char* nameEnd = skipIdentifier(name, headerEnd);
    const std::size_t end = static_cast<std::size_t>(nameEnd - header.data());
    if (skipBlanks(header, end) != header.size()) return std::string_view();
    return std::string_view(name, static_cast<std::size_t>(nameEnd - name));
}

// Game code names its classes in small letters, or in small letters and
// capitals ("weapon_M1CarbineRifle"); a word in capitals only after
// "QUAKED" is the title of a part of the code ("QUAKED FUNCTIONS").
bool hasSmallLetter(std::string_view name) {
    return std::any_of(name.begin(), name.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

// The end of a string or character literal that opens at `p`: after its
// closing quote, which no backslash escapes, or the end of the line.
std::size_t skipLiteral(std::string_view line, std::size_t p) {
    const char quote = line[p];
    for (++p; p < line.size(); ++p) {
        if (line[p] == '\\')
            ++p;
        else if (line[p] == quote)
            return p + 1;
    }
    return line.size();
}

// Where a comment opens in a line of code, from `p`: the first "/*" that
// stands in no literal and after no "//"; npos when none does. Most lines
// hold no "/*" at all; the others are read once from `p`, byte by byte.
std::size_t findCommentOpening(std::string_view line, std::size_t p) {
    if (line.find(openMark, p) == std::string_view::npos) return std::string_view::npos;
    while (p < line.size()) {
        const char c = line[p];
        if (c == '"' || c == '\'') {
            p = skipLiteral(line, p);
        } else if (c == '/' && p + 1 < line.size() && (line[p + 1] == '*' || line[p + 1] == '/')) {
            return line[p + 1] == '*' ? p : std::string_view::npos;
        } else {
            ++p;
        }
    }
    return std::string_view::npos;
}

// The first "/*" of `text`, or also "*/" when `inComment`; the size of
// `text` when it holds none.
std::size_t findCommentMark(std::string_view text, bool inComment) {
    for (std::size_t slash = text.find('/'); slash != std::string_view::npos;
         slash = text.find('/', slash + 1)) {
        if (slash + 1 < text.size() && text[slash + 1] == '*') return slash;
        if (inComment && slash > 0 && text[slash - 1] == '*') return slash;
    }
    return text.size();
}

// Where a header puts its class: the indentation that its body lines
// may repeat, the column of its place, the first byte after "QUAKED" and
// where its comment's end mark may begin.
struct HeaderStart {
    bool found = false;
    std::size_t indentation = 0;
    std::size_t column = 0;
    std::size_t nameStart = 0;
    std::size_t endSearchStart = 0;
};

// A line that opens a comment after its indentation and holds nothing
// else: "/*" or "/**".
bool isOpeningLine(std::string_view line, std::size_t indentation) {
    std::size_t p = indentation;
    if (line.substr(p, openMark.size()) != openMark) return false;
    p += openMark.size();
    if (p < line.size() && line[p] == '*') ++p;
    return skipBlanks(line, p) == line.size();
}

// A line that is a line comment: "//" after blanks and tabs.
bool isLineCommentLine(std::string_view line, std::size_t indentation) {
    return line.substr(indentation, lineCommentMark.size()) == lineCommentMark;
}

// "QUAKED" after "//" (or "///", "//!"), blanks and an optional
// documentation tag: the header of a class documented in line comments
// ("//QUAKED", "// QUAKED", "//\tQUAKED", "/// @brief QUAKED").
HeaderStart findLineCommentHeader(std::string_view line, std::size_t indentation) {
    HeaderStart header;
    if (!isLineCommentLine(line, indentation)) return header;
    std::size_t p = indentation + lineCommentMark.size();
    if (p < line.size() && (line[p] == '/' || line[p] == '!')) ++p;
    const std::size_t word = findQuakedWord(line, p);
    if (word != std::string_view::npos)
        header = {true, indentation, indentation, word + quakedWord.size(), std::string_view::npos};
    return header;
}

// Two groups in parentheses and no third, the first with a minus sign, as
// in "QUAKED light_flame_small (-10 -10 -12) (12 12 18)": a box without a
// colour, since a colour has no negative part.
bool isBoxWithoutColor(const char* p, const char* end) {
    std::size_t groups = 0;
    bool minusInFirst = false;
    while (p != end && *p == '(') {
        const char* close = std::find(p, end, ')');
        if (close == end) return false;
        if (groups == 0) minusInFirst = std::find(p, close, '-') != close;
        ++groups;
        p = skipSpaces(close + 1, end);
    }
    return groups == 2 && minusInFirst;
}

// "QUAKED" after blanks, an optional '*' and an optional documentation tag:
// a header on a line of a block comment (" * QUAKED monster_tank_commander
// ...", " * @brief QUAKED light ..."), or npos.
std::size_t findHeaderWordInComment(std::string_view line, std::size_t indentation) {
    std::size_t word = indentation;
    if (word < line.size() && line[word] == '*') ++word;
    return findQuakedWord(line, word);
}

// A further header inside an open QUAKED comment.
HeaderStart findHeaderInComment(std::string_view line, std::size_t indentation) {
    HeaderStart header;
    const std::size_t word = findHeaderWordInComment(line, indentation);
    if (word != std::string_view::npos) header = {true, 0, word, word + quakedWord.size(), word};
    return header;
}

// A header further down an ordinary comment, below its other text: there,
// only "QUAKED", a class name and the '(' of its colour make one, so that
// a title or a sentence that begins with the word ("QUAKED FUNCTIONS") is
// none.
HeaderStart findHeaderInOrdinaryComment(std::string_view line, std::size_t indentation) {
    HeaderStart header;
    const std::size_t word = findHeaderWordInComment(line, indentation);
    if (word != std::string_view::npos && isNameWithColorAt(line, word + quakedWord.size()))
        header = {true, 0, word, word + quakedWord.size(), word};
    return header;
}

// The header forms that open a block comment: "/*QUAKED" and "/* QUAKED"
// after blanks and tabs, "/**" or "/*!" before "QUAKED", a documentation
// tag before it ("/** @brief QUAKED"), and "QUAKED" after blanks, an
// optional '*' and tag on the line after an opening line, whose indentation
// the body lines may repeat.
HeaderStart findHeader(std::string_view line, std::size_t indentation, bool afterOpeningLine,
                       std::size_t openingIndentation) {
    HeaderStart header;
    if (line.substr(indentation, headerMark.size()) == headerMark) {
        header = {true, indentation, indentation, indentation + headerMark.size(),
                  indentation + openMark.size()};
    } else if (line.substr(indentation, openMark.size()) == openMark) {
        std::size_t p = indentation + openMark.size();
        // "/**/" is an empty comment.
        if (p + 1 < line.size() && (line[p] == '*' || line[p] == '!') && line[p + 1] != '/') ++p;
        const std::size_t word = findQuakedWord(line, p);
        if (word != std::string_view::npos)
            header = {true, indentation, indentation, word + quakedWord.size(), p};
    } else if (afterOpeningLine) {
        const std::size_t word = findHeaderWordInComment(line, indentation);
        if (word != std::string_view::npos)
            header = {true, openingIndentation, word, word + quakedWord.size(), word};
    }
    return header;
}

// A line that holds nothing but blanks, or a comment's leader: "*" in a
// block comment, "//" ("///", "//!") in a line comment.
bool isBlankOrLeaderOnly(std::string_view line) {
    std::size_t p = skipBlanks(line, 0);
    if (line.substr(p, lineCommentMark.size()) == lineCommentMark) {
        p += lineCommentMark.size();
        if (p < line.size() && (line[p] == '/' || line[p] == '!')) ++p;
    } else if (p < line.size() && line[p] == '*') {
        ++p;
    }
    return skipBlanks(line, p) == line.size();
}

}  // namespace

class QuakedCommentFinder::Reader {
public:
    Reader(const FoundClassHandler& handleClass, const WarningSink& warn,
           const LineFormSink& showForm)
        : handleClass_(handleClass), warn_(warn), showForm_(showForm) {}
    void readLines(std::string_view text);
    void passOverPlainLines(std::string_view& rest);
    void keepOpenBody(std::string_view text);
    void finish();

private:
    enum class State { outside, readingClass, skippingClass };
    // A block comment ends at "*/"; a line comment at the first line that
    // is no "//" comment.
    enum class Comment { block, lines };

    struct Warning {
        std::uint64_t line;
        std::uint64_t column;
        std::string message;
    };

    // A class whose header came before another one with nothing between
    // them: it gets the body of the last of them.
    struct SharingClass {
        EntityClass entityClass;
        HeaderPlace place;
    };

    void readLine(std::string_view line);
    void readLineCommentLine(std::string_view line, std::size_t indentation);
    void readHeaderLine(std::string_view line, const HeaderStart& header);
    void readHeaderInComment(std::string_view line, const HeaderStart& header);
    void readHeader(std::string_view header, const HeaderStart& start);
    void readCommentLine(std::string_view line);
    bool readHeaderWithoutColor(std::string_view header, const HeaderStart& start);
    std::string_view withCommasAsSpaces(std::string_view header, std::size_t from);
    void endComment();
    void endCommentAt(std::string_view line, std::size_t endMarkAt);
    void followComments(std::string_view line, std::size_t p);
    void handOnClasses();
    void endUnclosedComment(std::uint64_t line, std::uint64_t column);
    void warnOfLateHeader(std::string_view line) {
        const std::size_t at = line.find(headerMark);
        if (at != std::string_view::npos) warnOfLateHeaderAt(line, at);
    }
    void warnOfLateHeaderAt(std::string_view line, std::size_t at);
    bool bodyIsBlank() const;
    std::string skippedClass(const std::string& message);
    void warn(std::uint64_t line, std::uint64_t column, const std::string& message) {
        heldWarnings_.push_back({line, column, message});
    }
    void passOnWarnings();

    FoundClassHandler handleClass_;
    WarningSink warn_;
    LineFormSink showForm_;
    const WarningSink holdWarning_ = [this](std::uint64_t line, std::uint64_t column,
                                            const std::string& message) {
        warn(line, column, message);
    };
    const WarningSink ignoreWarning_ = [](std::uint64_t, std::uint64_t, const std::string&) {};
    const LineFormSink noForms_;
    DefLineReader lineReader_{HeaderForms::asEditorsRead};
    std::uint64_t lineNumber_ = 0;
    State state_ = State::outside;
    Comment comment_ = Comment::block;
    HeaderPlace headerPlace_{0, 0};
    std::string indentation_;  // the blanks and tabs before the comment's first header
    std::string headerCopy_;   // a header whose commas are read as spaces
    std::vector<BodyLine> body_;
    std::vector<SharingClass> sharingClasses_;
    ClassBuilder sharingBuilder_;
    // The warnings since the last comment ended, passed on in the order of
    // their places once it has, so that those of its body lines follow the
    // warning that its class was found before.
    std::vector<Warning> heldWarnings_;
    // The last line opened a comment and held nothing else; if it was a
    // body line of the open comment, it is the last one.
    bool afterOpeningLine_ = false;
    bool openingLineInBody_ = false;
    std::size_t openingIndentation_ = 0;
    // A block comment without a header is open: a line of it that is a
    // header with a colour begins a class there.
    bool inOrdinaryComment_ = false;
    // Where the next "QUAKED" of the text being read stands, once looked
    // for: its end when there is none.
    const char* nextQuakedWord_ = nullptr;
    std::size_t lastLineLength_ = 0;
    // The text of the open comment's body lines from earlier parts of the
    // text, in blocks that are never moved.
    std::list<std::string> keptText_;
};

void QuakedCommentFinder::Reader::readLines(std::string_view text) {
    std::string_view rest = text;
    nextQuakedWord_ = nullptr;
    while (!rest.empty()) {
        if (state_ == State::outside && !afterOpeningLine_) passOverPlainLines(rest);
        if (rest.empty()) break;
        const std::size_t lineFeed = rest.find('\n');
        std::string_view line = rest.substr(0, lineFeed);
        rest.remove_prefix(lineFeed == std::string_view::npos ? rest.size() : lineFeed + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        ++lineNumber_;
        if (lineNumber_ == 1 && line.substr(0, byteOrderMark.size()) == byteOrderMark)
            line.remove_prefix(byteOrderMark.size());
        lastLineLength_ = line.size();
        readLine(line);
        if (state_ == State::outside && !heldWarnings_.empty()) passOnWarnings();
    }
}

// Outside a QUAKED comment, and after no line that opens a comment alone,
// only a line that holds "/*", "QUAKED" or, inside an ordinary comment,
// "*/" can open or end a comment or hold a header: the lines before the
// next such line are counted and passed over at once. Most lines of code
// and of ordinary comments are passed over so. The search for "QUAKED" is
// made once for all the lines before it.
void QuakedCommentFinder::Reader::passOverPlainLines(std::string_view& rest) {
    if (nextQuakedWord_ == nullptr || std::less<const char*>()(nextQuakedWord_, rest.data())) {
        const std::size_t word = rest.find(quakedWord);
        nextQuakedWord_ = rest.data() + (word == std::string_view::npos ? rest.size() : word);
    }
    const auto quaked = static_cast<std::size_t>(nextQuakedWord_ - rest.data());
    const std::size_t stop = findCommentMark(rest.substr(0, quaked), inOrdinaryComment_);
    const std::size_t lineStart = stop >= rest.size() ? rest.size() : rest.rfind('\n', stop) + 1;
    lineNumber_ += lineFeedsIn(rest.substr(0, lineStart));
    // A last line without a line feed counts too.
    if (lineStart == rest.size() && rest.back() != '\n') ++lineNumber_;
    rest.remove_prefix(lineStart);
}

// The body lines read so far of a comment still open at the end of `text`
// are views of it: they get a copy of their own, in a block that stays
// where it is until the comment has been read.
void QuakedCommentFinder::Reader::keepOpenBody(std::string_view text) {
    if (body_.empty()) keptText_.clear();
    const char* textEnd = text.data() + text.size();
    const auto inText = [&](const BodyLine& line) {
        return !std::less<const char*>()(line.text.data(), text.data()) &&
               std::less<const char*>()(line.text.data(), textEnd);
    };
    const auto first = std::find_if(body_.begin(), body_.end(), inText);
    if (first == body_.end()) return;
    const char* keptStart = first->text.data();
    keptText_.emplace_back(keptStart, textEnd);
    const char* copy = keptText_.back().data();
    for (auto line = first; line != body_.end(); ++line)
        line->text = std::string_view(copy + (line->text.data() - keptStart), line->text.size());
}

void QuakedCommentFinder::Reader::finish() {
    // The last line of a text never runs into anything after it.
    if (state_ != State::outside && comment_ == Comment::lines) endComment();
    if (state_ == State::readingClass || !sharingClasses_.empty())
        endUnclosedComment(lineNumber_, lastLineLength_);
    passOnWarnings();
}

void QuakedCommentFinder::Reader::readLine(std::string_view line) {
    const std::size_t indentation = skipBlanks(line, 0);
    const char first = indentation < line.size() ? line[indentation] : '\0';
    if (state_ != State::outside && comment_ == Comment::lines) {
        if (isLineCommentLine(line, indentation)) {
            readLineCommentLine(line, indentation);
            afterOpeningLine_ = false;
            return;
        }
        endComment();
    }
    HeaderStart header;
    bool inComment = false;
    if (state_ == State::outside) {
        // The forms that open a comment begin with '/'; after a line that
        // opens one alone, the header may stand on the next.
        if (first == '/' || afterOpeningLine_)
            header = findHeader(line, indentation, afterOpeningLine_, openingIndentation_);
        if (header.found) {
            comment_ = Comment::block;
        } else if (first == '/') {
            header = findLineCommentHeader(line, indentation);
            if (header.found) comment_ = Comment::lines;
        }
        if (!header.found && inOrdinaryComment_) {
            header = findHeaderInOrdinaryComment(line, indentation);
            if (header.found) comment_ = Comment::block;
        }
    } else {
        // A header that opens a comment ends one without its end mark.
        if (first == '/' || afterOpeningLine_)
            header = findHeader(line, indentation, afterOpeningLine_, openingIndentation_);
        if (header.found) {
            comment_ = Comment::block;
        } else if (first == '*' || first == 'Q' || first == '@' || first == '\\') {
            header = findHeaderInComment(line, indentation);
            inComment = header.found;
        }
    }
    if (inComment) {
        readHeaderInComment(line, header);
    } else if (header.found) {
        readHeaderLine(line, header);
    } else {
        if (state_ != State::outside)
            readCommentLine(line);
        else
            followComments(line, 0);
        warnOfLateHeader(line);
    }
    afterOpeningLine_ = !header.found && isOpeningLine(line, indentation);
    if (afterOpeningLine_) openingIndentation_ = indentation;
    openingLineInBody_ = afterOpeningLine_ && state_ == State::readingClass;
}

// A "//" line of an open line comment: a further header or a body line.
void QuakedCommentFinder::Reader::readLineCommentLine(std::string_view line,
                                                      std::size_t indentation) {
    const HeaderStart header = findLineCommentHeader(line, indentation);
    if (header.found) {
        readHeaderInComment(line, header);
    } else {
        body_.push_back({line, lineNumber_});
        warnOfLateHeader(line);
    }
}

// A comment that is still open lacks its end mark: it ends before the new
// header, or before the line that opened the new one. A "*/" on the header
// line ends the new comment at once.
void QuakedCommentFinder::Reader::readHeaderLine(std::string_view line, const HeaderStart& header) {
    if (state_ == State::readingClass || !sharingClasses_.empty()) {
        if (openingLineInBody_) {
            body_.pop_back();
            endUnclosedComment(lineNumber_ - 1, openingIndentation_);
        } else {
            endUnclosedComment(lineNumber_, header.column);
        }
    }
    body_.clear();
    indentation_.assign(line.substr(0, header.indentation));
    const std::size_t end = comment_ == Comment::block ? line.find(endMark, header.endSearchStart)
                                                       : std::string_view::npos;
    // The comment of a header in a block comment is that comment.
    if (comment_ == Comment::block) inOrdinaryComment_ = false;
    readHeader(line.substr(0, end), header);
    if (end != std::string_view::npos) endCommentAt(line, end);
}

// A header inside an open comment. After nothing but blank lines it joins
// the headers before it, which share the body that follows it; after text
// it ends their body and begins a class of its own.
void QuakedCommentFinder::Reader::readHeaderInComment(std::string_view line,
                                                      const HeaderStart& header) {
    if (!bodyIsBlank()) {
        handOnClasses();
    } else if (state_ == State::readingClass) {
        sharingClasses_.push_back({lineReader_.current(), headerPlace_});
    }
    body_.clear();
    const std::size_t end = comment_ == Comment::block ? line.find(endMark, header.endSearchStart)
                                                       : std::string_view::npos;
    readHeader(line.substr(0, end), header);
    if (end != std::string_view::npos) endCommentAt(line, end);
}

// What the DEF rules cannot read, or pass over as no header at all, skips
// the class up to the end of its comment.
void QuakedCommentFinder::Reader::readHeader(std::string_view header, const HeaderStart& start) {
    lineReader_.startNextClass();
    headerPlace_ = {lineNumber_, start.column};
    state_ = State::skippingClass;
    header = withCommasAsSpaces(header, start.nameStart);
    try {
        const char* p =
            lineReader_.readHeaderName(header, header.data() + start.nameStart, lineNumber_);
        if (*p != '(') {
            if (!readHeaderWithoutColor(header, start))
                warn(lineNumber_, static_cast<std::uint64_t>(p - header.data()),
                     skippedClass(translate("Expected color")));
            return;
        }
        if (isBoxWithoutColor(p, header.data() + header.size())) {
            lineReader_.readHeaderFromBox(header, p, lineNumber_);
            state_ = State::readingClass;
            warn(lineNumber_, static_cast<std::uint64_t>(p - header.data()),
                 formatText(translate("Expected color; class %s has the default color").c_str(),
                            lineReader_.current().name.c_str()));
            return;
        }
        lineReader_.readHeaderRest(header, p, lineNumber_);
        state_ = State::readingClass;
    } catch (const DefReadError& error) {
        if (!readHeaderWithoutColor(header, start))
            warn(lineNumber_, error.column(), skippedClass(error.what()));
    }
}

// A header that names a class and nothing else documents a class whose
// colour and box the game leaves to the editor: it has the default colour
// and, as a header without a box, is a brush class. False for any other
// header that the DEF rules cannot read.
bool QuakedCommentFinder::Reader::readHeaderWithoutColor(std::string_view header,
                                                         const HeaderStart& start) {
    const std::string_view name = nameAlone(header, start.nameStart);
    if (!hasSmallLetter(name)) return false;
    lineReader_.startNextClass();
    lineReader_.current().name.assign(name);
    lineReader_.current().solid = true;
    state_ = State::readingClass;
    warn(lineNumber_, header.size(),
         formatText(translate("Expected color; class %s has the default color").c_str(),
                    lineReader_.current().name.c_str()));
    return true;
}

// Game code may part the numbers of a header's colour and box by commas,
// "(-16, -16, -24)": inside the header's parentheses they are read as
// spaces, which keeps every column that a warning names.
std::string_view QuakedCommentFinder::Reader::withCommasAsSpaces(std::string_view header,
                                                                 std::size_t from) {
    if (header.find(',', from) == std::string_view::npos) return header;
    headerCopy_.assign(header);
    std::size_t depth = 0;
    for (std::size_t i = from; i < headerCopy_.size(); ++i) {
        char& c = headerCopy_[i];
        if (c == '(') {
            ++depth;
        } else if (c == ')' && depth > 0) {
            --depth;
        } else if (c == ',' && depth > 0) {
            c = ' ';
        }
    }
    return headerCopy_;
}

// A line of an open block comment: the text before its first "*/" is a body
// line, and the mark ends the comment.
void QuakedCommentFinder::Reader::readCommentLine(std::string_view line) {
    const std::size_t end = line.find(endMark);
    body_.push_back({line.substr(0, end), lineNumber_});
    if (end != std::string_view::npos) endCommentAt(line, end);
}

bool QuakedCommentFinder::Reader::bodyIsBlank() const {
    return std::all_of(body_.begin(), body_.end(),
                       [](const BodyLine& line) { return isBlankOrLeaderOnly(line.text); });
}

// Hands the classes of the comment on, then the warnings of the comment.
void QuakedCommentFinder::Reader::endComment() {
    handOnClasses();
    state_ = State::outside;
    passOnWarnings();
}

// Ends the comment at the end mark at `endMarkAt` in `line`; the rest of
// the line is code, which may open another comment.
void QuakedCommentFinder::Reader::endCommentAt(std::string_view line, std::size_t endMarkAt) {
    endComment();
    followComments(line, endMarkAt + endMark.size());
}

// Follows the ordinary comments of a line from `p`: where one opens in its
// code and where it ends, so that a line that begins inside one is known.
void QuakedCommentFinder::Reader::followComments(std::string_view line, std::size_t p) {
    for (;;) {
        if (!inOrdinaryComment_) {
            const std::size_t opening = findCommentOpening(line, p);
            if (opening == std::string_view::npos) return;
            inOrdinaryComment_ = true;
            p = opening + openMark.size();
        }
        const std::size_t end = line.find(endMark, p);
        if (end == std::string_view::npos) return;
        inOrdinaryComment_ = false;
        p = end + endMark.size();
    }
}

// Reads the body into each class that it documents and hands them on in the
// order of their headers; the body's warnings and forms are given once.
void QuakedCommentFinder::Reader::handOnClasses() {
    bool first = true;
    for (SharingClass& sharing : sharingClasses_) {
        sharingBuilder_.current() = std::move(sharing.entityClass);
        readCommentDocs(body_, indentation_, sharingBuilder_, first ? holdWarning_ : ignoreWarning_,
                        first ? showForm_ : noForms_);
        first = false;
        handleClass_(sharingBuilder_.current(), sharing.place);
    }
    sharingClasses_.clear();
    if (state_ == State::readingClass) {
        readCommentDocs(body_, indentation_, lineReader_.builder(),
                        first ? holdWarning_ : ignoreWarning_, first ? showForm_ : noForms_);
        handleClass_(lineReader_.current(), headerPlace_);
        state_ = State::skippingClass;
    }
    body_.clear();
}

// Ends the open comment at a place, with a warning after those of its
// lines.
void QuakedCommentFinder::Reader::endUnclosedComment(std::uint64_t line, std::uint64_t column) {
    const std::string name = lineReader_.current().name;
    handOnClasses();
    if (name.empty())
        warn(line, column, translate("Expected end of comment; comment ends here"));
    else
        warn(line, column,
             formatText(translate("Expected end of comment; class %s ends here").c_str(),
                        name.c_str()));
    state_ = State::outside;
    passOnWarnings();
}

// A "/*QUAKED" after other text on its line (such as "*/" or "//") opens no
// comment; it gets a warning, so that every "/*QUAKED" gives a class or a
// warning.
void QuakedCommentFinder::Reader::warnOfLateHeaderAt(std::string_view line, std::size_t at) {
    const char* lineEnd = line.data() + line.size();
    const char* nameStart = skipSpaces(line.data() + at + headerMark.size(), lineEnd);
    const std::string name(nameStart, skipIdentifier(nameStart, lineEnd));
    const std::string message = translate("Text before /*QUAKED");
    if (name.empty())
        warn(lineNumber_, at,
             formatText(translate("%s; comment skipped").c_str(), message.c_str()));
    else
        warn(lineNumber_, at,
             formatText(translate("%s; class %s skipped").c_str(), message.c_str(), name.c_str()));
}

std::string QuakedCommentFinder::Reader::skippedClass(const std::string& message) {
    const std::string& name = lineReader_.current().name;
    if (name.empty()) return formatText(translate("%s; comment skipped").c_str(), message.c_str());
    return formatText(translate("%s; class %s skipped").c_str(), message.c_str(), name.c_str());
}

void QuakedCommentFinder::Reader::passOnWarnings() {
    if (heldWarnings_.empty()) return;
    std::stable_sort(heldWarnings_.begin(), heldWarnings_.end(),
                     [](const Warning& a, const Warning& b) {
                         return a.line != b.line ? a.line < b.line : a.column < b.column;
                     });
    for (const Warning& warning : heldWarnings_)
        warn_(warning.line, warning.column, warning.message);
    heldWarnings_.clear();
}

QuakedCommentFinder::QuakedCommentFinder(const FoundClassHandler& handleClass,
                                         const WarningSink& warn, const LineFormSink& showForm)
    : reader_(std::make_unique<Reader>(handleClass, warn, showForm)) {}

QuakedCommentFinder::~QuakedCommentFinder() = default;

void QuakedCommentFinder::readPart(std::string_view text) {
    reader_->readLines(text);
    reader_->keepOpenBody(text);
}

void QuakedCommentFinder::readLastPart(std::string_view text) {
    reader_->readLines(text);
    reader_->finish();
}

void readQuakedComments(std::string_view text, const FoundClassHandler& handleClass,
                        const WarningSink& warn, const LineFormSink& showForm) {
    QuakedCommentFinder(handleClass, warn, showForm).readLastPart(text);
}

}  // namespace quarlin
