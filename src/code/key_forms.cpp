#include "code/key_forms.h"

#include "core/characters.h"

namespace quarlin {

namespace {

bool endsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

bool containsWord(std::string_view text, std::string_view word) {
    return text.find(word) != std::string_view::npos;
}

// The functions that read a spawn variable of one type, by the end of
// their names: G_SpawnFloat, G_SpawnVector4...
struct SpawnVariableType {
    std::string_view nameEnd;
    std::string_view type;
};

constexpr SpawnVariableType spawnVariableTypes[] = {
    {"SpawnString", keyType::text},  {"SpawnFloat", keyType::real},
    {"SpawnInt", keyType::integer},  {"SpawnVector", keyType::text},
    {"SpawnVector4", keyType::text}, {"SpawnBoolean", keyType::boolean},
    {"SpawnBool", keyType::boolean}, {"SpawnAngleHack", keyType::real},
    {"SpawnColor", keyType::text},
};

const SpawnVariableType* spawnVariableTypeOf(std::string_view callee) {
    for (const SpawnVariableType& entry : spawnVariableTypes)
        if (endsWith(callee, entry.nameEnd)) return &entry;
    return nullptr;
}

// The text of an argument that is one string literal, or null.
const CodeToken* textArgument(const std::vector<ArgumentTokens>& arguments, std::size_t index) {
    if (index >= arguments.size()) return nullptr;
    const ArgumentTokens& argument = arguments[index];
    if (argument.end - argument.begin != 1 || argument.begin->kind != TokenKind::text)
        return nullptr;
    return argument.begin;
}

// How a call reads a key by name. Each form gives the key and perhaps its
// type and default; the forms are tried in this order.
struct KeyCallForm {
    std::string_view name;
    std::string_view example;
    std::optional<KeyReadCall> (*read)(std::string_view callee,
                                       const std::vector<ArgumentTokens>& arguments);
};

// G_SpawnFloat("lip", "8", &lip): the key, its default, its type by the
// function's name.
std::optional<KeyReadCall> readSpawnVariable(std::string_view callee,
                                             const std::vector<ArgumentTokens>& arguments) {
    const SpawnVariableType* variableType = spawnVariableTypeOf(callee);
    const CodeToken* key = textArgument(arguments, 0);
    if (variableType == nullptr || key == nullptr) return std::nullopt;
    KeyReadCall read{"spawn variable", quotedContent(*key), variableType->type, CodeValue()};
    if (const CodeToken* defaultText = textArgument(arguments, 1)) {
        read.defaultValue.text = quotedContent(*defaultText);
        if (variableType->type == keyType::boolean)
            read.defaultValue.text = booleanValue(read.defaultValue.text);
    }
    return read;
}

// st.was_key_specified("lip"): the key; the field tables give its type.
std::optional<KeyReadCall> readKeyCheck(std::string_view callee,
                                        const std::vector<ArgumentTokens>& arguments) {
    const CodeToken* key = textArgument(arguments, 0);
    if (!checksKeyPresence(callee) || key == nullptr) return std::nullopt;
    return KeyReadCall{"key check", quotedContent(*key), std::string_view(), CodeValue()};
}

// gi.EntityValue(ent->def, "k"): the key, a text.
std::optional<KeyReadCall> readEntityValue(std::string_view callee,
                                           const std::vector<ArgumentTokens>& arguments) {
    if (callee != "EntityValue") return std::nullopt;
    for (std::size_t i = 0; i < arguments.size(); ++i)
        if (const CodeToken* key = textArgument(arguments, i))
            return KeyReadCall{"entity value", quotedContent(*key), keyType::text, CodeValue()};
    return std::nullopt;
}

// A key's name has a letter and no space, control byte or quote; a text
// such as "1 1 1" is a value that a reader of its own takes as the default
// of a key named in the function (CG_SpawnColor("1 1 1", color)), no key.
bool canBeKeyName(std::string_view text) {
    bool hasLetter = false;
    for (const char c : text) {
        if (static_cast<unsigned char>(c) <= ' ' || c == '"' || c == 0x7f) return false;
        hasLetter = hasLetter || isAsciiLetter(c);
    }
    return hasLetter;
}

const KeyCallForm keyCallForms[] = {
    {"spawn variable", "G_SpawnFloat(\"lip\", \"8\", &lip)", readSpawnVariable},
    {"key check", "st.was_key_specified(\"lip\")", readKeyCheck},
    {"entity value", "gi.EntityValue(ent->def, \"k\")", readEntityValue},
};

// The words of field tables' types, by a part of the word: F_INT, F_FLOAT,
// F_LSTRING... An empty type: a field that no map sets.
struct FieldWordType {
    std::string_view part;
    std::string_view type;
};

constexpr FieldWordType fieldWordTypes[] = {
    {"IGNORE", std::string_view()}, {"EDICT", std::string_view()},   {"ENTITY", std::string_view()},
    {"ITEM", std::string_view()},   {"CLIENT", std::string_view()},  {"FUNC", std::string_view()},
    {"MMOVE", std::string_view()},  {"POINTER", std::string_view()}, {"ANGLEHACK", keyType::real},
    {"INT", keyType::integer},      {"FLOAT", keyType::real},        {"BOOL", keyType::boolean},
    {"STRING", keyType::text},      {"VECTOR", keyType::text},
};

// The declared types of fields, by name; others are texts.
struct DeclaredType {
    std::string_view name;
    std::string_view type;
};

constexpr DeclaredType declaredTypes[] = {
    {"int", keyType::integer},        {"short", keyType::integer},
    {"long", keyType::integer},       {"unsigned", keyType::integer},
    {"signed", keyType::integer},     {"byte", keyType::integer},
    {"int8_t", keyType::integer},     {"int16_t", keyType::integer},
    {"int32_t", keyType::integer},    {"int64_t", keyType::integer},
    {"uint8_t", keyType::integer},    {"uint16_t", keyType::integer},
    {"uint32_t", keyType::integer},   {"uint64_t", keyType::integer},
    {"size_t", keyType::integer},     {"float", keyType::real},
    {"double", keyType::real},        {"vec_t", keyType::real},
    {"bool", keyType::boolean},       {"qboolean", keyType::boolean},
    {"entity", std::string_view()},   {"void", std::string_view()},
    {"function", std::string_view()},
};

}  // namespace

std::optional<KeyReadCall> keyReadOf(std::string_view callee,
                                     const std::vector<ArgumentTokens>& arguments) {
    if (!readsKeysByName(callee)) return std::nullopt;
    for (const KeyCallForm& form : keyCallForms) {
        std::optional<KeyReadCall> read = form.read(callee, arguments);
        if (read && canBeKeyName(read->key)) return read;
    }
    return std::nullopt;
}

bool readsKeysByName(std::string_view callee) {
    if (callee.find("Spawn") != std::string_view::npos)
        return spawnVariableTypeOf(callee) != nullptr;
    return checksKeyPresence(callee) || callee == "EntityValue";
}

bool namesKeyReader(std::string_view code) {
    const auto isNameByte = [](char c) {
        return isAsciiLetter(c) || c == '_' || (c >= '0' && c <= '9');
    };
    for (const std::string_view part : {"Spawn", "was_key_specified", "EntityValue"}) {
        for (std::size_t at = code.find(part); at != std::string_view::npos;
             at = code.find(part, at + part.size())) {
            std::size_t start = at;
            while (start > 0 && isNameByte(code[start - 1])) --start;
            std::size_t end = at + part.size();
            while (end < code.size() && isNameByte(code[end])) ++end;
            if (readsKeysByName(code.substr(start, end - start))) return true;
        }
    }
    return false;
}

bool checksKeyPresence(std::string_view callee) {
    return callee == "was_key_specified";
}

std::string_view typeOfFieldWord(std::string_view typeWord) {
    for (const FieldWordType& entry : fieldWordTypes)
        if (containsWord(typeWord, entry.part)) return entry.type;
    return keyType::text;
}

std::string_view typeOfDeclaredField(std::string_view typeName, bool pointer) {
    if (pointer) return typeName == "char" ? keyType::text : std::string_view();
    for (const DeclaredType& entry : declaredTypes)
        if (typeName == entry.name) return entry.type;
    return keyType::text;
}

std::string_view booleanValue(std::string_view text) {
    for (const std::string_view word : {"qtrue", "true", "yes", "1"})
        if (equalIgnoringCase(text, word)) return "1";
    for (const std::string_view word : {"qfalse", "false", "no", "0"})
        if (equalIgnoringCase(text, word)) return "0";
    return std::string_view();
}

}  // namespace quarlin
