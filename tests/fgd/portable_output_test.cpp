// -portable output of generated classes, whose names and texts hold any
// bytes, read the way the strict FGD readers read it: every file must obey
// the rules that both of them enforce, whatever the input.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "core/characters.h"
#include "fgd/fgd_writer.h"
#include "test_support.h"

namespace quarlin {
namespace {

// ---- The rules of the strict readers ----

// The bytes at which both readers end a bare word, and which they take as
// tokens of their own.
bool isDelimiter(char c) {
    return std::string_view(" \t\r\n\"()[]=:,+").find(c) != std::string_view::npos;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

struct Token {
    enum Kind { word, string, punctuation } kind;
    std::string text;
};

// Splits one line into tokens as the readers do, or returns the rule that
// it breaks. A string closes at the next double quote on its line, and the
// reader that knows escapes must see the same closing quote: the string may
// not end in an odd number of backslashes.
std::string tokenize(std::string_view line, std::vector<Token>& tokens) {
    std::size_t at = 0;
    while (at < line.size()) {
        const char c = line[at];
        if (c == ' ' || c == '\t') {
            ++at;
        } else if (c == '"') {
            const std::size_t close = line.find('"', at + 1);
            if (close == std::string_view::npos) return "a string is not closed on its line";
            const std::string_view text = line.substr(at + 1, close - at - 1);
            std::size_t backslashes = 0;
            while (backslashes < text.size() && text[text.size() - 1 - backslashes] == '\\')
                ++backslashes;
            if (backslashes % 2 == 1) return "a backslash escapes the closing quote";
            tokens.push_back({Token::string, std::string(text)});
            at = close + 1;
        } else if (isDelimiter(c)) {
            tokens.push_back({Token::punctuation, std::string(1, c)});
            ++at;
        } else {
            std::size_t end = at;
            while (end < line.size() && !isDelimiter(line[end])) ++end;
            tokens.push_back({Token::word, std::string(line.substr(at, end - at))});
            at = end;
        }
    }
    return std::string();
}

bool isSign(char c) {
    return c == '+' || c == '-';
}

std::size_t skipDigits(const std::string& text, std::size_t at) {
    while (at < text.size() && isDecimalDigit(text[at])) ++at;
    return at;
}

// An optional sign and any number of digits, as one reader reads an
// integer (a sign alone included).
bool isIntegerForm(const std::string& text) {
    const std::size_t digits = !text.empty() && isSign(text[0]) ? 1 : 0;
    return skipDigits(text, digits) == text.size();
}

// What one reader reads as a decimal number: a text that starts with a
// sign, a digit or a point, then a sign or digit and digits, a point and
// digits, an exponent letter and a sign or digit and digits, each part
// optional.
bool isDecimalForm(const std::string& text) {
    std::size_t at = 0;
    if (at < text.size() && (isSign(text[at]) || isDecimalDigit(text[at])))
        at = skipDigits(text, at + 1);
    if (at < text.size() && text[at] == '.') at = skipDigits(text, at + 1);
    if (at == 0) return false;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (isSign(text[at]) || isDecimalDigit(text[at])))
            at = skipDigits(text, at + 1);
    }
    return at == text.size();
}

// A name where one is required: a word that no reader splits, takes for a
// comment or a directive, or reads as a number. One reader takes a word
// that starts with a sign, a digit or a point for an integer or a decimal
// number where the rest follows their forms, and a key name may be an
// integer, a class name not.
bool isIdentifier(const Token& token, bool className) {
    if (token.kind != Token::word || token.text.empty()) return false;
    const std::string& text = token.text;
    if (text[0] == '#' || text[0] == '/' || text.find_first_of("';?{}") != std::string::npos)
        return false;
    if (isIntegerForm(text)) return !className;
    return !isDecimalForm(text);
}

bool isKnownType(const std::string& type) {
    static const std::vector<std::string> types = {
        "angle", "boolean", "choices", "color1", "color255",           "flags",
        "float", "integer", "sound",   "string", "target_destination", "target_source",
        "studio"};
    for (const std::string& known : types)
        if (type == known) return true;
    return false;
}

// True for 1, 2, 4 ... 2147483648 written in decimal without a sign.
bool isFlagValue(const std::string& text) {
    if (text.empty() || text.size() > 10 || !isDigit(text[0])) return false;
    std::uint64_t value = 0;
    for (const char c : text) {
        if (!isDigit(c)) return false;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return value != 0 && value <= (std::uint64_t{1} << 31) && (value & (value - 1)) == 0;
}

bool isPunctuation(const std::vector<Token>& tokens, std::size_t at, char c) {
    return at < tokens.size() && tokens[at].kind == Token::punctuation && tokens[at].text[0] == c;
}

// Checks one line of the body of a class: a key, a value of a list, a flag
// or a bracket. `inFlags` and `inChoices` say which list the line is in.
std::string checkBodyLine(const std::vector<Token>& tokens, bool& inFlags, bool& inChoices) {
    if (tokens.size() == 1 && isPunctuation(tokens, 0, '[')) return std::string();
    if (tokens.size() == 1 && isPunctuation(tokens, 0, ']')) {
        inFlags = inChoices = false;
        return std::string();
    }
    if (inFlags) {
        if (tokens.size() < 5 || !isFlagValue(tokens[0].text) || !isPunctuation(tokens, 1, ':') ||
            tokens[2].kind != Token::string || tokens[4].text != "0")
            return "a flag line is not value : \"name\" : 0";
        return std::string();
    }
    if (inChoices) {
        if (tokens.size() != 3 || tokens[0].kind == Token::punctuation ||
            !isPunctuation(tokens, 1, ':') || tokens[2].kind != Token::string)
            return "a list line is not value : \"name\"";
        return std::string();
    }
    if (tokens.size() < 4 || !isIdentifier(tokens[0], false) || !isPunctuation(tokens, 1, '(') ||
        !isPunctuation(tokens, 3, ')'))
        return "a key line does not start with name(type)";
    if (!isKnownType(tokens[2].text)) return "the type " + tokens[2].text + " is not known";
    inFlags = tokens[2].text == "flags";
    inChoices = tokens[2].text == "choices";
    if (inFlags != (tokens[0].text == "spawnflags")) return "flags belong to spawnflags";
    return std::string();
}

// The first rule that a text breaks, and the line that breaks it.
struct BrokenRule {
    std::string rule;  ///< empty when the text obeys every rule
    std::string line;
};

BrokenRule brokenRule(const std::string& text) {
    for (const char c : text)
        if (c == '\x81' || c == '\x8D' || c == '\x8F' || c == '\x90' || c == '\x9D')
            return {"a byte that Windows-1252 leaves undefined", std::string()};
    bool inFlags = false;
    bool inChoices = false;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::string_view line(text.data() + start, end - start);
        if (line.empty() || line.substr(0, 2) == "//") continue;
        std::vector<Token> tokens;
        std::string broken = tokenize(line, tokens);
        if (!broken.empty()) return {broken, std::string(line)};
        if (line[0] == '@') {
            std::size_t equals = 0;
            while (equals < tokens.size() && !isPunctuation(tokens, equals, '=')) ++equals;
            if (equals + 1 >= tokens.size() || !isIdentifier(tokens[equals + 1], true))
                broken = "the class name is not a word";
        } else {
            broken = checkBodyLine(tokens, inFlags, inChoices);
        }
        if (!broken.empty()) return {broken, std::string(line)};
    }
    if (start != text.size()) return {"the text does not end with a line end", std::string()};
    return {};
}

// ---- Generated classes ----

class ClassGenerator {
public:
    explicit ClassGenerator(unsigned seed) : random_(seed) {}

