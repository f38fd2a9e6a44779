/*
 * Turns strings into streams for readers, and gathers what readers and writers produce into values
 * that a test can compare and print. Writer output takes the path through fgdOf, which lets
 * writeFgd fill a temporary file and reads it back with textOf. Reader results, an ending
 * exception included, are gathered into one Reading by readingWithWarningsOf, and readingOf goes
 * through it too but drops the warnings.
 */
#include "test_support.h"

#include <stdexcept>

#include "core/syntax_error.h"
#include "fgd/fgd_writer.h"

namespace quarlin {

TestFile streamOf(const std::string& text) {
    TestFile file(std::tmpfile());
    if (!file) throw std::runtime_error("tmpfile failed");
    // Writes by length, so a NUL inside `text` reaches the reader like any other byte.
    std::fwrite(text.data(), 1, text.size(), file.get());
    std::rewind(file.get());
    return file;
}

std::string textOf(std::FILE* file) {
    // After writing, a stream needs repositioning before it may be read; this also makes the
    // result independent of where the caller left it.
    std::rewind(file);
    std::string text;
    char block[4096];
    std::size_t count;
    while ((count = std::fread(block, 1, sizeof block, file)) > 0) text.append(block, count);
    return text;
}

std::string fgdOf(const std::vector<EntityClass>& classes, const ConversionSettings& settings) {
    TestFile file(std::tmpfile());
    if (!file) throw std::runtime_error("tmpfile failed");
    writeFgd(file.get(), classes, settings);
    return textOf(file.get());
}

void PrintTo(const EntityClass& c, std::ostream* out) {
    *out << "{name \"" << c.name << "\" description \"" << c.description << "\" keys {";
    for (const EntityKey& key : c.keys) {
        *out << " (" << key.key << ", \"" << key.description << "\", " << key.type << ", \""
             << key.details().displayName << "\", \"" << key.details().defaultValue << "\"";
        for (const KeyChoice& choice : key.details().choices)
            *out << " " << choice.value << "=" << choice.name;
        *out << ")";
    }
    *out << " } flags {";
    for (std::size_t bit = 0; bit < FlagTexts::slotCount; ++bit) {
        // A slot is printed when it has a name or a description; a display name alone does not
        // make it appear.
        if (!c.flagNames[bit].empty() || !c.flagDescriptions[bit].empty())
            *out << " " << bit << ": " << c.flagNames[bit] << " \"" << c.flagDescriptions[bit]
                 << "\" \"" << c.flagDisplayNames[bit] << "\"";
    }
    *out << " } color " << c.color[0] << " " << c.color[1] << " " << c.color[2] << " box "
         << c.mins[0] << " " << c.mins[1] << " " << c.mins[2] << ", " << c.maxs[0] << " "
         << c.maxs[1] << " " << c.maxs[2] << (c.solid ? " solid" : " point") << " model \""
         << c.model << "\"}";
}

EntityClass brush(const std::string& name) {
    EntityClass entityClass;
    entityClass.name = name;
    entityClass.color = {255, 0, 0};
    entityClass.solid = true;
    return entityClass;
}

bool operator==(const Reading& a, const Reading& b) {
    return a.classes == b.classes && a.warnings == b.warnings && a.error == b.error;
}

void PrintTo(const Reading& reading, std::ostream* out) {
    *out << reading.classes.size() << " classes, warnings \"" << reading.warnings << "\", error \""
         << reading.error << "\"";
}

Reading readingOf(const std::function<void(const ClassHandler&)>& read) {
    return readingWithWarningsOf(
        [&](const ClassHandler& handleClass, const WarningSink&) { read(handleClass); });
}

Reading readingWithWarningsOf(
    const std::function<void(const ClassHandler&, const WarningSink&)>& read) {
    Reading reading;
    try {
        read([&](const EntityClass& entityClass) { reading.classes.push_back(entityClass); },
             [&](std::uint64_t line, std::uint64_t column, const std::string& message) {
                 reading.warnings +=
                     std::to_string(line) + ":" + std::to_string(column) + ": " + message + "\n";
             });
    } catch (const SyntaxError& error) {
        // Classes and warnings gathered before the exception stay in `reading`; the same holds for
        // the handler below, which has no position to put before the message.
        reading.error = std::to_string(error.line()) + ":" + std::to_string(error.column()) + ": " +
                        error.what();
    } catch (const std::exception& error) {
        reading.error = error.what();
    }
    return reading;
}

Reading outcomeOf(Reading reading) {
    // Only the classes are dropped; warnings stay and still count in operator==. `reading` is a
    // by-value parameter, so an lvalue the caller passes keeps its classes.
    if (!reading.error.empty()) reading.classes.clear();
    return reading;
}

}  // namespace quarlin
