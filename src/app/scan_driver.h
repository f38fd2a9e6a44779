// The scan driver: -scan reads the QUAKED comments of every source file
// below a directory, or of one file or standard input, and writes the
// classes found.
#pragma once

#include "app/stream_names.h"
#include "core/conversion_settings.h"

namespace quarlin {

/// Converts the QUAKED comments of every source file below the named input
/// directory, or of the named file or standard input, to the named output;
/// returns the exit status. Each file is read and scanned on its own; only
/// the classes found are held until the output is written, so that a
/// failure leaves the output untouched. Each class is written once, where
/// its name was found first. With `codeKeys` (-code-keys), each class gets
/// what its spawn code reads, and the classes that spawn tables name and no
/// comment documents are written after the others.
int convertScan(const StreamNames& names, const ConversionSettings& settings, bool codeKeys);

}  // namespace quarlin
