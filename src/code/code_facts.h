// What the code of one source file says about spawning entities: its
// functions with the entity fields and keys that they read and write and
// the calls they make, its spawn tables, its field tables and its
// declarations. The reader of a file fills it; the spawn code of a class is
// worked out from the facts of all the files of a tree.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace quarlin {

/// Copies of short texts that live as long as the store, so that what a
/// file says outlives the file's own text.
class TextStore {
public:
    /// A copy of `text`, valid for the life of the store.
    std::string_view keep(std::string_view text);

private:
    std::vector<std::unique_ptr<char[]>> blocks_;
    std::size_t used_ = 0;      // in the last block
    std::size_t capacity_ = 0;  // of the last block
};

/// Through what the code of a function reaches an entity.
enum class ObjectKind : std::uint8_t {
    none,       ///< nothing that is followed
    parameter,  ///< one of the function's parameters: `ent->speed`
    self,       ///< QuakeC's global `self`: `self.speed`
    variable,   ///< a variable by its name: `st.lip`
};

enum class EventKind : std::uint8_t {
    read,     ///< a field's value is used: `if (!ent->speed)`
    write,    ///< a field is set: `ent->speed = 100;`, or its address passed on: `&ent->damage`
    update,   ///< a field is read and set again: `ent->wait *= 1000;`
    keyRead,  ///< a key is read by its name: `G_SpawnFloat("lip", "8", &lip)`
    call,     ///< a function is called: `InitTrigger(self)`
};

/// A value as the code writes it: a number or a text, or the name of a
/// constant whose value another file may give.
struct CodeValue {
    std::string_view text;  ///< empty when there is none
    bool isName = false;    ///< true for the name of a constant
};

/// An argument of a call, as far as it passes on an entity or a field of one.
struct CallArgument {
    ObjectKind object = ObjectKind::none;
    std::uint32_t parameter = 0;  ///< for ObjectKind::parameter
    std::string_view variable;    ///< for ObjectKind::variable
    std::string_view path;        ///< the field passed; empty for the entity itself
};

/// One thing a function does, in the order of its code; a call comes after
/// its arguments.
struct CodeEvent {
    EventKind kind = EventKind::read;
    ObjectKind object = ObjectKind::none;  ///< reads and writes: whose field
    bool memberCall = false;               ///< calls: `gi.setmodel(...)`
    std::uint32_t parameter = 0;           ///< for ObjectKind::parameter
    /// The variable (ObjectKind::variable), the key (keyRead) or the callee (call).
    std::string_view name;
    std::string_view path;  ///< reads and writes: the field, `speed` or `s.origin`
    /// keyRead: the FGD type of the key; empty when the field tables give it.
    std::string_view type;
    CodeValue value;                  ///< read and keyRead: the code's default for the key
    std::uint32_t firstArgument = 0;  ///< call: its arguments in the function's list
    std::uint32_t argumentCount = 0;
};

struct Parameter {
    std::string_view name;
    std::string_view type;  ///< its type's last word: `edict_t` of `edict_t *self`
};

/// The parameters of one function: a part of its file's list.
struct ParameterList {
    const Parameter* first = nullptr;
    std::size_t count = 0;

    std::size_t size() const { return count; }
    bool empty() const { return count == 0; }
    const Parameter& operator[](std::size_t i) const { return first[i]; }
    const Parameter* begin() const { return first; }
    const Parameter* end() const { return first + count; }
};

/// A function with a body. Its body is a place in its file's text, read
/// only when a class's spawn code needs it; the file's text is not kept.
struct FunctionFacts {
    std::string_view name;
    std::uint32_t firstParameter = 0;  ///< in CodeFacts::parameters
    std::uint32_t parameterCount = 0;
    std::size_t bodyStart = 0;  ///< the offset of its '{' in the file's text
    std::size_t bodySize = 0;   ///< from its '{' to its '}', both included
};

/// What the body of a function does, read when a class needs it.
struct FunctionEvents {
    std::vector<CodeEvent> events;
    std::vector<CallArgument> arguments;  ///< of all its calls
};

/// An entry of a table that maps class names to functions:
/// `{"func_door", SP_func_door}`.
struct SpawnEntry {
    std::string_view className;
    std::string_view functionName;
    std::uint32_t table = 0;  ///< its table in CodeFacts::spawnTables
};

/// A table of entries, or the entries that stand at the file level of a
/// file that a table includes.
struct SpawnTable {
    bool namedForSpawning = false;  ///< its declaration says "spawn": `spawn_t spawns[]`
};

/// A row of a table that maps keys to the fields they set:
/// `{"speed", FOFS(speed), F_FLOAT}`, `FIELD_AUTO(speed)`.
struct FieldRow {
    std::string_view key;
    std::string_view macro;     ///< `FOFS`; empty for the forms that name the field alone
    std::string_view path;      ///< `speed`, `s.origin`
    std::string_view typeWord;  ///< `F_FLOAT`; empty when the field's declaration tells
    bool notSpawned = false;    ///< flagged as kept in saved games only
    std::uint32_t table = 0;    ///< its table in CodeFacts::spawnTables
};

/// A macro that gives the place of a field in a structure:
/// `#define STOFS(x) (size_t)&(((spawn_temp_t *)NULL)->x)`.
struct FieldMacro {
    std::string_view name;
    std::string_view structure;
};

/// A declared name with its type's last word, and whether it is a pointer:
/// `.float speed;` in QuakeC, `char *message;` in a structure.
struct Declaration {
    std::string_view name;
    std::string_view type;
    bool pointer = false;
};

struct Constant {
    std::string_view name;
    CodeValue value;
    /// The value is the text of a `#define` as written, to be read when a
    /// default names the constant: most constants never are.
    bool asWritten = false;
    /// An enumerator of an `enum`: a whole number of the code's own.
    bool enumerator = false;
};

/// An entry of an array of structures whose first member is a text:
/// `{"item_armor_body", Pickup_Armor, ...}` of `gitem_t itemlist[]`.
struct TableEntry {
    std::string_view arrayType;
    std::string_view firstText;
};

/// Everything the reader takes from one file.
struct CodeFacts {
    std::vector<FunctionFacts> functions;
    std::vector<Parameter> parameters;  ///< of all the functions, one after another
    std::vector<SpawnEntry> spawnEntries;
    std::vector<SpawnTable> spawnTables;
    std::vector<FieldRow> fieldRows;
    std::vector<FieldMacro> fieldMacros;
    std::vector<Declaration> entityFields;  ///< QuakeC's `.float speed;`
    std::vector<Declaration> members;       ///< of structures: `float speed;`
    std::vector<Declaration> variables;     ///< `spawn_temp_t st;`
    std::vector<Constant> constants;        ///< `#define FRAMETIME 0.1`, `float X = 1;`
    std::vector<TableEntry> tableEntries;

    /// The parameters of `function`.
    ParameterList parametersOf(const FunctionFacts& function) const {
        return {parameters.data() + function.firstParameter, function.parameterCount};
    }
};

}  // namespace quarlin
