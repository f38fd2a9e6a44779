// Reading the code of one source file into the facts that tell which keys
// its spawn functions read: C and C++, or QuakeC and HexenC.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "code/code_facts.h"
#include "code/code_tokens.h"

namespace quarlin {

/// True when `fileName` ends, in any case, in .qc, .qh or .hc: QuakeC or
/// HexenC, whose functions reach their entity through `self`.
bool isQuakeCFileName(std::string_view fileName);

struct BodyBuffers;

/// The value of the text that a `#define` gives a constant, `text`: a
/// number (without the suffixes of C's number types, a hexadecimal one in
/// decimal), perhaps negative, or a string literal, perhaps in
/// parentheses; false for anything else.
bool constantValueOf(std::string_view text, std::string& value);

/// Reads files one after another; its buffers serve them all.
class CodeReader {
public:
    /// The texts of the facts are kept in `store`.
    explicit CodeReader(TextStore& store);
    ~CodeReader();

    /// The facts of `text`, the code of one file; `quakeC` for QuakeC or
    /// HexenC. Code that does not fit the forms looked for is passed over.
    /// The bodies of the functions are not read: their places in `text`
    /// are kept.
    CodeFacts read(std::string_view text, bool quakeC);

    /// The events of the function whose body is `body` and whose
    /// parameters are `parameters`.
    FunctionEvents readEvents(std::string_view body, ParameterList parameters, bool quakeC);

private:
    TextStore& store_;
    std::vector<CodeToken> tokens_;
    std::vector<std::size_t> partners_;  // of each bracket, its partner
    std::unique_ptr<BodyBuffers> bodyBuffers_;
};

}  // namespace quarlin
