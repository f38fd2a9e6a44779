#include "core/model.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>

namespace quarlin {

EntityKey::EntityKey(std::string key, std::string description)
    : key(std::move(key)), description(std::move(description)) {}

EntityKey::EntityKey(std::string key, std::string description, std::string type)
    : key(std::move(key)), description(std::move(description)), type(std::move(type)) {}

EntityKey::EntityKey(const EntityKey& other)
    : key(other.key), description(other.description), type(other.type) {
    if (other.details_) details_ = std::make_unique<KeyDetails>(*other.details_);
}

EntityKey& EntityKey::operator=(const EntityKey& other) {
    if (this != &other) *this = EntityKey(other);
    return *this;
}

KeyDetails& EntityKey::editDetails() {
    if (!details_) details_ = std::make_unique<KeyDetails>();
    return *details_;
}

void EntityKey::reuseDetails(std::unique_ptr<KeyDetails> details) {
    details->displayName.clear();
    details->defaultValue.clear();
    details->choices.clear();
    details_ = std::move(details);
}

const KeyDetails EntityKey::noDetails;

bool operator==(const KeyChoice& a, const KeyChoice& b) {
    return a.value == b.value && a.name == b.name;
}

bool operator==(const KeyDetails& a, const KeyDetails& b) {
    return a.displayName == b.displayName && a.defaultValue == b.defaultValue &&
           a.choices == b.choices;
}

bool operator==(const EntityKey& a, const EntityKey& b) {
    return a.key == b.key && a.description == b.description && a.type == b.type &&
           a.details() == b.details();
}

const std::string& FlagTexts::emptySlot() {
    static const std::string empty;
    return empty;
}

// The slot keeps its storage for the texts that follow.
void FlagTexts::set(std::size_t bit, std::string_view text) {
    if (bit >= slotCount) return;
    if (bit >= slots_.size()) {
        if (text.empty()) return;
        slots_.resize(bit + 1);
    }
    slots_[bit].assign(text);
}

void FlagTexts::clear() {
    for (std::string& slot : slots_) slot.clear();
}

std::size_t FlagTexts::find(std::string_view text) const {
    for (std::size_t bit = 0; bit < slots_.size(); ++bit) {
        // Most texts differ from a flag name in their length or their first
        // byte, which tells them apart before a comparison of every byte.
        const std::string& slot = slots_[bit];
        if (slot.size() == text.size() && (text.empty() || slot[0] == text[0]) && slot == text)
            return bit;
    }
    // Every slot after the stored ones is empty.
    return text.empty() && slots_.size() < slotCount ? slots_.size() : slotCount;
}

bool FlagTexts::anyNonEmpty() const {
    return std::any_of(slots_.begin(), slots_.end(),
                       [](const std::string& text) { return !text.empty(); });
}

bool operator==(const FlagTexts& a, const FlagTexts& b) {
    for (std::size_t bit = 0; bit < FlagTexts::slotCount; ++bit)
        if (a[bit] != b[bit]) return false;
    return true;
}

bool operator==(const EntityClass& a, const EntityClass& b) {
    return a.name == b.name && a.description == b.description && a.keys == b.keys &&
           a.flagNames == b.flagNames && a.flagDescriptions == b.flagDescriptions &&
           a.flagDisplayNames == b.flagDisplayNames && a.color == b.color && a.mins == b.mins &&
           a.maxs == b.maxs && a.solid == b.solid && a.model == b.model;
}

// Every field back to its default in place, so that the strings keep
// their storage; the keys' descriptions that have storage of their own go
// to the spare texts, and their details to the spare details.
void ClassBuilder::startNextClass() {
    const std::size_t heldInside = std::string().capacity();
    for (EntityKey& key : current_.keys) {
        if (key.description.capacity() > heldInside)
            spareTexts_.push_back(std::move(key.description));
        if (std::unique_ptr<KeyDetails> details = key.releaseDetails())
            spareDetails_.push_back(std::move(details));
    }
    current_.keys.clear();
    current_.name.clear();
    current_.description.clear();
    current_.flagNames.clear();
    current_.flagDescriptions.clear();
    current_.flagDisplayNames.clear();
    current_.color = defaultClassColor;
    current_.mins = {0, 0, 0};
    current_.maxs = {0, 0, 0};
    current_.solid = false;
    current_.model.clear();
}

void ClassBuilder::addKey(std::string_view key, std::string_view description,
                          std::string_view type) {
    EntityKey& added = current_.keys.emplace_back();
    // Appended to the fresh strings: an append is the cheaper call, and DEF
    // keys have no type.
    added.key.append(key);
    if (!type.empty()) added.type.append(type);
    if (!spareTexts_.empty()) {
        added.description = std::move(spareTexts_.back());
        spareTexts_.pop_back();
        added.description.clear();
    }
    if (!spareDetails_.empty()) {
        added.reuseDetails(std::move(spareDetails_.back()));
        spareDetails_.pop_back();
    }
    appendWithoutQuotes(added.description, description);
}

std::uint32_t colorComponentToByte(float component) {
    const float product = component * 255.0f;  // single precision on purpose
    if (std::isnan(product)) return 0;
    const float n = std::ceil(product);
    // n from 0 to 255 is the byte; every other value, negative ones included,
    // compares above 255 as an unsigned number and gives 255.
    if (n >= 0.0f && n <= 255.0f) return static_cast<std::uint32_t>(n);
    return 255;
}

float toSinglePrecision(double value) {
    constexpr double largest = std::numeric_limits<float>::max();
    if (value > largest) return std::numeric_limits<float>::infinity();
    if (value < -largest) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

// With up to 15 digits the digits and the power of ten are exact doubles,
// so that their quotient is the correctly rounded value that strtod gives, at
// a small part of its cost; longer numbers go to strtod.
double decimalValue(std::string_view number) {
    constexpr double powersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                      1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    std::uint64_t digits = 0;
    int digitCount = 0;
    int fractionDigits = 0;
    bool afterPoint = false;
    for (const char c : number) {
        if (c == '.') {
            afterPoint = true;
            continue;
        }
        digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
        ++digitCount;
        if (afterPoint) ++fractionDigits;
    }
    if (digitCount <= 15) return static_cast<double>(digits) / powersOfTen[fractionDigits];
    return std::strtod(std::string(number).c_str(), nullptr);
}

std::string removeQuotes(std::string text) {
    const std::size_t firstQuote = text.find('"');
    // Most texts hold no quote, which find() tells much faster than remove().
    if (firstQuote == std::string::npos) return text;
    text.erase(std::remove(text.begin() + static_cast<std::ptrdiff_t>(firstQuote), text.end(), '"'),
               text.end());
    return text;
}

void appendWithoutQuotes(std::string& destination, std::string_view text) {
    std::size_t quote = text.find('"');
    // A text in pieces is given the room for all of them at once, so that a
    // long one is not copied to ever larger strings piece by piece.
    if (quote != std::string_view::npos &&
        destination.capacity() - destination.size() < text.size())
        destination.reserve(destination.size() + text.size());
    for (;;) {
        destination.append(text.substr(0, quote));
        if (quote == std::string_view::npos) return;
        text.remove_prefix(quote + 1);
        quote = text.find('"');
    }
}

}  // namespace quarlin
