// What the body of a comment says about the values of a key: the lines of
// a list of values, the type words of FGD key lines, and the defaults that
// its texts state.
#pragma once

#include <string>
#include <string_view>

#include "core/model.h"

namespace quarlin {

/// Reads a line of a list of values into `entry`: the value, a number that
/// may be quoted, then ':', '=', '-' or ')' and the text that names it
/// ("0 : \"None\"", "1: Lavaballs", "2 = wood", "-1 - never", "3) loud",
/// "\"4\" : strong"). A value without a text is named by its number.
/// Returns false for any other line.
bool readLegendEntry(std::string_view content, KeyChoice& entry);

/// A type word as FGD writes it: in small letters, or empty (a string key)
/// for a word that no FGD reader knows.
std::string fgdTypeOf(std::string_view word);

/// True when a value of a list is marked as the key's default: its name
/// holds "(default)", in any case.
bool isMarkedDefault(std::string_view choiceName);

/// Sets `value` to the first default that the text of a key states and
/// returns true: a number, or three for a vector, after "default" or
/// "defaults" in any case, and optionally "value", "to", "is", "of", ':'
/// or '=' ("(default 1)", "defaults to 100", "default is 15", "default: 8
/// units", "default value is 30", "default 1 0.5 0.5"), or before it just
/// after a parenthesis ("(100 default)"). False when the text states none.
bool findStatedDefault(std::string_view text, std::string_view& value);

/// A default that a line of a class's description states for a key.
struct StatedKeyDefault {
    std::string_view key;
    std::string_view value;
    bool assigns;  ///< stated with '=' or ':', as a key is set, not with "is"
};

/// Reads a line of the description that states a key's default: "Default"
/// in any case, a key name in small letters, then '=', ':' or "is" and a
/// number, or three ("Default health = 600", "Default speed is 900").
bool readKeyDefaultLine(std::string_view line, StatedKeyDefault& stated);

}  // namespace quarlin
