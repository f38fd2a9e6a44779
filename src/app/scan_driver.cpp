#include "app/scan_driver.h"

#include <cerrno>
#include <cstdio>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "app/reports.h"
#include "app/streams.h"
#include "code/code_keys.h"
#include "code/spawn_code.h"
#include "core/input.h"
#include "core/messages.h"
#include "fgd/fgd_writer.h"
#include "scan/comment_finder.h"
#include "scan/source_tree.h"

namespace quarlin {

namespace {

// Where a scan found a class: its input, by its place in the scan's list of
// inputs, and its header. The text of a place is made only for a message.
struct FoundPlace {
    std::size_t input;
    HeaderPlace header;
};

// The classes that a scan found: their FGD text, held until every file has
// been read, so that a later failure leaves the output untouched; and where
// each name was found first, so that the FGD defines each class once. With
// -code-keys the classes themselves are held, with the file of each one's
// comment, and the code of every file is read, until the code of them all
// is known.
class FoundClasses {
public:
    FoundClasses(const ConversionSettings& settings, bool codeKeys)
        : text_(settings), codeKeys_(codeKeys) {}

    /// True for -code-keys.
    bool readsCode() const { return codeKeys_; }

    /// Makes `names` the input whose classes are added next; `codePath`
    /// names it in the descriptions of the keys its code reads.
    void startInput(const StreamNames& names, std::string codePath) {
        inputs_.push_back(names);
        codePath_ = std::move(codePath);
    }

    /// Reads the code of the current input, `text`, for -code-keys; with
    /// `readAgain`, the text is not kept but read again where its functions'
    /// bodies are needed.
    void addCode(std::string_view text, SpawnCode::TextReader readAgain) {
        spawnCode_.addFile(codePath_, text, std::move(readAgain));
    }

    /// Adds the class whose header is at `header` in the current input and
    /// returns null, or returns where a class of the same name was found
    /// before. The warnings about names that -portable leaves out go to
    /// `messages`.
    const FoundPlace* add(const EntityClass& entityClass, const HeaderPlace& header,
                          std::vector<std::string>& messages) {
        const FoundPlace place{inputs_.size() - 1, header};
        const auto [entry, isNew] = firstPlaces_.emplace(entityClass.name, place);
        if (!isNew) return &entry->second;
        if (codeKeys_)
            heldClasses_.push_back({entityClass, place, codePath_});
        else
            write(entityClass, place, messages);
        return nullptr;
    }

    /// The place as messages give it.
    std::string placeText(const FoundPlace& place) const {
        return quarlin::placeText(inputs_[place.input], place.header.line, place.header.column);
    }

    bool empty() const { return firstPlaces_.empty(); }

    /// For -code-keys, writes the classes found with what their code reads,
    /// then the classes of spawn tables that no comment documents, with a
    /// warning at `place` that counts them.
    void addCodeKeys(const std::string& place);

    /// Writes the FGD text to `output`; call it once.
    void writeTo(std::FILE* output) { text_.finish(output); }

    const PortableStrings& portableStrings() const { return text_.portableStrings(); }

private:
    struct HeldClass {
        EntityClass entityClass;
        FoundPlace place;
        std::string codePath;  // of the file of its comment
    };

    // Writes a class found at `place`; the text of the place is made only
    // for a warning.
    void write(const EntityClass& entityClass, const FoundPlace& place,
               std::vector<std::string>& messages) {
        text_.write(entityClass, [&](const EntityClass& skippedClass, const EntityKey* key) {
            messages.push_back(skippedNameWarning(placeText(place), skippedClass, key));
        });
    }

