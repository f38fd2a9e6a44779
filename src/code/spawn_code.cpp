#include "code/spawn_code.h"

#include <algorithm>

#include "code/key_forms.h"
#include "core/characters.h"

namespace quarlin {

namespace {

constexpr std::size_t blocked = static_cast<std::size_t>(-1);

std::string folded(std::string_view text) {
    std::string result(text);
    for (char& c : result) c = lowerCase(c);
    return result;
}

bool containsIgnoringCase(std::string_view text, std::string_view part) {
    return folded(text).find(part) != std::string::npos;
}

// The keys that every entity has, which a definition of a class need not
// repeat; `model` only for brush classes, whose model is their brushes.
constexpr std::string_view commonKeys[] = {
    "origin", "angle", "angles", "classname", "spawnflags", "targetname", "target", "killtarget",
};

// Fields that the engine or the game works out for itself (the box from
// the model, the direction from the angles, the times of movers): no map
// sets them.
constexpr std::string_view engineFields[] = {
    "mins",  "maxs",      "size",       "absmin", "absmax",   "movedir",
    "ltime", "nextthink", "modelindex", "solid",  "movetype", "flags",
};

bool isLeftOut(std::string_view key, bool solid) {
    for (const std::string_view common : commonKeys)
        if (equalIgnoringCase(key, common)) return true;
    for (const std::string_view field : engineFields)
        if (equalIgnoringCase(key, field)) return true;
    return solid && equalIgnoringCase(key, "model");
}

// The number of directories that two paths share from their start, and
// more than any for the same file.
std::size_t closeness(std::string_view a, std::string_view b) {
    if (a == b) return static_cast<std::size_t>(-1);
    std::size_t shared = 0;
    std::size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) {
        if (a[i] == '/') ++shared;
        ++i;
    }
    return shared;
}

// Of `candidates`, the one whose file (`pathOf` it) is nearest to `path`;
// the first of those equally near.
template <typename Candidate, typename PathOf>
const Candidate* nearestTo(std::string_view path, const std::vector<Candidate>& candidates,
                           PathOf pathOf) {
    const Candidate* best = nullptr;
    std::size_t bestCloseness = 0;
    for (const Candidate& candidate : candidates) {
        const std::size_t near = closeness(pathOf(candidate), path);
        if (best == nullptr || near > bestCloseness) {
            best = &candidate;
            bestCloseness = near;
        }
    }
    return best;
}

std::string_view lastPart(std::string_view path) {
    const std::size_t dot = path.rfind('.');
    return dot == std::string_view::npos ? path : path.substr(dot + 1);
}

}  // namespace

bool operator==(const CodeKey& a, const CodeKey& b) {
    return a.key == b.key && a.type == b.type && a.defaultValue == b.defaultValue &&
           a.function == b.function && a.file == b.file;
}

void SpawnCode::addFile(std::string path, std::string_view text) {
    const bool quakeC = isQuakeCFileName(path);
    CodeFacts facts = reader_.read(text, quakeC);
    files_.push_back({std::move(path), quakeC, std::move(facts)});
}

const FunctionFacts& SpawnCode::withEvents(const FunctionRef& ref) {
    File& file = files_[ref.file];
    FunctionFacts& function = file.facts.functions[ref.function];
    reader_.readEvents(function, file.quakeC);
    return function;
}

// The type of a row's key: the table's type word, or else the declaration
// of the field it sets.
std::string_view SpawnCode::typeOfRow(const FieldRow& row) const {
    if (!row.typeWord.empty()) return typeOfFieldWord(row.typeWord);
    const auto member = members_.find(lastPart(row.path));
    if (member == members_.end()) return keyType::text;
    return typeOfDeclaredField(member->second.type, member->second.pointer);
}

// Of the functions named `name`, the one whose file is nearest to `path`.
const SpawnCode::FunctionRef* SpawnCode::nearestFunction(std::string_view name,
                                                         std::string_view path) const {
    const auto found = functions_.find(name);
    if (found == functions_.end()) return nullptr;
    return nearestTo(path, found->second, [this](const FunctionRef& ref) -> std::string_view {
        return files_[ref.file].path;
    });
}

