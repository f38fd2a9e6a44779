/*
 * Checks the value types that describe an entity class, and the helpers that convert color
 * components and strip quotes. Copies of EntityClass and EntityKey must share nothing with their
 * source, and equality goes by content, so a cleared or empty part equals one that was never set.
 */
#include "core/model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace quarlin {
namespace {

TEST(EntityClass, StartsWithNothingRead) {
    const EntityClass fresh;
    EXPECT_EQ(fresh.color, (std::array<std::uint32_t, 3>{200, 0, 200}));
    EXPECT_EQ(fresh.mins, (std::array<std::int32_t, 3>{0, 0, 0}));
    EXPECT_EQ(fresh.maxs, (std::array<std::int32_t, 3>{0, 0, 0}));
    EXPECT_FALSE(fresh.solid);
    EXPECT_TRUE(fresh.keys.empty());
    for (std::size_t bit = 0; bit < FlagTexts::slotCount; ++bit) {
        EXPECT_EQ(fresh.flagNames[bit], "");
        EXPECT_EQ(fresh.flagDescriptions[bit], "");
    }
    EXPECT_FALSE(fresh.flagNames.anyNonEmpty());
}

// The copy is changed after it is made; if the two shared storage, `LIT` or a second key would
// show up in the source.
TEST(EntityClass, CopiesAreIndependent) {
    EntityClass source;
    source.keys.emplace_back("a", "first");
    source.flagNames.set(3, "DARK");
    EntityClass copy = source;
    copy.keys.emplace_back("b", "second");
    copy.flagNames.set(3, "LIT");
    ASSERT_EQ(source.keys.size(), 1u);
    EXPECT_EQ(source.flagNames[3], "DARK");
    EXPECT_EQ(copy.flagNames[3], "LIT");
}

// Slot 31 is the last one. Setting slot 32 has no effect and reading it gives empty text. Setting
// empty text clears a slot, after which the object equals a new one.
TEST(FlagTexts, SlotsAreAddressedByBit) {
    FlagTexts texts;
    texts.set(31, "LAST");
    texts.set(0, "FIRST");
    texts.set(32, "OUTSIDE");  // there is no slot 32
    EXPECT_EQ(texts[31], "LAST");
    EXPECT_EQ(texts[0], "FIRST");
    EXPECT_EQ(texts[5], "");
    EXPECT_EQ(texts[32], "");
    texts.set(31, "");
    texts.set(0, "");
    EXPECT_FALSE(texts.anyNonEmpty());
    EXPECT_EQ(texts, FlagTexts());
}

TEST(EntityKey, TypeIsEmptyUnlessGiven) {
    EXPECT_EQ(EntityKey("angle", "facing").type, "");
    EXPECT_EQ(EntityKey("angle", "facing", "angle").type, "angle");
}

// The display name, default and choices are held apart from the key: a copy
// has its own, and a key whose details were made but left empty is a key
// without them.
TEST(EntityKey, DetailsAreCopiedAndEmptyOnesAreNone) {
    EntityKey source("style", "how it looks");
    source.editDetails().defaultValue = "1";
    source.editDetails().choices = {{"1", "Plain"}};
    EntityKey copy = source;
    copy.editDetails().defaultValue = "2";
    EXPECT_EQ(source.details().defaultValue, "1");
    EXPECT_EQ(copy.details().choices, source.details().choices);
    EntityKey assigned;
    assigned = source;
    EXPECT_EQ(assigned, source);
    // Assigning a key without details must also drop the details held before.
    assigned = EntityKey("style", "how it looks");
    EXPECT_EQ(assigned.details(), KeyDetails());

    EntityKey edited("style", "how it looks");
    edited.editDetails();
    EXPECT_EQ(edited, EntityKey("style", "how it looks"));
    edited.editDetails().displayName = "Style";
    EXPECT_FALSE(edited == EntityKey("style", "how it looks"));
}

struct ColorCase {
    float component;
    std::uint32_t expected;
};

// The component is multiplied by 255 and rounded up: 0.1 gives 25.5 and so 26. Single precision
// matters for 0.2, whose float is slightly too large: the product rounds to exactly 51, while in
// double it would stay above 51 and round up to 52. Results out of range become 255, negative ones
// too: -0.5 gives -127, hence 255, but -0.001 gives -0.255, which rounds up to 0. NaN gives 0.
TEST(ColorComponentToByte, MultipliesInSinglePrecisionAndRoundsUp) {
    const float infinity = std::numeric_limits<float>::infinity();
    const ColorCase cases[] = {
        {0.0f, 0},     {0.001f, 1},     {0.1f, 26},       {0.2f, 51},         {0.4f, 102},
        {0.5f, 128},   {0.6f, 153},     {0.8f, 204},      {1.0f, 255},        {1.5f, 255},
        {3.0f, 255},   {-0.001f, 0},    {-0.5f, 255},     {-1.0f, 255},       {1e30f, 255},
        {-1e30f, 255}, {infinity, 255}, {-infinity, 255}, {std::nanf(""), 0},
    };
    for (const ColorCase& c : cases)
        EXPECT_EQ(colorComponentToByte(c.component), c.expected) << c.component;
}

TEST(ColorComponentToByte, ReadsDecimalTextThroughDouble) {
    // The readers narrow a double to single precision first.
    EXPECT_EQ(colorComponentToByte(toSinglePrecision(0.2)), 51u);
    // A double beyond the range of float becomes an infinity, which the cases above turn into 255.
    EXPECT_EQ(toSinglePrecision(1e300), std::numeric_limits<float>::infinity());
    EXPECT_EQ(toSinglePrecision(-1e300), -std::numeric_limits<float>::infinity());
}

TEST(RemoveQuotes, DropsEveryDoubleQuote) {
    EXPECT_EQ(removeQuotes("\"Light\" intensity"), "Light intensity");
    EXPECT_EQ(removeQuotes("\"\""), "");
    EXPECT_EQ(removeQuotes("no quotes, 'single' kept"), "no quotes, 'single' kept");
    std::string text = "x";
    // Appends to what the text already holds, so the `x` stays in front.
    appendWithoutQuotes(text, "\"a\"b\"");
    EXPECT_EQ(text, "xab");
}

}  // namespace
}  // namespace quarlin
