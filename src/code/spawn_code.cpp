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

void SpawnCode::addFile(std::string path, std::string_view text, TextReader readAgain) {
    const bool quakeC = isQuakeCFileName(path);
    CodeFacts facts = reader_.read(text, quakeC);
    files_.push_back({std::move(path), quakeC, std::move(facts), text.size(), std::string(),
                      std::move(readAgain)});
    if (!files_.back().readAgain) files_.back().text = std::string(text);
}

// The body of a function: its file is read again the first time one of its
// bodies is needed. A file that cannot be read again, or that is no longer
// as it was, has bodies that read nothing.
std::string_view SpawnCode::bodyOf(const FunctionRef& ref) {
    File& file = files_[ref.file];
    if (file.readAgain) {
        const TextReader readAgain = std::move(file.readAgain);
        file.readAgain = TextReader();
        if (!readAgain(file.text) || file.text.size() != file.size) file.text.clear();
    }
    const FunctionFacts& function = functionOf(ref);
    if (function.bodySize == 0 || function.bodyStart >= file.text.size() ||
        file.text.size() - function.bodyStart < function.bodySize ||
        file.text[function.bodyStart] != '{')
        return std::string_view();
    return std::string_view(file.text).substr(function.bodyStart, function.bodySize);
}

// The events of a function, read from its body the first time.
const FunctionEvents& SpawnCode::eventsOf(const FunctionRef& ref) {
    const std::size_t number = fileFunctions_[ref.file] + ref.function;
    const auto known = events_.find(number);
    if (known != events_.end()) return known->second;
    const File& file = files_[ref.file];
    const std::string_view body = bodyOf(ref);
    FunctionEvents events;
    if (!body.empty()) events = reader_.readEvents(body, parametersOf(ref), file.quakeC);
    return events_.emplace(number, std::move(events)).first->second;
}

// The type of a row's key: the table's type word, or else the declaration
// of the field it sets.
std::string_view SpawnCode::typeOfRow(const FieldRow& row) {
    if (!row.typeWord.empty()) return typeOfFieldWord(row.typeWord);
    if (!membersIndexed_) {
        membersIndexed_ = true;
        for (const File& file : files_)
            for (const Declaration& member : file.facts.members)
                members_.emplace(member.name, member);
    }
    const auto member = members_.find(lastPart(row.path));
    if (member == members_.end()) return keyType::text;
    return typeOfDeclaredField(member->second.type, member->second.pointer);
}

// The value of the constant `name`, null when the tree defines none. Trees
// define constants by the ten thousand and defaults name a few of them:
// each name is looked for once, through them all.
const Constant* SpawnCode::constantNamed(std::string_view name) {
    const auto known = constants_.find(name);
    if (known != constants_.end())
        return known->second.value.text.empty() ? nullptr : &known->second;
    Constant found{name, CodeValue()};
    for (const File& file : files_) {
        for (const Constant& constant : file.facts.constants) {
            if (constant.name != name) continue;
            found = constant;
            std::string read;
            if (constant.asWritten)
                found.value.text = constantValueOf(constant.value.text, read) ? store_.keep(read)
                                                                              : std::string_view();
            found.asWritten = false;
            break;
        }
        if (!found.value.text.empty()) break;
    }
    const auto added = constants_.emplace(name, found).first;
    return found.value.text.empty() ? nullptr : &added->second;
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
    std::size_t functionCount = 0;
    for (const File& file : files_) {
        fileFunctions_.push_back(functionCount);
        functionCount += file.facts.functions.size();
    }
    functions_.reserve(functionCount);
    mayReadKeys_.assign(functionCount, -1);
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
                const ParameterList parameters = parametersOf(ref);
                if (!parameters.empty() && !parameters[0].type.empty())
                    entityTypes_.insert(parameters[0].type);
            }
        }
    }
    for (const File& file : files_)
        for (const Declaration& field : file.facts.entityFields)
            quakeCFields_.emplace(field.name, field.type);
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
    for (std::size_t f = 0; f < files_.size(); ++f) {
        const std::vector<FunctionFacts>& functions = files_[f].facts.functions;
        for (std::size_t i = 0; i < functions.size(); ++i) {
            const FunctionFacts& function = functions[i];
            const ParameterList parameters = files_[f].facts.parametersOf(function);
            if (parameters.size() >= 2 && parameters[1].type == itemType &&
                entityTypes_.count(parameters[0].type) != 0 &&
                containsIgnoringCase(function.name, "spawn"))
                itemSpawnFunctions_.push_back({f, i});
        }
    }
    if (itemSpawnFunctions_.empty()) return;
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