void SpawnCode::index(const std::unordered_set<std::string>& documented) {
    for (std::size_t f = 0; f < files_.size(); ++f) {
        const CodeFacts& facts = files_[f].facts;
        for (std::size_t i = 0; i < facts.functions.size(); ++i)
            functions_[facts.functions[i].name].push_back({f, i});
    }
    // A table is a spawn table when its declaration says so or when it names
    // a documented class; its entries name functions of the tree.
    for (std::size_t f = 0; f < files_.size(); ++f) {
        const CodeFacts& facts = files_[f].facts;
        std::vector<bool> spawnTable(facts.spawnTables.size(), false);
        for (std::size_t t = 0; t < facts.spawnTables.size(); ++t)
            spawnTable[t] = facts.spawnTables[t].namedForSpawning;
        for (const SpawnEntry& entry : facts.spawnEntries)
            if (entry.table < spawnTable.size() &&
                documented.count(std::string(entry.className)) != 0)
                spawnTable[entry.table] = true;
        for (std::size_t e = 0; e < facts.spawnEntries.size(); ++e) {
            const SpawnEntry& entry = facts.spawnEntries[e];
            if (entry.table >= spawnTable.size() || !spawnTable[entry.table] ||
                functions_.count(entry.functionName) == 0)
                continue;
            spawnEntries_[entry.className].emplace_back(f, e);
            spawnEntryOrder_.emplace_back(f, e);
            for (const FunctionRef& ref : functions_[entry.functionName]) {
                const FunctionFacts& function = functionOf(ref);
                if (!function.parameters.empty() && !function.parameters[0].type.empty())
                    entityTypes_.insert(function.parameters[0].type);
            }
        }
    }
    for (const File& file : files_) {
        for (const Declaration& field : file.facts.entityFields)
            quakeCFields_.emplace(field.name, field.type);
        for (const Declaration& member : file.facts.members) members_.emplace(member.name, member);
        for (const Constant& constant : file.facts.constants)
            constants_.emplace(constant.name, constant.value);
    }
    indexRows();
    indexItems(documented);
}

// The rows of the field tables that maps set, by the field they set: in
// the entity, from a table that has the classname row that every entity
// has (not one of the tables of saved games or scripts), or in the spawn
// temporaries (a structure named for spawning that a field macro points
// into), read through the variables of that structure.
void SpawnCode::indexRows() {
    std::unordered_map<std::string_view, std::string_view> macroStructures;
    for (const File& file : files_)
        for (const FieldMacro& macro : file.facts.fieldMacros)
            macroStructures.emplace(macro.name, macro.structure);
    std::unordered_set<std::string_view> temporaryStructures;
    for (std::size_t f = 0; f < files_.size(); ++f) {
        const CodeFacts& facts = files_[f].facts;
        std::unordered_set<std::uint32_t> entityTables;
        for (const FieldRow& row : facts.fieldRows)
            if (row.key == "classname") entityTables.insert(row.table);
        for (std::size_t r = 0; r < facts.fieldRows.size(); ++r) {
            const FieldRow& row = facts.fieldRows[r];
            if (row.notSpawned || (!row.typeWord.empty() && typeOfFieldWord(row.typeWord).empty()))
                continue;
            const RowRef ref{f, r};
            bool entity = entityTables.count(row.table) != 0;
            bool temporary = row.macro.empty();
            if (!row.macro.empty()) {
                const auto structure = macroStructures.find(row.macro);
                if (structure != macroStructures.end() &&
                    entityTypes_.count(structure->second) == 0) {
                    entity = false;
                    temporary = containsIgnoringCase(structure->second, "spawn");
                    if (temporary) temporaryStructures.insert(structure->second);
                }
            }
            if (!entity && !temporary) continue;
            if (entity) entityRows_[row.path].push_back(ref);
            if (temporary) temporaryRows_[row.path].push_back(ref);
            rowsByKey_[folded(row.key)].push_back(ref);
        }
    }
    for (const File& file : files_)
        for (const Declaration& variable : file.facts.variables)
            if (temporaryStructures.count(variable.type) != 0 ||
                (containsIgnoringCase(variable.type, "spawn") &&
                 containsIgnoringCase(variable.type, "temp")))
                temporaries_.insert(variable.name);
    if (temporaries_.empty()) temporaries_.insert("st");
}

