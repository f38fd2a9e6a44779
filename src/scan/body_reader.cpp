#include "scan/body_reader.h"

#include <algorithm>

#include "core/characters.h"
#include "core/messages.h"
#include "scan/body_text.h"
#include "scan/key_values.h"
#include "scan/line_forms.h"

namespace quarlin {

namespace {

constexpr std::size_t tabWidth = 4;

std::size_t indentationWidth(std::string_view text, std::size_t& contentStart) {
    std::size_t width = 0;
    std::size_t p = 0;
    for (; p < text.size() && isBlank(text[p]); ++p)
        width = text[p] == '\t' ? (width / tabWidth + 1) * tabWidth : width + 1;
    contentStart = p;
    return width;
}

// The mark that every line with text begins with, after the same blanks,
// as its length: the star of a block comment (" * ", " *", "*") or the "//"
// of a line comment ("///", "//!"); 0 when they do not all share one. The
// texts end in no blank, so that every text that is not empty has text.
std::size_t sharedLeader(const std::vector<std::string_view>& texts) {
    std::string_view leader;
    for (std::string_view text : texts) {
        if (text.empty()) continue;
        if (leader.empty()) {
            const std::size_t mark = skipBlanks(text, 0);
            const bool lineComment = text.substr(mark, 2) == "//";
            if (!lineComment && text[mark] != '*') return 0;
            std::size_t end = mark + (lineComment ? 2 : 1);
            // "///" and "//!" open the line comments of documentation.
            if (lineComment && end < text.size() && (text[end] == '/' || text[end] == '!')) ++end;
            leader = text.substr(0, end);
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
    const std::size_t leader = sharedLeader(texts);
    if (leader != 0)
        for (std::string_view& text : texts) text.remove_prefix(std::min(leader, text.size()));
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

// A backslash at the end of a quoted FGD string escapes its closing quote
// for the readers that take escapes; a blank after it keeps the quote, as
// -portable writes such a text.
void endWithoutEscape(std::string& text) {
    if (!text.empty() && text.back() == '\\') text += ' ';
}

void endWithoutEscape(FlagTexts& texts) {
    for (std::size_t bit = 0; bit < texts.storedCount(); ++bit)
        if (!texts[bit].empty() && texts[bit].back() == '\\') texts.set(bit, texts[bit] + ' ');
}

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

}  // namespace

// The key name after an optional bullet at the start of the line being
// read, which several forms look at.
NameReading BodyReader::firstName(const DocLine& line, KeyName& name) {
    if (nameLine_ != current_) {
        nameLine_ = current_;
        nameReading_ = readKeyName(line.content, skipBullet(line.content), name_);
    }
    name = name_;
    return nameReading_;
}

void BodyReader::readAll(const std::vector<DocLine>& lines, const LineFormSink& showForm,
                         FormsTried tried) {
    lines_ = &lines;
    for (current_ = 0; current_ < lines.size() && !codeDocumentation_; ++current_) {
        const DocLine& line = lines[current_];
        const FormList list = formsToTry(section_, line.content, tried);
        for (std::size_t i = 0; i < list.count; ++i) {
            const LineForm& form = *list.forms[i];
            const Reading reading = (this->*form.read)(line);
            if (reading == Reading::passed) continue;
            if (showForm) showForm(line.number, form.name, outcomeName(reading));
            break;
        }
    }
    finishClass();
}

// An open flag's text goes into the class when its last line has been read,
// and a list of values below an open key becomes its choices.
void BodyReader::closeItem() {
    if (item_.kind == OpenItem::Kind::flag) class_.flagDescriptions.set(item_.bit, flagText_);
    if (!legend_.empty()) {
        if (item_.kind == OpenItem::Kind::keys && legend_.size() >= 2) makeChoices();
        legend_.clear();
        legendSpans_.clear();
    }
    item_ = OpenItem();
}

// Appends a line below the open key to the text of each key that it
// continues; where a line lists a value is noted, in case the list becomes
// the key's choices.
void BodyReader::appendToKeyText(std::string_view content) {
    KeyChoice entry;
    const bool listsValue = readLegendEntry(content, entry);
    for (const std::size_t key : itemKeys_) {
        std::string& text = class_.keys[key].description;
        const std::size_t start = text.size();
        appendToText(text, content);
        if (listsValue) legendSpans_.push_back({key, start, text.size()});
    }
    if (listsValue) legend_.push_back(std::move(entry));
}

// A list of two values or more is the choices of each key that it
// continues, and leaves their texts.
void BodyReader::makeChoices() {
    for (auto span = legendSpans_.rbegin(); span != legendSpans_.rend(); ++span)
        class_.keys[span->key].description.erase(span->start, span->end - span->start);
    for (const std::size_t index : itemKeys_) {
        EntityKey& key = class_.keys[index];
        key.description.erase(
            0, std::min(key.description.find_first_not_of(' '), key.description.size()));
        if (!key.details().choices.empty()) continue;
        key.editDetails().choices = legend_;
        // A value marked "(default)" is the key's default.
        if (!key.details().defaultValue.empty()) continue;
        const auto marked = std::find_if(legend_.begin(), legend_.end(), [](const KeyChoice& c) {
            return isMarkedDefault(c.name);
        });
        if (marked != legend_.end()) key.editDetails().defaultValue = marked->value;
    }
}

// What the whole body says about the class: a key whose type is a list
// with no list below it is a string key, and the defaults that its texts
// state are the keys' defaults. The model path is written with '/', the
// separator that every reader takes, and no text ends in a backslash.
void BodyReader::finishClass() {
    closeItem();
    for (EntityKey& key : class_.keys)
        if (!key.type.empty() && key.details().choices.empty() &&
            (key.type == "choices" || key.type == "flags"))
            key.type.clear();
    takeStatedDefaults();
    std::replace(class_.model.begin(), class_.model.end(), '\\', '/');
    endTextsWithoutEscape();
}

void BodyReader::endTextsWithoutEscape() {
    endWithoutEscape(class_.description);
    for (EntityKey& key : class_.keys) {
        endWithoutEscape(key.description);
        const KeyDetails& held = key.details();
        if (held.displayName.empty() && held.defaultValue.empty() && held.choices.empty()) continue;
        KeyDetails& details = key.editDetails();
        endWithoutEscape(details.displayName);
        endWithoutEscape(details.defaultValue);
        for (KeyChoice& choice : details.choices) {
            endWithoutEscape(choice.value);
            endWithoutEscape(choice.name);
        }
    }
    endWithoutEscape(class_.flagDescriptions);
    endWithoutEscape(class_.flagDisplayNames);
}

// A key without a default takes the one that its text states, then the one
// that a line of the description states for it ("Default health = 600"); a
// default stated with '=' or ':' for a key that the comment does not
// document adds that key. The texts stay as they are.
void BodyReader::takeStatedDefaults() {
    for (EntityKey& key : class_.keys) {
        std::string_view value;
        if (key.details().defaultValue.empty() && findStatedDefault(key.description, value))
            key.editDetails().defaultValue.assign(value);
    }
    for (const StatedKeyDefault& stated : keyDefaultLines_) {
        std::size_t index = keyIndex_.find(stated.key);
        if (index == npos) {
            if (!stated.assigns) continue;
            builder_.addKey(stated.key, std::string_view(), std::string_view());
            index = class_.keys.size() - 1;
        }
        if (class_.keys[index].details().defaultValue.empty())
            class_.keys[index].editDetails().defaultValue.assign(stated.value);
    }
}

Reading BodyReader::skipLine(const DocLine& line, std::size_t column, const char* message) {
    closeItem();
    warn_(line.number, column,
          formatText(translate("%s; line skipped").c_str(), translate(message).c_str()));
    return Reading::skipped;
}

// The slot named `name`, or slotCount: the name as the header writes it,
// or, when `anyCase`, in any case.
std::size_t BodyReader::findFlag(std::string_view name, bool anyCase) const {
    if (name.empty()) return FlagTexts::slotCount;
    const std::size_t bit = class_.flagNames.find(name);
    if (bit != FlagTexts::slotCount || !anyCase) return bit;
    for (std::size_t i = 0; i < class_.flagNames.storedCount(); ++i)
        if (equalIgnoringCase(class_.flagNames[i], name)) return i;
    return FlagTexts::slotCount;
}

// A flag's text; a flag documented before keeps its first text.
Reading BodyReader::documentFlag(std::size_t bit, std::string_view text, const DocLine& line) {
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

// Adds a documented key, or passes over a name documented before; a name
// without text gets the text of a later line.
Reading BodyReader::addKey(std::string_view name, std::string_view text, const DocLine& line) {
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

void readCommentDocs(const std::vector<BodyLine>& lines, std::string_view indentation,
                     ClassBuilder& builder, const WarningSink& warn, const LineFormSink& showForm,
                     FormsTried tried) {
    BodyReader reader(builder, warn);
    reader.readAll(prepareLines(lines, indentation), showForm, tried);
}

}  // namespace quarlin
