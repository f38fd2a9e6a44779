#include "code/code_tokens.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <string>

#include "core/characters.h"

namespace quarlin {

namespace {

enum CharClass : std::uint8_t { other, blank, lineEnd, nameByte, digit };

// Bytes from 0x80 up belong to names, so that a name in another script
// stays one token.
constexpr std::array<std::uint8_t, 256> makeCharClasses() {
    std::array<std::uint8_t, 256> classes{};
    for (int c = 0; c < 256; ++c) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v')
            classes[c] = blank;
        else if (c == '\n')
            classes[c] = lineEnd;
        else if (c >= '0' && c <= '9')
            classes[c] = digit;
        else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c >= 0x80)
            classes[c] = nameByte;
        else
            classes[c] = other;
    }
    return classes;
}

constexpr std::array<std::uint8_t, 256> charClasses = makeCharClasses();

CharClass classOf(char c) {
    return static_cast<CharClass>(charClasses[static_cast<unsigned char>(c)]);
}

constexpr std::array<bool, 256> makeNameBytes() {
    std::array<bool, 256> bytes{};
    for (int c = 0; c < 256; ++c) bytes[c] = charClasses[c] == nameByte || charClasses[c] == digit;
    return bytes;
}

constexpr std::array<bool, 256> nameBytes = makeNameBytes();

bool continuesName(char c) {
    return nameBytes[static_cast<unsigned char>(c)];
}

// The length of the symbol at the start of `rest`: the compound ones
// (`->`, `==`, `<<=`...) are one token.
std::size_t symbolLength(std::string_view rest) {
    if (rest.size() < 2) return 1;
    const char first = rest[0];
    const char second = rest[1];
    const bool third = rest.size() > 2 && rest[2] == '=';
    switch (first) {
    case '-':
        return second == '>' || second == '-' || second == '=' ? 2 : 1;
    case '+':
        return second == '+' || second == '=' ? 2 : 1;
    case ':':
        return second == ':' ? 2 : 1;
    case '&':
    case '|':
        return second == first || second == '=' ? 2 : 1;
    case '<':
    case '>':
        if (second == first) return third ? 3 : 2;
        return second == '=' ? 2 : 1;
    case '.':
        return second == '.' && rest.size() > 2 && rest[2] == '.' ? 3 : 1;
    case '=':
    case '!':
    case '*':
    case '/':
    case '%':
    case '^':
        return second == '=' ? 2 : 1;
    default:
        return 1;
    }
}

// The word after the '#' of a directive line: `if`, `else`, `define`...
std::string_view directiveWord(std::string_view line) {
    std::size_t i = line.find('#');
    if (i == std::string_view::npos) return std::string_view();
    ++i;
    while (i < line.size() && isBlank(line[i])) ++i;
    std::size_t end = i;
    while (end < line.size() && continuesName(line[end])) ++end;
    return line.substr(i, end - i);
}

// True for `#if 0`, whose lines hold no code the game runs.
bool opensDisabledLines(std::string_view line) {
    if (directiveWord(line) != "if") return false;
    std::size_t i = line.find("if") + 2;
    while (i < line.size() && isBlank(line[i])) ++i;
    return i < line.size() && line[i] == '0' &&
           (i + 1 == line.size() || !continuesName(line[i + 1]));
}

// The bytes at which the skipping of a body must look: brackets, quotes,
// the starts of comments and of directives.
// One byte a character, 1 where a body's walk must look, so that eight of
// them are tested together with '|'.
constexpr std::array<std::uint8_t, 256> makeBodyStops() {
    std::array<std::uint8_t, 256> stops{};
    for (const char c : {'{', '}', '"', '\'', '/', '#'}) stops[static_cast<unsigned char>(c)] = 1;
    return stops;
}

constexpr std::array<std::uint8_t, 256> bodyStops = makeBodyStops();

bool isTokenSymbol(const CodeToken& token, std::string_view symbol) {
    return token.kind == TokenKind::symbol && token.text == symbol;
}

