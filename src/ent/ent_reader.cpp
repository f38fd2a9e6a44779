#include "ent/ent_reader.h"

#include <rapidxml/rapidxml.hpp>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <iterator>
#include <memory>
#include <stdexcept>

#include "core/input.h"
#include "core/messages.h"
#include "core/syntax_error.h"
#include "ent/element_classes.h"
#include "ent/xml_units.h"

namespace quarlin {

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
        const std::string_view bytes(text, size);
        const std::uint64_t lineFeeds = lineFeedsIn(bytes);
        if (lineFeeds == 0) return {line, column + size};
        return {line + lineFeeds, size - (bytes.rfind('\n') + 1)};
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
    readDocumentClasses(*tree, document, reading, handleClass);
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
    bool readWholeClassElement(std::size_t length);
    const XmlNode* parseElement(std::string_view startTag, std::string_view content,
                                std::string_view endTag);
    bool readClassInPieces(std::size_t length);
    void readSkeleton();
    void readRestWhole();

    InputWindow& input_;
    const ClassHandler& handleClass_;
    DocumentPlace place_ = DocumentPlace::beforeRoot;
    TextPlace heldStart_;  // the place in the input of the first byte held
    std::string skeleton_;
    DocumentParts skeletonParts_;
    bool endsWithPlaceholder_ = false;  // and whitespace after it, which is left out
    std::size_t deepest_ = 0;           // the nesting depth of the units read so far
    std::size_t textSize_ = 0;          // the bytes held up to the first zero byte
    std::unique_ptr<char[]> element_;   // a copy of the class element being parsed
    std::size_t elementCapacity_ = 0;
    std::unique_ptr<rapidxml::xml_document<char>> elementTree_ =
        std::make_unique<rapidxml::xml_document<char>>();
    DocumentReading reading_;
    ClassPieces pieces_{reading_};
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
        } else if (unit.kind == UnitKind::whitespace ||
                   (unit.kind == UnitKind::markup && endsWithPlaceholder_)) {
            // Whitespace in the content of the "classes" element is passed
            // over, and so is markup after class elements that gives the
            // parser no node, once the scan has found its end: a comment
            // between class elements does not end the run that one
            // placeholder stands for. Markup after text stays, since the
            // texts on either side of it would run into one.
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

// A class element longer than this is read in pieces of about this size,
// so that the parser's nodes for all of its keys are never held at once.
constexpr std::size_t classPieceSize = inputBlockSize;

// Parses, in a copy, the element made of the three texts put together;
// null when it fails or is not one element.
const XmlNode* ClassElementReader::parseElement(std::string_view startTag, std::string_view content,
                                                std::string_view endTag) {
    const std::size_t length = startTag.size() + content.size() + endTag.size();
    if (elementCapacity_ < length + 1) {
        elementCapacity_ = std::max(length + 1, 2 * elementCapacity_);
        element_.reset(new char[elementCapacity_]);
    }
    char* copy = element_.get();
    // Copied by the views, which copy nothing from an empty one.
    startTag.copy(copy, startTag.size());
    content.copy(copy + startTag.size(), content.size());
    endTag.copy(copy + startTag.size() + content.size(), endTag.size());
    copy[length] = '\0';
    elementTree_->clear();
    try {
        elementTree_->parse<rapidxml::parse_trim_whitespace>(copy);
    } catch (const rapidxml::parse_error&) {
        return nullptr;
    }
    const XmlNode* element = elementTree_->first_node();
    if (element == nullptr || element->type() != rapidxml::node_element ||
        element->next_sibling() != nullptr)
        return nullptr;
    return element;
}

// Parses the class element of `length` bytes at the start of the bytes held
// on its own, in a copy, so that the input is left as it was when the
// element fails; true when it is one element and reads as it would in its
// place.
bool ClassElementReader::readClassElement(std::size_t length) {
    return length > classPieceSize ? readClassInPieces(length) : readWholeClassElement(length);
}

bool ClassElementReader::readWholeClassElement(std::size_t length) {
    const XmlNode* element = parseElement({}, std::string_view(input_.data(), length), {});
    if (element == nullptr) return false;
    const std::string_view document(element_.get(), length + 1);
    if (readCandidate(*element, document, reading_)) handleClass_(reading_.builder.current());
    return true;
}

// Reads a long class element as readClassElement does, in pieces: each
// piece is the element's start tag (the first) or a stand-in for it, the
// units of its content that follow, up to about classPieceSize bytes, and
// an end tag, whose name the parser does not compare with the start tag's.
bool ClassElementReader::readClassInPieces(std::size_t length) {
    const char* text = input_.data();
    const DocumentUnit startTag = scanStartTag(text, length);
    if (startTag.kind == UnitKind::stop) return false;
    if (startTag.next != DocumentPlace::insideRoot) return readWholeClassElement(length);
    const std::string_view endTag = "</a>";
    std::string_view pieceStart(text, startTag.length);
    bool isClass = true;
    bool atEnd = false;
    for (std::size_t offset = startTag.length; !atEnd;) {
        std::size_t end = offset;
        while (end - offset < classPieceSize) {
            const DocumentUnit unit = scanDocumentUnit(text + end, length - end, true,
                                                       DocumentPlace::insideRoot, "classes");
            if (unit.kind == UnitKind::stop) return false;
            atEnd = unit.next == DocumentPlace::afterRoot;  // the element's end tag
            if (atEnd) break;
            end += unit.length;
        }
        const std::string_view content(text + offset, end - offset);
        const XmlNode* piece = parseElement(pieceStart, content, endTag);
        if (piece == nullptr) return false;
        const std::string_view document(element_.get(),
                                        pieceStart.size() + content.size() + endTag.size() + 1);
        if (offset == startTag.length) {
            // A list of values is read whole, as it is short as a rule.
            if (isValueList(*piece, document, reading_)) return readWholeClassElement(length);
            isClass = pieces_.readFirst(*piece, document);
        } else if (isClass) {
            pieces_.readNext(*piece, document);
        }
        if (isClass && !atEnd) pieces_.holdTexts();
        pieceStart = "<a>";
        offset = end;
    }
    if (!isClass) return true;
    pieces_.finish();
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
    readEnt(
        window, [&](const EntityClass& entityClass) { classes.push_back(entityClass); }, rich);
    return classes;
}

}  // namespace quarlin
