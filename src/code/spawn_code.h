// The spawn code of entity classes across the files of a tree: which
// function spawns a class, and which keys it and the functions it calls
// read, with their types and the defaults the code gives them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "code/code_facts.h"
#include "code/code_reader.h"

namespace quarlin {

/// A key that a class's spawn code reads.
struct CodeKey {
    std::string key;
    std::string type;          ///< one of keyType's: integer, float, string, boolean
    std::string defaultValue;  ///< as the code writes it; empty when it has none
    std::string function;      ///< the function that reads it
    std::string file;          ///< the file of that function
};

bool operator==(const CodeKey& a, const CodeKey& b);

/// What the spawn code of one class does.
struct ClassCode {
    std::string function;         ///< the spawn function; empty when none was found
    std::string file;             ///< its file
    std::vector<CodeKey> keys;    ///< in the order the code reads them, each once
    bool setsBrushModel = false;  ///< the code makes the class's `model` its brush model
};

/// A class that a spawn table names and no comment documents.
struct UndocumentedClass {
    std::string name;
    ClassCode code;
};

/// The facts of the files of a tree, and what they tell about each class.
class SpawnCode {
public:
    SpawnCode() : reader_(store_) {}
    SpawnCode(const SpawnCode&) = delete;
    SpawnCode& operator=(const SpawnCode&) = delete;

    /// Gives the text of a file again, as it was when the file was added;
    /// false when it cannot.
    using TextReader = std::function<bool(std::string& text)>;

    /// Reads the code of one file, `text`; `path` names it in descriptions,
    /// tells which files are near each other, and by its extension whether
    /// it is QuakeC. With `readAgain`, nothing of `text` is kept but copies
    /// of names: the few files whose function bodies the classes need are
    /// read again when they are first needed. Without it, a copy of `text`
    /// is kept.
    void addFile(std::string path, std::string_view text, TextReader readAgain = TextReader());

    /// Makes the lookups, once every file is added. `documented` holds
    /// the names of the classes that comments document: a table that names
    /// one of them is a spawn table, whatever its declaration says.
    void index(const std::unordered_set<std::string>& documented);

    /// The spawn code of the class `className`, whose comment is in the
    /// file `commentFile`, a brush class when `solid`. Of several keys that
    /// set the same field, a key of `documentedKeys` is the one read.
    /// The keys every entity has are left out, and the fields that no map
    /// sets.
    ClassCode codeOf(std::string_view className, std::string_view commentFile,
                     const std::vector<std::string>& documentedKeys, bool solid);

    /// The classes that spawn tables name and `documented` does not, in
    /// the order of the tables, each once, with their code.
    std::vector<UndocumentedClass> undocumentedClasses(
        const std::unordered_set<std::string>& documented);

private:
    struct File {
        std::string path;
        bool quakeC;
        CodeFacts facts;
        std::size_t size;      // of its text
        std::string text;      // once its functions' bodies are needed
        TextReader readAgain;  // until the text is read again
    };
    struct FunctionRef {
        std::size_t file;
        std::size_t function;
    };
    struct RowRef {
        std::size_t file;
        std::size_t row;
    };
    struct Walk;
    // What one event of a function does to the keys of a class, once the
    // parameters through which the function reaches the entity are known.
    struct KeyEvent {
        enum class Kind : std::uint8_t {
            read,        ///< a field of the tables or of QuakeC's declarations is read
            set,         ///< such a field is set first
            readByName,  ///< a key is read by its name
            setModel,    ///< the entity's model field is set
            useModel,    ///< the entity's model becomes its brush model
            call,        ///< a function of the game is called
        };
        Kind kind;
        const std::vector<RowRef>* rows = nullptr;  ///< a field of the tables: the rows that set it
        std::string_view key{};   ///< a field of QuakeC, a key read by name, a function called
        std::string_view path{};  ///< the field's path, to choose among its rows
        std::string_view type{};  ///< the key's type, where no row gives it
        CodeValue value{};        ///< the code's default
        std::uint64_t calleeEntity = 0;  ///< a call: the callee's parameters that are the entity
    };
    struct PairHash {
        std::size_t operator()(const std::pair<std::size_t, std::uint64_t>& pair) const {
            return std::hash<std::size_t>()(pair.first) * 31 +
                   std::hash<std::uint64_t>()(pair.second);
        }
    };

    const FunctionFacts& functionOf(const FunctionRef& ref) const {
        return files_[ref.file].facts.functions[ref.function];
    }
    ParameterList parametersOf(const FunctionRef& ref) const {
        return files_[ref.file].facts.parametersOf(functionOf(ref));
    }
    std::string_view bodyOf(const FunctionRef& ref);
    const FunctionEvents& eventsOf(const FunctionRef& ref);
    const FieldRow& rowOf(const RowRef& ref) const {
        return files_[ref.file].facts.fieldRows[ref.row];
    }
    const FunctionRef* nearestFunction(std::string_view name, std::string_view path) const;
    const FunctionRef* spawnFunctionOf(std::string_view className, std::string_view path) const;
    std::string_view typeOfRow(const FieldRow& row);
    bool quakeCFieldOf(std::string_view path, std::string_view& field,
                       std::string_view& type) const;
    const std::vector<RowRef>* rowsOfAccess(const CodeEvent& event, std::uint64_t entityParameters,
                                            std::string_view& path) const;
    const std::vector<KeyEvent>& keyEventsOf(const FunctionRef& ref,
                                             std::uint64_t entityParameters);
    bool mayReadKeys(const FunctionRef& ref);
    const Constant* constantNamed(std::string_view name);
    void indexRows();
    void indexItems(const std::unordered_set<std::string>& documented);
    ClassCode walkSpawnFunction(const FunctionRef& spawnFunction,
                                const std::vector<std::string>& documentedKeys, bool solid);

    TextStore store_;
    CodeReader reader_;
    std::vector<File> files_;
    std::unordered_map<std::string_view, std::vector<FunctionRef>> functions_;
    // The entries of spawn tables, by class name, as {file, entry}.
    std::unordered_map<std::string_view, std::vector<std::pair<std::size_t, std::size_t>>>
        spawnEntries_;
    std::vector<std::pair<std::size_t, std::size_t>> spawnEntryOrder_;
    std::unordered_set<std::string_view> entityTypes_;
    std::unordered_map<std::string_view, std::vector<RowRef>> entityRows_;     // by field
    std::unordered_map<std::string_view, std::vector<RowRef>> temporaryRows_;  // by field
    std::unordered_map<std::string, std::vector<RowRef>> rowsByKey_;           // folded key
    std::unordered_set<std::string_view> temporaries_;  // the variables of spawn temporaries
    std::unordered_map<std::string_view, std::string_view> quakeCFields_;  // name, type
    std::unordered_map<std::string_view, Declaration> members_;
    bool membersIndexed_ = false;
    std::unordered_map<std::string_view, Constant> constants_;  // looked up so far, read
    std::unordered_set<std::string_view> itemClasses_;
    std::vector<FunctionRef> itemSpawnFunctions_;
    std::vector<std::size_t> fileFunctions_;  // of each file, the number of the functions before
    std::vector<std::int8_t> mayReadKeys_;    // by function number: -1 not known yet
    std::unordered_map<std::size_t, FunctionEvents> events_;  // by function number, once read
    // The key events of each function, by its number and entity parameters.
    std::unordered_map<std::pair<std::size_t, std::uint64_t>, std::vector<KeyEvent>, PairHash>
        keyEvents_;
};

}  // namespace quarlin