// The end of a block comment whose text starts at `from`: after its "*/",
// or the end of the text. The search goes by the '/', which is rarer in
// comments than the '*' that starts each line of many.
std::size_t commentEnd(std::string_view code, std::size_t start) {
    std::size_t from = start;
    while (from < code.size()) {
        const void* slash = std::memchr(code.data() + from, '/', code.size() - from);
        if (slash == nullptr) break;
        const std::size_t at =
            static_cast<std::size_t>(static_cast<const char*>(slash) - code.data());
        if (at > start && code[at - 1] == '*') return at + 1;
        from = at + 1;
    }
    return code.size();
}

class Tokenizer {
public:
    Tokenizer(std::string_view code, std::vector<CodeToken>& tokens, TokenDepth depth, bool quakeC)
        : code_(code),
          tokens_(tokens),
          skipBodies_(depth == TokenDepth::skippingBodies),
          quakeC_(quakeC) {}

    void run();

private:
    void add(std::size_t start, TokenKind kind) {
        tokens_.push_back({std::string_view(code_.data() + start, at_ - start), kind});
    }
    std::size_t lineEndFrom(std::size_t position) const;
    void skipBlockComment();
    void readDirective();
    void skipBranch(bool toNextBranch);
    void skipBranchesAfter(std::string_view text);
    void readQuoted(char quote);
    bool readRawString(std::size_t prefixStart);
    void readNumber();
    void readName();
    std::size_t quotedEnd(std::size_t quote) const;
    std::size_t rawStringEnd(std::size_t quote) const;
    bool opensBody() const;
    void skipBody();
    bool opensDataOnly();
    std::size_t blockEnd(std::size_t open, bool& entryWithText);
    std::size_t directiveEnd(std::size_t start) const;
    bool atLineStart(std::size_t position) const;

    std::string_view code_;
    std::vector<CodeToken>& tokens_;
    bool skipBodies_;
    bool quakeC_;
    std::size_t at_ = 0;
    bool lineStart_ = true;  // nothing but blanks before at_ on its line
};

void Tokenizer::run() {
    tokens_.clear();
    const std::size_t size = code_.size();
    while (at_ < size) {
        const char c = code_[at_];
        switch (classOf(c)) {
        case blank:
            ++at_;
            while (at_ < size && classOf(code_[at_]) == blank) ++at_;
            break;
        case lineEnd:
            ++at_;
            lineStart_ = true;
            break;
        case nameByte:
            readName();
            lineStart_ = false;
            break;
        case digit:
            readNumber();
            lineStart_ = false;
            break;
        case other: {
            const char next = at_ + 1 < size ? code_[at_ + 1] : '\0';
            if (c == '/' && next == '*') {
                skipBlockComment();  // it leaves the line's start as it was
            } else if (c == '/' && next == '/') {
                at_ = lineEndFrom(at_);
            } else if (c == '#' && lineStart_) {
                readDirective();  // up to the end of its line, or of the lines it skips
            } else {
                if (c == '"' || c == '\'') {
                    readQuoted(c);
                } else if (c == '.' && classOf(next) == digit) {
                    readNumber();
                } else if (c == '{' && skipBodies_ && opensBody()) {
                    skipBody();
                } else if (c == '{' && skipBodies_ && opensDataOnly()) {
                    // nothing of it is looked for
                } else {
                    const std::size_t start = at_;
                    at_ += symbolLength(code_.substr(at_, 3));
                    add(start, TokenKind::symbol);
                }
                lineStart_ = false;
            }
            break;
        }
        }
    }
}

void Tokenizer::skipBlockComment() {
    at_ = commentEnd(code_, at_ + 2);
}

