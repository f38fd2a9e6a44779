/*
 * Looks a key name up in a constant table and returns a pointer into it, valid for the whole run.
 */
#include "fgd/special_keys.h"

namespace quarlin {

namespace {

constexpr SpecialKey specialKeys[] = {
    {"_color", "color1", "RGB color", true, "1 1 0.5"},
    {"target", "target_destination", "Target", false, ""},
    {"targetname", "target_source", "Name", false, ""},
    {"model", "studio", "Model", false, ""},
    {"model2", "studio", "Model", false, ""},
};

}  // namespace

const SpecialKey* specialKeyOf(std::string_view name) {
    // Case counts: `model2` finds its own row, `Model` ends at the null below.
    for (const SpecialKey& key : specialKeys)
        if (name == key.name) return &key;
    return nullptr;
}

}  // namespace quarlin
