// The classes that editors draw by their name: in place of the colour and
// the other helpers, helpers of their own, and a key that the class gets.
#pragma once

#include <string_view>

#include "core/model.h"

namespace quarlin {

/// A point class whose name fixes its helpers.
struct KnownClass {
    std::string_view name;
    /// The helpers written after the box and the offset, in place of the
    /// colour, bobparms, angle flag and model.
    std::string_view helpers;
    /// A key that the class gets, after its own, when it has none of that name.
    const EntityKey& addedKey;
};

/// The known class named exactly `name`, or null.
const KnownClass* knownClassOf(std::string_view name);

}  // namespace quarlin
