// What -portable output does otherwise than the default output, one field a
// difference, so that every rule of the portable form is in one place: the
// writer asks the policy, never the option.
#pragma once

#include "core/conversion_settings.h"

namespace quarlin {

struct OutputPolicy {
    /// Quoted strings hold no line feed (written as the two bytes "\n"), no
    /// carriage return and no double quote, which some readers take for the
    /// end of the string or refuse; a character that holds a byte that
    /// Windows-1252 leaves undefined is written "?".
    bool plainStrings;
    /// No string ends in a lone backslash, which one reader takes, with the
    /// closing quote after it, for an escaped quote.
    bool noEscapedClosingQuotes;
    /// A key type that some reader refuses is written "string".
    bool knownTypesOnly;
    /// The flag of bit 31 is 2147483648, which every reader takes, rather
    /// than -2147483648, which one reader refuses.
    bool positiveFlagValues;
    /// A class or key whose name no FGD name can hold is left out with a
    /// warning; each class name, and each key name within a class, is
    /// written once; a key "a;b" is written as a.
    bool portableNames;

    /// True when a quoted string may be written otherwise than as it is.
    bool changesStrings() const { return plainStrings || noEscapedClosingQuotes; }
};

/// The text that editors have loaded from the first version on.
constexpr OutputPolicy defaultOutput{false, false, false, false, false};

/// -portable: only what every FGD reader loads.
constexpr OutputPolicy portableOutput{true, true, true, true, true};

/// -scan: the default output, but no backslash of a comment's text escapes
/// a closing quote, also where a long description is cut into pieces.
constexpr OutputPolicy scannedOutput{false, true, false, false, false};

/// The policy that the settings ask for.
inline const OutputPolicy& outputPolicyOf(const ConversionSettings& settings) {
    if (settings.portable) return portableOutput;
    return settings.fromSourceCode ? scannedOutput : defaultOutput;
}

}  // namespace quarlin