// Items have no spawn function of their own: the array that lists them
// (the one whose entries name most of the documented classes that no spawn
// table names) and the function that spawns an entity as one of its
// entries, whose name says it spawns.
void SpawnCode::indexItems(const std::unordered_set<std::string>& documented) {
    std::unordered_map<std::string_view, std::size_t> unspawnedByType;
    for (const File& file : files_)
        for (const TableEntry& entry : file.facts.tableEntries)
            if (documented.count(std::string(entry.firstText)) != 0 &&
                spawnEntries_.count(entry.firstText) == 0)
                ++unspawnedByType[entry.arrayType];
    std::string_view itemType;
    std::size_t most = 0;
    for (const auto& [type, count] : unspawnedByType)
        if (count > most || (count == most && type < itemType)) {
            itemType = type;
            most = count;
        }
    if (itemType.empty()) return;
    for (const auto& [name, refs] : functions_) {
        if (!containsIgnoringCase(name, "spawn")) continue;
        for (const FunctionRef& ref : refs) {
            const FunctionFacts& function = functionOf(ref);
            if (function.parameters.size() >= 2 &&
                entityTypes_.count(function.parameters[0].type) != 0 &&
                function.parameters[1].type == itemType)
                itemSpawnFunctions_.push_back(ref);
        }
    }
    if (itemSpawnFunctions_.empty()) return;
    std::sort(itemSpawnFunctions_.begin(), itemSpawnFunctions_.end(),
              [](const FunctionRef& a, const FunctionRef& b) {
                  return a.file != b.file ? a.file < b.file : a.function < b.function;
              });
    for (const File& file : files_)
        for (const TableEntry& entry : file.facts.tableEntries)
            if (entry.arrayType == itemType) itemClasses_.insert(entry.firstText);
}

// The spawn function of a class: the function its spawn table names (the
// entry nearest to its comment), the function named SP_ and the class
// (worldspawn, which the table leaves out), the function named after it
// (QuakeC's rule), or the item spawn function nearest to its comment for an
// item.
const SpawnCode::FunctionRef* SpawnCode::spawnFunctionOf(std::string_view className,
                                                         std::string_view path) const {
    const auto entries = spawnEntries_.find(className);
    if (entries != spawnEntries_.end()) {
        const auto* best =
            nearestTo(path, entries->second,
                      [this](const std::pair<std::size_t, std::size_t>& entry) -> std::string_view {
                          return files_[entry.first].path;
                      });
        const SpawnEntry& entry = files_[best->first].facts.spawnEntries[best->second];
        const FunctionRef* ref = nearestFunction(entry.functionName, files_[best->first].path);
        if (ref != nullptr) return ref;
    }
    if (const FunctionRef* ref = nearestFunction("SP_" + std::string(className), path)) return ref;
    if (const FunctionRef* ref = nearestFunction(className, path)) return ref;
    if (itemClasses_.count(className) == 0) return nullptr;
    return nearestTo(path, itemSpawnFunctions_, [this](const FunctionRef& ref) -> std::string_view {
        return files_[ref.file].path;
    });
}

// One walk through a spawn function and the functions it calls.
struct SpawnCode::Walk {
    SpawnCode& code;
    const std::vector<std::string>& documentedKeys;
    ClassCode result;
    std::unordered_map<std::string, std::size_t> seen;  // folded key: index in keys, or blocked
    std::vector<bool> setSince;                         // by index in keys
    bool modelSet = false;  // the code set the entity's model field before it used it

    void run(const FunctionRef& ref, int depth, const std::vector<bool>& entityParameters);
    bool isEntity(const CallArgument& argument, const std::vector<bool>& entityParameters) const;
    const FieldRow* rowFor(const std::vector<RowRef>& rows, std::string_view path) const;
    bool keyOfAccess(const File& file, const CodeEvent& event,
                     const std::vector<bool>& entityParameters, std::string_view& key,
                     std::string_view& type) const;
    std::string valueOf(const CodeValue& value, std::string_view type) const;
    void read(std::string_view key, std::string_view type, const CodeValue& value, bool byName,
              const FunctionFacts& function, const File& file);
    void set(std::string_view key);
};

namespace {

// True for a function that wipes its entity, `memset(ed, 0, sizeof(*ed))`,
// as the one that removes an entity does: what it reads before, it reads to
// let go of, not as keys.
bool wipesEntity(const FunctionFacts& function) {
    for (const CodeEvent& event : function.events)
        if (event.kind == EventKind::call && event.name == "memset" && event.argumentCount > 0) {
            const CallArgument& target = function.arguments[event.firstArgument];
            if (target.object == ObjectKind::parameter && target.path.empty()) return true;
        }
    return false;
}

}  // namespace

