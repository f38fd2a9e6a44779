/*
 * Gives tests a stream filled from a string, and the text that writeFgd produces, by way of
 * temporary files that close themselves.
 */
#include "test_support.h"

#include <stdexcept>

#include "fgd/fgd_writer.h"

namespace quarlin {

TestFile streamOf(const std::string& text) {
    TestFile file(std::tmpfile());
    if (!file) throw std::runtime_error("tmpfile failed");
    std::fwrite(text.data(), 1, text.size(), file.get());
    std::rewind(file.get());
    return file;
}

std::string fgdOf(const std::vector<EntityClass>& classes, const ConversionSettings& settings) {
    TestFile file(std::tmpfile());
    if (!file) throw std::runtime_error("tmpfile failed");
    writeFgd(file.get(), classes, settings);
    // The stream was just written to, so it must be repositioned before reading, here to its
    // start.
    std::rewind(file.get());
    std::string text;
    char block[4096];
    std::size_t count;
    while ((count = std::fread(block, 1, sizeof block, file.get())) > 0) text.append(block, count);
    return text;
}

}  // namespace quarlin
