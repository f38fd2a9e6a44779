#include "ent/element_classes.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <stdexcept>

#include "core/characters.h"
#include "core/messages.h"

namespace quarlin {

namespace {

constexpr std::string_view modelMarker = "modeldisabled=";

// The `size` bytes at `text`, or nothing when they do not lie inside
// `document`.
std::string_view textInDocument(const char* text, std::size_t size, std::string_view document) {
    if (size == 0) return {};
    const std::less<const char*> before;
    const char* begin = document.data();
    const char* end = begin + document.size();
    if (before(text, begin) || !before(text, end)) return {};
    if (size > static_cast<std::size_t>(end - text)) return {};
    return std::string_view(text, size);
}

std::string_view nameOf(const rapidxml::xml_base<char>& node, std::string_view document) {
    return textInDocument(node.name(), node.name_size(), document);
}

// The value that nodeValue copies, as a view into the document.
std::string_view valueOf(const rapidxml::xml_base<char>& node, std::string_view document) {
    return textInDocument(node.value(), node.value_size(), document);
}

// Appends the pieces that cleanDescription makes of `text` to `result`.
void appendCleanDescription(std::string& result, std::string_view text) {
    const std::size_t start = result.size();
    while (!text.empty()) {
        const std::size_t lineFeed = text.find('\n');
        const std::string_view line = text.substr(0, lineFeed);
        text.remove_prefix(lineFeed == std::string_view::npos ? text.size() : lineFeed + 1);
        // Short lines and separator lines such as "-------- KEYS" are dropped.
        if (line.size() <= 8 || line.substr(0, 8) == "--------") continue;
        if (result.size() != start) result += paragraphBreak;
        appendWithoutQuotes(result, line);
    }
}

// The first attribute of `node` named exactly `name`.
const XmlAttribute* findAttribute(const XmlNode& node, std::string_view name,
                                  std::string_view document) {
    for (const XmlAttribute* attribute = node.first_attribute(); attribute != nullptr;
         attribute = attribute->next_attribute()) {
        if (nameOf(*attribute, document) == name) return attribute;
    }
    return nullptr;
}

// The first top-level element named exactly `name`.
const XmlNode* findTopLevelElement(const XmlNode& root, std::string_view name,
                                   std::string_view document) {
    for (const XmlNode* node = root.first_node(); node != nullptr; node = node->next_sibling()) {
        if (nameOf(*node, document) == name) return node;
    }
    return nullptr;
}

// What strtod reads at `p`, whose token of digits and points ends at `q`.
// When the token has a digit and at most one point, and neither an exponent
// nor a hexadecimal marker follows it, strtod reads the token and no more,
// which decimalValue reads much faster.
double numberAt(const char* p, const char* q, const char* end) {
    const std::string_view token(p, static_cast<std::size_t>(q - p));
    const bool plainDecimal = std::count(token.begin(), token.end(), '.') <= 1 &&
                              token.find_first_of("0123456789") != std::string_view::npos &&
                              (q == end || (*q != 'e' && *q != 'E' && *q != 'x' && *q != 'X'));
    return plainDecimal ? decimalValue(token) : std::strtod(p, nullptr);
}

// Up to three components. Each is read by strtod where its token starts,
// even past the token, but the scan moves only over the token: a run of
// digits and points, or nothing when another byte starts it. `value` is an
// attribute's value in the parsed document, where a zero byte ends it.
void scanColor(std::string_view value, std::array<std::uint32_t, 3>& color) {
    if (value.empty()) return;
    const char* p = value.data();
    const char* end = p + value.size();
    for (std::uint32_t& component : color) {
        while (p != end && isSpaceCharacter(*p)) ++p;
        const char* q = p;
        while (q != end && (isDecimalDigit(*q) || *q == '.')) ++q;
        component = colorComponentToByte(toSinglePrecision(numberAt(p, q, end)));
        if (q == end) return;
        p = q;
    }
}

std::int32_t clampTo32Bits(long number) {
    return static_cast<std::int32_t>(std::clamp<long>(number, INT32_MIN, INT32_MAX));
}

// Box slot 0 to 5: mins x, y, z, then maxs x, y, z.
std::int32_t& boxSlot(EntityClass& entityClass, std::size_t slot) {
    return slot < 3 ? entityClass.mins[slot] : entityClass.maxs[slot - 3];
}

// Up to six integers, read like the colour components but by strtol, and
// with tokens of digits and minus signs. A value that ends in whitespace sets
// the slot it reaches to 0. `value` ends with a zero byte, as scanColor's.
void scanBox(std::string_view value, EntityClass& entityClass) {
    if (value.empty()) return;
    const char* p = value.data();
    const char* end = p + value.size();
    for (std::size_t slot = 0; slot < 6; ++slot) {
        while (p != end && isSpaceCharacter(*p)) ++p;
        const char* q = p;
        while (q != end && (isDecimalDigit(*q) || *q == '-')) ++q;
        boxSlot(entityClass, slot) = clampTo32Bits(std::strtol(p, nullptr, 10));
        if (q == end) return;
        p = q;
    }
}

// The text of the attribute `name` of `element` without its double quotes,
// or empty when there is no such attribute.
std::string attributeText(const XmlNode& element, std::string_view name,
                          std::string_view document) {
    const XmlAttribute* attribute = findAttribute(element, name, document);
    return attribute != nullptr ? removeQuotes(nodeValue(*attribute, document)) : std::string();
}

// A flag: its name, its description and, for -rich, the name the editor
// shows for it.
void readFlag(const XmlNode& element, std::string_view document, DocumentReading& reading,
              EntityClass& entityClass) {
    const XmlAttribute* key = findAttribute(element, "key", document);
    const XmlAttribute* bit = findAttribute(element, "bit", document);
    if (key == nullptr || bit == nullptr) return;
    // The value ends with a zero byte, as every value in the parsed document.
    const std::string_view bitText = valueOf(*bit, document);
    const long number = bitText.empty() ? 0 : std::strtol(bitText.data(), nullptr, 10);
    if (number < 0 || number >= static_cast<long>(FlagTexts::slotCount)) return;
    const std::size_t index = static_cast<std::size_t>(number);
    entityClass.flagNames.set(index, valueOf(*key, document));
    std::string& description = reading.flagText;
    description.clear();
    appendWithoutQuotes(description, valueOf(element, document));
    entityClass.flagDescriptions.set(index, description);
    if (reading.rich)
        entityClass.flagDisplayNames.set(index, attributeText(element, "name", document));
}

// True when `name` equals the beginning of `word`.
bool isPrefixOf(std::string_view name, std::string_view word) {
    return name.size() <= word.size() && word.substr(0, name.size()) == name;
}

// The key type of a child element, by the first word that its name begins.
std::string_view keyTypeOf(std::string_view elementName) {
    struct KeyKind {
        const char* word;
        const char* type;
    };
    static constexpr KeyKind kinds[] = {{"angles", "angle"},
                                        {"real", "float"},
                                        {"integer", "integer"},
                                        {"sound", "sound"},
                                        {"model", "studio"}};
    for (const KeyKind& kind : kinds) {
        if (isPrefixOf(elementName, kind.word)) return kind.type;
    }
    return std::string_view();
}

// The two values of a boolean key, named as editors name them.
const std::vector<KeyChoice>& booleanChoices() {
    static const std::vector<KeyChoice> choices = {{"0", "No"}, {"1", "Yes"}};
    return choices;
}

// What -rich adds to a key: the name the editor shows, the default, and the
// values to choose from of a boolean key or of one whose element names a
// list. A colour of components from 0 to 1 is FGD's color1.
void readRichKey(const XmlNode& element, std::string_view elementName, std::string_view document,
                 const DocumentReading& reading, EntityKey& key) {
    if (const XmlAttribute* name = findAttribute(element, "name", document))
        appendWithoutQuotes(key.editDetails().displayName, valueOf(*name, document));
    if (const XmlAttribute* value = findAttribute(element, "value", document))
        appendWithoutQuotes(key.editDetails().defaultValue, valueOf(*value, document));
    // Most documents define no lists, and the name is made into a string
    // for the look-up only where they do.
    const auto list = reading.valueLists.empty()
                          ? reading.valueLists.end()
                          : reading.valueLists.find(std::string(elementName));
    if (list != reading.valueLists.end())
        key.editDetails().choices = list->second;
    else if (elementName == "boolean")
        key.editDetails().choices = booleanChoices();
    else if (elementName == "color")
        key.type = "color1";
}

void readKey(const XmlNode& element, std::string_view elementName, std::string_view document,
             DocumentReading& reading) {
    const XmlAttribute* key = findAttribute(element, "key", document);
    if (key == nullptr) return;
    reading.builder.addKey(valueOf(*key, document), valueOf(element, document),
                           keyTypeOf(elementName));
    if (reading.rich)
        readRichKey(element, elementName, document, reading, reading.builder.current().keys.back());
}

// A child of a class element: a flag or a key. Text and CDATA nodes have no
// name, so they count as flags, and having no attributes they add nothing.
void readChild(const XmlNode& child, std::string_view document, DocumentReading& reading) {
    const std::string_view name = nameOf(child, document);
    if (isPrefixOf(name, "flag"))
        readFlag(child, document, reading, reading.builder.current());
    else
        readKey(child, name, document, reading);
}

// Takes the model from a `modeldisabled="path"` marker unless the class has
// one, and cuts the marker and everything after it off the text.
void takeDisabledModel(std::string& text, std::string& model) {
    const std::size_t marker = text.find(modelMarker);
    if (marker == std::string::npos) return;
    const std::size_t quote = marker + modelMarker.size();
    if (model.empty() && quote < text.size() && text[quote] == '"') {
        const std::size_t pathStart = quote + 1;
        const std::size_t pathEnd = text.find('"', pathStart);
        model =
            text.substr(pathStart, pathEnd == std::string::npos ? pathEnd : pathEnd - pathStart);
    }
    text.erase(marker);
}

// The text of the class's last node, when it is text or CDATA other than
// the element's value, ends its description.
void appendTrailingText(std::string_view text, EntityClass& entityClass) {
    std::string withoutMarker;
    if (text.find(modelMarker) != std::string_view::npos) {
        withoutMarker.assign(text);
        takeDisabledModel(withoutMarker, entityClass.model);
        text = withoutMarker;
    }
    if (text.empty()) return;
    if (!entityClass.description.empty()) entityClass.description += paragraphBreak;
    appendCleanDescription(entityClass.description, text);
}

// The element's own value, as the parser gives it: the first of its text
// nodes whose first byte is not zero, or the last one when each starts
// with a zero byte (a reference to character 0). True when `piece` has one.
bool hasValue(const XmlNode& piece, std::string_view document) {
    return !textInDocument(piece.value(), 1, document).empty();
}

}  // namespace

bool ClassPieces::readFirst(const XmlNode& piece, std::string_view document) {
    const XmlAttribute* name = findAttribute(piece, "name", document);
    if (name == nullptr) return false;
    reading_.builder.startNextClass();
    EntityClass& entityClass = reading_.builder.current();
    entityClass.name.assign(valueOf(*name, document));
    valueSettled_ = false;
    pendingValue_ = std::string_view();
    lastIsText_ = false;
    entityClass.solid =
        !nameIsPrefixOf(piece, "point", document) && nameIsPrefixOf(piece, "group", document);
    if (const XmlAttribute* color = findAttribute(piece, "color", document))
        scanColor(valueOf(*color, document), entityClass.color);
    if (const XmlAttribute* box = findAttribute(piece, "box", document))
        scanBox(valueOf(*box, document), entityClass);
    if (const XmlAttribute* model = findAttribute(piece, "model", document))
        entityClass.model.assign(valueOf(*model, document));
    readNext(piece, document);
    return true;
}

void ClassPieces::readNext(const XmlNode& piece, std::string_view document) {
    EntityClass& entityClass = reading_.builder.current();
    // Only the description comes before the text that ends it, so a value
    // that no later piece can replace is appended at once.
    bool valueHere = false;
    if (!valueSettled_ && hasValue(piece, document)) {
        valueHere = true;
        valueSettled_ = *piece.value() != '\0';
        if (valueSettled_)
            appendCleanDescription(entityClass.description, valueOf(piece, document));
        else
            pendingValue_ = valueOf(piece, document);
    }
    for (const XmlNode* child = piece.first_node(); child != nullptr; child = child->next_sibling())
        readChild(*child, document, reading_);
    if (piece.first_node() == nullptr) return;  // last_node() needs a child
    const XmlNode& last = *piece.last_node();
    lastIsText_ = nameOf(last, document).empty() && !(valueHere && last.value() == piece.value());
    if (lastIsText_) lastText_ = valueOf(last, document);
}

void ClassPieces::holdTexts() {
    heldValue_.assign(pendingValue_);
    pendingValue_ = heldValue_;
    if (!lastIsText_) return;
    heldLastText_.assign(lastText_);
    lastText_ = heldLastText_;
}

void ClassPieces::finish() {
    EntityClass& entityClass = reading_.builder.current();
    if (!valueSettled_) appendCleanDescription(entityClass.description, pendingValue_);
    if (lastIsText_) appendTrailingText(lastText_, entityClass);
}

namespace {

// Builds the class that `candidate` describes and returns true, or returns
// false for a candidate without a "name" attribute, which describes none.
bool readClass(const XmlNode& candidate, std::string_view document, DocumentReading& reading) {
    ClassPieces pieces(reading);
    if (!pieces.readFirst(candidate, document)) return false;
    pieces.finish();
    return true;
}

// A list of values for -rich: the value and the name of each of its "item"
// elements, in order, under the list's name; a later list of the same name
// replaces it for the keys after it. An item without a name shows its value.
void readValueList(const XmlNode& list, std::string_view document, DocumentReading& reading) {
    const XmlAttribute* name = findAttribute(list, "name", document);
    if (name == nullptr) return;
    std::vector<KeyChoice> items;
    for (const XmlNode* item = list.first_node(); item != nullptr; item = item->next_sibling()) {
        if (nameOf(*item, document) != "item") continue;
        const XmlAttribute* value = findAttribute(*item, "value", document);
        if (value == nullptr) continue;
        KeyChoice choice{removeQuotes(nodeValue(*value, document)), std::string()};
        const XmlAttribute* itemName = findAttribute(*item, "name", document);
        choice.name =
            itemName != nullptr ? removeQuotes(nodeValue(*itemName, document)) : choice.value;
        items.push_back(std::move(choice));
    }
    reading.valueLists[nodeValue(*name, document)] = std::move(items);
}

}  // namespace

std::string cleanDescription(std::string_view text) {
    std::string result;
    appendCleanDescription(result, text);
    return result;
}

bool nameIsPrefixOf(const rapidxml::xml_base<char>& node, std::string_view word,
                    std::string_view document) {
    return isPrefixOf(nameOf(node, document), word);
}

std::string nodeValue(const rapidxml::xml_base<char>& node, std::string_view document) {
    return std::string(valueOf(node, document));
}

bool isValueList(const XmlNode& candidate, std::string_view document,
                 const DocumentReading& reading) {
    return reading.rich && nameOf(candidate, document) == "list";
}

bool readCandidate(const XmlNode& candidate, std::string_view document, DocumentReading& reading) {
    if (isValueList(candidate, document, reading)) {
        readValueList(candidate, document, reading);
        return false;
    }
    return readClass(candidate, document, reading);
}

void readDocumentClasses(const XmlNode& tree, std::string_view document, DocumentReading& reading,
                         const ClassHandler& handleClass) {
    const XmlNode* root = findTopLevelElement(tree, "classes", document);
    if (root == nullptr) throw std::runtime_error(translate("No 'classes' entry found"));
    for (const XmlNode* candidate = root->first_node(); candidate != nullptr;
         candidate = candidate->next_sibling())
        if (readCandidate(*candidate, document, reading)) handleClass(reading.builder.current());
}

}  // namespace quarlin
