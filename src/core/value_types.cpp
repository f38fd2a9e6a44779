/*
 * Looks up the value types of keys in a fixed table and tells which of them need a list of values.
 * The lookup ignores case and gives the table's own spelling, which the list test needs because it
 * compares exactly.
 */
#include "core/value_types.h"

#include "core/characters.h"

namespace quarlin {

namespace {

// The types that the FGD readers load; the one of them that knows types
// refuses any other.
constexpr std::string_view valueTypes[] = {
    "angle",
    "angle_local",
    "angle_negative_pitch",
    "angle_pitch",
    "axis",
    "bool",
    "boolean",
    "choices",
    "color1",
    "color255",
    "decal",
    "filterclass",
    "flags",
    "float",
    "instance_file",
    "instance_parm",
    "instance_variable",
    "int",
    "integer",
    "material",
    "node_dest",
    "node_id",
    "npcclass",
    "origin",
    "particlesystem",
    "pointentityclass",
    "scene",
    "script",
    "scriptlist",
    "sidelist",
    "sound",
    "soundscape",
    "sprite",
    "string",
    "studio",
    "target_destination",
    "target_name_or_class",
    "target_source",
    "texture",
    "vec_dir",
    "vec_local",
    "vecline",
    "vector",
    "void",
};

}  // namespace

// The view returned points into the table's literals, not into `type`, so it outlives the
// argument's text.
std::string_view knownValueType(std::string_view type) {
    if (type.empty()) return std::string_view();
    for (const std::string_view known : valueTypes)
        if (equalIgnoringCase(type, known)) return known;
    return std::string_view();
}

bool takesListOfValues(std::string_view type) {
    // "Choices" gives false here, but its spelling from knownValueType gives true.
    return type == "choices" || type == "flags";
}

}  // namespace quarlin
