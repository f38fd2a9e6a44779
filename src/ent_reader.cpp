#include "ent_reader.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>

#include "input.h"
#include "messages.h"

namespace quarlin {

namespace {

using XmlNode = rapidxml::xml_node<char>;
using XmlAttribute = rapidxml::xml_attribute<char>;

constexpr const char* paragraphBreak = "\\n\\n";
constexpr std::string_view modelMarker = "modeldisabled=";

// ---------------------------------------------------------------------------
// Scanning: nesting depth, and where each node ends. The scan reads the
// text exactly as the parser does, with the parser's own character tables,
// so that it counts the same elements, finds the same ends and stops at the
// same syntax errors; it only does not build anything.

using ParserTables = rapidxml::internal::lookup_tables<0>;

bool isXmlWhitespace(char c) {
    return ParserTables::lookup_whitespace[static_cast<unsigned char>(c)] != 0;
}

const char* skipXmlWhitespace(const char* p) {
    while (isXmlWhitespace(*p)) ++p;
    return p;
}

const char* skipNodeName(const char* p) {
    while (ParserTables::lookup_node_name[static_cast<unsigned char>(*p)] != 0) ++p;
    return p;
}

bool isAttributeNameByte(char c) {
    return ParserTables::lookup_attribute_name[static_cast<unsigned char>(c)] != 0;
}

// 0 to 15 for the bytes that the parser takes as digits of a character
// reference (hexadecimal letters too, even in decimal references), 0xFF for
// any other byte.
unsigned char referenceDigit(char c) {
    return ParserTables::lookup_digits[static_cast<unsigned char>(c)];
}

std::string_view textBetween(const char* begin, const char* end) {
    return std::string_view(begin, static_cast<std::size_t>(end - begin));
}

bool startsWith(const char* p, const char* prefix) {
    return std::strncmp(p, prefix, std::strlen(prefix)) == 0;
}

// Moves p past the first occurrence of `terminator`; false when the text
// ends before it.
bool skipPast(const char*& p, const char* terminator) {
    while (!startsWith(p, terminator)) {
        if (*p == '\0') return false;
        ++p;
    }
    p += std::strlen(terminator);
    return true;
}

// Moves p past the reference that starts with the "&" at p. Only numeric
// references can fail: a code beyond U+10FFFF, or no ";" after the digits.
// The code is computed in unsigned long as the parser does, wrapping alike.
// A named reference, or an "&" that starts none, holds no byte that ends a
// text, so moving over the "&" alone reads the same.
bool skipReference(const char*& p) {
    if (p[1] != '#') {
        ++p;
        return true;
    }
    const unsigned long base = p[2] == 'x' ? 16 : 10;
    p += base == 16 ? 3 : 2;
    unsigned long code = 0;
    for (; referenceDigit(*p) != 0xFF; ++p) code = code * base + referenceDigit(*p);
    if (code >= 0x110000 || *p != ';') return false;
    ++p;
    return true;
}

// Moves p over character data up to `stop` ("<" in element content, the
// quote in an attribute value) or `textEnd`, the first zero byte; false where
// a reference fails. Character data is most of a document, and memchr scans
// it several times faster than strcspn, so it looks for the stop and then for
// the references before it. A reference holds neither stop.
bool skipCharacterData(const char*& p, const char* textEnd, char stop) {
    if (*p == stop) return true;  // as between two tags, most often
    const void* stopFound = std::memchr(p, stop, static_cast<std::size_t>(textEnd - p));
    const char* dataEnd = stopFound != nullptr ? static_cast<const char*>(stopFound) : textEnd;
    for (;;) {
        const void* reference = std::memchr(p, '&', static_cast<std::size_t>(dataEnd - p));
        if (reference == nullptr) {
            p = dataEnd;
            return true;
        }
        p = static_cast<const char*>(reference);
        if (!skipReference(p)) return false;
    }
}

// Moves p past a start tag, from its name on; `opensContent` tells ">" from
// "/>".
bool skipStartTag(const char*& p, const char* textEnd, bool& opensContent) {
    const char* name = p;
    p = skipNodeName(p);
    if (p == name) return false;
    p = skipXmlWhitespace(p);
    while (isAttributeNameByte(*p)) {
        while (isAttributeNameByte(*p)) ++p;
        p = skipXmlWhitespace(p);
        if (*p != '=') return false;
        p = skipXmlWhitespace(p + 1);
        const char quote = *p;
        if (quote != '\'' && quote != '"') return false;
        ++p;
        if (!skipCharacterData(p, textEnd, quote) || *p != quote) return false;
        p = skipXmlWhitespace(p + 1);
    }
    opensContent = *p == '>';
    if (opensContent) {
        ++p;
        return true;
    }
    if (p[0] != '/' || p[1] != '>') return false;
    p += 2;
    return true;
}

// Moves p past an end tag that starts at p ("</"); its name is not compared
// with the start tag's.
bool skipEndTag(const char*& p) {
    p = skipXmlWhitespace(skipNodeName(p + 2));
    if (*p != '>') return false;
    ++p;
    return true;
}

// A document type declaration ends at the first ">" outside square brackets,
// which are counted without regard to quotes.
bool skipDocumentType(const char*& p) {
    while (*p != '>') {
        if (*p == '\0') return false;
        if (*p != '[') {
            ++p;
            continue;
        }
        ++p;
        for (std::size_t depth = 1; depth > 0; ++p) {
            if (*p == '[')
                ++depth;
            else if (*p == ']')
                --depth;
            else if (*p == '\0')
                return false;
        }
    }
    ++p;
    return true;
}

// Moves p past markup that is not an element, from the "?" or "!" after its
// "<". The XML declaration and processing instructions both end at the first
// "?>" (the declaration's "xml " holds no "?"); any other "<!" markup ends at
// the first ">".
bool skipMarkup(const char*& p) {
    if (*p == '?') {
        ++p;
        return skipPast(p, "?>");
    }
    if (startsWith(p, "!--")) {
        p += 3;
        return skipPast(p, "-->");
    }
    if (startsWith(p, "![CDATA[")) {
        p += 8;
        return skipPast(p, "]]>");
    }
    if (startsWith(p, "!DOCTYPE") && isXmlWhitespace(p[8])) {
        p += 9;
        return skipDocumentType(p);
    }
    ++p;
    return skipPast(p, ">");
}

constexpr const char* byteOrderMark = "\xEF\xBB\xBF";

// Moves p past the node that starts with the "<" at p, inside `depth` open
// elements: markup, or an element with all of its content. Raises `deepest`
// to the most elements open on the way, counting an element from its "<"
// on, as the parser's recursion does. False where the parser would stop:
// at a syntax error or at `textEnd`, the first zero byte.
bool skipNode(const char*& p, const char* textEnd, std::size_t depth, std::size_t& deepest) {
    const std::size_t outside = depth;
    for (;;) {
        ++p;  // the "<"
        if (*p == '?' || *p == '!') {
            if (!skipMarkup(p)) return false;
        } else {
            deepest = std::max(deepest, depth + 1);
            bool opensContent = false;
            if (!skipStartTag(p, textEnd, opensContent)) return false;
            if (opensContent) ++depth;
        }
        // The content of the open elements, up to the next markup or element.
        for (;;) {
            if (depth == outside) return true;
            p = skipXmlWhitespace(p);
            if (!skipCharacterData(p, textEnd, '<') || *p != '<') return false;
            if (p[1] != '/') break;
            if (!skipEndTag(p)) return false;
            --depth;
        }
    }
}

// ---------------------------------------------------------------------------
// Reading the tree.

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

bool isCSpace(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

bool isDecimalDigit(char c) {
    return c >= '0' && c <= '9';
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
        while (p != end && isCSpace(*p)) ++p;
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
        while (p != end && isCSpace(*p)) ++p;
        const char* q = p;
        while (q != end && (isDecimalDigit(*q) || *q == '-')) ++q;
        boxSlot(entityClass, slot) = clampTo32Bits(std::strtol(p, nullptr, 10));
        if (q == end) return;
        p = q;
    }
}

void readFlag(const XmlNode& element, std::string_view document, EntityClass& entityClass) {
    const XmlAttribute* key = findAttribute(element, "key", document);
    const XmlAttribute* bit = findAttribute(element, "bit", document);
    if (key == nullptr || bit == nullptr) return;
    const long number = std::strtol(nodeValue(*bit, document).c_str(), nullptr, 10);
    if (number < 0 || number >= static_cast<long>(FlagTexts::slotCount)) return;
    const std::size_t index = static_cast<std::size_t>(number);
    entityClass.flagNames.set(index, nodeValue(*key, document));
    entityClass.flagDescriptions.set(index, removeQuotes(nodeValue(element, document)));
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

void readKey(const XmlNode& element, std::string_view elementName, std::string_view document,
             ClassBuilder& builder) {
    const XmlAttribute* key = findAttribute(element, "key", document);
    if (key == nullptr) return;
    builder.addKey(valueOf(*key, document), valueOf(element, document), keyTypeOf(elementName));
}

// A child of a class element: a flag or a key. Text and CDATA nodes have no
// name, so they count as flags, and having no attributes they add nothing.
void readChild(const XmlNode& child, std::string_view document, ClassBuilder& builder) {
    const std::string_view name = nameOf(child, document);
    if (isPrefixOf(name, "flag"))
        readFlag(child, document, builder.current());
    else
        readKey(child, name, document, builder);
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
bool readClass(const XmlNode& candidate, std::string_view document, ClassBuilder& builder) {
    const XmlAttribute* name = findAttribute(candidate, "name", document);
    if (name == nullptr) return false;
    builder.startNextClass();
    EntityClass& entityClass = builder.current();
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
        readChild(*child, document, builder);
    readTrailingText(candidate, document, entityClass);
    return true;
}

}  // namespace

std::size_t elementNestingDepth(const char* text) {
    const char* const textEnd = text + std::strlen(text);
    const char* p = text;
    if (startsWith(p, byteOrderMark)) p += 3;
    std::size_t deepest = 0;
    for (;;) {
        p = skipXmlWhitespace(p);
        // The end, or text outside elements.
        if (*p != '<' || !skipNode(p, textEnd, 0, deepest)) return deepest;
    }
}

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

// A document of `size` bytes at `text`, followed by a zero byte, parsed and
// read whole. The parser reads up to the first zero byte: the one after the
// text, or one inside it. `deepestBefore` is the nesting depth of what came
// before the text, when it is the rest of a document.
void readWholeDocument(char* text, std::size_t size, std::size_t deepestBefore,
                       ClassBuilder& builder, const ClassHandler& handleClass) {
    if (std::max(deepestBefore, elementNestingDepth(text)) > maximumElementDepth)
        throw nestedTooDeep();
    // On the heap: the document holds a 64 KB memory pool, and the stack is
    // left to the parser's recursion.
    const auto tree = std::make_unique<rapidxml::xml_document<char>>();
    tree->parse<rapidxml::parse_trim_whitespace>(text);
    // The text with its zero byte, which the parser may point at.
    const std::string_view document(text, size + 1);
    const XmlNode* root = findTopLevelElement(*tree, "classes", document);
    if (root == nullptr) throw std::runtime_error(translate("No 'classes' entry found"));
    for (const XmlNode* candidate = root->first_node(); candidate != nullptr;
         candidate = candidate->next_sibling())
        if (readClass(*candidate, document, builder)) handleClass(builder.current());
}

// Reads a document one class element at a time: the nesting scan cuts the
// input into units (a node, a run of text, the start or end tag of the
// "classes" element), each class element is parsed on its own, and every
// other unit is kept in the skeleton, the document with each class element
// replaced by an empty element. The skeleton is parsed at the end, which
// finds the errors outside the class elements in the order that parsing
// the whole document would. A class element that fails on its own, or a
// unit at which the scan stops, ends this way of reading: the rest of the
// input goes after the skeleton, and that document is read whole.
class ClassElementReader {
public:
    ClassElementReader(InputWindow& input, const ClassHandler& handleClass)
        : input_(input), handleClass_(handleClass) {}
    void readAll();

private:
    enum class Place { beforeClasses, insideClasses, afterClasses };
    enum class Unit { incomplete, stop, end, classElement, whitespace, other };

    void skipByteOrderMark();
    Unit scanUnit(std::size_t& length, std::size_t& deepest, Place& next) const;
    void findZeroByte(std::size_t searched);
    void readMore();
    bool readClassElement(std::size_t length);
    void readSkeleton();
    void readRestWhole();

    InputWindow& input_;
    const ClassHandler& handleClass_;
    Place place_ = Place::beforeClasses;
    std::string skeleton_;
    bool endsWithPlaceholder_ = false;  // and whitespace after it, which is left out
    std::size_t deepest_ = 0;   // the nesting depth of the units read so far
    std::size_t textSize_ = 0;  // the bytes held up to the first zero byte
    std::unique_ptr<char[]> element_;  // a copy of the class element being parsed
    std::size_t elementCapacity_ = 0;
    std::unique_ptr<rapidxml::xml_document<char>> elementTree_ =
        std::make_unique<rapidxml::xml_document<char>>();
    ClassBuilder builder_;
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
    while (input_.size() < 3 && !input_.atEnd()) readMore();
    if (!startsWith(input_.data(), byteOrderMark)) return;
    skeleton_.append(byteOrderMark);
    input_.release(3);
    textSize_ -= 3;
}

// Scans the unit at the start of the bytes held, as the parser would read
// it in its place: sets `length`, the nesting depth reached in it and the
// place after it. A unit is known once the scan has passed it without
// reaching the end of the bytes held, or once those are all the parser will
// see; until then it is incomplete.
ClassElementReader::Unit ClassElementReader::scanUnit(std::size_t& length, std::size_t& deepest,
                                                      Place& next) const {
    const char* const text = input_.data();
    const char* const textEnd = text + textSize_;
    const bool final = input_.atEnd() || textSize_ < input_.size();
    const char* p = text;
    Unit unit = Unit::other;
    bool passed = false;
    next = place_;
    if (place_ != Place::insideClasses) {
        if (isXmlWhitespace(*p)) {
            p = skipXmlWhitespace(p);
            passed = true;
        } else if (*p == '\0') {
            return final ? Unit::end : Unit::incomplete;
        } else if (*p != '<') {
            return Unit::stop;  // text outside elements
        } else if (place_ == Place::beforeClasses &&
                   textBetween(p + 1, skipNodeName(p + 1)) == "classes") {
            ++p;
            deepest = 1;
            bool opensContent = false;
            passed = skipStartTag(p, textEnd, opensContent);
            next = opensContent ? Place::insideClasses : Place::afterClasses;
        } else {
            passed = skipNode(p, textEnd, 0, deepest);
        }
    } else if (*p != '<') {
        p = skipXmlWhitespace(p);
        if (*p == '<') unit = Unit::whitespace;
        passed = skipCharacterData(p, textEnd, '<') && *p == '<';
    } else if (p[1] == '/') {
        passed = skipEndTag(p);
        next = Place::afterClasses;
    } else {
        if (p[1] != '?' && p[1] != '!') unit = Unit::classElement;
        passed = skipNode(p, textEnd, 1, deepest);
    }
    length = static_cast<std::size_t>(p - text);
    if (passed && (p != textEnd || final)) return unit;
    return final ? Unit::stop : Unit::incomplete;
}

void ClassElementReader::readAll() {
    findZeroByte(0);
    skipByteOrderMark();
    for (;;) {
        std::size_t length = 0;
        std::size_t deepest = 0;
        Place next = place_;
        const Unit unit = scanUnit(length, deepest, next);
        if (unit == Unit::incomplete) {
            readMore();
            continue;
        }
        if (unit == Unit::stop) return readRestWhole();
        deepest_ = std::max(deepest_, deepest);
        if (deepest_ > maximumElementDepth) throw nestedTooDeep();
        if (unit == Unit::end) return readSkeleton();
        if (unit == Unit::classElement) {
            if (!readClassElement(length)) return readRestWhole();
            // One empty element stands for a run of class elements with
            // nothing but whitespace between them.
            if (!endsWithPlaceholder_) skeleton_ += "<a/>";
            endsWithPlaceholder_ = true;
        } else if (unit == Unit::whitespace) {
            // Whitespace in the content of the "classes" element is passed over.
        } else {
            skeleton_.append(input_.data(), length);
            endsWithPlaceholder_ = false;
        }
        place_ = next;
        input_.release(length);
        textSize_ -= length;
    }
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
    if (readClass(*element, std::string_view(element_.get(), length + 1), builder_))
        handleClass_(builder_.current());
    return true;
}

// The whole document has been scanned: what is left to parse is the
// skeleton. The input is read to its end, past a zero byte too.
void ClassElementReader::readSkeleton() {
    input_.readToEnd();
    readWholeDocument(&skeleton_[0], skeleton_.size(), deepest_, builder_, handleClass_);
}

void ClassElementReader::readRestWhole() {
    input_.readToEnd();
    input_.prepend(skeleton_);
    skeleton_ = std::string();
    readWholeDocument(input_.data(), input_.size(), deepest_, builder_, handleClass_);
}

}  // namespace

void readEntDocument(char* text, std::size_t size, const ClassHandler& handleClass) {
    ClassBuilder builder;
    readWholeDocument(text, size, 0, builder, handleClass);
}

void readEnt(InputWindow& input, const ClassHandler& handleClass) {
    ClassElementReader(input, handleClass).readAll();
}

std::vector<EntityClass> readEnt(std::FILE* input) {
    std::vector<EntityClass> classes;
    InputWindow window(input);
    readEnt(window, [&](const EntityClass& entityClass) { classes.push_back(entityClass); });
    return classes;
}

}  // namespace quarlin
