// What a run tells its user on standard error: every message one whole
// line, with the place it is about.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

#include "app/stream_names.h"
#include "core/model.h"

namespace quarlin {

struct PortableStrings;

/// Writes `message` to standard error at once, also where standard error
/// has a buffer (a Windows console).
void printError(const std::string& message);

/// "file:line:column", or "line:column" for standard input.
std::string placeText(const StreamNames& names, std::uint64_t line, std::uint64_t column);

/// The place of the warnings about a whole input: its name, or "standard
/// input".
std::string inputPlace(const StreamNames& names);

/// The line of a warning about the place at `line` and `column` of the input.
std::string warningText(const StreamNames& names, std::uint64_t line, std::uint64_t column,
                        const std::string& message);

/// Prints a warning about the place at `line` and `column` of the input.
void printWarning(const StreamNames& names, std::uint64_t line, std::uint64_t column,
                  const std::string& message);

/// The line of the warning for a class (`key` null) or a key that -portable
/// output leaves out, at `place`: the input's name, or where a scan found
/// the class.
std::string skippedNameWarning(const std::string& place, const EntityClass& entityClass,
                               const EntityKey* key);

/// Prints the warning that skippedNameWarning makes.
void warnSkippedName(const std::string& place, const EntityClass& entityClass,
                     const EntityKey* key);

/// Prints the one warning of a run whose -portable output has characters
/// written as "?"; nothing when it has none.
void warnReplacedCharacters(const StreamNames& names, const PortableStrings& strings);

/// Runs a step that reads `input` and reports its failure; returns false
/// when reading failed. A step that fails before the end of the input reads
/// the rest of it first, so that a failure to read comes first, as it does
/// when the whole input is read before anything else. A step that reads
/// its files whole before anything can fail passes no `input`.
bool readReported(const StreamNames& names, std::FILE* input, const std::function<void()>& read);

}  // namespace quarlin
