// The lexical scan of an XML document: how deep its elements nest and where
// each of its units ends, found without building a tree.
#pragma once

#include <cstddef>
#include <string_view>

namespace quarlin {

/// True when the zero-terminated `text` starts with the byte-order mark
/// (byteOrderMark).
bool startsWithByteOrderMark(const char* text);

/// The deepest nesting of elements that the XML parser reaches on the
/// zero-terminated `text`, up to where it stops: the end of the text or its
/// first syntax error. Follows the parser's own lexical rules, without
/// recursion.
std::size_t elementNestingDepth(const char* text);

/// Where a unit of a document stands: before the root element's content
/// (the root's start tag included), inside it, or after it.
enum class DocumentPlace { beforeRoot, insideRoot, afterRoot };

/// What a unit of a document is.
enum class UnitKind {
    incomplete,    ///< the bytes end before the unit is known
    stop,          ///< the parser stops here: a syntax error, or text outside elements
    end,           ///< the end of the document
    childElement,  ///< an element in the root's content, with all of its own
    whitespace,    ///< a run of whitespace in the root's content
    markup,        ///< markup in the root's content that gives the parser no node: a comment,
                   ///< a processing instruction, a declaration
    other,         ///< anything else: CDATA, text, the root's tags, another top-level element
};

/// One unit of a document: a node, a run of text, or the start or end tag
/// of the root element.
struct DocumentUnit {
    UnitKind kind = UnitKind::other;
    std::size_t length = 0;  ///< its bytes
    std::size_t depth = 0;   ///< the deepest element nesting in it, the root counted
    DocumentPlace next = DocumentPlace::beforeRoot;  ///< the place after it
};

/// Scans the unit at the start of the `size` bytes at `text`, followed by a
/// zero byte, as the XML parser would read it at `place` in a document whose
/// root is the first top-level element named `rootName`. The bytes are all
/// that the parser will see when `final` is true; otherwise more may follow
/// them, and a unit is known only once the scan has passed it without
/// reaching their end.
DocumentUnit scanDocumentUnit(const char* text, std::size_t size, bool final, DocumentPlace place,
                              std::string_view rootName);

/// Scans the start tag at the start of the `size` bytes at `text`, an
/// element that scanDocumentUnit has passed whole: its length, and in `next`
/// whether it opens content (insideRoot) or closes itself (afterRoot).
DocumentUnit scanStartTag(const char* text, std::size_t size);

}  // namespace quarlin
