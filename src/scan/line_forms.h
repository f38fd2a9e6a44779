// The forms of the lines of a comment's body, and the reader whose
// functions read them. A form is a row of the table in line_forms.cpp: its
// name, the sections in which it is tried, the kinds of first byte of the
// lines it may read, and its function. To add a form, add its row where it
// is to be tried and its function below.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/model.h"
#include "scan/body_reader.h"
#include "scan/body_text.h"
#include "scan/key_values.h"
#include "scan/section_words.h"

namespace quarlin {

/// A body line made ready for reading.
struct DocLine {
    std::string_view text;     ///< without the shared leader and trailing blanks
    std::string_view content;  ///< `text` without its indentation
    std::size_t indentation;   ///< its width, a tab reaching the next multiple of four
    std::uint64_t number;
    std::size_t end;  ///< the column of the end of the body line
};

/// What a reading form made of a line: it passed it on to the next form,
/// read it, passed over a key or flag documented before, or skipped it with
/// a warning.
enum class Reading { passed, read, repeated, skipped };

/// The key, the flag or the description line that a line gave last: the
/// lines indented deeper than it go on with its text.
struct OpenItem {
    enum class Kind { nothing, keys, flag, description, passedOver };
    Kind kind = Kind::nothing;
    std::size_t bit = 0;
    std::size_t indentation = 0;
};

/// The keys of the class by name, so that each name is documented once. A
/// class has few keys, which a look along them finds fastest; a long list
/// gets an index.
class KeyIndex {
public:
    explicit KeyIndex(const EntityKeys& keys) : keys_(keys) {}

    std::size_t find(std::string_view name) {
        if (keys_.size() <= shortList) {
            // Along the keys rather than by index, which costs more in a deque.
            std::size_t i = 0;
            for (const EntityKey& key : keys_) {
                if (key.key == name) return i;
                ++i;
            }
            return npos;
        }
        while (indexed_ < keys_.size()) {
            index_.emplace(keys_[indexed_].key, indexed_);
            ++indexed_;
        }
        const auto found = index_.find(std::string(name));
        return found == index_.end() ? npos : found->second;
    }

private:
    static constexpr std::size_t shortList = 32;
    const EntityKeys& keys_;
    std::unordered_map<std::string, std::size_t> index_;
    std::size_t indexed_ = 0;
};

/// Reads the prepared lines of one comment's body into the class of a
/// builder, offering each line to the forms in their order until one reads
/// it.
class BodyReader {
public:
    BodyReader(ClassBuilder& builder, const WarningSink& warn)
        : builder_(builder), class_(builder.current()), keyIndex_(class_.keys), warn_(warn) {}

    void readAll(const std::vector<DocLine>& lines, const LineFormSink& showForm, FormsTried tried);

    // The forms, in the order in which `lineForms` tries them.
    Reading readEmpty(const DocLine& line);
    Reading readDocumentationTag(const DocLine& line);
    Reading readContinuation(const DocLine& line);
    Reading readLegend(const DocLine& line);
    Reading readEditorBlock(const DocLine& line);
    Reading readDecoration(const DocLine& line);
    Reading readSectionHeader(const DocLine& line);
    Reading readNone(const DocLine& line);
    Reading readModel(const DocLine& line);
    Reading readFgdKey(const DocLine& line);
    Reading readNumberedFlag(const DocLine& line);
    Reading readNamedFlag(const DocLine& line);
    Reading readKeyList(const DocLine& line);
    Reading readAlternativeKey(const DocLine& line);
    Reading readDefault(const DocLine& line);
    Reading readKey(const DocLine& line);
    Reading readDescription(const DocLine& line);

private:
    void closeItem();
    void appendToKeyText(std::string_view content);
    void makeChoices();
    void finishClass();
    void takeStatedDefaults();
    void endTextsWithoutEscape();
    Reading addKey(std::string_view name, std::string_view text, const DocLine& line);
    Reading documentFlag(std::size_t bit, std::string_view text, const DocLine& line);
    std::size_t findFlag(std::string_view name, bool anyCase) const;
    bool numberedRunIsFlags();
    Reading skipLine(const DocLine& line, std::size_t column, const char* message);
    void findModel(std::string_view text);

    NameReading firstName(const DocLine& line, KeyName& name);

    ClassBuilder& builder_;
    EntityClass& class_;
    KeyIndex keyIndex_;
    const WarningSink& warn_;
    const std::vector<DocLine>* lines_ = nullptr;
    std::size_t current_ = 0;  // the index of the line being read
    Section section_ = Section::general;
    bool afterSectionHeader_ = false;
    bool codeDocumentation_ = false;  // the lines from here on document the code, not the class
    OpenItem item_;
    std::vector<std::size_t> itemKeys_;  // the keys that the open item continues
    std::vector<std::size_t> listKeys_;
    std::string flagText_;  // the text of the open flag, set when it closes
    // Where a line that lists a value stands in the text of a key that the
    // open item continues, so that the list can leave the text.
    struct LegendSpan {
        std::size_t key;
        std::size_t start;
        std::size_t end;
    };
    std::vector<KeyChoice> legend_;  // the values listed below the open key
    std::vector<LegendSpan> legendSpans_;
    std::vector<StatedKeyDefault> keyDefaultLines_;  // "Default health = 600"
    int editorBlockDepth_ = 0;
    std::size_t numberedRunEnd_ = 0;  // the run of numbered lines checked last
    bool numberedRunIsFlags_ = false;
    std::vector<std::string_view> words_;
    // The key name at the start of the line being read, once it is read.
    std::size_t nameLine_ = npos;
    NameReading nameReading_ = NameReading::none;
    KeyName name_{};
};

/// One form of body line: its name, the sections in which it is tried, the
/// kinds of first byte of the lines it may read, and the function that
/// reads them.
struct LineForm {
    const char* name;
    unsigned sections;
    unsigned firstBytes;
    Reading (BodyReader::*read)(const DocLine& line);
};

/// The forms that may read a line, in the order they are tried.
struct FormList {
    std::size_t count;
    const LineForm* const* forms;
};

/// The forms to offer a line whose text is `content`, in `section`: those
/// whose first bytes it begins with, or all those of the section.
FormList formsToTry(Section section, std::string_view content, FormsTried tried);

}  // namespace quarlin