    EntityClass nextClass() {
        EntityClass entityClass;
        entityClass.name = text(6);
        entityClass.solid = chance(4);
        entityClass.description = text(chance(20) ? 3000 : 12);
        entityClass.model = chance(2) ? text(6) : std::string();
        for (int i = number(6); i > 0; --i) {
            EntityKey key(text(6), text(10), pick(types_));
            key.editDetails().displayName = chance(2) ? text(8) : std::string();
            key.editDetails().defaultValue = chance(2) ? text(4) : std::string();
            if (chance(3))
                for (int j = number(3); j > 0; --j)
                    key.editDetails().choices.push_back({text(3), text(6)});
            entityClass.keys.push_back(key);
        }
        for (int i = number(4); i > 0; --i) {
            const std::size_t bit = static_cast<std::size_t>(number(32));
            entityClass.flagNames.set(bit, text(5));
            if (chance(2)) entityClass.flagDisplayNames.set(bit, text(5));
            if (chance(2)) entityClass.flagDescriptions.set(bit, text(8));
        }
        return entityClass;
    }

private:
    int number(int below) { return std::uniform_int_distribution<int>(0, below - 1)(random_); }
    bool chance(int inEvery) { return number(inEvery) == 0; }
    std::string pick(const std::vector<std::string>& from) {
        return from[static_cast<std::size_t>(number(static_cast<int>(from.size())))];
    }

