#include "scan/comment_finder.h"

#include <algorithm>
#include <vector>

#include "core/input.h"
#include "core/messages.h"
#include "def/def_lines.h"
#include "def/def_read_error.h"
#include "def/def_scan.h"

namespace quarlin {

namespace {

constexpr std::string_view headerMark = "/*QUAKED";
constexpr std::string_view openMark = "/*";
constexpr std::string_view quakedWord = "QUAKED";
constexpr std::string_view endMark = "*/";
constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

bool isBlankOrTab(char c) {
    return c == ' ' || c == '\t';
}

std::size_t skipBlanks(std::string_view line, std::size_t p) {
    while (p < line.size() && isBlankOrTab(line[p])) ++p;
    return p;
}

// "QUAKED" at `p`, followed by a blank or the end of the line.
bool isQuakedWordAt(std::string_view line, std::size_t p) {
    if (line.substr(p, quakedWord.size()) != quakedWord) return false;
    const std::size_t after = p + quakedWord.size();
    return after == line.size() || isBlankOrTab(line[after]);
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

// The header forms: "/*QUAKED" and "/* QUAKED" after blanks and tabs, and
// "QUAKED" after blanks and an optional '*' on the line after an opening
// line, whose indentation the body lines may repeat.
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

class QuakedCommentReader {
public:
    QuakedCommentReader(std::string_view text, const FoundClassHandler& handleClass,
                        const WarningSink& warn, const LineFormSink& showForm)
        : lines_(text), handleClass_(handleClass), warn_(warn), showForm_(showForm) {}
    void readAll();

private:
    enum class State { outside, readingClass, skippingClass };

    struct Warning {
        std::uint64_t line;
        std::uint64_t column;
        std::string message;
    };

    void readHeaderLine(std::string_view line, const HeaderStart& header);
    void readHeader(std::string_view header, const HeaderStart& start);
    void readCommentLine(std::string_view line);
    void endComment();
    void readBody();
    void finishComment();
    void endUnclosedComment(std::uint64_t line, std::uint64_t column);
    void warnOfLateHeader(std::string_view line);
    std::string skippedClass(const std::string& message);
    void warn(std::uint64_t line, std::uint64_t column, const std::string& message) {
        heldWarnings_.push_back({line, column, message});
    }
    void passOnWarnings();

    LineReader lines_;
    const FoundClassHandler& handleClass_;
    const WarningSink& warn_;
    const LineFormSink& showForm_;
    const WarningSink holdWarning_ = [this](std::uint64_t line, std::uint64_t column,
                                            const std::string& message) {
        warn(line, column, message);
    };
    DefLineReader lineReader_{HeaderForms::asEditorsRead};
    std::uint64_t lineNumber_ = 0;
    State state_ = State::outside;
    HeaderPlace headerPlace_{0, 0};
    std::string_view indentation_;  // the blanks and tabs before the header
    std::vector<BodyLine> body_;
    // The warnings since the last comment ended, passed on in the order of
    // their places once it has, so that those of its body lines follow the
    // warning that its class was found before.
    std::vector<Warning> heldWarnings_;
    // The last line opened a comment and held nothing else; if it was a
    // body line of the open comment, it is the last one.
    bool afterOpeningLine_ = false;
    bool openingLineInBody_ = false;
    std::size_t openingIndentation_ = 0;
};

void QuakedCommentReader::readAll() {
    std::string_view line;
    std::size_t lastLineLength = 0;
    while (lines_.next(line)) {
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        ++lineNumber_;
        if (lineNumber_ == 1 && line.substr(0, byteOrderMark.size()) == byteOrderMark)
            line.remove_prefix(byteOrderMark.size());
        lastLineLength = line.size();
        const std::size_t indentation = skipBlanks(line, 0);
        const HeaderStart header =
            findHeader(line, indentation, afterOpeningLine_, openingIndentation_);
        if (header.found) {
            readHeaderLine(line, header);
        } else {
            if (state_ != State::outside) readCommentLine(line);
            warnOfLateHeader(line);
        }
        afterOpeningLine_ = !header.found && isOpeningLine(line, indentation);
        if (afterOpeningLine_) openingIndentation_ = indentation;
        openingLineInBody_ = afterOpeningLine_ && state_ == State::readingClass;
        if (state_ == State::outside && !heldWarnings_.empty()) passOnWarnings();
    }
    // The last line of a text never runs into anything after it.
    if (state_ == State::readingClass) endUnclosedComment(lineNumber_, lastLineLength);
    passOnWarnings();
}

// A comment that is still open lacks its end mark: it ends before the new
// header, or before the line that opened the new one. A "*/" on the header
// line ends the new comment at once.
void QuakedCommentReader::readHeaderLine(std::string_view line, const HeaderStart& header) {
    if (state_ == State::readingClass) {
        if (openingLineInBody_) {
            body_.pop_back();
            endUnclosedComment(lineNumber_ - 1, openingIndentation_);
        } else {
            endUnclosedComment(lineNumber_, header.column);
        }
    }
    const std::size_t end = line.find(endMark, header.endSearchStart);
    readHeader(line.substr(0, end), header);
    if (end != std::string_view::npos) endComment();
}

// What the DEF rules cannot read, or pass over as no header at all, skips
// the class up to the end of its comment.
void QuakedCommentReader::readHeader(std::string_view header, const HeaderStart& start) {
    lineReader_.startNextClass();
    headerPlace_ = {lineNumber_, start.column};
    indentation_ = header.substr(0, start.indentation);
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

// A line of an open comment: the text before its first "*/" is a body line,
// and the mark ends the comment.
void QuakedCommentReader::readCommentLine(std::string_view line) {
    const std::size_t end = line.find(endMark);
    if (state_ == State::readingClass) body_.push_back({line.substr(0, end), lineNumber_});
    if (end != std::string_view::npos) endComment();
}

void QuakedCommentReader::endComment() {
    readBody();
    finishComment();
}

void QuakedCommentReader::readBody() {
    if (state_ == State::readingClass)
        readCommentDocs(body_, indentation_, lineReader_.builder(), holdWarning_, showForm_);
    body_.clear();
}

// Hands the class on, then the warnings of its comment.
void QuakedCommentReader::finishComment() {
    if (state_ == State::readingClass) handleClass_(lineReader_.current(), headerPlace_);
    state_ = State::outside;
    passOnWarnings();
}

// Ends the open comment at a place, with a warning after those of its
// lines.
void QuakedCommentReader::endUnclosedComment(std::uint64_t line, std::uint64_t column) {
    readBody();
    const std::string& name = lineReader_.current().name;
    if (name.empty())
        warn(line, column, translate("Expected end of comment; comment ends here"));
    else
        warn(line, column,
             formatText(translate("Expected end of comment; class %s ends here").c_str(),
                        name.c_str()));
    finishComment();
}

// A "/*QUAKED" after other text on its line (such as "*/" or "//") opens no
// comment; it gets a warning, so that every "/*QUAKED" gives a class or a
// warning.
void QuakedCommentReader::warnOfLateHeader(std::string_view line) {
    const std::size_t at = line.find(headerMark);
    if (at == std::string_view::npos) return;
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

std::string QuakedCommentReader::skippedClass(const std::string& message) {
    const std::string& name = lineReader_.current().name;
    if (name.empty()) return formatText(translate("%s; comment skipped").c_str(), message.c_str());
    return formatText(translate("%s; class %s skipped").c_str(), message.c_str(), name.c_str());
}

void QuakedCommentReader::passOnWarnings() {
    if (heldWarnings_.empty()) return;
    std::stable_sort(heldWarnings_.begin(), heldWarnings_.end(),
                     [](const Warning& a, const Warning& b) {
                         return a.line != b.line ? a.line < b.line : a.column < b.column;
                     });
    for (const Warning& warning : heldWarnings_)
        warn_(warning.line, warning.column, warning.message);
    heldWarnings_.clear();
}

}  // namespace

void readQuakedComments(std::string_view text, const FoundClassHandler& handleClass,
                        const WarningSink& warn, const LineFormSink& showForm) {
    QuakedCommentReader(text, handleClass, warn, showForm).readAll();
}

}  // namespace quarlin
