#include "fgd/name_patterns.h"

#include <cstring>
#include <string_view>

namespace quarlin {

// Iterative wildcard matching that backtracks only to the most recent '*',
// in constant space.
bool matchGlob(const char* name, const char* pattern) {
    while (*name != '\0' && *pattern != '*') {
        if (*pattern != '?' && *pattern != *name) return false;
        ++name;
        ++pattern;
    }
    const char* resumePattern = nullptr;
    const char* retryName = nullptr;
    while (*name != '\0') {
        if (*pattern == '*') {
            ++pattern;
            if (*pattern == '\0') return true;
            resumePattern = pattern;
            retryName = name + 1;
        } else if (*pattern != '\0' && (*pattern == '?' || *pattern == *name)) {
            ++name;
            ++pattern;
        } else {
            pattern = resumePattern;
            name = retryName++;
        }
    }
    while (*pattern == '*') ++pattern;
    return *pattern == '\0';
}

bool hasPrefix(const std::string& name, const char* prefix) {
    const std::size_t length = std::strlen(prefix);
    return name.size() >= length && name.compare(0, length, prefix) == 0;
}

namespace {

// The built-in rules. The classes that players pick up, by the prefixes of
// their names (items, weapons, ammunition), get the offset and bobparms
// attributes; the classes where players start get the offset attribute.
constexpr const char* itemPrefixes[] = {"item_", "weapon_", "ammo_"};
constexpr std::string_view playerStartNames[] = {"info_player_deathmatch", "info_player_start"};

bool hasItemPrefix(const std::string& name) {
    for (const char* prefix : itemPrefixes)
        if (hasPrefix(name, prefix)) return true;
    return false;
}

bool isPlayerStart(std::string_view name) {
    for (const std::string_view start : playerStartNames)
        if (name == start) return true;
    return false;
}

bool matchesAny(const std::string& name, const std::vector<std::string>& patterns) {
    for (const std::string& pattern : patterns)
        if (matchGlob(name.c_str(), pattern.c_str())) return true;
    return false;
}

}  // namespace

bool needsOffset(const std::string& name, const ConversionSettings& settings) {
    if (settings.autoOffsetPatterns && (hasItemPrefix(name) || isPlayerStart(name))) return true;
    return matchesAny(name, settings.offsetPatterns);
}

bool needsBobParms(const std::string& name, const ConversionSettings& settings) {
    if (!settings.bobEnabled) return false;
    if (settings.autoBobPatterns && hasItemPrefix(name)) return true;
    return matchesAny(name, settings.bobPatterns);
}

}  // namespace quarlin
