// The argument parser on any argument vector (the bytes split at zero
// bytes), and the -bobparms reader and the format detection on each
// argument, checked against plain readings of their rules.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/command_line.h"

namespace {

std::vector<std::string> argumentsOf(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> arguments(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            arguments.emplace_back();
        else
            arguments.back() += static_cast<char>(data[i]);
    }
    return arguments;
}

bool endsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The format an input name gives: the text from its last "." must be
// ".def" or ".ent", its ASCII letters in any case.
std::string expectedFormat(const std::string& name) {
    std::string lowered = name;
    for (char& c : lowered)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (endsWith(lowered, ".def")) return "def";
    if (endsWith(lowered, ".ent")) return "ent";
    return "";
}

bool isBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// One number the way strtol reads it in base 10, saturated to 32 bits;
// without digits it is 0 and `p` stays where it was.
std::int32_t readNumber(const char*& p) {
    const char* q = p;
    while (isBlank(*q)) ++q;
    const bool negative = *q == '-';
    if (*q == '-' || *q == '+') ++q;
    if (*q < '0' || *q > '9') return 0;
    std::int64_t magnitude = 0;
    for (; *q >= '0' && *q <= '9'; ++q)
        if (magnitude <= INT64_C(1) << 32) magnitude = magnitude * 10 + (*q - '0');
    p = q;
    if (negative)
        return -magnitude <= INT32_MIN ? INT32_MIN : static_cast<std::int32_t>(-magnitude);
    return magnitude >= INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(magnitude);
}

std::array<std::int32_t, 3> expectedBobParms(const std::string& text) {
    const char* p = text.c_str();
    std::array<std::int32_t, 3> values;
    for (std::int32_t& value : values) value = readNumber(p);
    return values;
}

// Every positional argument is one of the arguments, in their order.
bool positionalsComeFrom(const std::vector<std::string>& positionals,
                         const std::vector<std::string>& arguments) {
    std::size_t next = 0;
    for (const std::string& positional : positionals) {
        while (next < arguments.size() && arguments[next] != positional) ++next;
        if (next == arguments.size()) return false;
        ++next;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> arguments = argumentsOf(data, size);
    const quarlin::CommandLine commandLine = quarlin::parseCommandLine(arguments);
    const bool failed = commandLine.action == quarlin::CommandAction::fail;
    if (failed != !commandLine.error.empty()) std::abort();
    if (failed && commandLine.error.back() != '\n') std::abort();
    if (!positionalsComeFrom(commandLine.positionals, arguments)) std::abort();
    // -portable writes display names quoted.
    if (commandLine.settings.portable && !commandLine.settings.quoteNames) std::abort();
    for (const std::string& argument : arguments) {
        if (quarlin::formatFromExtension(argument) != expectedFormat(argument)) std::abort();
        if (quarlin::readBobParms(argument) != expectedBobParms(argument)) std::abort();
    }
    return 0;
}