// The position of the line feed that ends the line at `position`, or the
// end of the text; a line feed after a backslash goes on with the line.
std::size_t Tokenizer::lineEndFrom(std::size_t position) const {
    while (position < code_.size()) {
        const void* found = std::memchr(code_.data() + position, '\n', code_.size() - position);
        if (found == nullptr) break;
        const std::size_t end =
            static_cast<std::size_t>(static_cast<const char*>(found) - code_.data());
        std::size_t last = end;
        if (last > position && code_[last - 1] == '\r') --last;
        if (last == position || code_[last - 1] != '\\') return end;
        position = end + 1;
    }
    return code_.size();
}

// A directive ends with its line; a block comment that begins on it may
// run on below it. Of the branches of an `#if`, only the first that may
// hold code is read, so that the braces of a function whose head each
// branch writes in its own way still pair up.
void Tokenizer::readDirective() {
    lineStart_ = false;
    const std::size_t start = at_;
    at_ = directiveEnd(start);
    const std::string_view text = code_.substr(start, at_ - start);
    tokens_.push_back({text, TokenKind::directive});
    skipBranchesAfter(text);
}

// The end of the directive at `start`: its line's end, or the line's where
// a block comment that begins on it ends.
std::size_t Tokenizer::directiveEnd(std::size_t start) const {
    const std::size_t end = lineEndFrom(start);
    const std::string_view line = code_.substr(start, end - start);
    const std::size_t comment = line.find("/*");
    if (comment == std::string_view::npos || comment > line.find("//")) return end;
    const std::size_t commentEnd = code_.find("*/", start + comment + 2);
    if (commentEnd == std::string_view::npos) return code_.size();
    return commentEnd + 2 > end ? lineEndFrom(commentEnd + 2) : end;
}

bool Tokenizer::atLineStart(std::size_t position) const {
    while (position > 0 && isBlank(code_[position - 1])) --position;
    return position == 0 || code_[position - 1] == '\n';
}

// After the directive `text`: the lines of an `#if 0`, and after a branch
// that is read, the `#else` and `#elif` branches, are skipped.
void Tokenizer::skipBranchesAfter(std::string_view text) {
    const std::string_view word = directiveWord(text);
    if (word.empty() || (word[0] != 'i' && word[0] != 'e')) return;
    if (word == "if" && opensDisabledLines(text))
        skipBranch(true);
    else if (word == "else" || word == "elif")
        skipBranch(false);
}

// Skips the lines of a branch of an `#if` up to its `#endif`, or, when
// `toNextBranch`, up to an `#else` or `#elif` of the same depth, whose
// branch is read then. The directive that ends the skip is passed over too.
void Tokenizer::skipBranch(bool toNextBranch) {
    int depth = 0;
    while (at_ < code_.size()) {
        const std::size_t lineBegin = at_ + 1;  // after the line feed
        at_ = lineEndFrom(lineBegin);
        std::string_view line = code_.substr(lineBegin, at_ - lineBegin);
        while (!line.empty() && isBlank(line[0])) line.remove_prefix(1);
        if (line.empty() || line[0] != '#') continue;
        const std::string_view word = directiveWord(line);
        if (word.compare(0, 2, "if") == 0) {
            ++depth;
        } else if (word == "endif") {
            if (depth == 0) return;
            --depth;
        } else if ((word == "else" || word == "elif") && depth == 0 && toNextBranch) {
            return;
        }
    }
}

// The end of the literal whose opening quote is at `quote`: after its
// closing quote, or at the end of its line.
std::size_t Tokenizer::quotedEnd(std::size_t quote) const {
    const char mark = code_[quote];
    std::size_t at = quote + 1;
    while (at < code_.size()) {
        const char c = code_[at];
        if (c == mark) return at + 1;
        if (c == '\n') return at;
        at += c == '\\' && at + 1 < code_.size() && code_[at + 1] != '\n' ? 2 : 1;
    }
    return at;
}

void Tokenizer::readQuoted(char quote) {
    const std::size_t start = at_;
    at_ = quotedEnd(at_);
    add(start, quote == '"' ? TokenKind::text : TokenKind::quoted);
}

