// How game code reads a key by its name, and what type a key gets from the
// way the code stores it: the forms as tables, each with an example.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "code/code_facts.h"
#include "code/code_tokens.h"

namespace quarlin {

/// The types that code gives the keys it reads.
namespace keyType {
constexpr std::string_view integer = "integer";
constexpr std::string_view real = "float";
constexpr std::string_view text = "string";
constexpr std::string_view boolean = "boolean";  ///< written as choices 0 and 1
}  // namespace keyType

/// The tokens of one argument of a call, from `begin` up to `end`.
struct ArgumentTokens {
    const CodeToken* begin;
    const CodeToken* end;
};

/// A key that a call reads by its name, and the form that read it.
struct KeyReadCall {
    std::string_view form;
    std::string_view key;
    std::string_view type;  ///< empty when the field tables give it
    CodeValue defaultValue;
};

/// The key that a call of `callee` (a function's name, or a member
/// function's) with `arguments` reads by its name, when one of the forms fits it:
/// `G_SpawnFloat("lip", "8", &lip)`, `st.was_key_specified("lip")`,
/// `gi.EntityValue(ent->def, "k")`.
std::optional<KeyReadCall> keyReadOf(std::string_view callee,
                                     const std::vector<ArgumentTokens>& arguments);

/// True when `callee` is one of the functions that read keys by name.
bool readsKeysByName(std::string_view callee);

/// True when `code` names one of the functions that read keys by name,
/// `G_SpawnFloat` or `was_key_specified`: a cheap look at a function's text
/// before it is read.
bool namesKeyReader(std::string_view code);

/// True when `callee` only tells whether the map gives a key:
/// `st.was_key_specified("lip")`.
bool checksKeyPresence(std::string_view callee);

/// The type of a key that a field table stores as `typeWord` (`F_INT`,
/// `F_FLOAT`, `F_LSTRING`...); empty for the words of fields that no map
/// sets (`F_IGNORE`, `F_EDICT`, `F_FUNCTION`...).
std::string_view typeOfFieldWord(std::string_view typeWord);

/// The type of a key whose field is declared with the type `typeName`
/// (`float`, `int`, `qboolean`, `vec3_t`, QuakeC's `string`...), a pointer
/// when `pointer`; empty for entities and functions (QuakeC's function
/// fields are declared as of type "function"), which no map sets.
std::string_view typeOfDeclaredField(std::string_view typeName, bool pointer);

/// A value of a boolean key as 0 or 1: `qtrue`, `true`, `yes` and `1` are
/// 1, `qfalse`, `false`, `no` and `0` are 0, in any case; empty for others.
std::string_view booleanValue(std::string_view text);

}  // namespace quarlin
