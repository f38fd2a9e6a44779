// What the command line says about the FGD output.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace quarlin {

struct ConversionSettings {
    std::array<std::int32_t, 3> bobParms{0, 0, 0};
    bool bobEnabled = false;                  ///< set by -bob and -bobparms
    bool autoBobPatterns = true;              ///< cleared by -noauto-bob-glob
    bool autoOffsetPatterns = true;           ///< cleared by -noauto-offset-glob
    std::vector<std::string> offsetPatterns;  ///< -offset-glob arguments, in order
    std::vector<std::string> bobPatterns;     ///< -bob-glob arguments, in order
    bool quoteNames = false;                  ///< set by -quote-names and -portable
    bool portable = false;  ///< set by -portable: only what every FGD reader loads
    /// Set by -scan: the texts come from comments in code, where a Windows
    /// path may end a piece of text in a backslash.
    bool fromSourceCode = false;
};

}  // namespace quarlin
