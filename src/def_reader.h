// The DEF reader: entity classes from /*QUAKED ... */ block comments.
#pragma once

#include <cstdio>
#include <vector>

#include "model.h"

namespace quarlin {

/// Reads a whole DEF text and returns its classes in input order. Throws
/// DefReadError for syntax errors and InputError when reading fails.
std::vector<EntityClass> readDef(std::FILE* input);

}  // namespace quarlin
