/*
 * Merges what spawn code reads into entity classes. For a documented class, each key read is
 * looked up among the documented ones: a match has its default reconciled, and a miss is appended
 * as a new key. A class with no documentation is built from the code alone, through the same key
 * conversion. Nothing is shared between calls but a constant table of choices.
 */
#include "code/code_keys.h"

#include <cstdlib>
#include <string_view>

#include "code/key_forms.h"
#include "core/characters.h"

namespace quarlin {

namespace {

// The value of a text that is a number and nothing else.
bool numberOf(const std::string& text, double& value) {
    // Without this test an empty text would pass as the number 0, since strtod stops where it
    // starts and that is also the end.
    if (text.empty()) return false;
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    // Trailing characters make it no number: for "8x" strtod stops at the x.
    return end == text.c_str() + text.size();
}

std::vector<std::string> wordsOf(std::string_view text) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ') ++i;
        const std::size_t start = i;
        while (i < text.size() && text[i] != ' ') ++i;
        if (i > start) words.emplace_back(text.substr(start, i - start));
    }
    return words;
}

// True when two defaults say the same: the same numbers, "8" and "8.0", or
// the same three of a vector, or else the same text.
bool sameDefault(std::string_view a, std::string_view b) {
    const std::vector<std::string> wordsA = wordsOf(a);
    const std::vector<std::string> wordsB = wordsOf(b);
    // Blank texts and differing word counts fall back to an exact comparison, so "8" and "8 0 0"
    // differ.
    if (wordsA.size() != wordsB.size() || wordsA.empty()) return a == b;
    for (std::size_t i = 0; i < wordsA.size(); ++i) {
        double valueA = 0;
        double valueB = 0;
        // Words compare as numbers only when both are: "0 0 8" equals "0 0 8.0", while a
        // constant's name must match exactly.
        if (numberOf(wordsA[i], valueA) && numberOf(wordsB[i], valueB)) {
            if (valueA != valueB) return false;
        } else if (wordsA[i] != wordsB[i]) {
            return false;
        }
    }
    return true;
}

const std::vector<KeyChoice>& booleanChoices() {
    static const std::vector<KeyChoice> choices = {{"0", "No"}, {"1", "Yes"}};
    return choices;
}

// The key that the code reads and no comment documents.
EntityKey keyOfCode(const CodeKey& codeKey) {
    EntityKey key(codeKey.key, "(read by " + codeKey.function + " in " + codeKey.file + ")");
    // A boolean is expressed by its choices alone; `type` keeps what the constructor gave it.
    if (codeKey.type == keyType::boolean)
        key.editDetails().choices = booleanChoices();
    else
        key.type = codeKey.type;
    if (!codeKey.defaultValue.empty()) key.editDetails().defaultValue = codeKey.defaultValue;
    return key;
}

// The code's default for a key that the comment documents.
void addCodeDefault(EntityKey& key, const CodeKey& codeKey) {
    if (codeKey.defaultValue.empty()) return;
    if (key.details().defaultValue.empty()) {
        key.editDetails().defaultValue = codeKey.defaultValue;
        return;
    }
    // An equal default keeps the comment's spelling: "8" stays when the code says "8.0".
    if (sameDefault(key.details().defaultValue, codeKey.defaultValue)) return;
    key.editDetails().defaultValue = codeKey.defaultValue;
    key.description += " (the code's default is " + codeKey.defaultValue + ")";
}

}  // namespace

void addCodeKeys(EntityClass& entityClass, const ClassCode& code) {
    // Taken before the loop appends, so the search covers documented keys only.
    const std::size_t documentedCount = entityClass.keys.size();
    for (const CodeKey& codeKey : code.keys) {
        // Looked up afresh for each key, because push_back may move the elements and leave an
        // older pointer dangling.
        EntityKey* documented = nullptr;
        for (std::size_t i = 0; i < documentedCount; ++i)
            if (equalIgnoringCase(entityClass.keys[i].key, codeKey.key))
                documented = &entityClass.keys[i];
        if (documented != nullptr)
            addCodeDefault(*documented, codeKey);
        else
            entityClass.keys.push_back(keyOfCode(codeKey));
    }
}

EntityClass classOfCode(const UndocumentedClass& found) {
    EntityClass entityClass;
    entityClass.name = found.name;
    entityClass.description = "(spawned by " + found.code.function + " in " + found.code.file + ")";
    entityClass.solid = found.code.setsBrushModel;
    // A brush class gets no bounds here.
    if (!entityClass.solid) {
        entityClass.mins = {-8, -8, -8};
        entityClass.maxs = {8, 8, 8};
    }
    for (const CodeKey& codeKey : found.code.keys) entityClass.keys.push_back(keyOfCode(codeKey));
    return entityClass;
}

std::vector<std::string> keyNamesOf(const EntityClass& entityClass) {
    std::vector<std::string> names;
    names.reserve(entityClass.keys.size());
    for (const EntityKey& key : entityClass.keys) names.push_back(key.key);
    return names;
}

}  // namespace quarlin
