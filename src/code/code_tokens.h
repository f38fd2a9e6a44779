// A light tokenizer of C, C++ and QuakeC source: enough to find functions,
// tables and the entity fields that game code reads, not a compiler's.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace quarlin {

enum class TokenKind : std::uint8_t {
    identifier,  ///< a name or a keyword: `SP_func_door`, `if`
    number,      ///< `100`, `0.5f`, `0x10`
    text,        ///< a string literal with its quotes: `"lip"`
    quoted,      ///< a single-quoted literal: a C character, a QuakeC vector `'0 0 1'`
    symbol,      ///< punctuation, the compound ones whole: `->`, `==`, `+=`, `{`
    directive,   ///< a preprocessor line from `#` to its end, its continuations included
    body,        ///< a function's body, from its `{` to its `}`, when bodies are skipped
};

/// How far tokenizeCode reads.
enum class TokenDepth : std::uint8_t {
    everything,      ///< every token
    skippingBodies,  ///< each function's body as one `body` token
};

struct CodeToken {
    std::string_view text;
    TokenKind kind;
};

/// Replaces `tokens` with the tokens of `code`. Comments and blanks are left
/// out. Of the branches of an `#if`, only the first that may hold code is
/// read: an `#if 0` branch holds none, and the `#else` and `#elif` branches
/// after a branch that is read are left out, so that braces pair up where
/// each branch writes the head of a function in its own way. A string or
/// character literal ends at its closing quote or at the end of its line.
/// When skipping bodies, a '{' after a function's head (`f(...) {`, `f()
/// const {`, QuakeC's `void() f = {` and `= [$frame, next] {` when `quakeC`)
/// starts a body token that ends at its partner '}', and an initializer
/// (`= {`) none of whose entries begins with a string literal (`{"name",`)
/// and that holds no FIELD_AUTO row gives no tokens at all: tables of data
/// hold nothing that is looked for.
void tokenizeCode(std::string_view code, std::vector<CodeToken>& tokens,
                  TokenDepth depth = TokenDepth::everything, bool quakeC = false);

/// The bytes between the quotes of a `text` or `quoted` token, escapes as
/// written; a raw string's delimiters are left out too.
std::string_view quotedContent(const CodeToken& token);

}  // namespace quarlin