bool SpawnCode::Walk::isEntity(const CallArgument& argument,
                               const std::vector<bool>& entityParameters) const {
    if (argument.object == ObjectKind::self) return true;
    return argument.object == ObjectKind::parameter &&
           argument.parameter < entityParameters.size() && entityParameters[argument.parameter];
}

// Of the rows that set one field, the one of a documented key, else the
// one named after the field, else the first.
const FieldRow* SpawnCode::Walk::rowFor(const std::vector<RowRef>& rows,
                                        std::string_view path) const {
    for (const RowRef& ref : rows)
        for (const std::string& documented : documentedKeys)
            if (equalIgnoringCase(code.rowOf(ref).key, documented)) return &code.rowOf(ref);
    for (const RowRef& ref : rows)
        if (equalIgnoringCase(code.rowOf(ref).key, lastPart(path))) return &code.rowOf(ref);
    return rows.empty() ? nullptr : &code.rowOf(rows.front());
}

// The key that an access reads or sets, and its type: through the field
// tables for C, by the field's declaration for QuakeC.
bool SpawnCode::Walk::keyOfAccess(const File& file, const CodeEvent& event,
                                  const std::vector<bool>& entityParameters, std::string_view& key,
                                  std::string_view& type) const {
    if (event.object == ObjectKind::self) {
        if (!file.quakeC) return false;
        std::string_view field = event.path;
        auto declared = code.quakeCFields_.find(field);
        if (declared == code.quakeCFields_.end() && field.size() > 2 &&
            field[field.size() - 2] == '_') {
            // origin_x: a component of the vector origin
            field.remove_suffix(2);
            declared = code.quakeCFields_.find(field);
            if (declared != code.quakeCFields_.end() && declared->second != "vector")
                declared = code.quakeCFields_.end();
        }
        if (declared == code.quakeCFields_.end()) return false;
        type = typeOfDeclaredField(declared->second, false);
        key = field;
        return !type.empty();
    }
    const std::unordered_map<std::string_view, std::vector<RowRef>>* rows = nullptr;
    if (event.object == ObjectKind::parameter && event.parameter < entityParameters.size() &&
        entityParameters[event.parameter])
        rows = &code.entityRows_;
    else if (event.object == ObjectKind::variable && code.temporaries_.count(event.name) != 0)
        rows = &code.temporaryRows_;
    if (rows == nullptr) return false;
    // The field itself, or the field that holds it: s.origin of s.origin.x.
    std::string_view path = event.path;
    while (!path.empty()) {
        const auto found = rows->find(path);
        if (found != rows->end()) {
            const FieldRow* row = rowFor(found->second, path);
            key = row->key;
            type = code.typeOfRow(*row);
            return !type.empty();
        }
        const std::size_t dot = path.rfind('.');
        if (dot == std::string_view::npos) break;
        path = path.substr(0, dot);
    }
    return false;
}

// A default as the FGD gives it: a constant's value for its name, 0 or 1
// for a boolean.
std::string SpawnCode::Walk::valueOf(const CodeValue& value, std::string_view type) const {
    std::string_view text = value.text;
    if (value.isName) {
        const auto constant = code.constants_.find(text);
        text = constant == code.constants_.end() || constant->second.isName ? std::string_view()
                                                                            : constant->second.text;
    }
    if (type == keyType::boolean) text = booleanValue(text);
    return std::string(text);
}

// A read of `key`: the first makes it a key of the class, unless the code
// set the field before; a read by name always does.
void SpawnCode::Walk::read(std::string_view key, std::string_view type, const CodeValue& value,
                           bool byName, const FunctionFacts& function, const File& file) {
    const std::string name = folded(key);
    const auto found = seen.find(name);
    if (found != seen.end() && (found->second != blocked || !byName)) {
        const std::size_t index = found->second;
        if (index != blocked && result.keys[index].defaultValue.empty() && !setSince[index])
            result.keys[index].defaultValue = valueOf(value, result.keys[index].type);
        return;
    }
    seen[name] = result.keys.size();
    result.keys.push_back({std::string(key), std::string(type), valueOf(value, type),
                           std::string(function.name), file.path});
    setSince.push_back(false);
}

void SpawnCode::Walk::set(std::string_view key) {
    const auto found = seen.emplace(folded(key), blocked);
    if (!found.second && found.first->second != blocked) setSince[found.first->second] = true;
}

