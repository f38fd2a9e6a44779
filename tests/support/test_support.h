// Helpers that let unit tests feed strings to readers, collect what they
// read, and read writer output.
#pragma once

#include <cstdio>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/conversion_settings.h"
#include "core/model.h"

namespace quarlin {

struct CloseTestFile {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using TestFile = std::unique_ptr<std::FILE, CloseTestFile>;

/// A temporary stream that holds `text`, positioned at its start.
TestFile streamOf(const std::string& text);

/// The whole text of `file`, read from its start.
std::string textOf(std::FILE* file);

/// The whole FGD text that writeFgd gives for `classes`.
std::string fgdOf(const std::vector<EntityClass>& classes,
                  const ConversionSettings& settings = ConversionSettings());

/// Prints every field of a class, for readable failures.
void PrintTo(const EntityClass& entityClass, std::ostream* out);

/// A class of the given name with the color 255 0 0 of "(1 0 0)" and a
/// brush box.
EntityClass brush(const std::string& name);

/// What a reader gave: the classes that it handed on, its warnings, each
/// "line:column: message" and a line feed, and the message of the error
/// that ended it, after the line and column of a syntax error.
struct Reading {
    std::vector<EntityClass> classes;
    std::string warnings;
    std::string error;
};

bool operator==(const Reading& a, const Reading& b);
void PrintTo(const Reading& reading, std::ostream* out);

/// Runs a reader with a handler that collects the classes it hands on.
Reading readingOf(const std::function<void(const ClassHandler&)>& read);

/// Runs a reader with a handler that collects the classes it hands on and
/// a sink that collects its warnings.
Reading readingWithWarningsOf(
    const std::function<void(const ClassHandler&, const WarningSink&)>& read);

/// The classes of a reading without error, or only its error: the classes
/// handed on before an error depend on how far reading got.
Reading outcomeOf(Reading reading);

}  // namespace quarlin
