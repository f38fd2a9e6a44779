// The DEF reader: entity classes from /*QUAKED ... */ block comments.
#pragma once

#include <cstdio>
#include <string_view>
#include <vector>

#include "core/input.h"
#include "core/model.h"

namespace quarlin {

/// Reads a DEF text and hands each class to `handleClass` as soon as its
/// comment has ended, in input order. A class whose comment is still open
/// at the end of the text is dropped, with a warning to `warn` at the end
/// of the last line. Throws DefReadError at the first syntax error; the
/// classes before it have been handed on by then.
void readDef(std::string_view text, const ClassHandler& handleClass,
             const WarningSink& warn = WarningSink());

/// Reads the DEF text of `input` block by block, handing each class on as
/// readDef(text) does. Throws DefReadError and InputError.
void readDef(InputWindow& input, const ClassHandler& handleClass,
             const WarningSink& warn = WarningSink());

/// Reads a whole DEF text and returns its classes in input order. Throws
/// DefReadError for syntax errors and InputError when reading fails.
std::vector<EntityClass> readDef(std::FILE* input);

}  // namespace quarlin
