#include "fgd/fgd_writer.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/characters.h"
#include "core/version.h"
#include "fgd/known_classes.h"
#include "fgd/known_keys.h"
#include "fgd/name_patterns.h"
#include "fgd/output_policy.h"
#include "fgd/portable_names.h"

namespace quarlin {

bool hasKey(const EntityClass& entityClass, const std::string& keyName) {
    for (const EntityKey& key : entityClass.keys)
        if (key.key == keyName) return true;
    return false;
}

namespace {

constexpr std::size_t longestDescriptionPiece = 2047;

void appendNumber(TextBlocks& text, std::int64_t value) {
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    text += std::string_view(digits, static_cast<std::size_t>(result.ptr - digits));
}

// Three numbers separated by blanks.
void appendTriple(TextBlocks& text, std::int64_t x, std::int64_t y, std::int64_t z) {
    appendNumber(text, x);
    text += ' ';
    appendNumber(text, y);
    text += ' ';
    appendNumber(text, z);
}

bool hasAngleKey(const EntityClass& entityClass) {
    return hasKey(entityClass, "angle") || hasKey(entityClass, "angles");
}

bool hasModelKey(const EntityClass& entityClass) {
    return hasKey(entityClass, "model") || hasKey(entityClass, "model2");
}

// True when `text` ends in an odd number of backslashes, the last of which
// one reader takes, with the closing quote after it, for an escaped quote.
bool endsInEscape(std::string_view text) {
    const std::size_t lastOther = text.find_last_not_of('\\');
    const std::size_t backslashes =
        text.size() - (lastOther == std::string_view::npos ? 0 : lastOther + 1);
    return backslashes % 2 == 1;
}

// How the text of a class is written: the policy of the output, and the
// count of what it changed in the strings.
struct TextForm {
    const OutputPolicy& policy;
    PortableStrings& changes;
};

// A text as plain strings write it between double quotes: each line feed
// as the two bytes "\n", the line break of FGD strings, without carriage
// returns and double quotes, and each character that holds a byte that
// Windows-1252 leaves undefined as "?", counted in `changes`.
std::string plainText(std::string_view value, PortableStrings& changes) {
    std::string text;
    text.reserve(value.size());
    for (std::size_t at = 0; at < value.size(); ++at) {
        const char c = value[at];
        if (c == '\n') {
            text += "\\n";
        } else if (isUndefinedInWindows1252(c)) {
            // The bytes of the character before this one were copied as
            // they are: none of them is a line end or a quote.
            const CharacterSpan character = characterAround(value, at);
            text.resize(text.size() - (at - character.begin));
            text += '?';
            at = character.end - 1;
            ++changes.replacedCharacters;
        } else if (c != '\r' && c != '"') {
            text += c;
        }
    }
    return text;
}

// True when plain strings change the byte `c`: a line feed, a carriage
// return, a double quote, or a byte that Windows-1252 leaves undefined.
bool isChangedInPlainStrings(char c) {
    return c == '\n' || c == '\r' || c == '"' || isUndefinedInWindows1252(c);
}

// 1 for a control byte up to the carriage return, a double quote or a byte
// from 0x80 on, among which are all that plain strings change; 0 for any
// other. Comparisons summed rather than a branch, so that a loop over the
// bytes of a text tests many of them a step.
std::uint8_t mayChangeInPlainStrings(char byte) {
    const auto c = static_cast<std::uint8_t>(byte);
    return static_cast<std::uint8_t>((c <= '\r') + (c == '"') + (c >= 0x80));
}

// False when plain strings write `value` as it is, true when they may not.
bool mayNeedPlainForm(std::string_view value) {
    std::uint8_t found = 0;
    for (const char c : value) found |= mayChangeInPlainStrings(c);
    return found != 0;
}

// True when plain strings write `value` otherwise than as it is.
bool needsPlainForm(std::string_view value) {
    return mayNeedPlainForm(value) &&
           std::any_of(value.begin(), value.end(), isChangedInPlainStrings);
}

// Copies `value` to `destination` and tests its bytes in the same pass, as
// mayNeedPlainForm(value) does.
bool copyMayNeedPlainForm(std::string_view value, char* destination) {
    std::uint8_t found = 0;
    const char* source = value.data();
    for (std::size_t at = 0; at < value.size(); ++at) {
        destination[at] = source[at];
        found |= mayChangeInPlainStrings(source[at]);
    }
    return found != 0;
}

// Appends `value` as it is and returns true, unless plain strings write it
// otherwise; then the text is as it was and the result false. Most strings
// need no change, and copying each while testing it reads its bytes once.
bool appendIfPlain(TextBlocks& text, std::string_view value) {
    char* room = text.room(value.size());
    if (room == nullptr) {
        if (needsPlainForm(value)) return false;
        text += value;
        return true;
    }
    if (copyMayNeedPlainForm(value, room) &&
        std::any_of(value.begin(), value.end(), isChangedInPlainStrings))
        return false;
    text.added(value.size());
    return true;
}

// Appends `value` as plain strings write it, counting what they change.
void appendPlainText(TextBlocks& text, std::string_view value, const TextForm& form) {
    const std::string converted = plainText(value, form.changes);
    text += converted;
    if (form.policy.noEscapedClosingQuotes && endsInEscape(converted)) text += ' ';
}

// Appends a quoted string. Where escaped closing quotes are avoided, a
// backslash that would stand before the closing quote gets a blank after it.
void appendQuoted(TextBlocks& text, std::string_view value, const TextForm& form) {
    const OutputPolicy& policy = form.policy;
    text += '"';
    if (!policy.plainStrings) text += value;
    if (!policy.plainStrings || appendIfPlain(text, value)) {
        if (policy.noEscapedClosingQuotes && endsInEscape(value)) text += ' ';
    } else {
        appendPlainText(text, value, form);
    }
    text += '"';
}

// The head of a point class: its box and its helpers, those of its known
// class if it is one.
void appendPointClassHead(TextBlocks& text, const EntityClass& entityClass, const KnownClass* known,
                          const ConversionSettings& settings, const TextForm& form) {
    text += "@PointClass size(";
    appendTriple(text, entityClass.mins[0], entityClass.mins[1], entityClass.mins[2]);
    text += ", ";
    appendTriple(text, entityClass.maxs[0], entityClass.maxs[1], entityClass.maxs[2]);
    text += ')';
    if (needsOffset(entityClass.name, settings)) {
        text += " offset(0 0 ";
        appendNumber(text, std::llabs(entityClass.mins[2]));
        text += ')';
    }
    if (known != nullptr) {
        text += known->helpers;
        return;
    }
    text += " color(";
    appendTriple(text, entityClass.color[0], entityClass.color[1], entityClass.color[2]);
    text += ") ";
    if (needsBobParms(entityClass.name, settings)) {
        text += "bobparms( ";
        appendTriple(text, settings.bobParms[0], settings.bobParms[1], settings.bobParms[2]);
        text += " ) ";
    }
    if (hasAngleKey(entityClass)) text += "flags(Angle) ";
    if (!entityClass.model.empty()) {
        text += "studio(";
        appendQuoted(text, entityClass.model, form);
        text += ") ";
    } else if (hasModelKey(entityClass)) {
        text += "studio() ";
    }
}

// Long descriptions are cut into quoted pieces joined by '+'. Where
// escaped closing quotes are avoided, a piece that would end in a lone
// backslash ends a byte earlier.
void appendDescription(TextBlocks& text, const std::string& description, const TextForm& form) {
    if (description.empty()) return;
    const bool guarded = form.policy.noEscapedClosingQuotes;
    const bool converts = form.policy.plainStrings && needsPlainForm(description);
    const std::string converted = converts ? plainText(description, form.changes) : std::string();
    const std::string_view whole = converts ? std::string_view(converted) : description;
    std::size_t start = 0;
    while (start < whole.size()) {
        std::string_view piece = whole.substr(start, longestDescriptionPiece);
        const bool last = start + piece.size() == whole.size();
        if (guarded && !last && piece.size() > 1 && endsInEscape(piece)) piece.remove_suffix(1);
        text += start == 0 ? " : \"" : " + \"";
        text += piece;
        if (guarded && last && endsInEscape(piece)) text += ' ';
        text += '"';
        start += piece.size();
    }
}

// True for an optional '-' followed by one or more decimal digits: a value
// that FGD writes without quotes where the type is a number.
bool isIntegerText(std::string_view text) {
    if (!text.empty() && text[0] == '-') text.remove_prefix(1);
    return !text.empty() && std::all_of(text.begin(), text.end(), isDecimalDigit);
}

// True for a decimal number with an optional '-', point and exponent, the
// default that a float key can take.
bool isDecimalText(std::string_view text) {
    if (!text.empty() && text[0] == '-') text.remove_prefix(1);
    const std::size_t mantissaEnd = text.find_first_of("eE");
    const std::string_view mantissa = text.substr(0, mantissaEnd);
    const std::size_t point = mantissa.find('.');
    const std::string_view whole = mantissa.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : mantissa.substr(point + 1);
    const auto digitsOnly = [](std::string_view digits) {
        return std::all_of(digits.begin(), digits.end(), isDecimalDigit);
    };
    if (!digitsOnly(whole) || !digitsOnly(fraction) || whole.size() + fraction.size() == 0)
        return false;
    if (mantissaEnd == std::string_view::npos) return true;
    std::string_view exponent = text.substr(mantissaEnd + 1);
    if (!exponent.empty() && (exponent[0] == '-' || exponent[0] == '+')) exponent.remove_prefix(1);
    return !exponent.empty() && digitsOnly(exponent);
}

// A value as FGD writes it: bare when it is an integer and `bareIntegers`,
// otherwise as a quoted string.
void appendValue(TextBlocks& text, std::string_view value, bool bareIntegers,
                 const TextForm& form) {
    if (bareIntegers && isIntegerText(value)) {
        text += value;
        return;
    }
    appendQuoted(text, value, form);
}

// The key's FGD type: fixed for the known keys, "choices" for a key chosen
// from a list, otherwise the key's own type or "string"; where only known
// types are written, "string" for a type that some reader refuses. A number key whose default
// is no number of its kind is a string key, since readers refuse a quoted
// default for an integer and read any other text as 0 for a float.
std::string_view writtenTypeOf(const EntityKey& key, const KnownKey* known,
                               const OutputPolicy& policy) {
    if (known != nullptr) return known->type;
    if (!key.details().choices.empty()) return "choices";
    const std::string_view type = policy.knownTypesOnly ? portableTypeName(key.type) : key.type;
    if (type.empty()) return "string";
    if (!key.details().defaultValue.empty()) {
        if (type == "integer" && !isIntegerText(key.details().defaultValue)) return "string";
        if (type == "float" && !isDecimalText(key.details().defaultValue)) return "string";
    }
    return type;
}

// The display name: the input's own, always quoted; or the fixed one of a
// known key, or the key with its first byte upper-cased, quoted only for
// strict readers unless the known key's is quoted in every output.
void appendDisplayName(TextBlocks& text, const EntityKey& key, const KnownKey* known,
                       const ConversionSettings& settings, const TextForm& form) {
    if (!key.details().displayName.empty()) {
        appendQuoted(text, key.details().displayName, form);
        return;
    }
    const bool quoted = settings.quoteNames || (known != nullptr && known->quotedDisplayName);
    const std::string_view name = key.key;
    if (quoted) text += '"';
    if (known != nullptr) {
        text += known->displayName;
    } else if (!name.empty()) {
        text += upperCase(name[0]);
        text += name.substr(1);
        if (form.policy.noEscapedClosingQuotes && endsInEscape(name)) text += ' ';
    }
    if (quoted) text += '"';
}

// The middle of a key line, between the key and its description: the type,
// the display name and the default, the input's or a known key's own.
void appendKeyMiddle(TextBlocks& text, const EntityKey& key, const KnownKey* known,
                     std::string_view type, const ConversionSettings& settings,
                     const TextForm& form) {
    text += '(';
    text += type;
    text += ") : ";
    appendDisplayName(text, key, known, settings, form);
    const std::string_view defaultValue = key.details().defaultValue.empty() && known != nullptr
                                              ? known->defaultValue
                                              : std::string_view(key.details().defaultValue);
    if (!defaultValue.empty()) {
        text += " : ";
        appendValue(text, defaultValue, type == "integer" || type == "choices", form);
        text += " : ";
    } else {
        text += " : : ";
    }
}

// The values of a key chosen from a list, after its description.
void appendChoices(TextBlocks& text, const std::vector<KeyChoice>& choices, const TextForm& form) {
    text += " =\n\t[\n";
    for (const KeyChoice& choice : choices) {
        text += "\t\t";
        appendValue(text, choice.value, true, form);
        text += " : ";
        appendQuoted(text, choice.name, form);
        text += '\n';
    }
    text += "\t]";
}

void appendKeyLine(TextBlocks& text, const EntityKey& key, const ConversionSettings& settings,
                   const TextForm& form) {
    const KnownKey* known = knownKeyOf(key.key);
    const std::string_view type = writtenTypeOf(key, known, form.policy);
    text += '\t';
    text += key.key;
    appendKeyMiddle(text, key, known, type, settings, form);
    appendQuoted(text, key.description, form);
    if (type == "choices") appendChoices(text, key.details().choices, form);
    text += '\n';
}

// The value of the flag of bit `bit`: a 32-bit signed integer, -2147483648
// for bit 31, as editors wrote it, or positive, since one reader refuses a
// negative flag and the other takes both.
std::int64_t flagValue(std::size_t bit, const OutputPolicy& policy) {
    const std::uint32_t value = std::uint32_t{1} << bit;
    return policy.positiveFlagValues ? std::int64_t{value}
                                     : std::int64_t{static_cast<std::int32_t>(value)};
}

void appendSpawnflags(TextBlocks& text, const EntityClass& entityClass, const TextForm& form) {
    if (!entityClass.flagNames.anyNonEmpty()) return;
    text += "\tspawnflags(flags) = \n\t[\n";
    for (std::size_t bit = 0; bit < entityClass.flagNames.storedCount(); ++bit) {
        const std::string& name = entityClass.flagNames[bit];
        if (name.empty()) continue;
        text += "\t\t";
        appendNumber(text, flagValue(bit, form.policy));
        text += " : ";
        const std::string& displayName = entityClass.flagDisplayNames[bit];
        if (!displayName.empty()) {
            appendQuoted(text, displayName, form);
        } else if (form.policy.changesStrings()) {
            std::string lowerCased = name;
            for (char& c : lowerCased) c = lowerCase(c);
            appendQuoted(text, lowerCased, form);
        } else {
            text += '"';
            for (const char c : name) text += lowerCase(c);
            text += '"';
        }
        text += " : 0";
        const std::string& description = entityClass.flagDescriptions[bit];
        if (!description.empty()) {
            text += " : ";
            appendQuoted(text, description, form);
        }
        text += '\n';
    }
    text += "\t]\n";
}

// The key that portable names write for an "a;b" key: named a, with the other
// names said in its description.
EntityKey keyWithAlternatives(const EntityKey& key, const KeyNameParts& parts) {
    EntityKey written = key;
    written.key = std::string(parts.name);
    if (!parts.alternatives.empty()) {
        if (!written.description.empty()) written.description += ' ';
        written.description += "Also read as: " + parts.alternatives + ".";
    }
    return written;
}

// The names of the keys written in one class, compared as portable names
// compare them (FoldedNameSet). A class has few keys, which a look along them
// finds fastest, without a copy of any name; a long list is kept in a hash
// set.
class KeyNamesWritten {
public:
    /// Adds `name`, which must stay valid while the class is written; false
    /// when the class has had it already.
    bool add(std::string_view name) {
        if (folded_.empty()) {
            for (std::size_t i = 0; i < count_; ++i)
                if (equalIgnoringCase(names_[i], name)) return false;
            if (count_ < names_.size()) {
                names_[count_++] = name;
                return true;
            }
            for (const std::string_view earlier : names_) folded_.add(earlier);
        }
        return folded_.add(name);
    }

private:
    std::array<std::string_view, 32> names_;
    std::size_t count_ = 0;
    FoldedNameSet folded_;  // every name, once names_ is full
};

// Appends the key's line unless portable names leave it out: a key whose name
// no FGD name can hold, reported to `skipped`, or one whose name the class
// has had already, left out without a word.
void appendPortableKeyLine(TextBlocks& text, const EntityClass& entityClass, const EntityKey& key,
                           const ConversionSettings& settings, const TextForm& form,
                           KeyNamesWritten& keyNames, const SkippedNameHandler& skipped) {
    // A portable name holds no ';', so that it is the whole key's name.
    if (isPortableName(key.key)) {
        if (keyNames.add(key.key)) appendKeyLine(text, key, settings, form);
        return;
    }
    const KeyNameParts parts = splitKeyName(key.key);
    if (!isPortableName(parts.name)) {
        if (skipped) skipped(entityClass, &key);
        return;
    }
    if (keyNames.add(parts.name))
        appendKeyLine(text, keyWithAlternatives(key, parts), settings, form);
}

// The class name, unless portable names leave the class out: a name that no FGD
// name can hold, reported to `skipped`, or one that an earlier class had.
bool isWrittenClass(const EntityClass& entityClass, const OutputPolicy& policy,
                    FoldedNameSet& classNames, const SkippedNameHandler& skipped) {
    if (!policy.portableNames) return true;
    if (!isPortableClassName(entityClass.name)) {
        if (skipped) skipped(entityClass, nullptr);
        return false;
    }
    return classNames.add(entityClass.name);
}

// The text of one class.
void appendFgdClass(TextBlocks& text, const EntityClass& entityClass,
                    const ConversionSettings& settings, const TextForm& form,
                    const SkippedNameHandler& skipped) {
    const KnownClass* known = entityClass.solid ? nullptr : knownClassOf(entityClass.name);
    if (entityClass.solid)
        text += "@SolidClass ";
    else
        appendPointClassHead(text, entityClass, known, settings, form);
    text += "= ";
    text += entityClass.name;
    appendDescription(text, entityClass.description, form);
    text += "\n[\n";
    // A known class without its added key gets it, last.
    const EntityKey* addedKey =
        known != nullptr && !hasKey(entityClass, known->addedKey.key) ? &known->addedKey : nullptr;
    if (form.policy.portableNames) {
        // The spawnflags block defines the key "spawnflags", from the flag
        // names that come before every key in the input, so it is the
        // first of that name.
        KeyNamesWritten keyNames;
        if (entityClass.flagNames.anyNonEmpty()) keyNames.add("spawnflags");
        for (const EntityKey& key : entityClass.keys)
            appendPortableKeyLine(text, entityClass, key, settings, form, keyNames, skipped);
        if (addedKey != nullptr)
            appendPortableKeyLine(text, entityClass, *addedKey, settings, form, keyNames, skipped);
    } else {
        for (const EntityKey& key : entityClass.keys) appendKeyLine(text, key, settings, form);
        if (addedKey != nullptr) appendKeyLine(text, *addedKey, settings, form);
    }
    appendSpawnflags(text, entityClass, form);
    text += "]\n";
}

void appendHeader(TextBlocks& text) {
    text += "//generated by quarlin ";
    text += programVersion;
    text += "\n\n";
}

}  // namespace

TextBlocks::TextBlocks(std::FILE* output) : output_(output), bytes_(new char[blockSize]) {}

// The full block is written, or held and a new one begun.
void TextBlocks::handOver() {
    if (output_ != nullptr) {
        std::fwrite(bytes_.get(), 1, size_, output_);
    } else {
        heldBlocks_.push_back(std::move(bytes_));
        bytes_.reset(new char[blockSize]);
    }
    size_ = 0;
}

void TextBlocks::appendAcrossBlocks(std::string_view text) {
    while (!text.empty()) {
        if (size_ == blockSize) handOver();
        const std::size_t count = std::min(text.size(), blockSize - size_);
        std::memcpy(bytes_.get() + size_, text.data(), count);
        size_ += count;
        text.remove_prefix(count);
    }
}

void TextBlocks::finish() {
    std::fwrite(bytes_.get(), 1, size_, output_);
    size_ = 0;
}

void TextBlocks::finish(std::FILE* output) {
    output_ = output;
    for (const std::unique_ptr<char[]>& block : heldBlocks_)
        std::fwrite(block.get(), 1, blockSize, output_);
    heldBlocks_.clear();
    finish();
}

FgdWriter::FgdWriter(std::FILE* output, const ConversionSettings& settings)
    : settings_(settings), text_(output) {
    // The blocks are the stream's buffer: a buffered stream would first top
    // up its own small buffer from each block and write that on its own.
    std::setvbuf(output, nullptr, _IONBF, 0);
    appendHeader(text_);
}

FgdWriter::FgdWriter(const ConversionSettings& settings) : settings_(settings), text_(nullptr) {
    appendHeader(text_);
}

void FgdWriter::write(const EntityClass& entityClass, const SkippedNameHandler& skipped) {
    const OutputPolicy& policy = outputPolicyOf(settings_);
    if (!isWrittenClass(entityClass, policy, classNames_, skipped)) return;
    appendFgdClass(text_, entityClass, settings_, TextForm{policy, portableStrings_}, skipped);
}

void FgdWriter::finish() {
    text_.finish();
}

void FgdWriter::finish(std::FILE* output) {
    std::setvbuf(output, nullptr, _IONBF, 0);
    text_.finish(output);
}

void writeFgd(std::FILE* output, const std::vector<EntityClass>& classes,
              const ConversionSettings& settings) {
    FgdWriter writer(output, settings);
    for (const EntityClass& entityClass : classes) writer.write(entityClass);
    writer.finish();
}

}  // namespace quarlin
