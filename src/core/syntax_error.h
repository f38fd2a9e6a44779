// The exception of syntax errors in an input, at their place.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace quarlin {

/// A syntax error of an input at a 1-based line and a 0-based byte column.
class SyntaxError : public std::runtime_error {
public:
    SyntaxError(const std::string& message, std::uint64_t line, std::uint64_t column)
        : std::runtime_error(message), line_(line), column_(column) {}

    std::uint64_t line() const { return line_; }
    std::uint64_t column() const { return column_; }

private:
    std::uint64_t line_;
    std::uint64_t column_;
};

}  // namespace quarlin
