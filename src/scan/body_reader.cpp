#include "scan/body_reader.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>
#include <unordered_map>

#include "core/characters.h"
#include "core/messages.h"
#include "def/def_scan.h"
#include "scan/body_text.h"
#include "scan/section_words.h"

namespace quarlin {

namespace {

constexpr std::size_t tabWidth = 4;

// A body line made ready for reading.
struct DocLine {
    std::string_view text;     // without the shared leader and trailing blanks
    std::string_view content;  // `text` without its indentation
    std::size_t indentation;   // its width, a tab reaching the next multiple of four
    std::uint64_t number;
    std::size_t end;           // the column of the end of the body line
};

std::size_t indentationWidth(std::string_view text, std::size_t& contentStart) {
    std::size_t width = 0;
    std::size_t p = 0;
    for (; p < text.size() && isBlank(text[p]); ++p)
        width = text[p] == '\t' ? (width / tabWidth + 1) * tabWidth : width + 1;
    contentStart = p;
    return width;
}

// The star that every line with text begins with, after the same blanks
// (" * ", " *", "*"), as its length; 0 when they do not all share one. The
// texts end in no blank, so that every text that is not empty has text.
std::size_t sharedStarLeader(const std::vector<std::string_view>& texts) {
    std::string_view leader;
    for (std::string_view text : texts) {
        if (text.empty()) continue;
        if (leader.empty()) {
            const std::size_t star = skipBlanks(text, 0);
            if (text[star] != '*') return 0;
            leader = text.substr(0, star + 1);
        } else if (text.substr(0, leader.size()) != leader) {
            return 0;
        }
    }
    return leader.size();
}

// The blanks and tabs that every line with text begins with.
std::size_t sharedIndentation(const std::vector<std::string_view>& texts) {
    std::size_t shared = npos;
    std::string_view first;
    for (std::string_view text : texts) {
        if (text.empty()) continue;
        if (shared == npos) {
            first = text;
            shared = skipBlanks(text, 0);
            continue;
        }
        std::size_t common = 0;
        while (common < shared && common < text.size() && text[common] == first[common]) ++common;
        shared = common;
    }
    return shared == npos ? 0 : shared;
}

// The lines without the header's indentation, where they begin with it,
// and without the leader that all of them share.
std::vector<DocLine> prepareLines(const std::vector<BodyLine>& lines,
                                  std::string_view indentation) {
    std::vector<std::string_view> texts;
    texts.reserve(lines.size());
    for (const BodyLine& line : lines) {
        std::string_view text = line.text;
        if (text.substr(0, indentation.size()) == indentation)
            text.remove_prefix(indentation.size());
        texts.push_back(withoutTrailingBlanks(text));
    }
    const std::size_t star = sharedStarLeader(texts);
    if (star != 0)
        for (std::string_view& text : texts) text.remove_prefix(std::min(star, text.size()));
    const std::size_t blanks = sharedIndentation(texts);
    std::vector<DocLine> prepared;
    prepared.reserve(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string_view text = texts[i];
        text.remove_prefix(std::min(blanks, text.size()));
        std::size_t contentStart;
        const std::size_t width = indentationWidth(text, contentStart);
        prepared.push_back(
            {text, text.substr(contentStart), width, lines[i].number, lines[i].text.size()});
    }
    return prepared;
}

// What a reading form made of a line.
enum class Reading { passed, read, repeated, skipped };

const char* outcomeName(Reading reading) {
    switch (reading) {
    case Reading::repeated:
        return "repeated";
    case Reading::skipped:
        return "skipped";
    default:
        return "read";
    }
}

// The key, the flag or the description line that a line gave last: the
// lines indented deeper than it go on with its text.
struct OpenItem {
    enum class Kind { nothing, keys, flag, description, passedOver };
    Kind kind = Kind::nothing;
    std::size_t bit = 0;
    std::size_t indentation = 0;
};

// The keys of the class by name, so that each name is documented once. A
// class has few keys, which a look along them finds fastest; a long list
// gets an index.
class KeyIndex {
public:
    explicit KeyIndex(const std::vector<EntityKey>& keys) : keys_(keys) {}

