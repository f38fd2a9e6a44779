/*
 * Checks glob matching, prefix matching and the two per-class decisions, offset and bob, that are
 * built from name patterns. The glob and decision tests walk tables of expected results, while the
 * prefix test states its cases directly. The decision table runs both predicates on every row, so
 * a name that should get one but not the other is checked for both.
 */
#include "fgd/name_patterns.h"

#include <gtest/gtest.h>

#include <functional>

namespace quarlin {
namespace {

struct GlobCase {
    const char* name;
    const char* pattern;
    bool matches;
};

TEST(MatchGlob, AnchoredWildcardsWithBacktracking) {
    // A star must be able to give up its first fit: in "abcbc" against "a*bc" an empty star leaves
    // "bc" over, so it has to grow to "bc". A question mark takes one byte, so the two-byte
    // "\xC3\xA9" needs two. Brackets and backslashes are literal characters.
    const GlobCase cases[] = {
        {"", "", true},
        {"", "*", true},
        {"", "***", true},
        {"", "?", false},
        {"", "a", false},
        {"", "*a*", false},
        {"a", "", false},
        {"abcbc", "a*bc", true},
        {"abc", "a*b", false},
        {"abcd", "*c", false},
        {"mississippi", "m*i*i*i", true},
        {"abc", "*a*b*c*", true},
        {"ab", "??", true},
        {"ab", "?", false},
        {"abc", "abcd", false},
        {"abc", "ab", false},
        {"item_", "item_*", true},
        {"item_armor", "item_*", true},
        {"Item_armor", "item_*", false},
        {"item", "item_*", false},
        {"a*b", "a?b", true},
        {"axb", "a\\*b", false},
        {"a.b", "a[.]b", false},
        {"a[.]b", "a[.]b", true},
        {"\xC3\xA9", "?", false},
        {"\xC3\xA9", "??", true},
        {"aaaaaaaaab", "*a*a*a*b", true},
        {"aaaaaaaaaa", "*a*a*a*b", false},
        {"ab", "a**", true},
        {"abab", "*ab", true},
    };
    for (const GlobCase& c : cases)
        EXPECT_EQ(matchGlob(c.name, c.pattern), c.matches) << c.name << " ~ " << c.pattern;
}

TEST(HasPrefix, WholePrefixExactly) {
    EXPECT_TRUE(hasPrefix("weapon_", "weapon_"));
    EXPECT_TRUE(hasPrefix("weapon_rocket", "weapon_"));
    // A name shorter than the prefix must fail, not match as far as it goes.
    EXPECT_FALSE(hasPrefix("weapon", "weapon_"));
    EXPECT_FALSE(hasPrefix("Weapon_rocket", "weapon_"));
    EXPECT_TRUE(hasPrefix("anything", ""));
}

// Applies the change to default settings and returns them, so that the caller can keep the result
// const.
ConversionSettings settingsWith(std::function<void(ConversionSettings&)> change) {
    ConversionSettings settings;
    change(settings);
    return settings;
}

struct DecisionCase {
    const char* name;
    ConversionSettings settings;
    bool offset;
    bool bob;
};

TEST(NeedsOffsetAndBobParms, BuiltInRulesAndUserPatterns) {
    const ConversionSettings defaults;
    const ConversionSettings bob = settingsWith([](ConversionSettings& s) { s.bobEnabled = true; });
    // The pattern fits "monster_dog", yet bob stays off because bobEnabled is not set.
    const ConversionSettings bobGlobOnly =
        settingsWith([](ConversionSettings& s) { s.bobPatterns = {"monster_*"}; });
    const ConversionSettings noAuto = settingsWith([](ConversionSettings& s) {
        s.bobEnabled = true;
        s.autoBobPatterns = false;
        s.autoOffsetPatterns = false;
    });
    // With the built-in rules off, only these lists decide. The wanted pattern stands second for
    // "info_player_start2" and "item_health", so a search that stops after the first entry fails.
    const ConversionSettings noAutoWithGlobs = settingsWith([](ConversionSettings& s) {
        s.bobEnabled = true;
        s.autoBobPatterns = false;
        s.autoOffsetPatterns = false;
        s.offsetPatterns = {"x", "info_player_*"};
        s.bobPatterns = {"y", "*_health"};
    });
    // The built-in player names match whole: "info_player_start" gets an offset,
    // "info_player_start2" does not.
    const DecisionCase cases[] = {
        {"item_health", defaults, true, false},
        {"weapon_", defaults, true, false},
        {"ammo_shells", bob, true, true},
        {"info_player_start", bob, true, false},
        {"info_player_deathmatch", bob, true, false},
        {"info_player_start2", bob, false, false},
        {"info_player_coop", defaults, false, false},
        {"Item_health", bob, false, false},
        {"monster_dog", bobGlobOnly, false, false},
        {"item_health", noAuto, false, false},
        {"item_health", noAutoWithGlobs, false, true},
        {"info_player_start2", noAutoWithGlobs, true, false},
        {"x", noAutoWithGlobs, true, false},
    };
    for (const DecisionCase& c : cases) {
        EXPECT_EQ(needsOffset(c.name, c.settings), c.offset) << c.name;
        EXPECT_EQ(needsBobParms(c.name, c.settings), c.bob) << c.name;
    }
}

}  // namespace
}  // namespace quarlin
