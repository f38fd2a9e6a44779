#include "quaked_comments.h"

#include "def_lines.h"
#include "def_read_error.h"
#include "def_scan.h"
#include "input.h"
#include "messages.h"

namespace quarlin {

namespace {

constexpr std::string_view headerMark = "/*QUAKED";
constexpr std::string_view endMark = "*/";
constexpr std::size_t noHeader = std::string_view::npos;

bool isBlankOrTab(char c) {
    return c == ' ' || c == '\t';
}

// The number of blanks and tabs before "/*QUAKED" when `line` is a header
// line, or noHeader.
std::size_t headerIndentation(std::string_view line) {
    std::size_t indentation = 0;
    while (indentation < line.size() && isBlankOrTab(line[indentation])) ++indentation;
    return line.substr(indentation, headerMark.size()) == headerMark ? indentation : noHeader;
}

class QuakedCommentReader {
public:
    QuakedCommentReader(std::string_view text, const FoundClassHandler& handleClass,
                        const WarningSink& warn)
        : lines_(text), handleClass_(handleClass), warn_(warn) {}
    void readAll();

private:
    enum class State { outside, readingClass, skippingClass };

    void readHeaderLine(std::string_view line, std::size_t indentation);
    void readHeader(std::string_view header, std::size_t indentation);
    void readCommentLine(std::string_view line);
    void readBodyLine(std::string_view body);
    void endComment();
    void endUnclosedComment(std::uint64_t column);
    void warnOfLateHeader(std::string_view line) const;
    std::string skippedClass(const std::string& message);
    void warn(std::uint64_t column, const std::string& message) const {
        warn_(lineNumber_, column, message);
    }

    LineReader lines_;
    const FoundClassHandler& handleClass_;
    const WarningSink& warn_;
    DefLineReader lineReader_{HeaderForms::asEditorsRead};
    std::uint64_t lineNumber_ = 0;
    State state_ = State::outside;
    HeaderPlace headerPlace_{0, 0};
    std::string_view indentation_;  // the blanks and tabs before the header
};

void QuakedCommentReader::readAll() {
    std::string_view line;
    std::size_t lastLineLength = 0;
    while (lines_.next(line)) {
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        ++lineNumber_;
        lastLineLength = line.size();
        const std::size_t indentation = headerIndentation(line);
        if (indentation != noHeader) {
            readHeaderLine(line, indentation);
        } else {
            if (state_ != State::outside) readCommentLine(line);
            warnOfLateHeader(line);
        }
    }
    // The last line of a text never runs into anything after it.
    if (state_ == State::readingClass) endUnclosedComment(lastLineLength);
}

// A comment that is still open lacks its end mark: it ends before the new
// header. A "*/" on the header line ends the new comment at once.
void QuakedCommentReader::readHeaderLine(std::string_view line, std::size_t indentation) {
    if (state_ == State::readingClass) endUnclosedComment(indentation);
    const std::size_t end = line.find(endMark, indentation + 2);
    readHeader(line.substr(0, end), indentation);
    if (end != std::string_view::npos) endComment();
}

// What the DEF rules cannot read, or pass over as no header at all, skips
// the class up to the end of its comment.
void QuakedCommentReader::readHeader(std::string_view header, std::size_t indentation) {
    lineReader_.startNextClass();
    headerPlace_ = {lineNumber_, indentation};
    indentation_ = header.substr(0, indentation);
    state_ = State::skippingClass;
    try {
        const char* p = lineReader_.readHeaderName(
            header, header.data() + indentation + headerMark.size(), lineNumber_);
        if (*p != '(') {
            warn(static_cast<std::uint64_t>(p - header.data()),
                 skippedClass(translate("Expected color")));
            return;
        }
        lineReader_.readHeaderRest(header, p, lineNumber_);
        state_ = State::readingClass;
    } catch (const DefReadError& error) {
        warn(error.column(), skippedClass(error.what()));
    }
}

// A line of an open comment: the text before its first "*/" is a body line,
// and the mark ends the comment.
void QuakedCommentReader::readCommentLine(std::string_view line) {
    const std::size_t end = line.find(endMark);
    if (state_ == State::readingClass) readBodyLine(line.substr(0, end));
    if (end != std::string_view::npos) endComment();
}

// A body line that begins with the header's indentation is read without it;
// one that cannot be read is skipped.
void QuakedCommentReader::readBodyLine(std::string_view body) {
    const bool indented = body.substr(0, indentation_.size()) == indentation_;
    try {
        lineReader_.readBodyLine(body, indented ? indentation_.size() : 0, lineNumber_);
    } catch (const DefReadError& error) {
        warn(error.column(), formatText(translate("%s; line skipped").c_str(), error.what()));
    }
}

void QuakedCommentReader::endComment() {
    if (state_ == State::readingClass) handleClass_(lineReader_.current(), headerPlace_);
    state_ = State::outside;
}

// Ends the open comment at `column` of the current line, with a warning.
void QuakedCommentReader::endUnclosedComment(std::uint64_t column) {
    const std::string& name = lineReader_.current().name;
    if (name.empty())
        warn(column, translate("Expected end of comment; comment ends here"));
    else
        warn(column, formatText(translate("Expected end of comment; class %s ends here").c_str(),
                                name.c_str()));
    endComment();
}

// A "/*QUAKED" after other text on its line (such as "*/" or "//") opens no
// comment; it gets a warning, so that every "/*QUAKED" gives a class or a
// warning.
void QuakedCommentReader::warnOfLateHeader(std::string_view line) const {
    const std::size_t at = line.find(headerMark);
    if (at == std::string_view::npos) return;
    const char* lineEnd = line.data() + line.size();
    const char* nameStart = skipSpaces(line.data() + at + headerMark.size(), lineEnd);
    const std::string name(nameStart, skipIdentifier(nameStart, lineEnd));
    const std::string message = translate("Text before /*QUAKED");
    if (name.empty())
        warn(at, formatText(translate("%s; comment skipped").c_str(), message.c_str()));
    else
        warn(at, formatText(translate("%s; class %s skipped").c_str(), message.c_str(),
                            name.c_str()));
}

std::string QuakedCommentReader::skippedClass(const std::string& message) {
    const std::string& name = lineReader_.current().name;
    if (name.empty()) return formatText(translate("%s; comment skipped").c_str(), message.c_str());
    return formatText(translate("%s; class %s skipped").c_str(), message.c_str(), name.c_str());
}

}  // namespace

void readQuakedComments(std::string_view text, const FoundClassHandler& handleClass,
                        const WarningSink& warn) {
    QuakedCommentReader(text, handleClass, warn).readAll();
}

}  // namespace quarlin
