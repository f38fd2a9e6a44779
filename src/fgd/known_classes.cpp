#include "fgd/known_classes.h"

namespace quarlin {

namespace {

// Lights: the editor shows a light icon and edits the light's colour.
constexpr std::string_view lightHelpers = " iconsprite(\"sprites/light.spr\") flags(Light) ";
const EntityKey lightColorKey("_color", "weighted RGB value of light color");

const KnownClass knownClasses[] = {
    {"light", lightHelpers, lightColorKey},
    {"lightJunior", lightHelpers, lightColorKey},
};

}  // namespace

const KnownClass* knownClassOf(std::string_view name) {
    for (const KnownClass& knownClass : knownClasses)
        if (name == knownClass.name) return &knownClass;
    return nullptr;
}

}  // namespace quarlin
