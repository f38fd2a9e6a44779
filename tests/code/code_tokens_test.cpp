/*
 * Checks how tokenizeCode cuts C, C++ and QuakeC text into tokens and how quotedContent strips the
 * quotes from one. The tests go from plain splitting, through the choice of preprocessor branches,
 * to the mode that packs each function body into a single token. tokensOf runs the tokenizer and
 * writes each token as "kind:text", so a table row can state its expectation as a list of strings.
 */
#include "code/code_tokens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quarlin {
namespace {

// The tokens as "kind:text", one string each.
std::vector<std::string> tokensOf(const std::string& code,
                                  TokenDepth depth = TokenDepth::everything, bool quakeC = false) {
    // Indexed by the value of the token's kind, so these words must keep the order of the
    // enumerators.
    static const char* const kinds[] = {"name",   "number",    "text", "quoted",
                                        "symbol", "directive", "body"};
    std::vector<CodeToken> tokens;
    tokenizeCode(code, tokens, depth, quakeC);
    std::vector<std::string> result;
    for (const CodeToken& token : tokens)
        result.push_back(std::string(kinds[static_cast<int>(token.kind)]) + ":" +
                         std::string(token.text));
    return result;
}

struct TokenCase {
    const char* code;
    std::vector<std::string> tokens;
};

// The longest symbol wins, so "<<=" is one token. Comments vanish, and a backslash at the end of a
// line carries a "//" comment onto the next. An unclosed string stops at the line end, so it
// cannot swallow the code below it. A directive keeps its continued lines and block comments in
// its text, while a "#" in the middle of a line is just a symbol.
TEST(TokenizeCode, SplitsCodeIntoTokens) {
    const TokenCase cases[] = {
        {"ent->speed += 1.5e-3f;",
         {"name:ent", "symbol:->", "name:speed", "symbol:+=", "number:1.5e-3f", "symbol:;"}},
        {"a<<=b>>c...::d",
         {"name:a", "symbol:<<=", "name:b", "symbol:>>", "name:c", "symbol:...",
          "symbol:::", "name:d"}},
        {"x /* { \" */ y // z {\nw", {"name:x", "name:y", "name:w"}},
        {"a // goes on \\\n still the comment\nb", {"name:a", "name:b"}},
        {"f(\"a \\\" // b\", '{')",
         {"name:f", "symbol:(", "text:\"a \\\" // b\"", "symbol:,", "quoted:'{'", "symbol:)"}},
        {"s = \"open\nx", {"name:s", "symbol:=", "text:\"open", "name:x"}},
        {"R\"x(a ) \" b)x\" .5", {"text:R\"x(a ) \" b)x\"", "number:.5"}},
        {"self.movedir = '0 0 1';",
         {"name:self", "symbol:.", "name:movedir", "symbol:=", "quoted:'0 0 1'", "symbol:;"}},
        {"  #define FOFS(x) \\\n  (x) /* a\n b */ c\nd",
         {"directive:#define FOFS(x) \\\n  (x) /* a\n b */ c", "name:d"}},
        {"a # b", {"name:a", "symbol:#", "name:b"}},
    };
    for (const TokenCase& row : cases) EXPECT_EQ(tokensOf(row.code), row.tokens) << row.code;
}

// Reading a single branch keeps braces balanced: both MISSIONPACK branches open f with "{", but
// only one "}" follows. The branch under #if 0 is passed over, nested #if included, and #else is
// read in its place. Once a branch has been read, the directive that ends it is the last token up
// to the matching #endif, which gives none itself. The condition 0x1 must not be mistaken for 0.
TEST(TokenizeCode, ReadsOnlyTheFirstBranchThatHoldsCode) {
    const TokenCase cases[] = {
        {"#if 0\nold {\n#if X\n}\n#endif\n#else\nnew\n#endif\nend",
         {"directive:#if 0", "name:new", "directive:#endif", "name:end"}},
        {"#ifdef MISSIONPACK\nf(a) {\n#else\nf(a, b) {\n#endif\n}",
         {"directive:#ifdef MISSIONPACK", "name:f", "symbol:(", "name:a", "symbol:)", "symbol:{",
          "directive:#else", "symbol:}"}},
        {"#if A\na\n#elif B\nb\n#else\nc\n#endif\nd",
         {"directive:#if A", "name:a", "directive:#elif B", "name:d"}},
        {"# if 0x1\na\n#endif", {"directive:# if 0x1", "name:a", "directive:#endif"}},
    };
    for (const TokenCase& row : cases) EXPECT_EQ(tokensOf(row.code), row.tokens) << row.code;
}

// Braces inside strings, characters, comments and raw strings must not count, or a body would end
// too early or too late. With #ifdef A only the first branch counts: "{" and "if (x) {" make two,
// and the two "}" close them, though the body text still holds both branches. An unclosed body
// runs to the end of the text.
TEST(TokenizeCode, SkipsEachFunctionBodyAsOneToken) {
    // Initializers that begin with a text or with a macro call such as FIELD_AUTO keep their
    // tokens, because they may be spawn or field tables. The frames list begins with a plain name
    // and is dropped whole, leaving "=" next to ";". The braces of a struct are kept as well.
    const TokenCase cases[] = {
        {"void f(int a) { if (a) { g(\"}\", '}'); } /* } */ }\nint x;",
         {"name:void", "name:f", "symbol:(", "name:int", "name:a", "symbol:)",
          "body:{ if (a) { g(\"}\", '}'); } /* } */ }", "name:int", "name:x", "symbol:;"}},
        {"int C::get() const -> int { return 1; }",
         {"name:int", "name:C", "symbol:::", "name:get", "symbol:(", "symbol:)", "name:const",
          "symbol:->", "name:int", "body:{ return 1; }"}},
        {"f() {\n#ifdef A\nif (x) {\n#else\nif (y) {\n#endif\n}\n}\nz",
         {"name:f", "symbol:(", "symbol:)",
          "body:{\n#ifdef A\nif (x) {\n#else\nif (y) {\n#endif\n}\n}", "name:z"}},
        {"spawn_t spawns[] = { {\"a\", b} };",
         {"name:spawn_t", "name:spawns", "symbol:[", "symbol:]", "symbol:=", "symbol:{", "symbol:{",
          "text:\"a\"", "symbol:,", "name:b", "symbol:}", "symbol:}", "symbol:;"}},
        {"mframe_t frames[] = { {ai_move, 0, NULL}, {ai_move, 2, \"{\"} };",
         {"name:mframe_t", "name:frames", "symbol:[", "symbol:]", "symbol:=", "symbol:;"}},
        {"fields_t f[] = { FIELD_AUTO(speed) };",
         {"name:fields_t", "name:f", "symbol:[", "symbol:]", "symbol:=", "symbol:{",
          "name:FIELD_AUTO", "symbol:(", "name:speed", "symbol:)", "symbol:}", "symbol:;"}},
        {"struct s { int a; };",
         {"name:struct", "name:s", "symbol:{", "name:int", "name:a", "symbol:;", "symbol:}",
          "symbol:;"}},
        {"void f() { R\"(})\"; }",
         {"name:void", "name:f", "symbol:(", "symbol:)", "body:{ R\"(})\"; }"}},
        {"void f() { never closed",
         {"name:void", "name:f", "symbol:(", "symbol:)", "body:{ never closed"}},
    };
    for (const TokenCase& row : cases)
        EXPECT_EQ(tokensOf(row.code, TokenDepth::skippingBodies), row.tokens) << row.code;
}

// In QuakeC a brace after "=" can open a body, even with a frame list in between. The list of
// numbers after `vector v =` is no body: it is dropped without leaving a token.
TEST(TokenizeCode, SkipsTheBodiesOfQuakeCFunctionsInEachForm) {
    const TokenCase cases[] = {
        {"void() func_door = { self.speed = '0 0 1'; };",
         {"name:void", "symbol:(", "symbol:)", "name:func_door",
          "symbol:=", "body:{ self.speed = '0 0 1'; }", "symbol:;"}},
        {"void() a1 = [$a1, a2] { ai(); };",
         {"name:void", "symbol:(", "symbol:)", "name:a1", "symbol:=", "symbol:[", "symbol:$",
          "name:a1", "symbol:,", "name:a2", "symbol:]", "body:{ ai(); }", "symbol:;"}},
        {"void lamp() = { x(); };",
         {"name:void", "name:lamp", "symbol:(", "symbol:)", "symbol:=", "body:{ x(); }",
          "symbol:;"}},
        {"vector v = { 1, 2, 3 };", {"name:vector", "name:v", "symbol:=", "symbol:;"}},
    };
    for (const TokenCase& row : cases)
        EXPECT_EQ(tokensOf(row.code, TokenDepth::skippingBodies, true), row.tokens) << row.code;
}

// An unclosed string loses just its opening quote. For a raw string the prefix and the delimiter
// go too: in R"x(a)b)x" the first ")" is not followed by x" and so belongs to the content, which
// gives a)b.
TEST(QuotedContent, IsTheTextBetweenTheQuotes) {
    const std::pair<const char*, const char*> cases[] = {
        {"\"lip\"", "lip"}, {"'0 0 1'", "0 0 1"},    {"\"open", "open"},
        {"\"\"", ""},       {"R\"x(a)b)x\"", "a)b"}, {"u8R\"(c)\"", "c"},
    };
    for (const auto& [code, content] : cases) {
        std::vector<CodeToken> tokens;
        tokenizeCode(code, tokens);
        // Stops before tokens[0] is read if the text did not come out as a single token.
        ASSERT_EQ(tokens.size(), 1u) << code;
        EXPECT_EQ(quotedContent(tokens[0]), content) << code;
    }
}

}  // namespace
}  // namespace quarlin
