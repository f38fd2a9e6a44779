#include "scan/line_forms.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "core/characters.h"
#include "def/def_lines.h"
#include "scan/key_values.h"

namespace quarlin {

namespace {

// The sections, as bits of a form's set of them; the bit of a section is
// 1 << its Section value.
constexpr unsigned inGeneral = 1u << static_cast<unsigned>(Section::general);
constexpr unsigned inKeys = 1u << static_cast<unsigned>(Section::keys);
constexpr unsigned inFlags = 1u << static_cast<unsigned>(Section::flags);
constexpr unsigned inNotes = 1u << static_cast<unsigned>(Section::notes);
constexpr unsigned inDefaults = 1u << static_cast<unsigned>(Section::defaults);
constexpr unsigned anywhere = inGeneral | inKeys | inFlags | inNotes | inDefaults;

// The kinds of the first byte of a line's text, as bits of a form's set of
// them, so that each line is offered only to the forms that may read it. A
// quote is '"' or '\'', a letter also '_' or '.', a digit also '(', and a
// mark one of "-*=#~+{".
enum class FirstByte { none, quote, letter, digit, mark, other };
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

// Every form of body line, in the order they are tried: the first that
// reads a line wins.
constexpr LineForm lineForms[] = {
    // ""
    {"empty", anywhere, noText, &BodyReader::readEmpty},
    // @param[in] self   \return: the rest of the comment documents the code
    {"documentation tag", anywhere, otherByte, &BodyReader::readDocumentationTag},
    // "        1: base fast" below a key or flag line: more of its text
    {"continuation", anywhere, anyText, &BodyReader::readContinuation},
    // "0) silent", "1 : \"Lavaballs\"", "\"2\" : strong" right below a key line
    {"legend", inGeneral | inKeys, quote | digit | mark, &BodyReader::readLegend},
    // { model("progs/player.mdl"); }
    {"editor block", anywhere, anyText, &BodyReader::readEditorBlock},
    // -----------------------------
    {"decoration", anywhere, letter | mark, &BodyReader::readDecoration},
    // -------- KEYS --------   Keys:   # NOTES
    {"section", anywhere, letter | mark, &BodyReader::readSectionHeader},
    // none
    {"none", anywhere, letter, &BodyReader::readNone},
    // model="progs/player.mdl"
    {"model", inGeneral | inKeys, letter, &BodyReader::readModel},
    // snd_death(sound) : "Death sound" : "die.wav" : "played when it dies"
    {"fgd key", inGeneral | inKeys, letter, &BodyReader::readFgdKey},
    // 1: STARTOFF - text   16 : text   (16) text
    {"numbered flag", inGeneral | inFlags, digit, &BodyReader::readNumberedFlag},
    // START_OFF - text   "START_OFF" text   START_OFF text
    {"flag", inGeneral | inKeys | inFlags, quote | letter | digit | mark,
     &BodyReader::readNamedFlag},
    // "pos1"&"pos2" text   "a", "b" text
    {"key list", inGeneral | inKeys, quote | mark, &BodyReader::readKeyList},
    // target OR trigger: text   "a" OR "b" text
    {"alternative key", inGeneral | inKeys, quote | letter | digit | mark,
     &BodyReader::readAlternativeKey},
    // mintel = 64 in a defaults section: the key's default
    {"default", inDefaults, quote | letter | digit | mark, &BodyReader::readDefault},
    // key : text   key - text   key = text   key -> text   .field = text
    // "key" text   - key: text   key<tab>text   "key"
    {"key", inGeneral | inKeys | inFlags, quote | letter | digit | mark, &BodyReader::readKey},
    // any other text
    {"description", anywhere, anyText, &BodyReader::readDescription},
};

constexpr std::size_t formCount = sizeof lineForms / sizeof lineForms[0];

// Forms, in the order of lineForms.
struct FormArray {
    std::size_t count = 0;
    std::array<const LineForm*, formCount> forms{};

