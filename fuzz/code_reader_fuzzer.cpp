// The reading of game code for -code-keys: the bytes are two files of a
// tree, split at the first zero byte; a first byte 'q' makes the first one
// QuakeC. Every function's body is read, and every class that a spawn table
// or a function names gets its code and is written; the keys of a class
// must be there once each.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unordered_set>
#include <vector>

#include "code/code_keys.h"
#include "code/code_reader.h"
#include "code/spawn_code.h"
#include "core/characters.h"
#include "fgd/fgd_writer.h"

namespace {

std::string folded(const std::string& text) {
    std::string result = text;
    for (char& c : result) c = quarlin::lowerCase(c);
    return result;
}

void checkKeysOnce(const quarlin::ClassCode& code) {
    std::unordered_set<std::string> keys;
    for (const quarlin::CodeKey& key : code.keys)
        if (key.key.empty() || !keys.insert(folded(key.key)).second) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const bool quakeC = !bytes.empty() && bytes[0] == 'q';
    const std::size_t split = bytes.find('\0');
    const std::string first = bytes.substr(0, split);
    const std::string second = split == std::string::npos ? std::string() : bytes.substr(split + 1);
    const std::string firstPath = quakeC ? "game/a.qc" : "game/a.c";

    // Every body of the first file read on its own.
    quarlin::TextStore store;
    quarlin::CodeReader reader(store);
    quarlin::CodeFacts facts = reader.read(first, quakeC);
    for (const quarlin::FunctionFacts& function : facts.functions) {
        // A body's place is in the text and runs from a '{'.
        if (function.bodyStart >= first.size() ||
            function.bodySize > first.size() - function.bodyStart ||
            first[function.bodyStart] != '{')
            std::abort();
        const std::string_view body =
            std::string_view(first).substr(function.bodyStart, function.bodySize);
        reader.readEvents(body, facts.parametersOf(function), quakeC);
    }

    std::unordered_set<std::string> documented;
    for (const quarlin::SpawnEntry& entry : facts.spawnEntries)
        if (documented.size() < 16) documented.insert(std::string(entry.className));
    for (const quarlin::FunctionFacts& function : facts.functions)
        if (documented.size() < 32) documented.insert(std::string(function.name));

    quarlin::SpawnCode code;
    // The first file is read again where its bodies are needed, the second
    // cannot be.
    code.addFile(firstPath, first, [&first](std::string& text) {
        text = first;
        return true;
    });
    code.addFile("game/b.c", second, [](std::string&) { return false; });
    code.index(documented);
    const quarlin::ConversionSettings settings;
    quarlin::FgdWriter writer(settings);
    for (const std::string& name : documented) {
        quarlin::EntityClass entityClass;
        entityClass.name = name;
        entityClass.keys.emplace_back("speed", "how fast (100 default)");
        const quarlin::ClassCode classCode =
            code.codeOf(name, firstPath, quarlin::keyNamesOf(entityClass), false);
        checkKeysOnce(classCode);
        quarlin::addCodeKeys(entityClass, classCode);
        writer.write(entityClass);
    }
    for (const quarlin::UndocumentedClass& found : code.undocumentedClasses(documented)) {
        checkKeysOnce(found.code);
        writer.write(quarlin::classOfCode(found));
    }
    std::FILE* output = std::fopen("/dev/null", "wb");
    if (output != nullptr) {
        writer.finish(output);
        std::fclose(output);
    }
    return 0;
}
