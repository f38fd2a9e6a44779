#include "fgd_writer.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "name_patterns.h"

namespace quarlin {

bool hasKey(const EntityClass& entityClass, const std::string& keyName) {
    for (const EntityKey& key : entityClass.keys)
        if (key.key == keyName) return true;
    return false;
}

namespace {

constexpr std::size_t longestDescriptionPiece = 2047;
// The text is written in blocks of this size, each in one system call:
// 256 KiB writes take a third less time than 64 KiB ones.
constexpr std::size_t outputBlockSize = 1 << 18;

// The case changes of the "C" locale, the only one the program runs in:
// those of the ASCII letters. Inline, where toupper and tolower are calls.
char upperCase(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

char lowerCase(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

void appendNumber(TextBlock& text, std::int64_t value) {
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    text += std::string_view(digits, static_cast<std::size_t>(result.ptr - digits));
}

// Three numbers separated by blanks.
void appendTriple(TextBlock& text, std::int64_t x, std::int64_t y, std::int64_t z) {
    appendNumber(text, x);
    text += ' ';
    appendNumber(text, y);
    text += ' ';
    appendNumber(text, z);
}

// Names are compared as views: a view compares the lengths first, where a
// string compared with a literal measures the literal and calls compare().
bool isLightClass(std::string_view name) {
    return name == "light" || name == "lightJunior";
}

bool hasAngleKey(const EntityClass& entityClass) {
    return hasKey(entityClass, "angle") || hasKey(entityClass, "angles");
}

bool hasModelKey(const EntityClass& entityClass) {
    return hasKey(entityClass, "model") || hasKey(entityClass, "model2");
}

void appendPointClassHead(TextBlock& text, const EntityClass& entityClass,
                          const ConversionSettings& settings) {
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
    if (isLightClass(entityClass.name)) {
        text += " iconsprite(\"sprites/light.spr\") flags(Light) ";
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
        text += "studio(\"";
        text += entityClass.model;
        text += "\") ";
    } else if (hasModelKey(entityClass)) {
        text += "studio() ";
    }
}

// Long descriptions are cut into quoted pieces joined by '+'.
void appendDescription(TextBlock& text, const std::string& description) {
    if (description.empty()) return;
    for (std::size_t start = 0; start < description.size(); start += longestDescriptionPiece) {
        text += start == 0 ? " : \"" : " + \"";
        text += std::string_view(description).substr(start, longestDescriptionPiece);
        text += '"';
    }
}

// True for an optional '-' followed by one or more decimal digits: a value
// that FGD writes without quotes where the type is a number.
bool isIntegerText(std::string_view text) {
    if (!text.empty() && text[0] == '-') text.remove_prefix(1);
    return !text.empty() && std::all_of(text.begin(), text.end(),
                                        [](char c) { return c >= '0' && c <= '9'; });
}

// A value as FGD writes it: bare when it is an integer and `bareIntegers`,
// otherwise as a quoted string.
void appendValue(TextBlock& text, std::string_view value, bool bareIntegers) {
    if (bareIntegers && isIntegerText(value)) {
        text += value;
        return;
    }
    text += '"';
    text += value;
    text += '"';
}

// The key's FGD type: fixed for the special keys, "choices" for a key chosen
// from a list, otherwise the key's own type or "string".
std::string_view writtenTypeOf(const EntityKey& key) {
    const std::string_view name = key.key;
    if (name == "_color") return "color1";
    if (name == "target") return "target_destination";
    if (name == "targetname") return "target_source";
    if (name == "model" || name == "model2") return "studio";
    if (!key.choices.empty()) return "choices";
    return key.type.empty() ? std::string_view("string") : std::string_view(key.type);
}

// The display name that a special key has whatever its input says; empty
// for the others.
std::string_view fixedDisplayNameOf(std::string_view name) {
    if (name == "target") return "Target";
    if (name == "targetname") return "Name";
    if (name == "model" || name == "model2") return "Model";
    return std::string_view();
}

// The display name: the input's own, always quoted; or the fixed one of a
// special key, or the key with its first byte upper-cased, quoted only for
// strict readers.
void appendDisplayName(TextBlock& text, const EntityKey& key, bool quoteNames) {
    if (!key.displayName.empty()) {
        appendValue(text, key.displayName, false);
        return;
    }
    const std::string_view name = key.key;
    if (quoteNames) text += '"';
    const std::string_view fixedDisplayName = fixedDisplayNameOf(name);
    if (!fixedDisplayName.empty()) {
        text += fixedDisplayName;
    } else if (!name.empty()) {
        const std::size_t displayStart = text.size();
        text += name;
        text[displayStart] = upperCase(name[0]);
    }
    if (quoteNames) text += '"';
}

// The middle of a key line, between the key and its description: the type,
// the display name and the default. The colour key of lights has its own
// display name and default unless the input gives them.
void appendKeyMiddle(TextBlock& text, const EntityKey& key, bool quoteNames) {
    const std::string_view type = writtenTypeOf(key);
    text += '(';
    text += type;
    text += ") : ";
    const bool colorKey = key.key == "_color";
    if (colorKey && key.displayName.empty())
        text += "\"RGB color\"";
    else
        appendDisplayName(text, key, quoteNames);
    text += " :";
    if (!key.defaultValue.empty()) {
        text += ' ';
        appendValue(text, key.defaultValue, type == "integer" || type == "choices");
    } else if (colorKey) {
        text += " \"1 1 0.5\"";
    }
    text += " : ";
}

// The values of a key chosen from a list, after its description.
void appendChoices(TextBlock& text, const std::vector<KeyChoice>& choices) {
    text += " =\n\t[\n";
    for (const KeyChoice& choice : choices) {
        text += "\t\t";
        appendValue(text, choice.value, true);
        text += " : ";
        appendValue(text, choice.name, false);
        text += '\n';
    }
    text += "\t]";
}

void appendKeyLine(TextBlock& text, const EntityKey& key, bool quoteNames) {
    text += '\t';
    text += key.key;
    appendKeyMiddle(text, key, quoteNames);
    text += '"';
    text += key.description;
    text += '"';
    if (writtenTypeOf(key) == "choices") appendChoices(text, key.choices);
    text += '\n';
}

void appendSpawnflags(TextBlock& text, const EntityClass& entityClass) {
    if (!entityClass.flagNames.anyNonEmpty()) return;
    text += "\tspawnflags(flags) = \n\t[\n";
    for (std::size_t bit = 0; bit < entityClass.flagNames.storedCount(); ++bit) {
        const std::string& name = entityClass.flagNames[bit];
        if (name.empty()) continue;
        text += "\t\t";
        appendNumber(text, static_cast<std::int32_t>(std::uint32_t{1} << bit));
        text += " : \"";
        const std::string& displayName = entityClass.flagDisplayNames[bit];
        if (!displayName.empty())
            text += displayName;
        else
            for (char c : name) text += lowerCase(c);
        text += "\" : 0";
        const std::string& description = entityClass.flagDescriptions[bit];
        if (!description.empty()) {
            text += " : \"";
            text += description;
            text += '"';
        }
        text += '\n';
    }
    text += "\t]\n";
}

// The text of one class.
void appendFgdClass(TextBlock& text, const EntityClass& entityClass,
                    const ConversionSettings& settings) {
    const bool light = !entityClass.solid && isLightClass(entityClass.name);
    if (entityClass.solid)
        text += "@SolidClass ";
    else
        appendPointClassHead(text, entityClass, settings);
    text += "= ";
    text += entityClass.name;
    appendDescription(text, entityClass.description);
    text += "\n[\n";
    for (const EntityKey& key : entityClass.keys) appendKeyLine(text, key, settings.quoteNames);
    // A light class without its own colour key gets one, last.
    if (light && !hasKey(entityClass, "_color"))
        appendKeyLine(text, EntityKey("_color", "weighted RGB value of light color"),
                      settings.quoteNames);
    appendSpawnflags(text, entityClass);
    text += "]\n";
}

void appendHeader(TextBlock& text) {
    text += "//generated by quarlin ";
    text += programVersion;
    text += "\n\n";
}

}  // namespace

TextBlock::TextBlock(std::size_t capacity)
    : bytes_(new char[capacity]), capacity_(capacity) {}

void TextBlock::grow(std::size_t count) {
    const std::size_t capacity = std::max(2 * capacity_, size_ + count);
    std::unique_ptr<char[]> bytes(new char[capacity]);
    std::memcpy(bytes.get(), bytes_.get(), size_);
    bytes_ = std::move(bytes);
    capacity_ = capacity;
}

void TextBlock::removeFront(std::size_t count) {
    std::memmove(bytes_.get(), bytes_.get() + count, size_ - count);
    size_ -= count;
}

FgdWriter::FgdWriter(std::FILE* output, const ConversionSettings& settings)
    : output_(output), settings_(settings), text_(2 * outputBlockSize) {
    // The block is the stream's buffer: a buffered stream would first top up
    // its own small buffer from each block and write that on its own.
    std::setvbuf(output_, nullptr, _IONBF, 0);
    appendHeader(text_);
}

FgdWriter::FgdWriter(const ConversionSettings& settings)
    : output_(nullptr), settings_(settings), text_(2 * outputBlockSize) {
    appendHeader(text_);
}

void FgdWriter::write(const EntityClass& entityClass) {
    appendFgdClass(text_, entityClass, settings_);
    writeWholeBlocks();
}

// While the text is held, each full block is kept as it is and a new one
// begun.
void FgdWriter::writeWholeBlocks() {
    if (text_.size() < outputBlockSize) return;
    if (output_ == nullptr) {
        heldBlocks_.push_back(std::move(text_));
        text_ = TextBlock(2 * outputBlockSize);
        return;
    }
    const std::size_t wholeBlocks = text_.size() - text_.size() % outputBlockSize;
    std::fwrite(text_.data(), 1, wholeBlocks, output_);
    text_.removeFront(wholeBlocks);
}

void FgdWriter::finish() {
    std::fwrite(text_.data(), 1, text_.size(), output_);
    text_.removeFront(text_.size());
}

void FgdWriter::finish(std::FILE* output) {
    output_ = output;
    std::setvbuf(output_, nullptr, _IONBF, 0);
    for (const TextBlock& block : heldBlocks_) std::fwrite(block.data(), 1, block.size(), output_);
    heldBlocks_.clear();
    finish();
}

void writeFgd(std::FILE* output, const std::vector<EntityClass>& classes,
              const ConversionSettings& settings) {
    FgdWriter writer(output, settings);
    for (const EntityClass& entityClass : classes) writer.write(entityClass);
    writer.finish();
}

}  // namespace quarlin
