#include "fgd/special_classes.h"

namespace quarlin {

namespace {

// Lights: the editor shows a light icon and edits the light's colour.
constexpr std::string_view lightHelpers = " iconsprite(\"sprites/light.spr\") flags(Light) ";
const EntityKey lightColorKey("_color", "weighted RGB value of light color");

const SpecialClass specialClasses[] = {
    {"light", lightHelpers, lightColorKey},
    {"lightJunior", lightHelpers, lightColorKey},
};

}  // namespace

const SpecialClass* specialClassOf(std::string_view name) {
    for (const SpecialClass& specialClass : specialClasses)
        if (name == specialClass.name) return &specialClass;
    return nullptr;
}

}  // namespace quarlin
