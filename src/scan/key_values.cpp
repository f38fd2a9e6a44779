#include "scan/key_values.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "core/characters.h"
#include "scan/body_text.h"

namespace quarlin {

namespace {

// The value types that FGD readers know.
constexpr std::string_view fgdValueTypes[] = {
    "angle",           "angle_local",       "angle_negative_pitch",
    "angle_pitch",     "axis",              "bool",
    "boolean",         "choices",           "color1",
    "color255",        "decal",             "filterclass",
    "flags",           "float",             "instance_file",
    "instance_parm",   "instance_variable", "int",
    "integer",         "material",          "node_dest",
    "node_id",         "npcclass",          "origin",
    "particlesystem",  "pointentityclass",  "scene",
    "script",          "scriptlist",        "sidelist",
    "sound",           "soundscape",        "sprite",
    "string",          "studio",            "target_destination",
    "target_name_or_class", "target_source", "texture",
    "vec_dir",         "vec_local",         "vecline",
    "vector",          "void",
};

}  // namespace

bool readLegendEntry(std::string_view content, KeyChoice& entry) {
    const bool quoted = !content.empty() && content[0] == '"';
    std::size_t p = quoted ? 1 : 0;
    const std::size_t valueStart = p;
    if (p < content.size() && content[p] == '-') ++p;
    const std::size_t digitsStart = p;
    while (p < content.size() && isDecimalDigit(content[p])) ++p;
    if (p == digitsStart) return false;
    if (p + 1 < content.size() && content[p] == '.' && isDecimalDigit(content[p + 1])) {
        p += 2;
        while (p < content.size() && isDecimalDigit(content[p])) ++p;
    }
    const std::string_view value = content.substr(valueStart, p - valueStart);
    if (quoted) {
        if (p == content.size() || content[p] != '"') return false;
        ++p;
    }
    p = skipBlanks(content, p);
    if (p == content.size() || std::strchr(":=-)", content[p]) == nullptr) return false;
    entry.value.assign(value);
    entry.name.clear();
    appendToText(entry.name, content.substr(skipBlanks(content, p + 1)));
    if (entry.name.empty()) entry.name.assign(value);
    return true;
}

std::string fgdTypeOf(std::string_view word) {
    std::string type(word);
    for (char& c : type) c = lowerCase(c);
    const bool known = std::find(std::begin(fgdValueTypes), std::end(fgdValueTypes),
                                 std::string_view(type)) != std::end(fgdValueTypes);
    return known ? type : std::string();
}

}  // namespace quarlin
