#include "ent/ent_reader.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>
#include <unordered_map>

#include "core/characters.h"
#include "core/input.h"
#include "core/messages.h"
#include "core/syntax_error.h"
#include "ent/xml_scan.h"

namespace quarlin {

namespace {

using XmlNode = rapidxml::xml_node<char>;
using XmlAttribute = rapidxml::xml_attribute<char>;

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
// digits and points, or nothing when another byte starts it.
void scanColor(const std::string& value, std::array<std::uint32_t, 3>& color) {
    if (value.empty()) return;
    const char* p = value.c_str();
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
    return static_cast<std::int32_t>(
        std::clamp<long>(number, INT32_MIN, INT32_MAX));
}

// Box slot 0 to 5: mins x, y, z, then maxs x, y, z.
std::int32_t& boxSlot(EntityClass& entityClass, std::size_t slot) {
    return slot < 3 ? entityClass.mins[slot] : entityClass.maxs[slot - 3];
}

// Up to six integers, read like the colour components but by strtol, and
// with tokens of digits and minus signs. A value that ends in whitespace sets
// the slot it reaches to 0.
void scanBox(const std::string& value, EntityClass& entityClass) {
    if (value.empty()) return;
    const char* p = value.c_str();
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

// What reading a document keeps from one class element to the next: the
// record in which the classes are built and, for -rich, the lists of values
// that the document has defined so far, by name.
struct DocumentReading {
    explicit DocumentReading(bool rich) : rich(rich) {}

    ClassBuilder builder;
    bool rich;
    std::unordered_map<std::string, std::vector<KeyChoice>> valueLists;
};

// The text of the attribute `name` of `element` without its double quotes,
// or empty when there is no such attribute.
std::string attributeText(const XmlNode& element, std::string_view name,
                          std::string_view document) {
    const XmlAttribute* attribute = findAttribute(element, name, document);
    return attribute != nullptr ? removeQuotes(nodeValue(*attribute, document)) : std::string();
}

// A flag: its name, its description and, for -rich, the name the editor
// shows for it.
void readFlag(const XmlNode& element, std::string_view document, const DocumentReading& reading,
              EntityClass& entityClass) {
    const XmlAttribute* key = findAttribute(element, "key", document);
    const XmlAttribute* bit = findAttribute(element, "bit", document);
    if (key == nullptr || bit == nullptr) return;
    const long number = std::strtol(nodeValue(*bit, document).c_str(), nullptr, 10);
    if (number < 0 || number >= static_cast<long>(FlagTexts::slotCount)) return;
    const std::size_t index = static_cast<std::size_t>(number);
    entityClass.flagNames.set(index, nodeValue(*key, document));
    entityClass.flagDescriptions.set(index, removeQuotes(nodeValue(element, document)));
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
    static constexpr KeyKind kinds[] = {{"angles", "angle"},    {"real", "float"},
                                        {"integer", "integer"}, {"sound", "sound"},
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
    key.displayName = attributeText(element, "name", document);
    key.defaultValue = attributeText(element, "value", document);
    const auto list = reading.valueLists.find(std::string(elementName));
    if (list != reading.valueLists.end())
        key.choices = list->second;
    else if (elementName == "boolean")
        key.choices = booleanChoices();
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
        model = text.substr(pathStart, pathEnd == std::string::npos ? pathEnd : pathEnd - pathStart);
    }
    text.erase(marker);
}

// The text after the class's last child element ends its description.
void readTrailingText(const XmlNode& element, std::string_view document,
                      EntityClass& entityClass) {
    if (element.first_node() == nullptr) return;  // last_node() needs a child
    const XmlNode& last = *element.last_node();
    if (!nameOf(last, document).empty()) return;
    // The element's value points into the text node that gave it, which is
    // already the start of the description.
    if (last.value() == element.value()) return;
    std::string text = nodeValue(last, document);
    takeDisabledModel(text, entityClass.model);
    if (text.empty()) return;
    if (!entityClass.description.empty()) entityClass.description += paragraphBreak;
    appendCleanDescription(entityClass.description, text);
}

// Builds the class that `candidate` describes and returns true, or returns
// false for a candidate without a "name" attribute, which describes none.
bool readClass(const XmlNode& candidate, std::string_view document, DocumentReading& reading) {
    const XmlAttribute* name = findAttribute(candidate, "name", document);
    if (name == nullptr) return false;
    reading.builder.startNextClass();
    EntityClass& entityClass = reading.builder.current();
    entityClass.name.assign(valueOf(*name, document));
    appendCleanDescription(entityClass.description, valueOf(candidate, document));
    entityClass.solid = !nameIsPrefixOf(candidate, "point", document) &&
                        nameIsPrefixOf(candidate, "group", document);
    if (const XmlAttribute* color = findAttribute(candidate, "color", document))
        scanColor(nodeValue(*color, document), entityClass.color);
    if (const XmlAttribute* box = findAttribute(candidate, "box", document))
        scanBox(nodeValue(*box, document), entityClass);
    if (const XmlAttribute* model = findAttribute(candidate, "model", document))
        entityClass.model = nodeValue(*model, document);
    for (const XmlNode* child = candidate.first_node(); child != nullptr;
         child = child->next_sibling())
        readChild(*child, document, reading);
    readTrailingText(candidate, document, entityClass);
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
        choice.name = itemName != nullptr ? removeQuotes(nodeValue(*itemName, document)) : choice.value;
        items.push_back(std::move(choice));
    }
    reading.valueLists[nodeValue(*name, document)] = std::move(items);
}

// A child of the "classes" element. For -rich, a "list" element defines a
// list of values, which keys after it may name, and is no class. Returns
// true when the child gave a class.
bool readCandidate(const XmlNode& candidate, std::string_view document, DocumentReading& reading) {
    if (reading.rich && nameOf(candidate, document) == "list") {
        readValueList(candidate, document, reading);
        return false;
    }
    return readClass(candidate, document, reading);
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

namespace {

std::runtime_error nestedTooDeep() {
    return std::runtime_error(
        formatText(translate("Elements are nested more than %u levels deep").c_str(),
                   static_cast<unsigned>(maximumElementDepth)));
}

// The first line feed from `p` on, or null when none comes before `end`.
const char* findLineFeed(const char* p, const char* end) {
    return static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
}

// A place in the input: a line from 1 and a byte column from 0.
struct TextPlace {
    std::uint64_t line = 1;
    std::uint64_t column = 0;

    /// The place after the `size` bytes at `text`, which start here.
    TextPlace after(const char* text, std::size_t size) const {
        const char* end = text + size;
        TextPlace place{line, column + size};
        for (const char* p = findLineFeed(text, end); p != nullptr; p = findLineFeed(p + 1, end)) {
            ++place.line;
            place.column = static_cast<std::uint64_t>(end - (p + 1));
        }
        return place;
    }
};

// Where a part of a parsed document comes from: the part's first byte in
// the document, and its place in the input. The bytes of a part are those
// of the input.
struct DocumentPart {
    std::size_t start;
    TextPlace place;
};

// The parts of a document, in document order, the first at its start.
using DocumentParts = std::vector<DocumentPart>;

// The line feeds of a document, found before the parser, which works in
// place, overwrites some of them.
class LineFeeds {
public:
    LineFeeds(const char* text, std::size_t size) {
        const char* end = text + size;
        for (const char* p = findLineFeed(text, end); p != nullptr; p = findLineFeed(p + 1, end))
            offsets_.push_back(static_cast<std::size_t>(p - text));
    }

    /// The place of the byte `to` of the document, in a part whose byte
    /// `from` is at `start`.
    TextPlace placeOf(std::size_t to, std::size_t from, const TextPlace& start) const {
        const auto first = std::lower_bound(offsets_.begin(), offsets_.end(), from);
        const auto last = std::lower_bound(first, offsets_.end(), to);
        if (first == last) return {start.line, start.column + (to - from)};
        return {start.line + static_cast<std::uint64_t>(last - first), to - *std::prev(last) - 1};
    }

private:
    std::vector<std::size_t> offsets_;
};

// The parser's error at the place in the input of the byte it points at in
// the `size` bytes at `text`, whose parts are `parts`.
SyntaxError syntaxError(const rapidxml::parse_error& error, const char* text, std::size_t size,
                        const DocumentParts& parts, const LineFeeds& lineFeeds) {
    const char* where = error.where<char>();
    const std::less<const char*> before;
    const std::size_t offset = before(where, text) || before(text + size, where)
                                   ? size
                                   : static_cast<std::size_t>(where - text);
    const auto next = std::upper_bound(
        parts.begin(), parts.end(), offset,
        [](std::size_t wanted, const DocumentPart& part) { return wanted < part.start; });
    const DocumentPart& part = *std::prev(next);
    const TextPlace place = lineFeeds.placeOf(offset, part.start, part.place);
    return SyntaxError(error.what(), place.line, place.column);
}

// A document of `size` bytes at `text`, followed by a zero byte, parsed and
// read whole. The parser reads up to the first zero byte: the one after the
// text, or one inside it. `deepestBefore` is the nesting depth of what came
// before the text, when it is the rest of a document; `parts` says where
// the text comes from in the input.
void readWholeDocument(char* text, std::size_t size, std::size_t deepestBefore,
                       const DocumentParts& parts, DocumentReading& reading,
                       const ClassHandler& handleClass) {
    if (std::max(deepestBefore, elementNestingDepth(text)) > maximumElementDepth)
        throw nestedTooDeep();
    // On the heap: the document holds a 64 KB memory pool, and the stack is
    // left to the parser's recursion.
    const auto tree = std::make_unique<rapidxml::xml_document<char>>();
    const LineFeeds lineFeeds(text, size);
    try {
        tree->parse<rapidxml::parse_trim_whitespace>(text);
    } catch (const rapidxml::parse_error& error) {
        throw syntaxError(error, text, size, parts, lineFeeds);
    }
    // The text with its zero byte, which the parser may point at.
    const std::string_view document(text, size + 1);
    const XmlNode* root = findTopLevelElement(*tree, "classes", document);
    if (root == nullptr) throw std::runtime_error(translate("No 'classes' entry found"));
    for (const XmlNode* candidate = root->first_node(); candidate != nullptr;
         candidate = candidate->next_sibling())
        if (readCandidate(*candidate, document, reading)) handleClass(reading.builder.current());
}

// Reads a document one class element at a time: the nesting scan cuts the
// input into units (a node, a run of text, the start or end tag of the
// "classes" element), each class element is parsed on its own, and every
// other unit is kept in the skeleton, the document with each class element
// replaced by an empty element. The skeleton is parsed at the end, which
// finds the errors outside the class elements in the order that parsing
// the whole document would. A class element that fails on its own, or a
// unit at which the scan stops, ends this way of reading: the rest of the
// input goes after the skeleton, and that document is read whole. The
// parts of the skeleton keep their places in the input, so that an error
// is where a parse of the whole document finds it.
class ClassElementReader {
public:
    ClassElementReader(InputWindow& input, const ClassHandler& handleClass, bool rich)
        : input_(input), handleClass_(handleClass), reading_(rich) {}
    void readAll();

private:
    void skipByteOrderMark();
    DocumentUnit scanUnit() const;
    void findZeroByte(std::size_t searched);
    void readMore();
    void appendToSkeleton(std::string_view text);
    bool readClassElement(std::size_t length);
    void readSkeleton();
    void readRestWhole();

    InputWindow& input_;
    const ClassHandler& handleClass_;
    DocumentPlace place_ = DocumentPlace::beforeRoot;
    TextPlace heldStart_;  // the place in the input of the first byte held
    std::string skeleton_;
    DocumentParts skeletonParts_;
    bool endsWithPlaceholder_ = false;  // and whitespace after it, which is left out
    std::size_t deepest_ = 0;   // the nesting depth of the units read so far
    std::size_t textSize_ = 0;  // the bytes held up to the first zero byte
    std::unique_ptr<char[]> element_;  // a copy of the class element being parsed
    std::size_t elementCapacity_ = 0;
    std::unique_ptr<rapidxml::xml_document<char>> elementTree_ =
        std::make_unique<rapidxml::xml_document<char>>();
    DocumentReading reading_;
};

// Finds the first zero byte from `searched` on, unless there was one before.
void ClassElementReader::findZeroByte(std::size_t searched) {
    if (textSize_ != searched) return;
    const char* text = input_.data();
    const void* zero = std::memchr(text + searched, '\0', input_.size() - searched);
    textSize_ = zero != nullptr ? static_cast<std::size_t>(static_cast<const char*>(zero) - text)
                                : input_.size();
}

void ClassElementReader::readMore() {
    const std::size_t searched = input_.size();
    input_.readMore();
    findZeroByte(searched);
}

void ClassElementReader::skipByteOrderMark() {
    while (input_.size() < byteOrderMark.size() && !input_.atEnd()) readMore();
    if (!startsWithByteOrderMark(input_.data())) return;
    appendToSkeleton(byteOrderMark);
    heldStart_ = heldStart_.after(byteOrderMark.data(), byteOrderMark.size());
    input_.release(byteOrderMark.size());
    textSize_ -= byteOrderMark.size();
}

// Scans the unit at the start of the bytes held, as the parser would read
// it in its place. The bytes up to the first zero byte are all the parser
// will see once the input has been read to its end or holds a zero byte.
DocumentUnit ClassElementReader::scanUnit() const {
    const bool final = input_.atEnd() || textSize_ < input_.size();
    return scanDocumentUnit(input_.data(), textSize_, final, place_, "classes");
}

void ClassElementReader::readAll() {
    findZeroByte(0);
    skipByteOrderMark();
    for (;;) {
        const DocumentUnit unit = scanUnit();
        if (unit.kind == UnitKind::incomplete) {
            readMore();
            continue;
        }
        if (unit.kind == UnitKind::stop) return readRestWhole();
        deepest_ = std::max(deepest_, unit.depth);
        if (deepest_ > maximumElementDepth) throw nestedTooDeep();
        if (unit.kind == UnitKind::end) return readSkeleton();
        if (unit.kind == UnitKind::childElement) {
            if (!readClassElement(unit.length)) return readRestWhole();
            // One empty element stands for a run of class elements with
            // nothing but whitespace between them.
            if (!endsWithPlaceholder_) appendToSkeleton("<a/>");
            endsWithPlaceholder_ = true;
        } else if (unit.kind == UnitKind::whitespace) {
            // Whitespace in the content of the "classes" element is passed over.
        } else {
            appendToSkeleton(std::string_view(input_.data(), unit.length));
            endsWithPlaceholder_ = false;
        }
        place_ = unit.next;
        heldStart_ = heldStart_.after(input_.data(), unit.length);
        input_.release(unit.length);
        textSize_ -= unit.length;
    }
}

// Appends `text`, which stands for the bytes held at their start, to the
// skeleton.
void ClassElementReader::appendToSkeleton(std::string_view text) {
    skeletonParts_.push_back({skeleton_.size(), heldStart_});
    skeleton_.append(text);
}

// Parses the class element of `length` bytes at the start of the bytes held
// on its own, in a copy, so that the input is left as it was when the
// element fails; true when it is one element and reads as it would in its
// place.
bool ClassElementReader::readClassElement(std::size_t length) {
    if (elementCapacity_ < length + 1) {
        elementCapacity_ = std::max(length + 1, 2 * elementCapacity_);
        element_.reset(new char[elementCapacity_]);
    }
    std::memcpy(element_.get(), input_.data(), length);
    element_[length] = '\0';
    elementTree_->clear();
    try {
        elementTree_->parse<rapidxml::parse_trim_whitespace>(element_.get());
    } catch (const rapidxml::parse_error&) {
        return false;
    }
    const XmlNode* element = elementTree_->first_node();
    if (element == nullptr || element->type() != rapidxml::node_element ||
        element->next_sibling() != nullptr)
        return false;
    if (readCandidate(*element, std::string_view(element_.get(), length + 1), reading_))
        handleClass_(reading_.builder.current());
    return true;
}

// The whole document has been scanned: what is left to parse is the
// skeleton. The input is read to its end, past a zero byte too.
void ClassElementReader::readSkeleton() {
    input_.readToEnd();
    skeletonParts_.push_back({skeleton_.size(), heldStart_});
    readWholeDocument(&skeleton_[0], skeleton_.size(), deepest_, skeletonParts_, reading_,
                      handleClass_);
}

void ClassElementReader::readRestWhole() {
    input_.readToEnd();
    skeletonParts_.push_back({skeleton_.size(), heldStart_});
    input_.prepend(skeleton_);
    skeleton_ = std::string();
    readWholeDocument(input_.data(), input_.size(), deepest_, skeletonParts_, reading_,
                      handleClass_);
}

}  // namespace

void readEntDocument(char* text, std::size_t size, const ClassHandler& handleClass, bool rich) {
    DocumentReading reading(rich);
    readWholeDocument(text, size, 0, {{0, TextPlace()}}, reading, handleClass);
}

void readEnt(InputWindow& input, const ClassHandler& handleClass, bool rich) {
    ClassElementReader(input, handleClass, rich).readAll();
}

std::vector<EntityClass> readEnt(std::FILE* input, bool rich) {
    std::vector<EntityClass> classes;
    InputWindow window(input);
    readEnt(window, [&](const EntityClass& entityClass) { classes.push_back(entityClass); }, rich);
    return classes;
}

}  // namespace quarlin
