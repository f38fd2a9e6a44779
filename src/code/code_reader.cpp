#include "code/code_reader.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>

#include "code/key_forms.h"
#include "core/characters.h"

namespace quarlin {

namespace {

constexpr std::size_t none = static_cast<std::size_t>(-1);

// Symbols are compared often: by their bytes, without a call for the
// common ones of one byte.
bool isSymbol(const CodeToken& token, std::string_view symbol) {
    if (token.kind != TokenKind::symbol || token.text.size() != symbol.size()) return false;
    return symbol.size() == 1 ? token.text[0] == symbol[0] : token.text == symbol;
}

bool isIdentifier(const CodeToken& token) {
    return token.kind == TokenKind::identifier;
}

bool isBody(const CodeToken& token) {
    return token.kind == TokenKind::body;
}

bool isWord(const CodeToken& token, std::string_view word) {
    return token.kind == TokenKind::identifier && token.text == word;
}

bool startsWith(std::string_view text, std::string_view start) {
    return text.size() >= start.size() && text.compare(0, start.size(), start) == 0;
}

bool containsIgnoringCase(std::string_view text, std::string_view part) {
    for (std::size_t i = 0; i + part.size() <= text.size(); ++i) {
        std::size_t j = 0;
        while (j < part.size() && lowerCase(text[i + j]) == part[j]) ++j;
        if (j == part.size()) return true;
    }
    return false;
}

// Words before a parenthesis that opens no call.
constexpr std::string_view controlWords[] = {
    "if",     "while",    "for",           "switch",        "return",  "sizeof", "do",
    "else",   "case",     "defined",       "catch",         "alignof", "throw",  "decltype",
    "typeof", "operator", "static_assert", "__attribute__", "new",     "delete", "local",
};

bool isControlWord(std::string_view word) {
    // Most names are none: their length or first letter tell at once.
    if (word.size() < 2 || word.size() > 13) return false;
    for (const std::string_view control : controlWords)
        if (word[0] == control[0] && word == control) return true;
    return false;
}

// The functions of the engine's vector library that write one of their
// arguments, by its number: VectorCopy(from, to) writes `to`.
struct VectorOutput {
    std::string_view function;
    std::uint32_t argument;
};

constexpr VectorOutput vectorOutputs[] = {
    {"VectorCopy", 1},     {"VectorSet", 0},        {"VectorClear", 0},  {"VectorAdd", 2},
    {"VectorSubtract", 2}, {"VectorScale", 2},      {"VectorMA", 3},     {"VectorNegate", 1},
    {"VectorInverse", 0},  {"VectorNormalize2", 1}, {"CrossProduct", 2}, {"AngleVectors", 1},
    {"AngleVectors", 2},   {"AngleVectors", 3},
};

// The compound assignments that work out a new value from the field's:
// it is read, then set. A bitwise one (`ent->flags |= FL_TEAMSLAVE`)
// changes some bits and keeps the others, which it does not use: it sets.
constexpr std::string_view updateSymbols[] = {
    "+=", "-=", "*=", "/=", "%=", "<<=", ">>=", "++", "--"};
constexpr std::string_view bitSymbols[] = {"|=", "&=", "^="};

bool isBitSymbol(const CodeToken& token) {
    if (token.kind != TokenKind::symbol) return false;
    for (const std::string_view symbol : bitSymbols)
        if (token.text == symbol) return true;
    return false;
}

bool isUpdateSymbol(const CodeToken& token) {
    if (token.kind != TokenKind::symbol) return false;
    for (const std::string_view symbol : updateSymbols)
        if (token.text == symbol) return true;
    return false;
}

// True for a token after which a '&' takes an address rather than being
// the bitwise and of two operands.
bool startsOperand(const CodeToken& token) {
    if (token.kind == TokenKind::identifier) return isControlWord(token.text);
    if (token.kind != TokenKind::symbol) return false;
    return token.text != ")" && token.text != "]";
}

// Pairs each bracket with its partner; an unpaired one gets `tokens.size()`.
// A '}' closes the brackets left open inside its block; a ')' or ']' never
// reaches past an open '{'.
void pairBrackets(const std::vector<CodeToken>& tokens, std::vector<std::size_t>& partners) {
    const std::size_t count = tokens.size();
    partners.assign(count, count);
    std::vector<std::size_t> open;
    std::size_t openBraces = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const CodeToken& token = tokens[i];
        if (token.kind != TokenKind::symbol || token.text.size() != 1) continue;
        const char c = token.text[0];
        if (c == '(' || c == '[' || c == '{') {
            open.push_back(i);
            if (c == '{') ++openBraces;
            continue;
        }
        const auto openerIs = [&](char opener) {
            return !open.empty() && tokens[open.back()].text[0] == opener;
        };
        if (c == ')') {
            while (openerIs('[')) open.pop_back();
            if (!openerIs('(')) continue;
        } else if (c == ']') {
            if (!openerIs('[')) continue;
        } else if (c == '}') {
            if (openBraces == 0) continue;
            while (!openerIs('{')) open.pop_back();
            --openBraces;
        } else {
            continue;
        }
        partners[open.back()] = i;
        partners[i] = open.back();
        open.pop_back();
    }
}

// A number as a default: without the suffixes of C's number types, and a
// hexadecimal one in decimal, as the map gives it.
std::string numberText(std::string_view number) {
    if (number.size() > 2 && number[0] == '0' && (number[1] == 'x' || number[1] == 'X')) {
        const unsigned long long value = std::strtoull(std::string(number).c_str(), nullptr, 16);
        return std::to_string(value);
    }
    std::size_t end = number.size();
    while (end > 0 && (number[end - 1] == 'f' || number[end - 1] == 'F' || number[end - 1] == 'l' ||
                       number[end - 1] == 'L' || number[end - 1] == 'u' || number[end - 1] == 'U'))
        --end;
    return std::string(number.substr(0, end));
}

double numberValue(std::string_view number) {
    return std::strtod(numberText(number).c_str(), nullptr);
}

// True for a whole number that is no octal one, small enough to add one to
// again and again: `16`, `0x10`, `4u`. Sets its decimal digits.
bool plainWholeNumber(std::string_view number, std::string& digits) {
    digits = numberText(number);
    if (digits.empty() || digits.size() > 15 || (digits.size() > 1 && digits[0] == '0'))
        return false;
    return std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

// A call whose ')' is still to come: where its '(' is, and whose it is.
struct OpenCall {
    std::size_t paren;
    std::string_view callee;
    bool member;
    std::size_t firstEvent;  // of the function's events, the first of its arguments
};

// The buffers of the reading of a function's body, kept from one function
// to the next.
struct BodyBuffers {
    std::vector<OpenCall> calls;
    std::vector<std::size_t> parens;
    std::vector<ArgumentTokens> argumentTokens;
    std::vector<std::pair<std::size_t, std::size_t>> argumentRanges;
    std::string path;
};

namespace {

class FileReading {
public:
    FileReading(const std::vector<CodeToken>& tokens, const std::vector<std::size_t>& partners,
                bool quakeC, TextStore& store, CodeFacts& facts, BodyBuffers& buffers)
        : t_(tokens),
          partners_(partners),
          count_(tokens.size()),
          quakeC_(quakeC),
          store_(store),
          facts_(facts),
          buffers_(buffers) {}

    /// Reads the file whose text is `text`.
    void run(std::string_view text);
    /// Reads the events of a function whose body the tokens are, and whose
    /// parameters are `parameters`, into `events`.
    void readEvents(ParameterList parameters, FunctionEvents& events) {
        parameters_ = parameters;
        function_ = &events;
        readBody(0);
    }

private:
    enum class BraceKind { transparent, table, structure, other };
    struct OpenBrace {
        BraceKind kind;
        std::uint32_t table;         // for BraceKind::table
        std::string_view arrayType;  // for BraceKind::table
    };

    // Tokens out of range read as an empty symbol, so that patterns need
    // no bound checks.
    const CodeToken& at(std::size_t i) const { return i < count_ ? t_[i] : endToken_; }
    std::size_t partner(std::size_t i) const { return i < count_ ? partners_[i] : count_; }

    std::string_view keep(std::string_view text) { return store_.keep(text); }

    void readDirective(const CodeToken& token);
    std::size_t readFunction(std::size_t i);
    std::size_t readQuakeCFunction(std::size_t i);
    std::size_t readQuakeCDeclaration(std::size_t i);
    void readVariable(std::size_t i);
    void readBraceOpening(std::size_t i, std::vector<OpenBrace>& open);
    void readEntry(std::size_t i, const OpenBrace* parent);
    void readAutoField(std::size_t i, const OpenBrace* parent);
    std::uint32_t tableOf(const OpenBrace* parent);
    void readMembers(std::size_t open);
    void readEnumerators(std::size_t open);
    void readParameters(std::size_t open);
    void startFunction(std::size_t nameIndex, std::size_t parametersOpen, std::size_t bodyOpen);

    // The body of a function.
    void readBody(std::size_t open);
    bool accessAt(std::size_t i, CodeEvent& access, std::size_t& end) const;
    EventKind accessKind(std::size_t start, std::size_t end) const;
    void finishCall(const OpenCall& call, std::size_t close);
    void markVectorOutputs(const OpenCall& call, const CodeEvent& event);
    CallArgument argumentOf(std::size_t begin, std::size_t end);
    bool defaultPattern(std::size_t ifIndex, std::size_t& chainStart, CodeValue& value);
    bool assignsValue(std::size_t start, std::size_t chainStart, std::size_t chainEnd,
                      CodeValue& value);
    std::size_t valueAt(std::size_t i, CodeValue& value);
    std::size_t assignedValueStart(std::size_t i) const;
    bool sameChain(std::size_t a, std::size_t b, std::size_t length) const;
    std::string_view pathText(std::size_t begin, std::size_t end);
    bool testsPresence(std::size_t callStart, std::size_t close) const;
    bool keyCheckDefault(std::size_t ifIndex, std::size_t close);

    const std::vector<CodeToken>& t_;
    const std::vector<std::size_t>& partners_;
    std::size_t count_;
    bool quakeC_;
    TextStore& store_;
    CodeFacts& facts_;
    const CodeToken endToken_{std::string_view(), TokenKind::symbol};
    std::uint32_t fileLevelTable_ = static_cast<std::uint32_t>(-1);
    BodyBuffers& buffers_;
    std::string_view text_;  // of the file read, whose offsets the bodies get
    // The function whose body is read: its parameters, and what it does.
    ParameterList parameters_;
    FunctionEvents* function_ = nullptr;
    // The call of a key check whose default a statement gives, and that default.
    std::size_t keyCheckParen_ = none;
    CodeValue keyCheckValue_;
};

void FileReading::run(std::string_view text) {
    text_ = text;
    std::vector<OpenBrace> open;
    std::size_t closedBlocks = 0;  // open braces that are not transparent
    std::size_t i = 0;
    while (i < count_) {
        const CodeToken& token = t_[i];
        if (token.kind == TokenKind::directive) {
            readDirective(token);
            ++i;
            continue;
        }
        if (closedBlocks == 0 && (isIdentifier(token) || (quakeC_ && isSymbol(token, ".")))) {
            const std::size_t next = quakeC_ ? readQuakeCDeclaration(i) : readFunction(i);
            if (next != 0) {
                i = next;
                continue;
            }
            if (!quakeC_) readVariable(i);
        }
        if (isSymbol(token, "{")) {
            readBraceOpening(i, open);
            if (open.back().kind != BraceKind::transparent) ++closedBlocks;
        } else if (isSymbol(token, "}")) {
            if (!open.empty()) {
                if (open.back().kind != BraceKind::transparent) --closedBlocks;
                open.pop_back();
            }
        } else if (!open.empty() && isIdentifier(token) && startsWith(token.text, "FIELD_AUTO") &&
                   isSymbol(at(i + 1), "(")) {
            readAutoField(i, &open.back());
        }
        ++i;
    }
}

bool isNameByte(char c) {
    return isAsciiLetter(c) || (c >= '0' && c <= '9') || c == '_';
}

std::string_view withoutBlanks(std::string_view text) {
    while (!text.empty() && (isBlank(text.front()) || text.front() == '\r')) text.remove_prefix(1);
    while (!text.empty() && (isBlank(text.back()) || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

std::string_view nameAtStart(std::string_view text) {
    std::size_t end = 0;
    while (end < text.size() && isNameByte(text[end])) ++end;
    return text.substr(0, end);
}

// The structure that the body of a field macro takes the place of a field
// in: named in a cast to a pointer to it, `((edict_t *)0)->x`, or in
// `offsetof(edict_t, x)`; empty for other macros.
std::string_view structureOfFieldMacro(std::string_view body) {
    const std::size_t offsetOf = body.find("offsetof");
    if (offsetOf != std::string_view::npos) {
        std::string_view rest = withoutBlanks(body.substr(offsetOf + 8));
        if (rest.empty() || rest[0] != '(') return std::string_view();
        return nameAtStart(withoutBlanks(rest.substr(1)));
    }
    for (std::size_t star = body.find("*)"); star != std::string_view::npos;
         star = body.find("*)", star + 2)) {
        std::size_t end = star;
        while (end > 0 && isBlank(body[end - 1])) --end;
        std::size_t start = end;
        while (start > 0 && isNameByte(body[start - 1])) --start;
        std::size_t before = start;
        while (before > 0 && isBlank(body[before - 1])) --before;
        if (start < end && before > 0 && body[before - 1] == '(')
            return body.substr(start, end - start);
    }
    return std::string_view();
}

}  // namespace

bool constantValueOf(std::string_view body, std::string& value) {
    const std::size_t comment = std::min(body.find("//"), body.find("/*"));
    body = withoutBlanks(body.substr(0, comment));
    while (body.size() >= 2 && body.front() == '(' && body.back() == ')')
        body = withoutBlanks(body.substr(1, body.size() - 2));
    if (body.size() >= 2 && body.front() == '"' && body.back() == '"' &&
        body.find('"', 1) == body.size() - 1) {
        value = std::string(body.substr(1, body.size() - 2));
        return true;
    }
    const bool negative = !body.empty() && body[0] == '-';
    if (negative) body = withoutBlanks(body.substr(1));
    if (body.empty() || !((body[0] >= '0' && body[0] <= '9') || body[0] == '.')) return false;
    for (std::size_t i = 0; i < body.size(); ++i) {
        const char c = body[i];
        const bool exponentSign =
            (c == '+' || c == '-') && i > 0 && (body[i - 1] == 'e' || body[i - 1] == 'E');
        if (!isNameByte(c) && c != '.' && !exponentSign) return false;
    }
    value = (negative ? "-" : "") + numberText(body);
    return true;
}

namespace {

// `#define FOFS(x) (size_t)&(((edict_t *)0)->x)` gives a field macro and
// `#define FRAMETIME 0.1` a constant; other directives give nothing.
void FileReading::readDirective(const CodeToken& token) {
    std::string_view text = withoutBlanks(token.text.substr(1));
    if (!startsWith(text, "define") || text.size() < 7 || !isBlank(text[6])) return;
    text = withoutBlanks(text.substr(7));
    const std::string_view name = nameAtStart(text);
    if (name.empty()) return;
    const std::string_view body = text.substr(name.size());
    if (!body.empty() && body[0] == '(') {
        const std::string_view structure = structureOfFieldMacro(body);
        if (!structure.empty()) facts_.fieldMacros.push_back({keep(name), keep(structure)});
        return;
    }
    // A value begins with a digit, a point, a sign, a parenthesis or a quote.
    const std::string_view value = withoutBlanks(body);
    if (value.empty() || !((value[0] >= '0' && value[0] <= '9') || value[0] == '.' ||
                           value[0] == '-' || value[0] == '(' || value[0] == '"'))
        return;
    facts_.constants.push_back({keep(name), CodeValue{keep(value), false}, true});
}

// The parameters between the parenthesis at `open` and its partner, added
// to the file's list: each one's last name, and the name before it as its
// type.
void FileReading::readParameters(std::size_t open) {
    const std::size_t close = partner(open);
    std::size_t start = open + 1;
    for (std::size_t i = open + 1; i <= close && i < count_; ++i) {
        if (i < close && isSymbol(t_[i], "(")) {
            i = partner(i);
            continue;
        }
        if (i < close && !isSymbol(t_[i], ",")) continue;
        std::string_view name;
        std::string_view type;
        for (std::size_t j = start; j < i; ++j) {
            if (isSymbol(t_[j], "=")) break;  // a default argument
            if (!isIdentifier(t_[j]) || t_[j].text == "const") continue;
            type = name;
            name = t_[j].text;
        }
        if (!name.empty() && name != "void") facts_.parameters.push_back({keep(name), keep(type)});
        start = i + 1;
    }
}

// A function whose name is at `nameIndex`, its parameters at
// `parametersOpen`, its body the token at `body`: the body is kept as its
// place in the file's text.
void FileReading::startFunction(std::size_t nameIndex, std::size_t parametersOpen,
                                std::size_t body) {
    FunctionFacts function;
    function.name = keep(t_[nameIndex].text);
    function.firstParameter = static_cast<std::uint32_t>(facts_.parameters.size());
    readParameters(parametersOpen);
    function.parameterCount =
        static_cast<std::uint32_t>(facts_.parameters.size() - function.firstParameter);
    function.bodyStart = static_cast<std::size_t>(t_[body].text.data() - text_.data());
    function.bodySize = t_[body].text.size();
    facts_.functions.push_back(function);
}

// A function definition at `i`: `void SP_func_door (edict_t *ent) {`, also
// with qualifiers or a trailing return type before its body, and QuakeC's
// `void func_door() = {`. Returns the index after its body, or 0.
std::size_t FileReading::readFunction(std::size_t i) {
    const CodeToken& name = t_[i];
    if (i == 0 || !isIdentifier(name) || !isSymbol(at(i + 1), "(") || isControlWord(name.text))
        return 0;
    const CodeToken& before = t_[i - 1];
    const bool typeBefore = (isIdentifier(before) && !isControlWord(before.text)) ||
                            isSymbol(before, "*") || isSymbol(before, "&") ||
                            isSymbol(before, "::") || isSymbol(before, ">");
    if (!typeBefore) return 0;
    const std::size_t close = partner(i + 1);
    std::size_t k = close + 1;
    // Qualifiers, attributes and a trailing return type before the body.
    for (int steps = 0; steps < 16 && k < count_; ++steps) {
        const CodeToken& token = t_[k];
        if (isBody(token)) break;
        if (quakeC_ && isSymbol(token, "=") && isBody(at(k + 1))) {
            ++k;
            break;
        }
        if (isIdentifier(token) || isSymbol(token, "->") || isSymbol(token, "::") ||
            isSymbol(token, "*") || isSymbol(token, "&") || isSymbol(token, "<") ||
            isSymbol(token, ">")) {
            ++k;
        } else if (isSymbol(token, "(") && k > close + 1 && isIdentifier(t_[k - 1])) {
            k = partner(k) + 1;
        } else {
            return 0;
        }
    }
    if (!isBody(at(k))) return 0;
    startFunction(i, i + 1, k);
    return k + 1;
}

// QuakeC's own form of a function, `void() func_door = {`, or a frame
// function `void() army_stand1 = [$stand1, army_stand2] {`. Returns the
// index after its body, or 0.
std::size_t FileReading::readQuakeCFunction(std::size_t i) {
    if (!isIdentifier(t_[i]) || !isSymbol(at(i + 1), "(")) return 0;
    const std::size_t close = partner(i + 1);
    if (!isIdentifier(at(close + 1)) || !isSymbol(at(close + 2), "=")) return 0;
    std::size_t body = close + 3;
    if (isSymbol(at(body), "[")) body = partner(body) + 1;
    if (!isBody(at(body))) return 0;
    startFunction(close + 1, i + 1, body);
    return body + 1;
}

// What a QuakeC file declares at `i`: a function in either form, an
// entity field `.float speed;` or a constant `float DOOR_START_OPEN = 1;`.
// Returns the index after it, or 0.
std::size_t FileReading::readQuakeCDeclaration(std::size_t i) {
    if (const std::size_t next = readQuakeCFunction(i)) return next;
    if (const std::size_t next = readFunction(i)) return next;
    const CodeToken& token = t_[i];
    if (isSymbol(token, ".") && isIdentifier(at(i + 1)) && (i == 0 || !isIdentifier(t_[i - 1]))) {
        std::string_view type = at(i + 1).text;
        std::size_t k = i + 2;
        if (isSymbol(at(k), "(")) {
            type = "function";
            k = partner(k) + 1;
        }
        while (isIdentifier(at(k))) {
            facts_.entityFields.push_back({keep(at(k).text), keep(type), false});
            if (!isSymbol(at(k + 1), ",")) break;
            k += 2;
        }
        return k + 1;
    }
    std::size_t k = i;
    if (isWord(token, "const") || isWord(token, "var")) ++k;
    if (isIdentifier(at(k)) && isIdentifier(at(k + 1)) && isSymbol(at(k + 2), "=") &&
        (i == 0 || isSymbol(t_[i - 1], ";") || isSymbol(t_[i - 1], "}"))) {
        CodeValue value;
        const std::size_t end = valueAt(k + 3, value);
        if (end != 0 && !value.isName && isSymbol(at(end), ";")) {
            facts_.constants.push_back({keep(at(k + 1).text), value});
            return end + 1;
        }
    }
    return 0;
}

// A variable declared at file level: `spawn_temp_t st;`, `extern
// spawn_temp_t st;`.
void FileReading::readVariable(std::size_t i) {
    if (!isIdentifier(t_[i]) || !isIdentifier(at(i + 1))) return;
    const CodeToken& after = at(i + 2);
    if (!isSymbol(after, ";") && !isSymbol(after, "=") && !isSymbol(after, "[") &&
        !isSymbol(after, ","))
        return;
    if (i > 0) {
        const CodeToken& before = t_[i - 1];
        const bool declarationStart =
            isSymbol(before, ";") || isSymbol(before, "}") || before.kind == TokenKind::directive ||
            isWord(before, "extern") || isWord(before, "static") || isWord(before, "const");
        if (!declarationStart) return;
    }
    facts_.variables.push_back({keep(at(i + 1).text), keep(t_[i].text), false});
}

// A '{' outside functions: what kind of block it opens, and the entry of a
// table that it may begin.
void FileReading::readBraceOpening(std::size_t i, std::vector<OpenBrace>& open) {
    const OpenBrace* parent = open.empty() ? nullptr : &open.back();
    readEntry(i, parent);
    OpenBrace brace{BraceKind::other, 0, std::string_view()};
    const CodeToken& before = i > 0 ? t_[i - 1] : endToken_;
    if (isSymbol(before, "=")) {
        // An initializer: the declaration before it names the table.
        brace.kind = BraceKind::table;
        bool namedForSpawning = false;
        for (std::size_t j = i - 1; j > 0; --j) {
            const CodeToken& token = t_[j - 1];
            if (isSymbol(token, ";") || isSymbol(token, "}") || isSymbol(token, "{") ||
                token.kind == TokenKind::directive || isBody(token))
                break;
            if (isIdentifier(token) && containsIgnoringCase(token.text, "spawn"))
                namedForSpawning = true;
            // TYPE NAME[] =
            if (isSymbol(token, "[") && j >= 3 && isIdentifier(t_[j - 2]) &&
                isIdentifier(t_[j - 3]))
                brace.arrayType = keep(t_[j - 3].text);
        }
        brace.table = static_cast<std::uint32_t>(facts_.spawnTables.size());
        facts_.spawnTables.push_back({namedForSpawning});
    } else if (parent != nullptr && parent->kind == BraceKind::table) {
        brace = *parent;  // a nested initializer, an entry of the table
        brace.arrayType = std::string_view();
    } else {
        // `namespace x {` and `extern "C" {` hold code as the file level
        // does; `struct x {` holds members.
        for (std::size_t j = i; j > 0 && i - j < 8; --j) {
            const CodeToken& token = t_[j - 1];
            if (isWord(token, "namespace") ||
                (j < i && isWord(token, "extern") && t_[j].kind == TokenKind::text)) {
                brace.kind = BraceKind::transparent;
                break;
            }
            // `enum x {`, `enum class x : int {`
            if (isWord(token, "enum") || (j >= 2 && isWord(t_[j - 2], "enum") &&
                                          (isWord(token, "class") || isWord(token, "struct")))) {
                readEnumerators(i);
                break;
            }
            if (isWord(token, "struct") || isWord(token, "class") || isWord(token, "union")) {
                brace.kind = BraceKind::structure;
                readMembers(i);
                break;
            }
            if (!isIdentifier(token) && !isSymbol(token, ":") && !isSymbol(token, ",") &&
                !isSymbol(token, "::"))
                break;
        }
    }
    open.push_back(brace);
}

// An entry at the '{' at `i`: `{"func_door", SP_func_door}`, just those
// two, of a spawn table, `{"speed", FOFS(speed), F_FLOAT}` of a field table, or the entry of
// an array of structures whose first member is a text. A spawn table's
// entries may stand at the file level, in a file that a table includes.
// The table of an entry whose enclosing brace is `parent`: that table, or
// the file level's.
std::uint32_t FileReading::tableOf(const OpenBrace* parent) {
    if (parent != nullptr && parent->kind == BraceKind::table) return parent->table;
    if (fileLevelTable_ == static_cast<std::uint32_t>(-1)) {
        fileLevelTable_ = static_cast<std::uint32_t>(facts_.spawnTables.size());
        facts_.spawnTables.push_back({false});
    }
    return fileLevelTable_;
}

void FileReading::readEntry(std::size_t i, const OpenBrace* parent) {
    if (at(i + 1).kind != TokenKind::text || !isSymbol(at(i + 2), ",")) return;
    const std::string_view text = quotedContent(t_[i + 1]);
    const CodeToken& second = at(i + 3);
    if (isIdentifier(second) && isSymbol(at(i + 4), "}")) {
        facts_.spawnEntries.push_back({keep(text), keep(second.text), tableOf(parent)});
        return;
    }
    if (isIdentifier(second) && isSymbol(at(i + 4), "(")) {
        // {"key", MACRO(path), F_TYPE, flags}
        const std::size_t close = partner(i + 4);
        std::string path;
        for (std::size_t j = i + 5; j < close; ++j) {
            if (isIdentifier(t_[j]) || isSymbol(t_[j], "."))
                path += t_[j].text;
            else
                return;
        }
        if (path.empty() || !isSymbol(at(close + 1), ",") || !isIdentifier(at(close + 2))) return;
        FieldRow row{keep(text), keep(second.text), keep(path), keep(at(close + 2).text),
                     false,      tableOf(parent)};
        const std::size_t end = partner(i);
        for (std::size_t j = close + 3; j < end && j < count_; ++j)
            if (isIdentifier(t_[j]) && t_[j].text.find("NOSPAWN") != std::string_view::npos)
                row.notSpawned = true;
        facts_.fieldRows.push_back(row);
        return;
    }
    if (parent != nullptr && parent->kind == BraceKind::table && !parent->arrayType.empty())
        facts_.tableEntries.push_back({parent->arrayType, keep(text)});
}

// `FIELD_AUTO(speed)` or `FIELD_AUTO_NAMED("k", s.origin)`: a key and the
// field it sets, whose declaration gives its type.
void FileReading::readAutoField(std::size_t i, const OpenBrace* parent) {
    const std::size_t close = partner(i + 1);
    std::size_t k = i + 2;
    std::string_view key;
    if (at(k).kind == TokenKind::text && isSymbol(at(k + 1), ",")) {
        key = quotedContent(t_[k]);
        k += 2;
    }
    std::string path;
    for (; k < close; ++k) {
        if (isIdentifier(t_[k]) || isSymbol(t_[k], "."))
            path += t_[k].text;
        else
            return;
    }
    if (path.empty()) return;
    if (key.empty()) key = path;
    facts_.fieldRows.push_back(
        {keep(key), std::string_view(), keep(path), std::string_view(), false, tableOf(parent)});
}

// The members declared in the structure whose '{' is at `open`:
// `float speed;`, `char *message;`, `vec3_t a, b;`. The name before a
// declaration's first declared name is its type.
// The enumerators between the brace at `open` and its partner, as the
// constants they are: `enum { A, B = 4, C }` gives A 0, B 4 and C 5. One
// whose value is no plain whole number has none, nor have the ones after
// it that take theirs from it.
void FileReading::readEnumerators(std::size_t open) {
    const std::size_t close = partner(open);
    long long next = 0;
    bool known = true;
    std::size_t i = open + 1;
    while (i < close && i < count_) {
        if (!isIdentifier(t_[i])) {
            ++i;  // a directive, or what a malformed list holds
            continue;
        }
        const std::string_view name = t_[i].text;
        std::size_t end = i + 1;  // the ',' or the '}' after the enumerator
        if (isSymbol(at(end), "=")) {
            const std::size_t value = end + 1;
            const bool negative = isSymbol(at(value), "-");
            const std::size_t number = negative ? value + 1 : value;
            std::string digits;
            known = at(number).kind == TokenKind::number &&
                    (number + 1 == close || isSymbol(at(number + 1), ",")) &&
                    plainWholeNumber(at(number).text, digits);
            if (known) next = std::strtoll(digits.c_str(), nullptr, 10) * (negative ? -1 : 1);
            end = value;
        }
        while (end < close && !isSymbol(t_[end], ",")) {
            const bool group =
                isSymbol(t_[end], "(") || isSymbol(t_[end], "[") || isSymbol(t_[end], "{");
            end = group ? partner(end) + 1 : end + 1;
        }
        if (known)
            facts_.constants.push_back(
                {keep(name), CodeValue{keep(std::to_string(next)), false}, false, true});
        ++next;
        i = end + 1;
    }
}

void FileReading::readMembers(std::size_t open) {
    const std::size_t close = partner(open);
    std::string_view type;      // of the declaration
    std::string_view previous;  // the name before `name`
    std::string_view name;
    bool pointer = false;
    bool named = true;      // a name may still come in this declarator
    bool function = false;  // a function or a function pointer
    bool firstDeclarator = true;
    const auto endDeclarator = [&] {
        if (firstDeclarator) type = previous;
        if (!function && !name.empty() && !type.empty())
            facts_.members.push_back({keep(name), keep(type), pointer});
        previous = name = std::string_view();
        pointer = false;
        named = true;
        firstDeclarator = false;
    };
    for (std::size_t i = open + 1; i < close && i < count_; ++i) {
        const CodeToken& token = t_[i];
        if (isSymbol(token, "{") || isSymbol(token, "[")) {
            i = partner(i);
            named = false;
        } else if (isSymbol(token, "(")) {
            function = true;
            i = partner(i);
        } else if (isSymbol(token, ",")) {
            endDeclarator();
        } else if (isSymbol(token, ";")) {
            endDeclarator();
            type = std::string_view();
            function = false;
            firstDeclarator = true;
        } else if (isSymbol(token, "*") || isSymbol(token, "&")) {
            pointer = true;
        } else if (isSymbol(token, ":") || isSymbol(token, "=")) {
            named = false;  // a bit field's width, an initial value
        } else if (isIdentifier(token) && named && token.text != "const" &&
                   token.text != "unsigned" && token.text != "struct" && token.text != "mutable" &&
                   token.text != "static") {
            previous = name;
            name = token.text;
        }
    }
}

// The access to an entity's field that starts at `i`: `ent->s.origin`,
// `self.speed`, `st.lip`. Sets `access` and the index after the access.
bool FileReading::accessAt(std::size_t i, CodeEvent& access, std::size_t& end) const {
    const CodeToken& base = at(i);
    if (!isIdentifier(base)) return false;
    if (i > 0 &&
        (isSymbol(t_[i - 1], ".") || isSymbol(t_[i - 1], "->") || isSymbol(t_[i - 1], "::")))
        return false;
    const CodeToken& link = at(i + 1);
    if (!isIdentifier(at(i + 2))) return false;
    if (quakeC_) {
        // QuakeC reaches an entity through `self`, or through a parameter
        // of the type entity: `void(entity e) init = { e.health ... }`.
        if (!isSymbol(link, ".")) return false;
        end = i + 3;
        if (base.text == "self") {
            access.object = ObjectKind::self;
            return true;
        }
        for (std::size_t p = 0; p < parameters_.size(); ++p) {
            if (parameters_[p].name == base.text && parameters_[p].type == "entity") {
                access.object = ObjectKind::parameter;
                access.parameter = static_cast<std::uint32_t>(p);
                return true;
            }
        }
        return false;
    }
    const bool arrow = isSymbol(link, "->");
    if (!arrow && !isSymbol(link, ".")) return false;
    access.object = ObjectKind::none;
    for (std::size_t p = 0; p < parameters_.size(); ++p) {
        if (parameters_[p].name == base.text) {
            access.object = ObjectKind::parameter;
            access.parameter = static_cast<std::uint32_t>(p);
            break;
        }
    }
    if (access.object == ObjectKind::none) {
        if (arrow) return false;
        access.object = ObjectKind::variable;
    }
    end = i + 3;
    while (isSymbol(at(end), ".") && isIdentifier(at(end + 1))) end += 2;
    return true;
}

// Whether the access from `start` up to `end` reads its field, sets it, or
// both. A field set from its own value (`self.flags = self.flags | 1`) is
// set before it is read.
EventKind FileReading::accessKind(std::size_t start, std::size_t end) const {
    std::size_t after = end;
    while (isSymbol(at(after), "[")) after = partner(after) + 1;
    if (isSymbol(at(after), "=") || isBitSymbol(at(after))) return EventKind::write;
    if (isUpdateSymbol(at(after))) return EventKind::update;
    if (start > 0) {
        const CodeToken& before = t_[start - 1];
        if (isSymbol(before, "++") || isSymbol(before, "--")) return EventKind::update;
        if (isSymbol(before, "&") && (start < 2 || startsOperand(t_[start - 2])))
            return EventKind::write;
    }
    return EventKind::read;
}

// The field path of the tokens from `begin` up to `end`, `s.origin`: their
// text in the code where nothing stands between them, as is usual.
std::string_view FileReading::pathText(std::size_t begin, std::size_t end) {
    const char* first = t_[begin].text.data();
    const CodeToken& last = t_[end - 1];
    const std::size_t length =
        static_cast<std::size_t>(last.text.data() + last.text.size() - first);
    std::size_t joined = 0;
    for (std::size_t i = begin; i < end; ++i) joined += t_[i].text.size();
    if (joined == length) return std::string_view(first, length);
    std::string& path = buffers_.path;
    path.clear();
    for (std::size_t i = begin; i < end; ++i) path += t_[i].text;
    return path;
}

bool FileReading::sameChain(std::size_t a, std::size_t b, std::size_t length) const {
    for (std::size_t i = 0; i < length; ++i)
        if (at(a + i).text != at(b + i).text) return false;
    return true;
}

// A value that code assigns: a number, a text, a QuakeC vector, or the name
// of a constant, perhaps in parentheses or with a minus sign. Returns the
// index after it, or 0.
std::size_t FileReading::valueAt(std::size_t i, CodeValue& value) {
    const CodeToken& token = at(i);
    if (isSymbol(token, "(")) {
        const std::size_t end = valueAt(i + 1, value);
        return end != 0 && isSymbol(at(end), ")") ? end + 1 : 0;
    }
    if (isSymbol(token, "-") && at(i + 1).kind == TokenKind::number) {
        value = CodeValue{keep("-" + numberText(at(i + 1).text)), false};
        return i + 2;
    }
    switch (token.kind) {
    case TokenKind::number:
        value = CodeValue{keep(numberText(token.text)), false};
        return i + 1;
    case TokenKind::text:
        value = CodeValue{keep(quotedContent(token)), false};
        return i + 1;
    case TokenKind::quoted:
        if (!quakeC_) return 0;
        value = CodeValue{keep(quotedContent(token)), false};
        return i + 1;
    case TokenKind::identifier: {
        const CodeToken& next = at(i + 1);
        if (isSymbol(next, "(") || isSymbol(next, ".") || isSymbol(next, "->") ||
            isSymbol(next, "[") || isSymbol(next, "::") || isControlWord(token.text) ||
            token.text == "self")
            return 0;
        if (token.text == "true" || token.text == "qtrue")
            value = CodeValue{"1", false};
        else if (token.text == "false" || token.text == "qfalse")
            value = CodeValue{"0", false};
        else if (token.text == "NULL" || token.text == "nullptr")
            value = CodeValue();
        else
            value = CodeValue{keep(token.text), true};
        return i + 1;
    }
    default:
        return 0;
    }
}

// True when the statement at `start` sets the field of the access at
// `chainStart` to a value: `ent->speed = 100;`.
bool FileReading::assignsValue(std::size_t start, std::size_t chainStart, std::size_t chainEnd,
                               CodeValue& value) {
    const std::size_t length = chainEnd - chainStart;
    CodeEvent access;
    std::size_t end = 0;
    if (!accessAt(start, access, end) || end - start != length ||
        !sameChain(start, chainStart, length) || !isSymbol(at(end), "="))
        return false;
    const std::size_t valueEnd = valueAt(assignedValueStart(end + 1), value);
    return valueEnd != 0 && isSymbol(at(valueEnd), ";");
}

// Where the value of an assignment starts whose right side starts at `i`:
// after the other fields and variables that a chain sets to it too,
// `ent->volume = ent->s.loop_volume = 1.0;`.
std::size_t FileReading::assignedValueStart(std::size_t i) const {
    for (int targets = 0; targets < 16 && isIdentifier(at(i)); ++targets) {
        std::size_t end = i + 1;
        while ((isSymbol(at(end), ".") || isSymbol(at(end), "->")) && isIdentifier(at(end + 1)))
            end += 2;
        if (!isSymbol(at(end), "=")) break;
        i = end + 1;
    }
    return i;
}

// True for the value of a field that the map left unset: 0, an empty text,
// a null pointer, or QuakeC's vector '0 0 0'.
bool isZero(const CodeToken& token) {
    if (token.kind == TokenKind::number) return numberValue(token.text) == 0;
    if (token.kind == TokenKind::text) return quotedContent(token).empty();
    if (token.kind == TokenKind::quoted) {
        std::istringstream components{std::string(quotedContent(token))};
        std::string component;
        bool zero = true;
        int count = 0;
        while (components >> component) {
            zero = zero && numberValue(component) == 0;
            ++count;
        }
        return count == 3 && zero;
    }
    return isWord(token, "NULL") || isWord(token, "nullptr");
}

// The default that an `if` at `ifIndex` gives a field the map left unset:
// `if (!ent->speed) ent->speed = 100;`, `if (self.wait == 0) {self.wait =
// 3;}`, `if (ent->count < 1) ent->count = 1;`. Sets where the access of the
// condition starts, and the value.
bool FileReading::defaultPattern(std::size_t ifIndex, std::size_t& chainStart, CodeValue& value) {
    if (!isSymbol(at(ifIndex + 1), "(")) return false;
    const std::size_t close = partner(ifIndex + 1);
    std::size_t start = ifIndex + 2;
    CodeEvent access;
    std::size_t end = 0;
    bool unset = false;  // the condition holds for a field the map left unset
    if (isSymbol(at(start), "!")) {
        ++start;
        if (accessAt(start, access, end)) unset = end == close;
    } else if (accessAt(start, access, end)) {
        const CodeToken& comparison = at(end);
        const CodeToken& operand = at(end + 1);
        if (end + 2 == close && operand.kind == TokenKind::number) {
            const double limit = numberValue(operand.text);
            unset = (isSymbol(comparison, "==") && limit == 0) ||
                    (isSymbol(comparison, "<=") && limit >= 0) ||
                    (isSymbol(comparison, "<") && limit > 0);
        } else if (end + 2 == close && isSymbol(comparison, "==")) {
            unset = isZero(operand);
        }
    } else if (isZero(at(start)) && isSymbol(at(start + 1), "==") &&
               accessAt(start + 2, access, end)) {
        start += 2;
        unset = end == close;
    }
    if (!unset) return keyCheckDefault(ifIndex, close);
    const std::size_t statement = close + 1;
    if (assignsValue(statement, start, end, value)) {
        chainStart = start;
        return true;
    }
    if (!isSymbol(at(statement), "{")) return false;
    const std::size_t blockEnd = partner(statement);
    for (std::size_t i = statement + 1; i < blockEnd && i < count_; ++i) {
        if (isSymbol(t_[i], "{") || isSymbol(t_[i], "(")) {
            i = partner(i);
            continue;
        }
        const bool statementStart =
            isSymbol(t_[i - 1], ";") || isSymbol(t_[i - 1], "{") || isSymbol(t_[i - 1], "}");
        if (statementStart && assignsValue(i, start, end, value)) {
            chainStart = start;
            return true;
        }
    }
    return false;
}

// An argument of a call: the entity itself, `self` or a parameter, or a
// field of one, `ent->model` or `&ent->damage`; or nothing that is followed.
// The default that code gives a key when a check finds that the map left
// it out: `if (!st.was_key_specified("lip")) st.lip = 8;`. The check's
// call gets it when its event is made.
bool FileReading::keyCheckDefault(std::size_t ifIndex, std::size_t close) {
    const std::size_t start = ifIndex + 3;
    if (!isSymbol(at(ifIndex + 2), "!") || !isIdentifier(at(start)) ||
        !(isSymbol(at(start + 1), ".") || isSymbol(at(start + 1), "->")) ||
        !checksKeyPresence(at(start + 2).text) || !isSymbol(at(start + 3), "(") ||
        at(start + 4).kind != TokenKind::text || !isSymbol(at(start + 5), ")") ||
        start + 6 != close)
        return false;
    const std::string_view key = quotedContent(t_[start + 4]);
    CodeEvent access;
    std::size_t end = 0;
    CodeValue value;
    const std::size_t statement = close + 1;
    if (!accessAt(statement, access, end) || !isSymbol(at(end), "=") || at(end - 1).text != key)
        return false;
    const std::size_t valueEnd = valueAt(assignedValueStart(end + 1), value);
    if (valueEnd == 0 || !isSymbol(at(valueEnd), ";")) return false;
    keyCheckParen_ = start + 3;
    keyCheckValue_ = value;
    return false;
}

CallArgument FileReading::argumentOf(std::size_t begin, std::size_t end) {
    CallArgument argument;
    if (end - begin == 1 && isIdentifier(t_[begin])) {
        if (quakeC_ && t_[begin].text == "self") {
            argument.object = ObjectKind::self;
            return argument;
        }
        for (std::size_t p = 0; p < parameters_.size(); ++p) {
            if (parameters_[p].name == t_[begin].text) {
                argument.object = ObjectKind::parameter;
                argument.parameter = static_cast<std::uint32_t>(p);
            }
        }
        return argument;
    }
    if (isSymbol(t_[begin], "&")) ++begin;
    CodeEvent access;
    std::size_t accessEnd = 0;
    if (begin < end && accessAt(begin, access, accessEnd) && accessEnd == end) {
        argument.object = access.object;
        argument.parameter = access.parameter;
        if (access.object == ObjectKind::variable) argument.variable = keep(t_[begin].text);
        argument.path = keep(pathText(begin + 2, end));
    }
    return argument;
}

// True when the result of the call from `callStart` to the ')' at `close`
// is only tested, as a condition or a part of one, perhaps negated: `if
// (G_SpawnString("noise", "100", &s))`, `if ((ent->spawnflags & 32) &&
// G_SpawnString("loop", "100", &loop))`. The code then does something only
// when the map gives the key, and the default the call names is never used.
bool FileReading::testsPresence(std::size_t callStart, std::size_t close) const {
    std::size_t before = callStart;
    while (before > 0 && isSymbol(t_[before - 1], "!")) --before;
    const CodeToken& after = at(close + 1);
    if (!isSymbol(after, ")") && !isSymbol(after, "&&") && !isSymbol(after, "||")) return false;
    if (before == 0) return false;
    const CodeToken& previous = t_[before - 1];
    if (isSymbol(previous, "&&") || isSymbol(previous, "||")) return true;
    return isSymbol(previous, "(") && before >= 2 &&
           (isWord(t_[before - 2], "if") || isWord(t_[before - 2], "while"));
}

// The call `call`, whose ')' is at `close`: a key read by name, or a call
// whose arguments pass on the entity or its fields.
void FileReading::finishCall(const OpenCall& call, std::size_t close) {
    const std::size_t open = call.paren;
    const std::string_view callee = call.callee;
    const bool member = call.member;
    std::vector<std::pair<std::size_t, std::size_t>>& ranges = buffers_.argumentRanges;
    std::vector<ArgumentTokens>& arguments = buffers_.argumentTokens;
    ranges.clear();
    arguments.clear();
    if (close > open + 1) {
        std::size_t start = open + 1;
        for (std::size_t i = open + 1; i < close; ++i) {
            const CodeToken& token = t_[i];
            if (isSymbol(token, "(") || isSymbol(token, "[") || isSymbol(token, "{")) {
                if (partner(i) < close) i = partner(i);
            } else if (isSymbol(token, ",")) {
                ranges.emplace_back(start, i);
                start = i + 1;
            }
        }
        ranges.emplace_back(start, close);
    }
    for (const auto& [begin, end] : ranges) arguments.push_back({&t_[begin], &t_[end]});
    if (std::optional<KeyReadCall> read = keyReadOf(callee, arguments)) {
        // The field that takes the key's value, &ent->damage, is set by the
        // key, not before it.
        std::vector<CodeEvent>& events = function_->events;
        events.erase(
            std::remove_if(events.begin() + static_cast<std::ptrdiff_t>(call.firstEvent),
                           events.end(),
                           [](const CodeEvent& event) { return event.kind == EventKind::write; }),
            events.end());
        CodeEvent event;
        event.kind = EventKind::keyRead;
        event.name = keep(read->key);
        event.type = read->type;
        if (open == keyCheckParen_)
            event.value = keyCheckValue_;
        else if (!testsPresence(open - 1, close))
            event.value = CodeValue{keep(read->defaultValue.text), false};
        function_->events.push_back(event);
        return;
    }
    if (readsKeysByName(callee)) return;
    CodeEvent event;
    event.kind = EventKind::call;
    event.memberCall = member;
    event.name = keep(callee);
    event.firstArgument = static_cast<std::uint32_t>(function_->arguments.size());
    event.argumentCount = static_cast<std::uint32_t>(ranges.size());
    for (const auto& [begin, end] : ranges) {
        function_->arguments.push_back(begin < end ? argumentOf(begin, end) : CallArgument());
    }
    if (!member) markVectorOutputs(call, event);
    function_->events.push_back(event);
}

// A field that a function of the vector library writes, VectorCopy(from,
// ent->pos1), is set, not read.
void FileReading::markVectorOutputs(const OpenCall& call, const CodeEvent& event) {
    for (const VectorOutput& output : vectorOutputs) {
        if (call.callee != output.function || output.argument >= event.argumentCount) continue;
        const CallArgument& argument = function_->arguments[event.firstArgument + output.argument];
        if (argument.object == ObjectKind::none || argument.path.empty()) continue;
        for (std::size_t e = call.firstEvent; e < function_->events.size(); ++e) {
            CodeEvent& access = function_->events[e];
            if (access.kind == EventKind::read && access.object == argument.object &&
                access.parameter == argument.parameter && access.path == argument.path &&
                (argument.object != ObjectKind::variable || access.name == argument.variable)) {
                access.kind = EventKind::write;
                break;
            }
        }
    }
}

// The events of the function whose body opens at `open`.
void FileReading::readBody(std::size_t open) {
    std::vector<OpenCall>& calls = buffers_.calls;
    std::vector<std::size_t>& parens = buffers_.parens;
    calls.clear();
    parens.clear();
    std::size_t defaultStart = none;
    CodeValue defaultValue;
    const std::size_t close = partner(open);
    for (std::size_t i = open + 1; i < close && i < count_; ++i) {
        const CodeToken& token = t_[i];
        if (token.kind == TokenKind::identifier) {
            if (token.text == "if") {
                std::size_t start = none;
                CodeValue value;
                if (defaultPattern(i, start, value)) {
                    defaultStart = start;
                    defaultValue = value;
                }
                continue;
            }
            CodeEvent access;
            std::size_t end = 0;
            if (accessAt(i, access, end)) {
                if (isSymbol(at(end), "(")) {
                    // A member function of the field: st.was_key_specified("lip").
                    calls.push_back({end, t_[end - 1].text, true, function_->events.size()});
                    parens.push_back(end);
                    i = end;
                    continue;
                }
                access.kind = accessKind(i, end);
                if (access.object == ObjectKind::variable) access.name = keep(token.text);
                access.path = keep(pathText(i + 2, end));
                if (i == defaultStart && access.kind == EventKind::read)
                    access.value = defaultValue;
                function_->events.push_back(access);
                i = end - 1;
                continue;
            }
            if (isSymbol(at(i + 1), "(") && !isControlWord(token.text)) {
                const bool member =
                    i > 0 && (isSymbol(t_[i - 1], ".") || isSymbol(t_[i - 1], "->"));
                calls.push_back({i + 1, token.text, member, function_->events.size()});
                parens.push_back(i + 1);
                ++i;
            }
            continue;
        }
        if (token.kind != TokenKind::symbol) continue;
        if (isSymbol(token, "(")) {
            parens.push_back(i);
        } else if (isSymbol(token, ")")) {
            if (parens.empty()) continue;
            const std::size_t paren = parens.back();
            parens.pop_back();
            if (!calls.empty() && calls.back().paren == paren) {
                const OpenCall call = calls.back();
                calls.pop_back();
                finishCall(call, i);
            }
        }
    }
}

}  // namespace

CodeReader::CodeReader(TextStore& store)
    : store_(store), bodyBuffers_(std::make_unique<BodyBuffers>()) {}

CodeReader::~CodeReader() = default;

bool isQuakeCFileName(std::string_view fileName) {
    const std::size_t dot = fileName.rfind('.');
    if (dot == std::string_view::npos) return false;
    const std::string_view extension = fileName.substr(dot + 1);
    return equalIgnoringCase(extension, "qc") || equalIgnoringCase(extension, "qh") ||
           equalIgnoringCase(extension, "hc");
}

CodeFacts CodeReader::read(std::string_view text, bool quakeC) {
    tokenizeCode(text, tokens_, TokenDepth::skippingBodies, quakeC);
    pairBrackets(tokens_, partners_);
    CodeFacts facts;
    FileReading(tokens_, partners_, quakeC, store_, facts, *bodyBuffers_).run(text);
    return facts;
}

FunctionEvents CodeReader::readEvents(std::string_view body, ParameterList parameters,
                                      bool quakeC) {
    FunctionEvents events;
    tokenizeCode(body, tokens_, TokenDepth::everything, quakeC);
    pairBrackets(tokens_, partners_);
    if (tokens_.empty()) return events;
    CodeFacts unused;
    FileReading(tokens_, partners_, quakeC, store_, unused, *bodyBuffers_)
        .readEvents(parameters, events);
    return events;
}

}  // namespace quarlin
