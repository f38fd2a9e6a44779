// The in-memory form of entity classes, shared by both readers and the writer.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quarlin {

/// One value that a key chosen from a list may take, with the name that the
/// editor shows for it.
struct KeyChoice {
    std::string value;
    std::string name;
};

bool operator==(const KeyChoice& a, const KeyChoice& b);

/// What a key may have besides its name, its text and its type. Most keys
/// have none of it, so it is held apart from the key.
struct KeyDetails {
    std::string displayName;         ///< the name the editor shows; empty: made from the key's name
    std::string defaultValue;        ///< the value a new entity gets; empty when none is given
    std::vector<KeyChoice> choices;  ///< the values of a key chosen from a list, in order
};

bool operator==(const KeyDetails& a, const KeyDetails& b);

/// One key (property) of an entity class.
struct EntityKey {
    EntityKey() = default;
    EntityKey(std::string key, std::string description);
    EntityKey(std::string key, std::string description, std::string type);
    EntityKey(const EntityKey& other);
    EntityKey(EntityKey&& other) noexcept = default;
    EntityKey& operator=(const EntityKey& other);
    EntityKey& operator=(EntityKey&& other) noexcept = default;
    ~EntityKey() = default;

    std::string key;
    std::string description;
    std::string type;  ///< FGD value type; empty when the input gives none

    /// The key's display name, default and choices; all empty when it has none.
    const KeyDetails& details() const { return details_ ? *details_ : noDetails; }
    /// The same, to be changed; made (empty) on first use.
    KeyDetails& editDetails();
    /// Gives up the storage of the key's details, null when it has none, so
    /// that another key can take it over (reuseDetails).
    std::unique_ptr<KeyDetails> releaseDetails() { return std::move(details_); }
    /// Takes over `details`, emptied, as the storage of the key's details.
    void reuseDetails(std::unique_ptr<KeyDetails> details);

private:
    static const KeyDetails noDetails;

    std::unique_ptr<KeyDetails> details_;
};

bool operator==(const EntityKey& a, const EntityKey& b);

/// The keys of a class, in order: a deque, so that a class of very many keys
/// grows without copying them all each time it outgrows its memory.
using EntityKeys = std::deque<EntityKey>;

/// The 32 spawnflag texts of a class, indexed by bit number; every slot starts
/// empty. Only the slots up to the highest one set are stored, because most
/// classes have few flags and 32 strings per class would dominate memory.
class FlagTexts {
public:
    static constexpr std::size_t slotCount = 32;

    /// The text at `bit` (0 to 31); empty when that slot was never set.
    const std::string& operator[](std::size_t bit) const {
        return bit < slots_.size() ? slots_[bit] : emptySlot();
    }
    /// Replaces the text at `bit` (0 to 31).
    void set(std::size_t bit, std::string_view text);
    /// Empties every slot; the stored ones keep their storage.
    void clear();
    /// The first bit whose text equals `text`, or slotCount when there is none.
    std::size_t find(std::string_view text) const;
    /// The number of slots from bit 0 up to the highest one ever set with a
    /// text; every slot from there on is empty.
    std::size_t storedCount() const { return slots_.size(); }
    /// True when at least one slot holds a non-empty text.
    bool anyNonEmpty() const;

    friend bool operator==(const FlagTexts& a, const FlagTexts& b);

private:
    static const std::string& emptySlot();

    std::vector<std::string> slots_;
};

/// The colour of a class whose input gives none.
constexpr std::array<std::uint32_t, 3> defaultClassColor{200, 0, 200};

/// One entity class as a reader produced it.
struct EntityClass {
    std::string name;
    std::string description;
    EntityKeys keys;
    FlagTexts flagNames;
    FlagTexts flagDescriptions;
    /// A flag's name as the input gives it for the editor to show; where it
    /// is empty, the editor shows the flag name in small letters.
    FlagTexts flagDisplayNames;
    std::array<std::uint32_t, 3> color = defaultClassColor;
    std::array<std::int32_t, 3> mins{0, 0, 0};
    std::array<std::int32_t, 3> maxs{0, 0, 0};
    bool solid = false;
    std::string model;
};

bool operator==(const EntityClass& a, const EntityClass& b);

/// The record in which a reader builds its classes one after another.
/// Between classes it keeps the storage of the texts of the class and of its
/// keys, so that reading a long input allocates memory for its largest class
/// only.
class ClassBuilder {
public:
    /// The class being built.
    EntityClass& current() { return current_; }

    /// Makes the class a fresh EntityClass again.
    void startNextClass();

    /// Appends a key: `key`, then `description` without its double quotes,
    /// then `type`.
    void addKey(std::string_view key, std::string_view description, std::string_view type);

private:
    EntityClass current_;
    // The descriptions of earlier keys, whose storage the next keys take over;
    // the other texts of a key are short as a rule and held in the string
    // itself.
    std::vector<std::string> spareTexts_;
    // The details of earlier keys, which the next keys take over, so that
    // -rich allocates them for the largest class only.
    std::vector<std::unique_ptr<KeyDetails>> spareDetails_;
};

/// Receives the classes of a reader one at a time. The record belongs to the
/// reader and is valid only during the call.
using ClassHandler = std::function<void(const EntityClass&)>;

/// Receives one warning of a reader: the line (from 1), the byte column
/// (from 0) and the message.
using WarningSink =
    std::function<void(std::uint64_t line, std::uint64_t column, const std::string& message)>;

/// Converts a colour component (nominally 0 to 1) to 0..255: the product with
/// 255 is taken in single precision and rounded up; results outside 0..255
/// give 255 (negative ones included), not-a-number gives 0.
std::uint32_t colorComponentToByte(float component);

/// Narrows a double to single precision; values beyond the float range give
/// an infinity of the same sign.
float toSinglePrecision(double value);

/// The value that strtod reads from `number`, which holds decimal digits and
/// at most one point (none or a lone point read as 0).
double decimalValue(std::string_view number);

/// The two bytes backslash and 'n' that break a line of a class
/// description, which holds no line feed.
constexpr const char* lineBreak = "\\n";
/// Two line breaks: the end of a paragraph of a class description.
constexpr const char* paragraphBreak = "\\n\\n";

/// Returns `text` without its double-quote characters.
std::string removeQuotes(std::string text);

/// Appends `text` without its double-quote characters to `destination`.
void appendWithoutQuotes(std::string& destination, std::string_view text);

}  // namespace quarlin