    // Up to `length` pieces: letters, pieces that some reader treats
    // specially, and any bytes.
    std::string text(int length) {
        std::string result;
        for (int i = number(length + 1); i > 0; --i) {
            const int kind = number(10);
            if (kind < 4)
                result += static_cast<char>('a' + number(26));
            else if (kind < 8)
                result += pick(pieces_);
            else
                result += static_cast<char>(number(256));
        }
        return result;
    }

    std::mt19937 random_;
    const std::vector<std::string> types_ = {"",        "integer", "float", "Integer", "sound",
                                             "choices", "flags",   "angle", "x y",     "12"};
    const std::vector<std::string> pieces_ = {"\\",
                                              "\\\\",
                                              "\"",
                                              "\n",
                                              "\r",
                                              "\t",
                                              " ",
                                              "\x81",
                                              "\x8D",
                                              "\x8F",
                                              "\x90",
                                              "\x9D",
                                              "\xE2\x80\x9D",
                                              "\xC3\x81",
                                              "\xD1\x81",
                                              "\xF0\x9D\x90\x81",
                                              "\xC3",
                                              "\xE2\x80",
                                              std::string(1, '\0'),
                                              ":",
                                              "(",
                                              ")",
                                              "[",
                                              "]",
                                              "=",
                                              ",",
                                              "+",
                                              ";",
                                              "'",
                                              "?",
                                              "{",
                                              "}",
                                              "#",
                                              "/",
                                              "//",
                                              "-",
                                              ".",
                                              "0",
                                              "7",
                                              "e",
                                              "@",
                                              "input",
                                              "0.5",
                                              "-3",
                                              "a;b",
                                              "KEY",
                                              "spawnflags"};
};

std::string portableTextOf(const std::vector<EntityClass>& classes) {
    ConversionSettings settings;
    settings.portable = true;
    settings.quoteNames = true;
    return fgdOf(classes, settings);
}

// The checker itself tells the faults apart.
TEST(StrictReading, FindsTheFaultsThatReadersRefuse) {
    const std::pair<std::string, const char*> cases[] = {
        {"@SolidClass = a : \"ok\\\\\"\n[\n]\n", nullptr},
        {"@SolidClass = a : \"end\\\"\n[\n]\n", "a backslash escapes the closing quote"},
        {"@SolidClass = a : \"open\n[\n]\n", "a string is not closed on its line"},
        {"@SolidClass = a : \"\x9D\"\n[\n]\n", "a byte that Windows-1252 leaves undefined"},
        {"@SolidClass = 12\n[\n]\n", "the class name is not a word"},
        {"@SolidClass = a\n[\n\tk(wav) : \"K\" : : \"d\"\n]\n", "the type wav is not known"},
        {"@SolidClass = a\n[\n\t0.5(string) : \"K\" : : \"d\"\n]\n",
         "a key line does not start with name(type)"},
        {"@SolidClass = a\n[\n\tspawnflags(flags) = \n\t[\n\t\t-2147483648 : \"f\" : 0\n\t]\n]\n",
         "a flag line is not value : \"name\" : 0"},
        {"@SolidClass = a\n[\n\tspawnflags(flags) = \n\t[\n\t\t3 : \"f\" : 0\n\t]\n]\n",
         "a flag line is not value : \"name\" : 0"},
    };
    for (const auto& [text, rule] : cases)
        EXPECT_EQ(brokenRule(text).rule, rule != nullptr ? rule : "") << text;
}

// Thousands of classes of any bytes: the output obeys every rule.
TEST(StrictReading, PortableOutputOfAnyClassesObeysTheRules) {
    ClassGenerator generator(20261225);
    for (int run = 0; run < 300; ++run) {
        std::vector<EntityClass> classes;
        for (int i = 0; i < 10; ++i) classes.push_back(generator.nextClass());
        const BrokenRule broken = brokenRule(portableTextOf(classes));
        ASSERT_EQ(broken.rule, "") << "run " << run << ", line: " << broken.line;
    }
}

}  // namespace
}  // namespace quarlin
