// The value types of FGD keys that the FGD readers know, which the scan of
// game code reads in key lines and the writer writes.
#pragma once

#include <string_view>

namespace quarlin {

/// The value type named `type`, compared without regard to the case of
/// ASCII letters, in small letters as the readers know it; empty for a type
/// that one of them does not know.
std::string_view knownValueType(std::string_view type);

/// True for the value types whose key needs a list of values after it:
/// "choices" and "flags".
bool takesListOfValues(std::string_view type);

}  // namespace quarlin