namespace {

// True for a function that wipes its entity, `memset(ed, 0, sizeof(*ed))`,
// as the one that removes an entity does: what it reads before, it reads to
// let go of, not as keys.
bool wipesEntity(const FunctionEvents& function) {
    for (const CodeEvent& event : function.events)
        if (event.kind == EventKind::call && event.name == "memset" && event.argumentCount > 0) {
            const CallArgument& target = function.arguments[event.firstArgument];
            if (target.object == ObjectKind::parameter && target.path.empty()) return true;
        }
    return false;
}

// The parameters that reach the entity, one bit each, for up to 64.
bool isEntityParameter(std::uint64_t entityParameters, std::uint32_t parameter) {
    return parameter < 64 && (entityParameters >> parameter & 1) != 0;
}

bool isEntity(ObjectKind object, std::uint32_t parameter, std::uint64_t entityParameters) {
    return object == ObjectKind::self ||
           (object == ObjectKind::parameter && isEntityParameter(entityParameters, parameter));
}

bool isNameByte(char c) {
    return isAsciiLetter(c) || c == '_' || (c >= '0' && c <= '9');
}

// True when `body` reads a field of the variable `variable`: `st.lip`.
bool namesVariable(std::string_view body, std::string_view variable) {
    for (std::size_t at = body.find(variable); at != std::string_view::npos;
         at = body.find(variable, at + 1)) {
        const std::size_t end = at + variable.size();
        if ((at == 0 || !isNameByte(body[at - 1])) && end < body.size() &&
            (body[end] == '.' || body.compare(end, 2, "->") == 0))
            return true;
    }
    return false;
}

bool containsModel(std::string_view name) {
    for (std::size_t i = 0; i + 5 <= name.size(); ++i)
        if (equalIgnoringCase(name.substr(i, 5), "model")) return true;
    return false;
}

}  // namespace

// The field of QuakeC that `path` reads, and its type: origin for origin_x,
// a component of the vector origin.
bool SpawnCode::quakeCFieldOf(std::string_view path, std::string_view& field,
                              std::string_view& type) const {
    field = path;
    auto declared = quakeCFields_.find(field);
    if (declared == quakeCFields_.end() && field.size() > 2 && field[field.size() - 2] == '_') {
        field.remove_suffix(2);
        declared = quakeCFields_.find(field);
        if (declared != quakeCFields_.end() && declared->second != "vector")
            declared = quakeCFields_.end();
    }
    if (declared == quakeCFields_.end()) return false;
    type = typeOfDeclaredField(declared->second, false);
    return !type.empty();
}

// The rows of the field that an access of a C function reaches: the field
// itself, or the field that holds it (s.origin of s.origin.x); null for a
// field that no row sets.
const std::vector<SpawnCode::RowRef>* SpawnCode::rowsOfAccess(const CodeEvent& event,
                                                              std::uint64_t entityParameters,
                                                              std::string_view& path) const {
    const std::unordered_map<std::string_view, std::vector<RowRef>>* rows = nullptr;
    if (event.object == ObjectKind::parameter &&
        isEntityParameter(entityParameters, event.parameter))
        rows = &entityRows_;
    else if (event.object == ObjectKind::variable && temporaries_.count(event.name) != 0)
        rows = &temporaryRows_;
    if (rows == nullptr) return nullptr;
    path = event.path;
    while (!path.empty()) {
        const auto found = rows->find(path);
        if (found != rows->end()) return &found->second;
        const std::size_t dot = path.rfind('.');
        if (dot == std::string_view::npos) break;
        path = path.substr(0, dot);
    }
    return nullptr;
}

