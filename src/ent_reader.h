// The ENT reader: entity classes from an XML document rooted at "classes".
#pragma once

#include <cstdio>
#include <vector>

#include "model.h"

namespace quarlin {

/// Reads a whole ENT document and returns its classes in document order.
/// Throws rapidxml::parse_error for syntax errors, std::runtime_error when
/// there is no "classes" element, and InputError when reading fails.
std::vector<EntityClass> readEnt(std::FILE* input);

}  // namespace quarlin
