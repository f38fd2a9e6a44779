// The program's version.
#pragma once

namespace quarlin {

/// The program version, written in the FGD header and by -version; the build
/// sets it from the project's version.
constexpr const char* programVersion = QUARLIN_VERSION;

}  // namespace quarlin
