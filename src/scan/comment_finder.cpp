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

// Where a header line puts its class: the indentation that its body lines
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

// "QUAKED" after "//" and any blanks: the header of a class documented in
// line comments ("//QUAKED", "// QUAKED", "//\tQUAKED").
HeaderStart findLineCommentHeader(std::string_view line, std::size_t indentation) {
    HeaderStart header;
    if (!isLineCommentLine(line, indentation)) return header;
    const std::size_t word = skipBlanks(line, indentation + lineCommentMark.size());
    if (isQuakedWordAt(line, word))
        header = {true, indentation, indentation, word + quakedWord.size(), std::string_view::npos};
    return header;
}

// A further header inside an open block comment: "QUAKED" after blanks
// and an optional '*' (" * QUAKED monster_tank_commander ...").
HeaderStart findHeaderInComment(std::string_view line, std::size_t indentation) {
    HeaderStart header;
    std::size_t word = indentation;
    if (word < line.size() && line[word] == '*') word = skipBlanks(line, word + 1);
    if (isQuakedWordAt(line, word)) header = {true, 0, word, word + quakedWord.size(), word};
    return header;
}

// The header forms that open a block comment: "/*QUAKED" and "/* QUAKED"
// after blanks and tabs, and "QUAKED" after blanks and an optional '*' on
// the line after an opening line, whose indentation the body lines may
// repeat.
HeaderStart findHeader(std::string_view line, std::size_t indentation, bool afterOpeningLine,
                       std::size_t openingIndentation) {
    HeaderStart header;
    if (line.substr(indentation, headerMark.size()) == headerMark) {
        header = {true, indentation, indentation, indentation + headerMark.size(),
                  indentation + openMark.size()};
    } else if (line.substr(indentation, openMark.size()) == openMark) {
        const std::size_t word = skipBlanks(line, indentation + openMark.size());
        if (word > indentation + openMark.size() && isQuakedWordAt(line, word))
            header = {true, indentation, indentation, word + quakedWord.size(),
                      indentation + openMark.size()};
    } else if (afterOpeningLine) {
        std::size_t word = indentation;
        if (word < line.size() && line[word] == '*') word = skipBlanks(line, word + 1);
        if (isQuakedWordAt(line, word))
            header = {true, openingIndentation, word, word + quakedWord.size(), word};
    }
    return header;
}

// A line that holds nothing but blanks, or a comment's leader: "*" in a
// block comment, "//" in a line comment.
bool isBlankOrLeaderOnly(std::string_view line) {
    std::size_t p = skipBlanks(line, 0);
    if (line.substr(p, lineCommentMark.size()) == lineCommentMark)
        p += lineCommentMark.size();
    else if (p < line.size() && line[p] == '*')
        ++p;
    return skipBlanks(line, p) == line.size();
}

}  // namespace

class QuakedCommentFinder::Reader {
public:
    Reader(const FoundClassHandler& handleClass, const WarningSink& warn,
           const LineFormSink& showForm)
        : handleClass_(handleClass), warn_(warn), showForm_(showForm) {}
    void readLines(std::string_view text);
    void passOverLinesWithoutSlash(std::string_view& rest);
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
    void endComment();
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
    std::size_t lastLineLength_ = 0;
    // The text of the open comment's body lines from earlier parts of the
    // text, in blocks that are never moved.
    std::list<std::string> keptText_;
};

void QuakedCommentFinder::Reader::readLines(std::string_view text) {
    std::string_view rest = text;
    while (!rest.empty()) {
        if (state_ == State::outside && !afterOpeningLine_) passOverLinesWithoutSlash(rest);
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

// Outside a comment, and after no line that opens one alone, only a line
// that holds a '/' can open a comment or hold a header: the lines before
// the next '/' are counted and passed over at once. Most lines of code are
// passed over so.
void QuakedCommentFinder::Reader::passOverLinesWithoutSlash(std::string_view& rest) {
    const std::size_t slash = rest.find('/');
    const std::size_t lineStart =
        slash == std::string_view::npos ? rest.size() : rest.rfind('\n', slash) + 1;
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
    // The other forms begin with '/', '*' or 'Q'; most lines begin otherwise,
    // and outside a comment such a line opens none.
    const char first = indentation < line.size() ? line[indentation] : '\0';
    if (state_ == State::outside && !afterOpeningLine_ && first != '/') {
        warnOfLateHeader(line);
        return;
    }
    if (state_ != State::outside && comment_ == Comment::lines) {
        if (isLineCommentLine(line, indentation)) {
            readLineCommentLine(line, indentation);
            afterOpeningLine_ = false;
            return;
        }
        endComment();
    }
    HeaderStart header = findHeader(line, indentation, afterOpeningLine_, openingIndentation_);
    bool inComment = false;
    if (header.found) {
        comment_ = Comment::block;
    } else if (state_ == State::outside) {
        if (first == '/') header = findLineCommentHeader(line, indentation);
        if (header.found) comment_ = Comment::lines;
    } else if (first == '*' || first == 'Q') {
        header = findHeaderInComment(line, indentation);
        inComment = header.found;
    }
    if (inComment) {
        readHeaderInComment(line, header);
    } else if (header.found) {
        readHeaderLine(line, header);
    } else {
        if (state_ != State::outside) readCommentLine(line);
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
    const std::size_t end = line.find(endMark, header.endSearchStart);
    readHeader(line.substr(0, end), header);
    if (end != std::string_view::npos) endComment();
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
    if (end != std::string_view::npos) endComment();
}

// What the DEF rules cannot read, or pass over as no header at all, skips
// the class up to the end of its comment.
void QuakedCommentFinder::Reader::readHeader(std::string_view header, const HeaderStart& start) {
    lineReader_.startNextClass();
    headerPlace_ = {lineNumber_, start.column};
    state_ = State::skippingClass;
    try {
        const char* p =
            lineReader_.readHeaderName(header, header.data() + start.nameStart, lineNumber_);
        if (*p != '(') {
            warn(lineNumber_, static_cast<std::uint64_t>(p - header.data()),
                 skippedClass(translate("Expected color")));
            return;
        }
        lineReader_.readHeaderRest(header, p, lineNumber_);
        state_ = State::readingClass;
    } catch (const DefReadError& error) {
        warn(lineNumber_, error.column(), skippedClass(error.what()));
    }
}

// A line of an open block comment: the text before its first "*/" is a body
// line, and the mark ends the comment.
void QuakedCommentFinder::Reader::readCommentLine(std::string_view line) {
    const std::size_t end = line.find(endMark);
    body_.push_back({line.substr(0, end), lineNumber_});
    if (end != std::string_view::npos) endComment();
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