    FgdWriter text_;
    bool codeKeys_;
    std::vector<StreamNames> inputs_;
    std::unordered_map<std::string, FoundPlace> firstPlaces_;
    std::string codePath_;
    SpawnCode spawnCode_;
    std::vector<HeldClass> heldClasses_;
};

void FoundClasses::addCodeKeys(const std::string& place) {
    std::unordered_set<std::string> documented;
    for (const auto& [name, firstPlace] : firstPlaces_) documented.insert(name);
    spawnCode_.index(documented);
    std::vector<std::string> messages;
    for (HeldClass& held : heldClasses_) {
        EntityClass& entityClass = held.entityClass;
        quarlin::addCodeKeys(
            entityClass, spawnCode_.codeOf(entityClass.name, held.codePath, keyNamesOf(entityClass),
                                           entityClass.solid));
        write(entityClass, held.place, messages);
    }
    heldClasses_.clear();
    const std::vector<UndocumentedClass> undocumented = spawnCode_.undocumentedClasses(documented);
    for (const UndocumentedClass& found : undocumented)
        text_.write(classOfCode(found), [&](const EntityClass& skippedClass, const EntityKey* key) {
            messages.push_back(skippedNameWarning(place, skippedClass, key));
        });
    for (const std::string& message : messages) printError(message);
    if (undocumented.empty()) return;
    const std::string count =
        undocumented.size() == 1
            ? translate("1 class of the spawn tables has no QUAKED comment; written from its code")
            : formatText(translate("%zu classes of the spawn tables have no QUAKED comment; "
                                   "written from their code")
                             .c_str(),
                         undocumented.size());
    printError(formatText(translate("%s: warning: %s\n").c_str(), place.c_str(), count.c_str()));
}

// Reads a stream block by block and scans it; its messages carry the input
// name of `names`, and descriptions name it `codePath`. They are held until
// the stream has been read to its end, so that a failure to read it is
// reported alone, as where the whole input is read before it is scanned;
// the text of the stream is not held, only the comment open at the end of a
// block. For -code-keys, whose reading of the code takes a whole file, the
// stream is read whole; `readAgain` gives its text again, if it can.
void scanStream(std::FILE* input, const StreamNames& names, const std::string& codePath,
                FoundClasses& found, SpawnCode::TextReader readAgain = SpawnCode::TextReader()) {
    std::vector<std::string> messages;
    const WarningSink warn = [&](std::uint64_t line, std::uint64_t column,
                                 const std::string& message) {
        messages.push_back(warningText(names, line, column, message));
    };
    found.startInput(names, codePath);
    const FoundClassHandler addClass = [&](const EntityClass& entityClass,
                                           const HeaderPlace& header) {
        if (const FoundPlace* firstPlace = found.add(entityClass, header, messages))
            warn(header.line, header.column,
                 formatText(translate("Already found at %s; class %s skipped").c_str(),
                            found.placeText(*firstPlace).c_str(), entityClass.name.c_str()));
    };
    QuakedCommentFinder finder(addClass, warn);
    InputWindow window(input);
    if (found.readsCode()) window.readToEnd();
    while (!window.atEnd()) {
        const std::string_view held(window.data(), window.size());
        const std::size_t lastLineFeed = held.rfind('\n');
        if (lastLineFeed != std::string_view::npos) {
            finder.readPart(held.substr(0, lastLineFeed + 1));
            window.release(lastLineFeed + 1);
        }
        window.readMore();
    }
    finder.readLastPart(std::string_view(window.data(), window.size()));
    if (found.readsCode())
        found.addCode(std::string_view(window.data(), window.size()), std::move(readAgain));
    for (const std::string& message : messages) printError(message);
}

// How the descriptions of keys name a single input: by the last part of its
// name.
std::string codePathOf(const StreamNames& names) {
    if (!names.hasInputName) return "standard input";
    const std::size_t separator = names.inputName.find_last_of("/\\");
    return separator == std::string::npos ? names.inputName : names.inputName.substr(separator + 1);
}

// Lists the source files below the input directory; returns false after
// reporting a failure.
bool listReported(const std::string& directory, std::vector<std::string>& files) {
    try {
        files = listSourceFiles(directory);
        return true;
    } catch (const SourceTreeError& error) {
        printError(formatText(translate("Could not read directory %s: %s\n").c_str(),
                              printableName(error.directory()).c_str(), error.what()));
    } catch (const std::exception& error) {
        printError(formatText(translate("Error: %s\n").c_str(), error.what()));
    }
    return false;
}

// Reads a file of the tree again as the scan read it, for the bodies of
// its functions that -code-keys reads; false when it cannot be read.
bool readTreeFileAgain(const std::string& name, std::string& text) {
    bool notRegular = false;
    const FileHandle file(openListedFile(name, notRegular));
    if (!file) return false;
    try {
        InputWindow window(file.get());
        window.readToEnd();
        text.assign(window.data(), window.size());
        return true;
    } catch (const InputError&) {
        return false;
    }
}

// Reads and scans one file of the tree: a file that cannot be opened is
// reported as one that cannot be read, and one that is no regular file any
// more (replaced by a named pipe since the tree was listed) is skipped with
// a warning.
bool scanTreeFileReported(const std::string& name, const std::string& codePath,
                          FoundClasses& found) {
    const StreamNames names{true, name, false, std::string()};
    return readReported(names, nullptr, [&] {
        bool notRegular = false;
        const FileHandle file(openListedFile(name, notRegular));
        if (notRegular) {
            printError(formatText(translate("%s: warning: %s\n").c_str(),
                                  printableName(name).c_str(),
                                  translate("Not a regular file; file skipped").c_str()));
            return;
        }
        if (!file) throw InputError(errno);
        SpawnCode::TextReader readAgain;
        if (found.readsCode())
            readAgain = [name](std::string& text) { return readTreeFileAgain(name, text); };
        scanStream(file.get(), names, codePath, found, std::move(readAgain));
    });
}

}  // namespace

int convertScan(const StreamNames& names, const ConversionSettings& settings, bool codeKeys) {
    FoundClasses found(settings, codeKeys);
    if (names.hasInputName && isDirectory(names.inputName)) {
        std::vector<std::string> files;
        if (!listReported(names.inputName, files)) return 1;
        for (const std::string& file : files)
            if (!scanTreeFileReported(joinPath(names.inputName, file), file, found)) return 1;
    } else {
        FileHandle inputFile;
        if (!openInput(names, inputFile)) return 1;
        const auto scan = [&] { scanStream(streamOf(inputFile), names, codePathOf(names), found); };
        if (!readReported(names, streamOf(inputFile), scan)) return 1;
    }
    if (found.empty()) {
        if (names.hasInputName)
            printError(formatText(translate("No QUAKED comments found in %s\n").c_str(),
                                  printableName(names.inputName).c_str()));
        else
            printError(translate("No QUAKED comments found in standard input\n"));
        return 1;
    }
    if (codeKeys) found.addCodeKeys(inputPlace(names));
    warnReplacedCharacters(names, found.portableStrings());
    return writeOutput(names, [&](std::FILE* output) { found.writeTo(output); });
}

}  // namespace quarlin
