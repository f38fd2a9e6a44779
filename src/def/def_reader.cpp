#include "def/def_reader.h"

#include <string_view>

#include "core/input.h"
#include "core/messages.h"
#include "def/def_lines.h"
#include "def/def_read_error.h"

namespace quarlin {

namespace {

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

bool endsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// Finds the comments and their ends; the lines themselves are read by a
// DefLineReader.
class DefReader {
public:
    DefReader(const ClassHandler& handleClass, const WarningSink& warn)
        : handleClass_(handleClass), warn_(warn), lineReader_(HeaderForms::defGrammar) {}
    /// Reads the lines of `text`, which ends with a line feed unless it is
    /// the end of the input.
    void readLines(std::string_view text);
    /// Ends the input.
    void finish();

private:
    void readOutsideLine(std::string_view line);
    void finishClass();

    const ClassHandler& handleClass_;
    const WarningSink& warn_;
    DefLineReader lineReader_;
    std::uint64_t lineNumber_ = 0;
    std::size_t lastLineLength_ = 0;  // of the last line read, without its line end
    bool insideComment_ = false;
    bool commentEnded_ = false;
};

void DefReader::readLines(std::string_view text) {
    LineReader lines(text);
    std::string_view line;
    while (lines.next(line)) {
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        ++lineNumber_;
        lastLineLength_ = line.size();
        if (line.empty()) continue;
        if (commentEnded_) {
            finishClass();
            insideComment_ = commentEnded_ = false;
            readOutsideLine(line);
            continue;
        }
        if (insideComment_ && line.size() >= 2) {
            if (startsWith(line, "*/")) {
                commentEnded_ = true;
            } else if (endsWith(line, "*/")) {
                line.remove_suffix(2);
                commentEnded_ = true;
            }
        }
        if (insideComment_)
            lineReader_.readBodyLine(line, 0, lineNumber_);
        else
            readOutsideLine(line);
    }
}

// A comment still open at the end of the input is dropped, with a warning
// where the input ends.
void DefReader::finish() {
    if (commentEnded_) {
        finishClass();
    } else if (insideComment_ && warn_) {
        warn_(lineNumber_, lastLineLength_,
              formatText(translate("Expected end of comment; class %s dropped").c_str(),
                         lineReader_.current().name.c_str()));
    }
}

// Hands the class on and makes the record a fresh one.
void DefReader::finishClass() {
    handleClass_(lineReader_.current());
    lineReader_.startNextClass();
}

// A line outside any class: ignored unless it opens a comment, which must be
// a header "/*QUAKED name (r g b) box flags...".
void DefReader::readOutsideLine(std::string_view line) {
    if (!startsWith(line, "/*")) return;
    if (line.size() < 9 || line.substr(2, 6) != "QUAKED")
        throw DefReadError(translate("Expected QUAKED"), lineNumber_, 2);
    const char* p = lineReader_.readHeaderName(line, line.data() + 8, lineNumber_);
    if (*p != '(') return;  // not a class header after all
    lineReader_.readHeaderRest(line, p, lineNumber_);
    insideComment_ = true;
}

}  // namespace

void readDef(std::string_view text, const ClassHandler& handleClass, const WarningSink& warn) {
    DefReader reader(handleClass, warn);
    reader.readLines(text);
    reader.finish();
}

void readDef(InputWindow& input, const ClassHandler& handleClass, const WarningSink& warn) {
    DefReader reader(handleClass, warn);
    while (!input.atEnd()) {
        const std::string_view held(input.data(), input.size());
        const std::size_t lastLineFeed = held.rfind('\n');
        if (lastLineFeed != std::string_view::npos) {
            reader.readLines(held.substr(0, lastLineFeed + 1));
            input.release(lastLineFeed + 1);
        }
        input.readMore();
    }
    reader.readLines(std::string_view(input.data(), input.size()));
    reader.finish();
}

std::vector<EntityClass> readDef(std::FILE* input) {
    InputWindow window(input);
    std::vector<EntityClass> classes;
    readDef(window, [&](const EntityClass& entityClass) { classes.push_back(entityClass); });
    return classes;
}

}  // namespace quarlin
