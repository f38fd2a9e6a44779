// Helpers that let unit tests feed strings to readers and read writer output.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "core/conversion_settings.h"
#include "core/model.h"

namespace quarlin {

struct CloseTestFile {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using TestFile = std::unique_ptr<std::FILE, CloseTestFile>;

/// A temporary stream that holds `text`, positioned at its start.
TestFile streamOf(const std::string& text);

/// The whole FGD text that writeFgd gives for `classes`.
std::string fgdOf(const std::vector<EntityClass>& classes,
                  const ConversionSettings& settings = ConversionSettings());

}  // namespace quarlin
