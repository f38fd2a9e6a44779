// The exception of syntax errors in DEF input.
#pragma once

#include "core/syntax_error.h"

namespace quarlin {

/// A DEF syntax error at a 1-based line and a 0-based byte column.
class DefReadError : public SyntaxError {
public:
    using SyntaxError::SyntaxError;
};

}  // namespace quarlin
