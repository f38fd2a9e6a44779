// The FGD writer: entity classes as the text that level editors load.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "conversion_settings.h"
#include "model.h"

namespace quarlin {

/// The program version, written in the FGD header and by -version.
constexpr const char* programVersion = "1.1";

/// True when one of the class's keys is named exactly `keyName`.
bool hasKey(const EntityClass& entityClass, const std::string& keyName);

/// Appends the FGD text of one class to `text`.
void appendFgdClass(std::string& text, const EntityClass& entityClass,
                    const ConversionSettings& settings);

/// Writes FGD text to a stream class by class, through large blocks, so
/// that a conversion need not hold its classes. The stream must not have
/// been used yet: the writer makes it unbuffered, its blocks being buffer
/// enough. The state of the stream is left for the caller to check.
class FgdWriter {
public:
    /// Starts the text with its header.
    FgdWriter(std::FILE* output, const ConversionSettings& settings);

    /// Adds the text of one class.
    void write(const EntityClass& entityClass);

    /// Writes out what is still held; call it once, after the last class.
    void finish();

private:
    std::FILE* output_;
    const ConversionSettings& settings_;
    std::string text_;
};

/// Writes the whole FGD text of `classes` to `output`, which must not have
/// been used yet, through an FgdWriter. The state of the stream is left for
/// the caller to check.
void writeFgd(std::FILE* output, const std::vector<EntityClass>& classes,
              const ConversionSettings& settings);

}  // namespace quarlin