// True when the '{' at at_ opens a function's body: it follows the ')'
// of the head, perhaps with qualifiers or a return type between
// (`f(void) {`, `f() const {`, `f() -> void {`), or in QuakeC the `=` of
// `void() f = {` or the frame of `void() f = [$frame, next] {`.
bool Tokenizer::opensBody() const {
    const std::size_t count = tokens_.size();
    if (count == 0) return false;
    std::size_t j = count - 1;
    if (quakeC_) {
        if (isTokenSymbol(tokens_[j], "=") && j >= 1 &&
            (isTokenSymbol(tokens_[j - 1], ")") || (tokens_[j - 1].kind == TokenKind::identifier &&
                                                    j >= 2 && isTokenSymbol(tokens_[j - 2], ")"))))
            return true;
        if (isTokenSymbol(tokens_[j], "]")) {
            for (std::size_t k = j; k > 0 && j - k < 16; --k)
                if (isTokenSymbol(tokens_[k - 1], "["))
                    return k >= 2 && isTokenSymbol(tokens_[k - 2], "=");
            return false;
        }
    }
    for (int steps = 0; steps < 8; ++steps) {
        const CodeToken& token = tokens_[j];
        if (isTokenSymbol(token, ")")) return true;
        const bool qualifier = token.kind == TokenKind::identifier || isTokenSymbol(token, "::") ||
                               isTokenSymbol(token, "*") || isTokenSymbol(token, "&") ||
                               isTokenSymbol(token, "<") || isTokenSymbol(token, ">") ||
                               isTokenSymbol(token, "->");
        if (!qualifier || j == 0) return false;
        --j;
    }
    return false;
}

// The end of the block whose '{' is at `open`: after its partner '}', or
// the end of the text. Only the bytes that can open or close a bracket, a
// literal, a comment or a directive are looked at; the branches of an `#if`
// are passed over as when the block is read. `entryWithText` tells whether
// a '{' in it is followed by a string literal: `{"func_door", ...`.
std::size_t Tokenizer::blockEnd(std::size_t open, bool& entryWithText) {
    const std::size_t resume = at_;
    const std::size_t size = code_.size();
    std::size_t depth = 0;
    entryWithText = false;
    at_ = open;
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(code_.data());
    while (at_ < size) {
        // Eight bytes a step over the bytes that need no look.
        std::size_t next = at_;
        while (next + 8 <= size && !(bodyStops[bytes[next]] | bodyStops[bytes[next + 1]] |
                                     bodyStops[bytes[next + 2]] | bodyStops[bytes[next + 3]] |
                                     bodyStops[bytes[next + 4]] | bodyStops[bytes[next + 5]] |
                                     bodyStops[bytes[next + 6]] | bodyStops[bytes[next + 7]]))
            next += 8;
        while (next < size && !bodyStops[bytes[next]]) ++next;
        at_ = next;
        if (at_ == size) break;
        const char c = code_[at_];
        if (c == '{') {
            ++depth;
            ++at_;
            std::size_t next = at_;
            while (next < size && (classOf(code_[next]) == blank || code_[next] == '\n')) ++next;
            if (next < size && code_[next] == '"') entryWithText = true;
        } else if (c == '}') {
            ++at_;
            if (--depth == 0) break;
        } else if (c == '"' || c == '\'') {
            const std::size_t rawEnd =
                c == '"' && at_ > 0 && code_[at_ - 1] == 'R' ? rawStringEnd(at_) : 0;
            at_ = rawEnd != 0 ? rawEnd : quotedEnd(at_);
        } else if (c == '/' && at_ + 1 < size && code_[at_ + 1] == '*') {
            skipBlockComment();
        } else if (c == '/' && at_ + 1 < size && code_[at_ + 1] == '/') {
            at_ = lineEndFrom(at_);
        } else if (c == '#' && atLineStart(at_)) {
            const std::size_t directive = at_;
            at_ = directiveEnd(directive);
            skipBranchesAfter(code_.substr(directive, at_ - directive));
        } else {
            ++at_;
        }
    }
    const std::size_t end = at_;
    at_ = resume;
    return end;
}

