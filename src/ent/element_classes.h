// Element to class: the entity classes that the elements of a parsed ENT
// document describe. The XML parser stays inside the ENT reader: this
// header is for its modules alone.
#pragma once

#include <rapidxml/rapidxml.hpp>

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/model.h"

namespace quarlin {

using XmlNode = rapidxml::xml_node<char>;
using XmlAttribute = rapidxml::xml_attribute<char>;

/// What reading a document keeps from one class element to the next: the
/// record in which the classes are built and, for -rich, the lists of values
/// that the document has defined so far, by name.
struct DocumentReading {
    explicit DocumentReading(bool rich) : rich(rich) {}

    ClassBuilder builder;
    bool rich;
    std::unordered_map<std::string, std::vector<KeyChoice>> valueLists;
    std::string flagText;  // a flag's text without its quotes, before it is stored
};

/// A class element read in pieces, so that a class of very many keys needs
/// the parser's nodes for one piece at a time. Each piece is an element that
/// holds a part of the class element's content, the parts in order and
/// together all of it; the first piece has the class element's start tag.
/// The class is the one that readCandidate makes of the whole element.
class ClassPieces {
public:
    explicit ClassPieces(DocumentReading& reading) : reading_(reading) {}

    /// Reads the first piece, whose document is the parsed buffer `document`
    /// (see nodeValue). Returns false when the element describes no class,
    /// having no "name" attribute; no more pieces are read then.
    bool readFirst(const XmlNode& piece, std::string_view document);
    /// Reads the next piece.
    void readNext(const XmlNode& piece, std::string_view document);
    /// Copies the texts that the class still needs from the piece just read,
    /// before its buffer holds the next one.
    void holdTexts();
    /// Completes the class after the last piece; it is then
    /// reading.builder.current().
    void finish();

private:
    DocumentReading& reading_;
    bool valueSettled_ = false;      // the element's value is known and appended
    std::string_view pendingValue_;  // a value that a later piece may replace
    bool lastIsText_ = false;        // the last node so far is text other than the value
    std::string_view lastText_;      // and this is its text
    std::string heldValue_;          // the storage of the two texts once held
    std::string heldLastText_;
};

/// True when `candidate` is a "list" element that -rich reads as a list of
/// values, not a class.
bool isValueList(const XmlNode& candidate, std::string_view document,
                 const DocumentReading& reading);

/// Reads a child of the "classes" element, whose document is the parsed
/// buffer `document` (see nodeValue), into `reading`: a class element
/// describes a class, and for -rich a "list" element defines a list of
/// values, which keys after it may name, and is no class. Returns true when
/// the child gave a class, which is then reading.builder.current().
bool readCandidate(const XmlNode& candidate, std::string_view document, DocumentReading& reading);

/// Reads the classes of a parsed document: each child of its first
/// top-level "classes" element, in order, handing on those that give a
/// class. Throws std::runtime_error when there is no such element.
void readDocumentClasses(const XmlNode& tree, std::string_view document, DocumentReading& reading,
                         const ClassHandler& handleClass);

/// The class description made from a text: its lines longer than 8 bytes
/// that do not start with 8 dashes, without double quotes, joined by the
/// four bytes "\\n\\n".
std::string cleanDescription(std::string_view text);

/// True when the node's whole name equals the beginning of `word`; a node
/// without a name (text or CDATA) matches every word. `document` is the
/// parsed buffer (see nodeValue).
bool nameIsPrefixOf(const rapidxml::xml_base<char>& node, std::string_view word,
                    std::string_view document);

/// A copy of the value of an element, text node or attribute; empty when it
/// has none. `document` is the buffer that the parser worked on: a value whose
/// length reaches outside it (the parser gives such lengths to some text runs
/// that trimming empties) is read as empty.
std::string nodeValue(const rapidxml::xml_base<char>& node, std::string_view document);

}  // namespace quarlin