// False when the body of the function `ref` names none of the functions
// that read keys by name and none of the variables of the spawn
// temporaries: then it reads no key but through an entity it gets, and its
// body need not be read when it gets none.
bool SpawnCode::mayReadKeys(const FunctionRef& ref) {
    std::int8_t& known = mayReadKeys_[fileFunctions_[ref.file] + ref.function];
    if (known < 0) {
        const std::string_view body = bodyOf(ref);
        bool reads = namesKeyReader(body);
        for (const std::string_view variable : temporaries_)
            reads = reads || namesVariable(body, variable);
        known = reads ? 1 : 0;
    }
    return known == 1;
}

// The key events of the function `ref` whose parameters `entityParameters`
// reach the entity: worked out once for each such pair, since many classes
// share the functions their spawn functions call.
const std::vector<SpawnCode::KeyEvent>& SpawnCode::keyEventsOf(const FunctionRef& ref,
                                                               std::uint64_t entityParameters) {
    const auto cached =
        keyEvents_.find({fileFunctions_[ref.file] + ref.function, entityParameters});
    if (cached != keyEvents_.end()) return cached->second;
    std::vector<KeyEvent> keyEvents;
    const File& file = files_[ref.file];
    const FunctionFacts& function = functionOf(ref);
    const FunctionEvents& events = eventsOf(ref);
    for (const CodeEvent& event : events.events) {
        switch (event.kind) {
        case EventKind::read:
        case EventKind::write:
        case EventKind::update: {
            const bool set = event.kind == EventKind::write;
            if (set && event.path == "model" &&
                isEntity(event.object, event.parameter, entityParameters))
                keyEvents.push_back({KeyEvent::Kind::setModel});
            KeyEvent keyEvent{set ? KeyEvent::Kind::set : KeyEvent::Kind::read};
            keyEvent.value = event.value;
            if (file.quakeC) {
                if (!isEntity(event.object, event.parameter, entityParameters) ||
                    !quakeCFieldOf(event.path, keyEvent.key, keyEvent.type))
                    break;
            } else {
                keyEvent.rows = rowsOfAccess(event, entityParameters, keyEvent.path);
                if (keyEvent.rows == nullptr) break;
            }
            keyEvents.push_back(keyEvent);
            break;
        }
        case EventKind::keyRead: {
            // A key read by name whose form gives no type has the type of
            // its row in the field tables.
            KeyEvent keyEvent{KeyEvent::Kind::readByName};
            keyEvent.key = event.name;
            keyEvent.type = event.type;
            keyEvent.value = event.value;
            if (keyEvent.type.empty()) {
                const auto rows = rowsByKey_.find(folded(event.name));
                keyEvent.type = rows == rowsByKey_.end() ? keyType::text
                                                         : typeOfRow(rowOf(rows->second.front()));
            }
            if (!keyEvent.type.empty()) keyEvents.push_back(keyEvent);
            break;
        }
        case EventKind::call: {
            const CallArgument* arguments = events.arguments.data() + event.firstArgument;
            if (event.argumentCount >= 2 && containsModel(event.name) &&
                arguments[0].path.empty() &&
                isEntity(arguments[0].object, arguments[0].parameter, entityParameters) &&
                arguments[1].path == "model" &&
                isEntity(arguments[1].object, arguments[1].parameter, entityParameters))
                keyEvents.push_back({KeyEvent::Kind::useModel});
            if (event.memberCall || event.name == function.name) break;
            KeyEvent call{KeyEvent::Kind::call};
            call.key = event.name;
            for (std::uint32_t k = 0; k < event.argumentCount && k < 64; ++k)
                if (arguments[k].path.empty() &&
                    isEntity(arguments[k].object, arguments[k].parameter, entityParameters))
                    call.calleeEntity |= std::uint64_t{1} << k;
            keyEvents.push_back(call);
            break;
        }
        }
    }
    return keyEvents_[{fileFunctions_[ref.file] + ref.function, entityParameters}] =
               std::move(keyEvents);
}

