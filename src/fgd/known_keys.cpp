/*
 * A linear scan of a constant table maps a key's exact name to its fixed FGD attributes.
 */
#include "fgd/known_keys.h"

namespace quarlin {

namespace {

constexpr KnownKey knownKeys[] = {
    {"_color", "color1", "RGB color", true, "1 1 0.5"},
    {"target", "target_destination", "Target", false, ""},
    {"targetname", "target_source", "Name", false, ""},
    {"model", "studio", "Model", false, ""},
    {"model2", "studio", "Model", false, ""},
};

}  // namespace

const KnownKey* knownKeyOf(std::string_view name) {
    // The first match wins: a later row that repeats a name is never reached.
    for (const KnownKey& key : knownKeys)
        if (name == key.name) return &key;
    return nullptr;
}

}  // namespace quarlin
