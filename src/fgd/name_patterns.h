// Class-name tests that choose the offset and bobparms attributes.
#pragma once

#include <string>

#include "core/conversion_settings.h"

namespace quarlin {

/// True when `pattern` matches the whole of `name`: '*' matches any run of
/// bytes, '?' exactly one byte, every other byte itself.
bool matchGlob(const char* name, const char* pattern);

/// True when `name` begins with `prefix` (a name equal to it included).
bool hasPrefix(const std::string& name, const char* prefix);

/// True when a point class of this name gets the offset attribute.
bool needsOffset(const std::string& name, const ConversionSettings& settings);

/// True when a point class of this name gets the bobparms attribute.
bool needsBobParms(const std::string& name, const ConversionSettings& settings);

}  // namespace quarlin