void SpawnCode::Walk::run(const FunctionRef& ref, int depth,
                          const std::vector<bool>& entityParameters) {
    const FunctionFacts& function = code.withEvents(ref);
    const File& file = code.files_[ref.file];
    for (const CodeEvent& event : function.events) {
        switch (event.kind) {
        case EventKind::read:
        case EventKind::write:
        case EventKind::update: {
            if (event.kind == EventKind::write && event.path == "model" &&
                isEntity(CallArgument{event.object, event.parameter, {}, {}}, entityParameters))
                modelSet = true;
            std::string_view key;
            std::string_view type;
            if (!keyOfAccess(file, event, entityParameters, key, type)) break;
            if (event.kind == EventKind::write)
                set(key);
            else
                read(key, type, event.value, false, function, file);
            break;
        }
        case EventKind::keyRead: {
            // A key read by name whose form gives no type has the type of
            // its row in the field tables.
            std::string_view type = event.type;
            if (type.empty()) {
                const auto rows = code.rowsByKey_.find(folded(event.name));
                type = rows == code.rowsByKey_.end()
                           ? keyType::text
                           : code.typeOfRow(code.rowOf(rows->second.front()));
            }
            if (!type.empty()) read(event.name, type, event.value, true, function, file);
            break;
        }
        case EventKind::call: {
            const CallArgument* arguments = function.arguments.data() + event.firstArgument;
            if (event.argumentCount >= 2 && containsIgnoringCase(event.name, "model") &&
                isEntity(arguments[0], entityParameters) &&
                arguments[1].object != ObjectKind::none && arguments[1].path == "model" &&
                isEntity(CallArgument{arguments[1].object, arguments[1].parameter, {}, {}},
                         entityParameters) &&
                !modelSet)
                result.setsBrushModel = true;
            if (depth > 0 || event.memberCall || event.name == function.name) break;
            const FunctionRef* callee = code.nearestFunction(event.name, file.path);
            if (callee == nullptr) break;
            const FunctionFacts& calleeFacts = code.withEvents(*callee);
            if (wipesEntity(calleeFacts)) break;
            std::vector<bool> calleeEntity(calleeFacts.parameters.size(), false);
            for (std::uint32_t k = 0; k < event.argumentCount && k < calleeEntity.size(); ++k)
                calleeEntity[k] =
                    arguments[k].path.empty() && isEntity(arguments[k], entityParameters);
            run(*callee, depth + 1, calleeEntity);
            break;
        }
        }
    }
}

ClassCode SpawnCode::walkSpawnFunction(const FunctionRef& spawnFunction,
                                       const std::vector<std::string>& documentedKeys, bool solid) {
    Walk walk{*this, documentedKeys, ClassCode(), {}, {}};
    const FunctionFacts& function = functionOf(spawnFunction);
    walk.result.function = std::string(function.name);
    walk.result.file = files_[spawnFunction.file].path;
    std::vector<bool> entity(function.parameters.size(), false);
    if (!entity.empty()) entity[0] = true;
    walk.run(spawnFunction, 0, entity);
    ClassCode result = std::move(walk.result);
    const bool brush = solid || result.setsBrushModel;
    result.keys.erase(
        std::remove_if(result.keys.begin(), result.keys.end(),
                       [brush](const CodeKey& key) { return isLeftOut(key.key, brush); }),
        result.keys.end());
    return result;
}

ClassCode SpawnCode::codeOf(std::string_view className, std::string_view commentFile,
                            const std::vector<std::string>& documentedKeys, bool solid) {
    const FunctionRef* spawnFunction = spawnFunctionOf(className, commentFile);
    if (spawnFunction == nullptr) return ClassCode();
    return walkSpawnFunction(*spawnFunction, documentedKeys, solid);
}

std::vector<UndocumentedClass> SpawnCode::undocumentedClasses(
    const std::unordered_set<std::string>& documented) {
    std::vector<UndocumentedClass> classes;
    std::unordered_set<std::string_view> written;
    for (const auto& [file, entryIndex] : spawnEntryOrder_) {
        const SpawnEntry& entry = files_[file].facts.spawnEntries[entryIndex];
        if (documented.count(std::string(entry.className)) != 0 ||
            !written.insert(entry.className).second)
            continue;
        const FunctionRef* spawnFunction = nearestFunction(entry.functionName, files_[file].path);
        if (spawnFunction == nullptr) continue;
        classes.push_back(
            {std::string(entry.className), walkSpawnFunction(*spawnFunction, {}, false)});
    }
    return classes;
}

}  // namespace quarlin
