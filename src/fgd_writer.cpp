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

// The middle of a key line, between the key and its description: the type
// and the display name, both fixed for the special keys. Strict readers want
// the display name as a quoted string.
void appendKeyMiddle(TextBlock& text, const EntityKey& key, bool quoteNames) {
    const std::string_view name = key.key;
    if (name == "_color") {
        text += "(color1) : \"RGB color\" : \"1 1 0.5\" : ";
        return;
    }
    std::string_view type = key.type.empty() ? std::string_view("string") : key.type;
    std::string_view fixedDisplayName;
    if (name == "target") {
        type = "target_destination";
        fixedDisplayName = "Target";
    } else if (name == "targetname") {
        type = "target_source";
        fixedDisplayName = "Name";
    } else if (name == "model" || name == "model2") {
        type = "studio";
        fixedDisplayName = "Model";
    }
    text += '(';
    text += type;
    text += ") : ";
    if (quoteNames) text += '"';
    if (!fixedDisplayName.empty()) {
        text += fixedDisplayName;
    } else if (!name.empty()) {
        // The key with its first byte upper-cased.
        const std::size_t displayStart = text.size();
        text += name;
        text[displayStart] = upperCase(name[0]);
    }
    if (quoteNames) text += '"';
    text += " : : ";
}

void appendKeyLine(TextBlock& text, const EntityKey& key, bool quoteNames) {
    text += '\t';
    text += key.key;
    appendKeyMiddle(text, key, quoteNames);
    text += '"';
    text += key.description;
    text += "\"\n";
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