    constexpr void add(const LineForm& form) { forms[count++] = &form; }
};

// The forms tried in each section.
constexpr auto formsOfSection = [] {
    std::array<FormArray, sectionCount> lists{};
    for (std::size_t section = 0; section < sectionCount; ++section)
        for (const LineForm& form : lineForms)
            if ((form.sections & (1u << section)) != 0) lists[section].add(form);
    return lists;
}();

// The forms of each section that may read a line whose text begins with a
// byte of each kind.
constexpr auto formsByFirstByte = [] {
    std::array<std::array<FormArray, firstByteCount>, sectionCount> lists{};
    for (std::size_t section = 0; section < sectionCount; ++section) {
        const FormArray& forms = formsOfSection[section];
        for (std::size_t byte = 0; byte < firstByteCount; ++byte)
            for (std::size_t i = 0; i < forms.count; ++i)
                if ((forms.forms[i]->firstBytes & (1u << byte)) != 0)
                    lists[section][byte].add(*forms.forms[i]);
    }
    return lists;
}();

}  // namespace

FormList formsToTry(Section section, std::string_view content, FormsTried tried) {
    const FormArray& forms =
        tried == FormsTried::all
            ? formsOfSection[static_cast<std::size_t>(section)]
            : formsByFirstByte[static_cast<std::size_t>(section)]
                              [static_cast<std::size_t>(kindOfFirstByte(content))];
    return {forms.count, forms.forms.data()};
}

// A line without text ends the key or flag above it.
Reading BodyReader::readEmpty(const DocLine& line) {
    if (!line.content.empty()) return Reading::passed;
    closeItem();
    return Reading::read;
}

// A documentation tag ("@param[in] self", "@return", "\note") begins the
// part of a comment that documents the code below it, its arguments and
// results, for programmers: the class's text ends before it.
Reading BodyReader::readDocumentationTag(const DocLine& line) {
    if (skipDocumentationTag(line.content, 0) == 0) return Reading::passed;
    closeItem();
    codeDocumentation_ = true;
    return Reading::read;
}

Reading BodyReader::readContinuation(const DocLine& line) {
    if (item_.kind == OpenItem::Kind::nothing || line.indentation <= item_.indentation)
        return Reading::passed;
    switch (item_.kind) {
    case OpenItem::Kind::keys:
        appendToKeyText(line.content);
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
// number, then ')', ':', '-', '=', '.' or a blank; or a quoted number, then
// a separator.
Reading BodyReader::readLegend(const DocLine& line) {
    if (item_.kind != OpenItem::Kind::keys) return Reading::passed;
    const std::string_view content = line.content;
    if (!content.empty() && content[0] == '"') {
        KeyChoice entry;
        if (!readLegendEntry(content, entry)) return Reading::passed;
        appendToKeyText(content);
        return Reading::read;
    }
    std::uint64_t value;
    std::size_t end;
    const std::size_t start = !content.empty() && content[0] == '-' ? 1 : 0;
    if (!readLeadingNumber(content.substr(start), value, end)) return Reading::passed;
    end += start;
    if (end < content.size() && !isBlank(content[end]) && !isSeparatorCharacter(content[end]) &&
        content[end] != ')' && content[end] != '.')
        return Reading::passed;
    appendToKeyText(content);
    return Reading::read;
}

// The model in an editor block: model("path") or model({"path": "..."}).
void BodyReader::findModel(std::string_view text) {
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
Reading BodyReader::readEditorBlock(const DocLine& line) {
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
Reading BodyReader::readDecoration(const DocLine& line) {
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
Reading BodyReader::readSectionHeader(const DocLine& line) {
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
Reading BodyReader::readNone(const DocLine& line) {
    std::string_view content = line.content;
    if (!content.empty() && content.back() == '.') content.remove_suffix(1);
    if (!afterSectionHeader_ || !equalIgnoringCase(content, "none")) return Reading::passed;
    closeItem();
    return Reading::read;
}

// model="path", as the DEF reader reads it; blanks may stand around '='.
Reading BodyReader::readModel(const DocLine& line) {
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
Reading BodyReader::readFgdKey(const DocLine& line) {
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
    if (key.type.empty()) key.type = fgdTypeOf(content.substr(nameEnd + 1, typeEnd - nameEnd - 1));
    if (key.details().displayName.empty() && !fields[0].empty())
        appendWithoutQuotes(key.editDetails().displayName, fields[0]);
    if (key.details().defaultValue.empty() && !fields[1].empty())
        appendWithoutQuotes(key.editDetails().defaultValue, fields[1]);
    return reading;
}

// Whether the numbered lines from the current one on, up to the first line
// that is not one, are flag values: all of them powers of two. A list of
// values that begins at 0 or counts on by one ("0: medieval", "1: metal",
// "2: base") documents a key.
bool BodyReader::numberedRunIsFlags() {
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
Reading BodyReader::readNumberedFlag(const DocLine& line) {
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
    // A slot that only its value names takes its name from a text of one
    // flag word, alone or before a remark in parentheses ("2: TRIGGER_SPAWN",
    // "16: poison (later on)"); a sentence only describes the slot.
    std::string word;
    if (class_.flagNames[bit].empty()) appendWithoutQuotes(word, text);
    const std::size_t wordEnd = skipFlagWord(word, 0);
    const std::size_t remark = skipBlanks(word, wordEnd);
    if (wordEnd > 0 && isAsciiLetter(word[0]) && (remark == word.size() || word[remark] == '(') &&
        !isPlaceholderFlagWord(std::string_view(word).substr(0, wordEnd))) {
        class_.flagNames.set(bit, word.substr(0, wordEnd));
        return documentFlag(bit, std::string_view(word).substr(remark), line);
    }
    return documentFlag(bit, text, line);
}

// A flag by its name: the name, quoted or not, then a separator or blanks
// and its text. A name in capitals followed by a separator matches the
// header's name in any case ("TRIGGER_SPAWN - text" for "Trigger_Spawn").
Reading BodyReader::readNamedFlag(const DocLine& line) {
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

// Two or more quoted names joined by '&' or ',': one key each, with the
// same text.
Reading BodyReader::readKeyList(const DocLine& line) {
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
Reading BodyReader::readAlternativeKey(const DocLine& line) {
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
Reading BodyReader::readKey(const DocLine& line) {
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
Reading BodyReader::readDefault(const DocLine& line) {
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
    } else if (!class_.keys[index].details().defaultValue.empty()) {
        return Reading::repeated;
    }
    EntityKey& key = class_.keys[index];
    appendWithoutQuotes(key.editDetails().defaultValue, value.substr(0, valueEnd));
    appendToText(key.description, value.substr(skipBlanks(value, valueEnd)));
    return Reading::read;
}

// Text of the class's description: a line at the left is a paragraph of
// its own, an indented one continues the paragraph above, as written. A
// line that ends with ':' introduces the lines indented deeper below it,
// which it keeps in the description whatever they look like.
Reading BodyReader::readDescription(const DocLine& line) {
    closeItem();
    StatedKeyDefault stated;
    if (readKeyDefaultLine(line.content, stated)) keyDefaultLines_.push_back(stated);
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

}  // namespace quarlin