// Skips a function's body from its '{' at at_ and adds it as one token.
void Tokenizer::skipBody() {
    const std::size_t start = at_;
    bool entryWithText = false;
    at_ = blockEnd(start, entryWithText);
    add(start, TokenKind::body);
}

// True when the '{' at at_ opens an initializer (after '=') that holds no
// entry that begins with a text and no FIELD_AUTO row: a table of data such
// as animation frames, which nothing is looked for in. It is skipped then.
bool Tokenizer::opensDataOnly() {
    if (tokens_.empty() || !isTokenSymbol(tokens_.back(), "=")) return false;
    bool entryWithText = false;
    const std::size_t end = blockEnd(at_, entryWithText);
    if (entryWithText || code_.substr(at_, end - at_).find("FIELD_AUTO") != std::string_view::npos)
        return false;
    at_ = end;
    return true;
}

// The end of a C++ raw string, R"delimiter( ... )delimiter", whose first
// quote is at `quote`; 0 when the text there is no raw string.
std::size_t Tokenizer::rawStringEnd(std::size_t quote) const {
    const std::size_t open = code_.find('(', quote + 1);
    if (open == std::string_view::npos || open - quote - 1 > 16) return 0;
    const std::string_view delimiter = code_.substr(quote + 1, open - quote - 1);
    if (delimiter.find_first_of(" \t\n\\)\"") != std::string_view::npos) return 0;
    std::string closing = ")";
    closing += delimiter;
    closing += '"';
    const std::size_t close = code_.find(closing, open + 1);
    return close == std::string_view::npos ? code_.size() : close + closing.size();
}

// A raw string whose first quote is at at_; false, reading nothing, when
// the text there is no raw string.
bool Tokenizer::readRawString(std::size_t prefixStart) {
    const std::size_t end = rawStringEnd(at_);
    if (end == 0) return false;
    at_ = end;
    add(prefixStart, TokenKind::text);
    return true;
}

void Tokenizer::readNumber() {
    const std::size_t start = at_;
    ++at_;
    while (at_ < code_.size()) {
        const char c = code_[at_];
        const char before = code_[at_ - 1];
        if (continuesName(c) || c == '.' ||
            ((c == '+' || c == '-') &&
             (before == 'e' || before == 'E' || before == 'p' || before == 'P')))
            ++at_;
        else
            break;
    }
    add(start, TokenKind::number);
}

void Tokenizer::readName() {
    const std::size_t start = at_;
    const std::size_t size = code_.size();
    std::size_t end = at_ + 1;
    while (end < size && continuesName(code_[end])) ++end;
    at_ = end;
    // A raw string's prefix (R, LR, u8R...) and the string are one token.
    if (at_ < code_.size() && code_[at_] == '"' && code_[at_ - 1] == 'R' && readRawString(start))
        return;
    add(start, TokenKind::identifier);
}

}  // namespace

void tokenizeCode(std::string_view code, std::vector<CodeToken>& tokens, TokenDepth depth,
                  bool quakeC) {
    Tokenizer(code, tokens, depth, quakeC).run();
}

std::string_view quotedContent(const CodeToken& token) {
    std::string_view text = token.text;
    const std::size_t quote = text.find_first_of("\"'");
    if (quote == std::string_view::npos) return std::string_view();
    const bool raw = quote > 0 && text[quote - 1] == 'R' && text[quote] == '"';
    text.remove_prefix(quote + 1);
    if (raw) {
        const std::size_t open = text.find('(');
        if (open == std::string_view::npos) return std::string_view();
        const std::size_t closeLength = open + 2;  // ")delimiter\""
        text.remove_prefix(open + 1);
        if (text.size() >= closeLength) text.remove_suffix(closeLength);
        return text;
    }
    if (!text.empty() && text.back() == token.text[quote]) text.remove_suffix(1);
    return text;
}

}  // namespace quarlin
