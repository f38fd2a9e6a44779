// The conversion of a DEF or ENT input, class by class: the FGD text goes
// to a temporary file beside the named output as it is made, or is held
// until the whole input has been read without error, so that a failed run
// never touches the output.
#pragma once

#include "app/stream_names.h"
#include "app/streams.h"
#include "core/conversion_settings.h"

namespace quarlin {

/// Converts the DEF input of `inputFile` (standard input when empty) to the
/// named output; returns the exit status.
int convertDef(FileHandle& inputFile, const StreamNames& names, const ConversionSettings& settings);

/// Converts the ENT input of `inputFile`, read one class element at a time,
/// with all that it says of each key when `rich`; returns the exit status.
int convertEnt(FileHandle& inputFile, const StreamNames& names, const ConversionSettings& settings,
               bool rich);

}  // namespace quarlin
