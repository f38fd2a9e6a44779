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

}  // namespace quarlin