    std::size_t find(std::string_view name) {
        if (keys_.size() <= shortList) {
            for (std::size_t i = 0; i < keys_.size(); ++i)
                if (keys_[i].key == name) return i;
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
    const std::vector<EntityKey>& keys_;
    std::unordered_map<std::string, std::size_t> index_;
    std::size_t indexed_ = 0;
};

class CommentDocsReader;

// One form of body line: its name, the sections in which it is tried, and
// the function that reads it.
struct LineForm {
    const char* name;
    unsigned sections;
    unsigned firstBytes;  // the kinds of byte that the lines it reads begin with
    Reading (CommentDocsReader::*read)(const DocLine& line);
};

// The sections, as bits of a form's set of them; the bit of a section is
// 1 << its Section value.
constexpr unsigned inGeneral = 1u << static_cast<unsigned>(Section::general);
constexpr unsigned inKeys = 1u << static_cast<unsigned>(Section::keys);
constexpr unsigned inFlags = 1u << static_cast<unsigned>(Section::flags);
constexpr unsigned inNotes = 1u << static_cast<unsigned>(Section::notes);
constexpr unsigned inDefaults = 1u << static_cast<unsigned>(Section::defaults);
constexpr unsigned anywhere = inGeneral | inKeys | inFlags | inNotes | inDefaults;

// The kinds of the first byte of a line's text, as bits of a form's set of
// them, so that each line is offered only to the forms that may read it.
enum class FirstByte { none, quote, letter, digit, mark, other };
// A quote is '"' or '\'', a letter also '_' or '.', a digit also '(', and
// a mark one of "-*=#~+{".
constexpr unsigned noText = 1u << static_cast<unsigned>(FirstByte::none);
constexpr unsigned quote = 1u << static_cast<unsigned>(FirstByte::quote);
constexpr unsigned letter = 1u << static_cast<unsigned>(FirstByte::letter);
constexpr unsigned digit = 1u << static_cast<unsigned>(FirstByte::digit);
constexpr unsigned mark = 1u << static_cast<unsigned>(FirstByte::mark);
constexpr unsigned otherByte = 1u << static_cast<unsigned>(FirstByte::other);
constexpr unsigned anyText = quote | letter | digit | mark | otherByte;
constexpr std::size_t firstByteCount = 6;

FirstByte kindOfFirstByte(std::string_view content) {
    if (content.empty()) return FirstByte::none;
    const char c = content[0];
    if (c == '"' || c == '\'') return FirstByte::quote;
    if (isAsciiLetter(c) || c == '_' || c == '.') return FirstByte::letter;
    if (isDecimalDigit(c) || c == '(') return FirstByte::digit;
    if (std::strchr("-*=#~+{", c) != nullptr) return FirstByte::mark;
    return FirstByte::other;
}

class CommentDocsReader {
public:
    CommentDocsReader(ClassBuilder& builder, const WarningSink& warn)
        : builder_(builder), class_(builder.current()), keyIndex_(class_.keys), warn_(warn) {}

    void readAll(const std::vector<DocLine>& lines, const LineFormSink& showForm);

    // The forms, in the order in which `lineForms` tries them.
    Reading readEmpty(const DocLine& line);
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
    OpenItem item_;
    std::vector<std::size_t> itemKeys_;  // the keys that the open item continues
    std::vector<std::size_t> listKeys_;
    std::string flagText_;  // the text of the open flag, set when it closes
    int editorBlockDepth_ = 0;
    std::size_t numberedRunEnd_ = 0;  // the run of numbered lines checked last
    bool numberedRunIsFlags_ = false;
    std::vector<std::string_view> words_;
    // The key name at the start of the line being read, once it is read.
    std::size_t nameLine_ = npos;
    NameReading nameReading_ = NameReading::none;
    KeyName name_{};
};

// Every form of body line, in the order they are tried: the first that
// reads a line wins.
constexpr LineForm lineForms[] = {
    // ""
    {"empty", anywhere, noText, &CommentDocsReader::readEmpty},
    // "        1: base fast" below a key or flag line: more of its text
    {"continuation", anywhere, anyText, &CommentDocsReader::readContinuation},
    // "0) silent" right below a key line
    {"legend", inGeneral | inKeys, digit | mark, &CommentDocsReader::readLegend},
    // { model("progs/player.mdl"); }
    {"editor block", anywhere, anyText, &CommentDocsReader::readEditorBlock},
    // -----------------------------
    {"decoration", anywhere, letter | mark, &CommentDocsReader::readDecoration},
    // -------- KEYS --------   Keys:   # NOTES
    {"section", anywhere, letter | mark, &CommentDocsReader::readSectionHeader},
    // none
    {"none", anywhere, letter, &CommentDocsReader::readNone},
    // model="progs/player.mdl"
    {"model", inGeneral | inKeys, letter, &CommentDocsReader::readModel},
    // snd_death(sound) : "Death sound" : "die.wav" : "played when it dies"
    {"fgd key", inGeneral | inKeys, letter, &CommentDocsReader::readFgdKey},
    // 1: STARTOFF - text   16 : text   (16) text
    {"numbered flag", inGeneral | inFlags, digit, &CommentDocsReader::readNumberedFlag},
    // START_OFF - text   "START_OFF" text   START_OFF text
    {"flag", inGeneral | inKeys | inFlags, quote | letter | digit | mark,
     &CommentDocsReader::readNamedFlag},
    // "pos1"&"pos2" text   "a", "b" text
    {"key list", inGeneral | inKeys, quote | mark, &CommentDocsReader::readKeyList},
    // target OR trigger: text   "a" OR "b" text
    {"alternative key", inGeneral | inKeys, quote | letter | digit | mark,
     &CommentDocsReader::readAlternativeKey},
    // mintel = 64 in a defaults section: the key's default
    {"default", inDefaults, quote | letter | digit | mark, &CommentDocsReader::readDefault},
    // key : text   key - text   key = text   key -> text   .field = text
    // "key" text   - key: text   key<tab>text   "key"
    {"key", inGeneral | inKeys | inFlags, quote | letter | digit | mark,
     &CommentDocsReader::readKey},
    // any other text
    {"description", anywhere, anyText, &CommentDocsReader::readDescription},
};

constexpr std::size_t formCount = sizeof lineForms / sizeof lineForms[0];

// The forms that may read a line in a section whose text begins with a
// byte of a kind, in the order of lineForms.
struct FormList {
    std::size_t count;
    std::array<unsigned char, formCount> forms;
};

constexpr auto formLists = [] {
    std::array<std::array<FormList, firstByteCount>, sectionCount> lists{};
    for (std::size_t section = 0; section < sectionCount; ++section) {
        for (std::size_t byte = 0; byte < firstByteCount; ++byte) {
            FormList& list = lists[section][byte];
            for (std::size_t form = 0; form < formCount; ++form)
                if ((lineForms[form].sections & (1u << section)) != 0 &&
                    (lineForms[form].firstBytes & (1u << byte)) != 0)
                    list.forms[list.count++] = static_cast<unsigned char>(form);
        }
    }
    return lists;
}();

// The key name after an optional bullet at the start of the line being
// read, which several forms look at.
NameReading CommentDocsReader::firstName(const DocLine& line, KeyName& name) {
    if (nameLine_ != current_) {
        nameLine_ = current_;
        nameReading_ = readKeyName(line.content, skipBullet(line.content), name_);
    }
    name = name_;
    return nameReading_;
}

void CommentDocsReader::readAll(const std::vector<DocLine>& lines, const LineFormSink& showForm) {
    lines_ = &lines;
    for (current_ = 0; current_ < lines.size(); ++current_) {
        const DocLine& line = lines[current_];
        const FormList& list = formLists[static_cast<std::size_t>(section_)]
                                        [static_cast<std::size_t>(kindOfFirstByte(line.content))];
        for (std::size_t i = 0; i < list.count; ++i) {
            const LineForm& form = lineForms[list.forms[i]];
            const Reading reading = (this->*form.read)(line);
            if (reading == Reading::passed) continue;
            if (showForm) showForm(line.number, form.name, outcomeName(reading));
            break;
        }
    }
    closeItem();
}

// An open flag's text goes into the class when its last line has been read.
void CommentDocsReader::closeItem() {
    if (item_.kind == OpenItem::Kind::flag) class_.flagDescriptions.set(item_.bit, flagText_);
    item_ = OpenItem();
}

Reading CommentDocsReader::skipLine(const DocLine& line, std::size_t column, const char* message) {
    closeItem();
    warn_(line.number, column,
          formatText(translate("%s; line skipped").c_str(), translate(message).c_str()));
    return Reading::skipped;
}

// A line without text ends the key or flag above it.
Reading CommentDocsReader::readEmpty(const DocLine& line) {
    if (!line.content.empty()) return Reading::passed;
    closeItem();
    return Reading::read;
}

Reading CommentDocsReader::readContinuation(const DocLine& line) {
    if (item_.kind == OpenItem::Kind::nothing || line.indentation <= item_.indentation)
        return Reading::passed;
    switch (item_.kind) {
    case OpenItem::Kind::keys:
        for (const std::size_t key : itemKeys_)
            appendToText(class_.keys[key].description, line.content);
        break;
    case OpenItem::Kind::flag:
        appendToText(flagText_, line.content);
        break;
    case OpenItem::Kind::description:
        class_.description += lineBreak;
        appendWithoutQuotes(class_.description, line.text);
        break;
    default:
        return Reading::repeated;
    }
    return Reading::read;
}

// The values of a key listed right below it at its own indentation: a
// number, then ')', ':', '-', '=', '.' or a blank.
Reading CommentDocsReader::readLegend(const DocLine& line) {
    if (item_.kind != OpenItem::Kind::keys) return Reading::passed;
    std::uint64_t value;
    std::size_t end;
    const std::string_view content = line.content;
    const std::size_t start = !content.empty() && content[0] == '-' ? 1 : 0;
    if (!readLeadingNumber(content.substr(start), value, end)) return Reading::passed;
    end += start;
    if (end < content.size() && !isBlank(content[end]) && !isSeparatorCharacter(content[end]) &&
        content[end] != ')' && content[end] != '.')
        return Reading::passed;
    for (const std::size_t key : itemKeys_) appendToText(class_.keys[key].description, content);
    return Reading::read;
}

// The model in an editor block: model("path") or model({"path": "..."}).
void CommentDocsReader::findModel(std::string_view text) {
    for (std::size_t at = text.find("model("); at != npos; at = text.find("model(", at + 1)) {
        if (at > 0 && isIdentifierCharacter(text[at - 1])) continue;
        std::size_t p = skipBlanks(text, at + 6);
        if (p < text.size() && text[p] == '{') {
            p = text.find("\"path\"", p);
            if (p == npos) return;
            p = skipBlanks(text, p + 6);
            if (p == text.size() || text[p] != ':') return;
            p = skipBlanks(text, p + 1);
        }
        if (p == text.size() || text[p] != '"') continue;
        const std::size_t closing = text.find('"', p + 1);
        if (closing == npos) return;
        if (class_.model.empty()) class_.model.assign(text.substr(p + 1, closing - p - 1));
        return;
    }
}

// A block that begins with '{' is code for the editor, not documentation:
// only its model is read. It ends where its braces do.
Reading CommentDocsReader::readEditorBlock(const DocLine& line) {
    if (editorBlockDepth_ == 0 && (line.content.empty() || line.content[0] != '{'))
        return Reading::passed;
    closeItem();
    bool quoted = false;
    for (const char c : line.content) {
        if (c == '"') quoted = !quoted;
        if (quoted) continue;
        if (c == '{') ++editorBlockDepth_;
        if (c == '}' && editorBlockDepth_ > 0) --editorBlockDepth_;
    }
    findModel(line.content);
    return Reading::read;
}

// A line of rule characters only, drawn between parts of a comment.
Reading CommentDocsReader::readDecoration(const DocLine& line) {
    const std::string_view content = line.content;
    if (content.size() < 2) return Reading::passed;
    for (const char c : content)
        if (!isRuleCharacter(c) && !isBlank(c)) return Reading::passed;
    closeItem();
    return Reading::read;
}

// A header that names a section opens it and adds nothing; one that names
// none ("For monsters:", "---- SETUP ----") is text of the description, and
// the lines after it are read as those before any header are.
Reading CommentDocsReader::readSectionHeader(const DocLine& line) {
    bool colonForm;
    std::string_view title;
    if (!readHeaderTitle(line.content, words_, title, colonForm)) return Reading::passed;
    closeItem();
    Section section = Section::general;
    if (kindOfHeader(words_, section) == HeaderKind::unknown) {
        section_ = Section::general;
        afterSectionHeader_ = false;
        if (colonForm) return readDescription(line);
        std::string& description = class_.description;
        if (!description.empty()) description += paragraphBreak;
        appendWithoutQuotes(description, title);
        return Reading::read;
    }
    section_ = section;
    afterSectionHeader_ = true;
    return Reading::read;
}

// "none" alone in a section says that it has nothing.
Reading CommentDocsReader::readNone(const DocLine& line) {
    std::string_view content = line.content;
    if (!content.empty() && content.back() == '.') content.remove_suffix(1);
    if (!afterSectionHeader_ || !equalIgnoringCase(content, "none")) return Reading::passed;
    closeItem();
    return Reading::read;
}

// model="path", as the DEF reader reads it; blanks may stand around '='.
Reading CommentDocsReader::readModel(const DocLine& line) {
    const std::string_view content = line.content;
    if (content.substr(0, 5) != "model") return Reading::passed;
    std::size_t p = skipBlanks(content, 5);
    if (p == content.size() || content[p] != '=') return Reading::passed;
    p = skipBlanks(content, p + 1);
    if (p == content.size() || content[p] != '"') return Reading::passed;
    closeItem();
    const std::size_t closing = content.find('"', p + 1);
    class_.model.assign(content.substr(p + 1, closing == npos ? npos : closing - p - 1));
    return Reading::read;
}

// name(type) : "Display name" : default : "text", as an FGD writes its keys.
Reading CommentDocsReader::readFgdKey(const DocLine& line) {
    const std::string_view content = line.content;
    const std::size_t nameEnd = skipIdentifierAt(content, 0);
    if (nameEnd == 0 || !isAsciiLetter(content[0]) || nameEnd == content.size() ||
        content[nameEnd] != '(')
        return Reading::passed;
    const std::size_t typeEnd = skipIdentifierAt(content, nameEnd + 1);
    if (typeEnd == nameEnd + 1 || typeEnd == content.size() || content[typeEnd] != ')')
        return Reading::passed;
    std::size_t p = skipBlanks(content, typeEnd + 1);
    if (p != content.size() && content[p] != ':') return Reading::passed;
    if (p != content.size()) ++p;
    std::string_view fields[3];
    for (std::string_view& field : fields) {
        if (p >= content.size()) break;
        if (!readFgdField(content, p, field))
            return skipLine(line, line.end, "Expected pair quote");
    }
    const std::string_view name = content.substr(0, nameEnd);
    const Reading reading = addKey(name, fields[2], line);
    if (reading != Reading::read) return reading;
    EntityKey& key = class_.keys[itemKeys_.front()];
    if (key.type.empty()) key.type.assign(content.substr(nameEnd + 1, typeEnd - nameEnd - 1));
    if (key.displayName.empty()) appendWithoutQuotes(key.displayName, fields[0]);
    if (key.defaultValue.empty()) appendWithoutQuotes(key.defaultValue, fields[1]);
    return reading;
}

// Whether the numbered lines from the current one on, up to the first line
// that is not one, are flag values: all of them powers of two. A list of
// values that begins at 0 or counts on by one ("0: medieval", "1: metal",
// "2: base") documents a key.
bool CommentDocsReader::numberedRunIsFlags() {
    if (current_ < numberedRunEnd_) return numberedRunIsFlags_;
    numberedRunIsFlags_ = true;
    std::size_t i = current_;
    for (; i < lines_->size(); ++i) {
        const std::string_view content = (*lines_)[i].content;
        std::uint64_t value;
        std::size_t end;
        if (!readLeadingNumber(content, value, end)) break;
        const std::size_t p = skipBlanks(content, end);
        if (content[0] != '(' && (p == content.size() || content[p] != ':')) break;
        std::size_t bit;
        if (!flagBitOf(value, bit)) numberedRunIsFlags_ = false;
    }
    numberedRunEnd_ = std::max(i, current_ + 1);
    return numberedRunIsFlags_;
}

// A flag by its value: "16 : text", "(16) text", or "1: STARTOFF - text",
// whose name names the slot if the header left it unnamed (a name that the
// header gives a slot documents that one). Outside a flags
// section the value must be followed by ':' (or be in parentheses), and
// the list it stands in must hold flag values only.
Reading CommentDocsReader::readNumberedFlag(const DocLine& line) {
    const std::string_view content = line.content;
    std::uint64_t value;
    std::size_t end;
    if (!readLeadingNumber(content, value, end)) return Reading::passed;
    std::size_t p = skipBlanks(content, end);
    const std::size_t afterSeparator = skipSeparator(content, p);
    const bool parenthesised = content[0] == '(';
    std::size_t bit;
    if (section_ == Section::flags) {
        if (afterSeparator == npos && !parenthesised) return Reading::passed;
        if (!flagBitOf(value, bit)) return Reading::passed;
    } else {
        if (!parenthesised && (p == content.size() || content[p] != ':')) return Reading::passed;
        if (!numberedRunIsFlags() || !flagBitOf(value, bit)) return Reading::passed;
    }
    if (afterSeparator != npos) p = afterSeparator;
    p = skipBlanks(content, p);
    // "NAME - text" after the value names the flag.
    const std::size_t nameEnd = skipFlagWord(content, p);
    std::string_view text = content.substr(p);
    if (nameEnd > p && isAsciiLetter(content[p])) {
        const std::size_t separator = skipSeparator(content, skipBlanks(content, nameEnd));
        if (separator != npos && (nameEnd == content.size() || isBlank(content[nameEnd]) ||
                                  isSeparatorCharacter(content[nameEnd]))) {
            const std::string_view name = content.substr(p, nameEnd - p);
            text = textAfterSeparator(content, separator);
            // A name that the header gives another slot documents that slot.
            const std::size_t named = findFlag(name, !isWrittenAsKey(name));
            if (named != FlagTexts::slotCount) return documentFlag(named, text, line);
            if (class_.flagNames[bit].empty()) class_.flagNames.set(bit, std::string(name));
        }
    }
    if (class_.flagNames[bit].empty()) {
        // A slot that only its value names shows the text as its name.
        closeItem();
        std::string name;
        appendWithoutQuotes(name, text);
        if (name.empty()) return Reading::read;
        class_.flagNames.set(bit, name);
        class_.flagDisplayNames.set(bit, std::move(name));
        item_.kind = OpenItem::Kind::flag;
        item_.bit = bit;
        item_.indentation = line.indentation;
        flagText_.clear();
        return Reading::read;
    }
    return documentFlag(bit, text, line);
}

// The slot named `name`, or slotCount: the name as the header writes it,
// or, when `anyCase`, in any case.
std::size_t CommentDocsReader::findFlag(std::string_view name, bool anyCase) const {
    if (name.empty()) return FlagTexts::slotCount;
    const std::size_t bit = class_.flagNames.find(name);
    if (bit != FlagTexts::slotCount || !anyCase) return bit;
    for (std::size_t i = 0; i < class_.flagNames.storedCount(); ++i)
        if (equalIgnoringCase(class_.flagNames[i], name)) return i;
    return FlagTexts::slotCount;
}

// A flag's text; a flag documented before keeps its first text.
Reading CommentDocsReader::documentFlag(std::size_t bit, std::string_view text,
                                        const DocLine& line) {
    closeItem();
    item_.indentation = line.indentation;
    item_.bit = bit;
    if (!class_.flagDescriptions[bit].empty()) {
        item_.kind = OpenItem::Kind::passedOver;
        return Reading::repeated;
    }
    item_.kind = OpenItem::Kind::flag;
    flagText_.clear();
    appendWithoutQuotes(flagText_, text);
    return Reading::read;
}

// A flag by its name: the name, quoted or not, then a separator or blanks
// and its text. A name in capitals followed by a separator matches the
// header's name in any case ("TRIGGER_SPAWN - text" for "Trigger_Spawn").
Reading CommentDocsReader::readNamedFlag(const DocLine& line) {
    if (class_.flagNames.storedCount() == 0) return Reading::passed;
    const std::string_view content = line.content;
    std::size_t p = skipBullet(content);
    std::string_view name;
    std::size_t end;
    const bool quoted = p < content.size() && content[p] == '"';
    if (quoted) {
        KeyName quotedName;
        if (firstName(line, quotedName) != NameReading::read) return Reading::passed;
        name = quotedName.text;
        end = quotedName.end;
    } else {
        end = skipFlagWord(content, p);
        name = content.substr(p, end - p);
    }
    if (end < content.size() && !isBlank(content[end]) && !isSeparatorCharacter(content[end]))
        return Reading::passed;
    const std::size_t separator = skipSeparator(content, skipBlanks(content, end));
    // A name in capitals is no key, whatever the case of the header's name.
    const bool anyCase = separator != npos && !quoted && !isWrittenAsKey(name);
    const std::size_t bit = findFlag(name, anyCase);
    if (bit == FlagTexts::slotCount) return Reading::passed;
    return documentFlag(bit, textAfterSeparator(content, separator == npos ? end : separator),
                        line);
}

// Adds a documented key, or passes over a name documented before; a name
// without text gets the text of a later line.
Reading CommentDocsReader::addKey(std::string_view name, std::string_view text,
                                  const DocLine& line) {
    closeItem();
    item_.indentation = line.indentation;
    std::size_t index = keyIndex_.find(name);
    if (index != npos && !class_.keys[index].description.empty()) {
        item_.kind = OpenItem::Kind::passedOver;
        return Reading::repeated;
    }
    if (index == npos) {
        builder_.addKey(name, text, std::string_view());
        index = class_.keys.size() - 1;
    } else {
        appendWithoutQuotes(class_.keys[index].description, text);
    }
    item_.kind = OpenItem::Kind::keys;
    itemKeys_.assign(1, index);
    return Reading::read;
}

// Two or more quoted names joined by '&' or ',': one key each, with the
// same text.
Reading CommentDocsReader::readKeyList(const DocLine& line) {
    const std::string_view content = line.content;
    KeyName name;
    if (firstName(line, name) != NameReading::read || !name.quoted) return Reading::passed;
    std::size_t p = skipBlanks(content, name.end);
    if (p == content.size() || (content[p] != '&' && content[p] != ',')) return Reading::passed;
    std::vector<std::string_view>& names = words_;
    names.clear();
    names.push_back(name.text);
    while (p < content.size() && (content[p] == '&' || content[p] == ',')) {
        if (readKeyName(content, skipBlanks(content, p + 1), name) != NameReading::read ||
            !name.quoted)
            return Reading::passed;
        names.push_back(name.text);
        p = skipBlanks(content, name.end);
    }
    if (names.size() < 2) return Reading::passed;
    const std::size_t separator = skipSeparator(content, p);
    const std::string_view text = textAfterSeparator(content, separator == npos ? p : separator);
    std::vector<std::size_t>& keys = listKeys_;
    keys.clear();
    for (std::string_view keyName : names)
        if (addKey(keyName, text, line) == Reading::read) keys.push_back(itemKeys_.front());
    // The lines below continue every key of the line that took its text.
    itemKeys_.swap(keys);
    item_.kind = itemKeys_.empty() ? OpenItem::Kind::passedOver : OpenItem::Kind::keys;
    return itemKeys_.empty() ? Reading::repeated : Reading::read;
}

// "a OR b" gives one key, named by the name after OR as the DEF reader
// names it, with the other name in its text.
Reading CommentDocsReader::readAlternativeKey(const DocLine& line) {
    const std::string_view content = line.content;
    KeyName first;
    KeyName second;
    if (firstName(line, first) != NameReading::read) return Reading::passed;
    std::size_t p = skipBlanks(content, first.end);
    if (p == first.end || (content.substr(p, 3) != "OR " && content.substr(p, 3) != "or "))
        return Reading::passed;
    if (readKeyName(content, skipBlanks(content, p + 3), second) != NameReading::read)
        return Reading::passed;
    p = skipBlanks(content, second.end);
    const std::size_t separator = skipSeparator(content, p);
    if (separator == npos && !second.quoted && p != content.size()) return Reading::passed;
    std::string text(textAfterSeparator(content, separator == npos ? p : separator));
    if (!text.empty()) text += ' ';
    text += "(or ";
    text += first.text;
    text += ')';
    return addKey(second.text, text, line);
}

// A key: its name, quoted or not (after an optional bullet), then a
// separator, or for a quoted name blanks, or for a name in a table a tab
// or several blanks; then its text. A quoted name alone is a key whose text
// the lines below give. A word that names a section ("NOTE:") is no key.
Reading CommentDocsReader::readKey(const DocLine& line) {
    const std::string_view content = line.content;
    KeyName name;
    switch (firstName(line, name)) {
    case NameReading::none:
        return Reading::passed;
    case NameReading::unpairedQuote:
        return skipLine(line, line.end, "Expected pair quote");
    case NameReading::read:
        break;
    }
    const std::size_t p = skipBlanks(content, name.end);
    std::size_t textStart = skipSeparator(content, p);
    if (textStart == npos) {
        if (!name.quoted && !isAlignedGap(content, name.end)) return Reading::passed;
        textStart = p;
    }
    // Among flags, only a quoted name stands out as a key. The FGD writes
    // the key of the flags itself.
    if (!name.quoted && (section_ == Section::flags || isSectionWord(name.text)))
        return Reading::passed;
    if (equalIgnoringCase(name.text, "spawnflags")) return Reading::passed;
    return addKey(name.text, textAfterSeparator(content, textStart), line);
}

// "key = value" after a header of defaults gives the key's default: the
// first word of the value; the rest is more of its text.
Reading CommentDocsReader::readDefault(const DocLine& line) {
    const std::string_view content = line.content;
    KeyName name;
    if (firstName(line, name) != NameReading::read) return Reading::passed;
    const std::size_t separator = skipSeparator(content, skipBlanks(content, name.end));
    if (separator == npos) return Reading::passed;
    const std::string_view value = textAfterSeparator(content, separator);
    const std::size_t valueEnd = std::min(value.find_first_of(" \t"), value.size());
    closeItem();
    std::size_t index = keyIndex_.find(name.text);
    if (index == npos) {
        builder_.addKey(name.text, std::string_view(), std::string_view());
        index = class_.keys.size() - 1;
    } else if (!class_.keys[index].defaultValue.empty()) {
        return Reading::repeated;
    }
    EntityKey& key = class_.keys[index];
    appendWithoutQuotes(key.defaultValue, value.substr(0, valueEnd));
    appendToText(key.description, value.substr(skipBlanks(value, valueEnd)));
    return Reading::read;
}

// Text of the class's description: a line at the left is a paragraph of
// its own, an indented one continues the paragraph above, as written. A
// line that ends with ':' introduces the lines indented deeper below it,
// which it keeps in the description whatever they look like.
Reading CommentDocsReader::readDescription(const DocLine& line) {
    closeItem();
    std::string& description = class_.description;
    if (description.empty()) {
        appendWithoutQuotes(description, line.content);
    } else {
        description += line.indentation == 0 ? paragraphBreak : lineBreak;
        appendWithoutQuotes(description, line.indentation == 0 ? line.content : line.text);
    }
    if (line.content.back() == ':') {
        item_.kind = OpenItem::Kind::description;
        item_.indentation = line.indentation;
    }
    return Reading::read;
}

}  // namespace

void readCommentDocs(const std::vector<BodyLine>& lines, std::string_view indentation,
                     ClassBuilder& builder, const WarningSink& warn,
                     const LineFormSink& showForm) {
    CommentDocsReader reader(builder, warn);
    reader.readAll(prepareLines(lines, indentation), showForm);
}

}  // namespace quarlin
