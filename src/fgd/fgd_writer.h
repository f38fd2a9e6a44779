// The FGD writer: entity classes as the text that level editors load.
#pragma once

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "core/conversion_settings.h"
#include "core/model.h"

namespace quarlin {

/// The program version, written in the FGD header and by -version; the build
/// sets it from the project's version.
constexpr const char* programVersion = QUARLIN_VERSION;

/// True when one of the class's keys is named exactly `keyName`.
bool hasKey(const EntityClass& entityClass, const std::string& keyName);

/// Receives what -portable output leaves out because no FGD name can hold
/// its name: a class (`key` null) or one key of it.
using SkippedNameHandler =
    std::function<void(const EntityClass& entityClass, const EntityKey* key)>;

/// Text built by appending to one growing block. Its appends are inline,
/// where an append to a std::string is a call into the library, and the text
/// of a class is many short pieces.
class TextBlock {
public:
    explicit TextBlock(std::size_t capacity);

    void operator+=(char c) {
        makeRoom(1);
        bytes_[size_++] = c;
    }
    void operator+=(std::string_view text) {
        if (text.empty()) return;
        makeRoom(text.size());
        std::memcpy(bytes_.get() + size_, text.data(), text.size());
        size_ += text.size();
    }
    char& operator[](std::size_t index) { return bytes_[index]; }
    const char* data() const { return bytes_.get(); }
    std::size_t size() const { return size_; }

    /// Removes the first `count` bytes.
    void removeFront(std::size_t count);

private:
    void makeRoom(std::size_t count) {
        if (capacity_ - size_ < count) grow(count);
    }
    void grow(std::size_t count);

    std::unique_ptr<char[]> bytes_;
    std::size_t size_ = 0;
    std::size_t capacity_;
};

/// What -portable output has changed in its quoted strings.
struct PortableStrings {
    /// Characters written as "?" because they hold a byte that
    /// Windows-1252 leaves undefined.
    std::size_t replacedCharacters = 0;
};

/// Writes FGD text to a stream class by class, through large blocks, so
/// that a conversion need not hold its classes; or holds the whole text
/// until it is done, for an output that must not be touched before then.
/// The stream must not have been used yet: the writer makes it unbuffered,
/// its blocks being buffer enough. The state of the stream is left for the
/// caller to check.
class FgdWriter {
public:
    /// Starts the text with its header; writes it to `output` in blocks.
    FgdWriter(std::FILE* output, const ConversionSettings& settings);
    /// Starts the text with its header; holds all of it until finish(output).
    explicit FgdWriter(const ConversionSettings& settings);

    /// Adds the text of one class. For -portable output, only the first
    /// class of each name, and in it only the first key of each name;
    /// classes and keys whose names no FGD name can hold go to `skipped`.
    void write(const EntityClass& entityClass, const SkippedNameHandler& skipped = nullptr);

    /// Writes out what is still held; call it once, after the last class.
    void finish();
    /// Writes the text held to `output`; call it once, after the last class.
    void finish(std::FILE* output);

    /// What -portable output has changed in the strings of the classes
    /// written so far.
    const PortableStrings& portableStrings() const { return portableStrings_; }

private:
    void writeWholeBlocks();

    std::FILE* output_;  // null while the whole text is held
    const ConversionSettings& settings_;
    TextBlock text_;
    // The text before text_ while it is held, in blocks that are never
    // copied again.
    std::vector<TextBlock> heldBlocks_;
    std::unordered_set<std::string> classNames_;  // folded, of the -portable classes written
    PortableStrings portableStrings_;
};

/// Writes the whole FGD text of `classes` to `output`, which must not have
/// been used yet, through an FgdWriter. The state of the stream is left for
/// the caller to check.
void writeFgd(std::FILE* output, const std::vector<EntityClass>& classes,
              const ConversionSettings& settings);

}  // namespace quarlin