// One walk through a spawn function and the functions it calls.
struct SpawnCode::Walk {
    SpawnCode& code;
    const std::vector<std::string>& documentedKeys;
    ClassCode result;
    std::unordered_map<std::string, std::size_t> seen;  // folded key: index in keys, or blocked
    std::vector<bool> setSince;                         // by index in keys
    bool modelSet = false;  // the code set the entity's model field before it used it

    void run(const FunctionRef& ref, int depth, std::uint64_t entityParameters);
    const FieldRow* rowFor(const std::vector<RowRef>& rows, std::string_view path) const;
    std::string valueOf(const CodeValue& value, std::string_view type);
    void read(std::string_view key, std::string_view type, const CodeValue& value, bool byName,
              const FunctionFacts& function, const File& file);
    void set(std::string_view key);
};

// Of the rows that set one field, the one of a documented key, else the
// one named after the field, else the first.
const FieldRow* SpawnCode::Walk::rowFor(const std::vector<RowRef>& rows,
                                        std::string_view path) const {
    if (rows.size() == 1) return &code.rowOf(rows.front());
    for (const RowRef& ref : rows)
        for (const std::string& documented : documentedKeys)
            if (equalIgnoringCase(code.rowOf(ref).key, documented)) return &code.rowOf(ref);
    for (const RowRef& ref : rows)
        if (equalIgnoringCase(code.rowOf(ref).key, lastPart(path))) return &code.rowOf(ref);
    return &code.rowOf(rows.front());
}

// A default as the FGD gives it: a constant's value for its name, 0 or 1
// for a boolean.
std::string SpawnCode::Walk::valueOf(const CodeValue& value, std::string_view type) {
    std::string_view text = value.text;
    if (value.isName) {
        // An enumerator's number is the map's value only for a key that the
        // code reads as a whole number, not for one whose text it translates.
        const Constant* constant = code.constantNamed(text);
        const bool usable = constant != nullptr && !constant->value.isName &&
                            (!constant->enumerator || type == keyType::integer);
        text = usable ? constant->value.text : std::string_view();
    }
    if (type == keyType::boolean) text = booleanValue(text);
    return std::string(text);
}

// A read of `key`: the first makes it a key of the class, unless the code
// set the field before; a read by name always does.
void SpawnCode::Walk::read(std::string_view key, std::string_view type, const CodeValue& value,
                           bool byName, const FunctionFacts& function, const File& file) {
    if (key.empty()) return;  // G_SpawnString("", ...) names no key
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

void SpawnCode::Walk::run(const FunctionRef& ref, int depth, std::uint64_t entityParameters) {
    const std::vector<KeyEvent>& keyEvents = code.keyEventsOf(ref, entityParameters);
    const FunctionFacts& function = code.functionOf(ref);
    const File& file = code.files_[ref.file];
    for (const KeyEvent& event : keyEvents) {
        switch (event.kind) {
        case KeyEvent::Kind::read:
        case KeyEvent::Kind::set: {
            std::string_view key = event.key;
            std::string_view type = event.type;
            if (event.rows != nullptr) {
                const FieldRow* row = rowFor(*event.rows, event.path);
                key = row->key;
                type = code.typeOfRow(*row);
                if (type.empty()) break;
            }
            if (event.kind == KeyEvent::Kind::set)
                set(key);
            else
                read(key, type, event.value, false, function, file);
            break;
        }
        case KeyEvent::Kind::readByName:
            read(event.key, event.type, event.value, true, function, file);
            break;
        case KeyEvent::Kind::setModel:
            modelSet = true;
            break;
        case KeyEvent::Kind::useModel:
            if (!modelSet) result.setsBrushModel = true;
            break;
        case KeyEvent::Kind::call: {
            if (depth > 0) break;
            const FunctionRef* callee = code.nearestFunction(event.key, file.path);
            if (callee == nullptr) break;
            // A C function that gets no entity can only read keys by name
            // or from the spawn temporaries.
            if (!file.quakeC && event.calleeEntity == 0 && !code.mayReadKeys(*callee)) break;
            if (!wipesEntity(code.eventsOf(*callee))) run(*callee, depth + 1, event.calleeEntity);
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
    walk.run(spawnFunction, 0, function.parameterCount == 0 ? 0 : 1);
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
