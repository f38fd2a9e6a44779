// The FGD writer: entity classes as the text that level editors load.
#pragma once

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/conversion_settings.h"
#include "core/model.h"
#include "fgd/portable_names.h"

namespace quarlin {

/// True when one of the class's keys is named exactly `keyName`.
bool hasKey(const EntityClass& entityClass, const std::string& keyName);

/// Receives what -portable output leaves out because no FGD name can hold
/// its name: a class (`key` null) or one key of it.
using SkippedNameHandler =
    std::function<void(const EntityClass& entityClass, const EntityKey* key)>;

/// The FGD text, appended to one block of a fixed size. Each block that
/// fills up is written to the output at once, in one write, and its memory
/// used again; or, while the whole text is held, kept as it is and a new
/// one begun, so that no byte is copied twice and a text of any length
/// takes the memory of its blocks only. Its appends are inline, where an
/// append to a std::string is a call into the library, and the text of a
/// class is many short pieces.
class TextBlocks {
public:
    /// The size of a block: 256 KiB writes take a third less time than
    /// 64 KiB ones.
    static constexpr std::size_t blockSize = 1 << 18;

    /// Writes each full block to `output`, or holds them all while it is null.
    explicit TextBlocks(std::FILE* output);

    void operator+=(char c) {
        if (size_ == blockSize) handOver();
        bytes_[size_++] = c;
    }
    void operator+=(std::string_view text) {
        if (text.size() > blockSize - size_) return appendAcrossBlocks(text);
        std::memcpy(bytes_.get() + size_, text.data(), text.size());
        size_ += text.size();
    }

    /// The next `count` bytes of the block being filled, for a caller that
    /// fills them in itself and then counts them in with added(); null when
    /// the block has less room than that.
    char* room(std::size_t count) {
        return count <= blockSize - size_ ? bytes_.get() + size_ : nullptr;
    }
    /// Counts the first `count` bytes at room() in as part of the text.
    void added(std::size_t count) { size_ += count; }

    /// Writes out the text not written yet; call it once, at the end.
    void finish();
    /// Writes the text held to `output`; call it once, at the end.
    void finish(std::FILE* output);

private:
    void handOver();
    void appendAcrossBlocks(std::string_view text);

    std::FILE* output_;  // null while the whole text is held
    std::unique_ptr<char[]> bytes_;
    std::size_t size_ = 0;
    std::vector<std::unique_ptr<char[]>> heldBlocks_;  // full, in order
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
    const ConversionSettings& settings_;
    TextBlocks text_;
    FoldedNameSet classNames_;  // of the -portable classes written
    PortableStrings portableStrings_;
};

/// Writes the whole FGD text of `classes` to `output`, which must not have
/// been used yet, through an FgdWriter. The state of the stream is left for
/// the caller to check.
void writeFgd(std::FILE* output, const std::vector<EntityClass>& classes,
              const ConversionSettings& settings);

}  // namespace quarlin
