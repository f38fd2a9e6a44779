// The keys that editors know by their name: whatever the input says of
// them, their FGD type is fixed, and so are their display name and default
// where the input gives none.
#pragma once

#include <string_view>

namespace quarlin {

/// A key whose FGD type, display name and default its name fixes.
struct KnownKey {
    std::string_view name;
    std::string_view type;          ///< written whatever type the input gives
    std::string_view displayName;   ///< written when the input gives none
    bool quotedDisplayName;         ///< its display name is quoted in every output
    std::string_view defaultValue;  ///< written when the input gives none; empty: no default
};

/// The known key named exactly `name`, or null.
const KnownKey* knownKeyOf(std::string_view name);

}  // namespace quarlin
