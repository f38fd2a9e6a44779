#include "ent/xml_units.h"

#include <rapidxml/rapidxml.hpp>

#include <algorithm>
#include <cstring>

#include "core/input.h"

namespace quarlin {

// The scan reads the text exactly as the parser does, with the parser's own
// character tables, so that it counts the same elements, finds the same ends
// and stops at the same syntax errors; it only does not build anything.

namespace {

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

}  // namespace

bool startsWithByteOrderMark(const char* text) {
    return std::strncmp(text, byteOrderMark.data(), byteOrderMark.size()) == 0;
}

std::size_t elementNestingDepth(const char* text) {
    const char* const textEnd = text + std::strlen(text);
    const char* p = text;
    if (startsWithByteOrderMark(p)) p += byteOrderMark.size();
    std::size_t deepest = 0;
    for (;;) {
        p = skipXmlWhitespace(p);
        // The end, or text outside elements.
        if (*p != '<' || !skipNode(p, textEnd, 0, deepest)) return deepest;
    }
}

DocumentUnit scanDocumentUnit(const char* text, std::size_t size, bool final, DocumentPlace place,
                              std::string_view rootName) {
    const char* const textEnd = text + size;
    const char* p = text;
    DocumentUnit unit;
    unit.next = place;
    bool passed = false;
    if (place != DocumentPlace::insideRoot) {
        if (isXmlWhitespace(*p)) {
            p = skipXmlWhitespace(p);
            passed = true;
        } else if (*p == '\0') {
            unit.kind = final ? UnitKind::end : UnitKind::incomplete;
            return unit;
        } else if (*p != '<') {
            unit.kind = UnitKind::stop;  // text outside elements
            return unit;
        } else if (place == DocumentPlace::beforeRoot &&
                   textBetween(p + 1, skipNodeName(p + 1)) == rootName) {
            ++p;
            unit.depth = 1;
            bool opensContent = false;
            passed = skipStartTag(p, textEnd, opensContent);
            unit.next = opensContent ? DocumentPlace::insideRoot : DocumentPlace::afterRoot;
        } else {
            passed = skipNode(p, textEnd, 0, unit.depth);
        }
    } else if (*p != '<') {
        p = skipXmlWhitespace(p);
        if (*p == '<') unit.kind = UnitKind::whitespace;
        passed = skipCharacterData(p, textEnd, '<') && *p == '<';
    } else if (p[1] == '/') {
        passed = skipEndTag(p);
        unit.next = DocumentPlace::afterRoot;
    } else {
        if (p[1] != '?' && p[1] != '!')
            unit.kind = UnitKind::childElement;
        else if (!startsWith(p + 1, "![CDATA["))
            unit.kind = UnitKind::markup;
        passed = skipNode(p, textEnd, 1, unit.depth);
    }
    unit.length = static_cast<std::size_t>(p - text);
    if (passed && (p != textEnd || final)) return unit;
    unit.kind = final ? UnitKind::stop : UnitKind::incomplete;
    return unit;
}

DocumentUnit scanStartTag(const char* text, std::size_t size) {
    const char* p = text + 1;  // the "<"
    DocumentUnit unit;
    bool opensContent = false;
    unit.kind = skipStartTag(p, text + size, opensContent) ? UnitKind::other : UnitKind::stop;
    unit.length = static_cast<std::size_t>(p - text);
    unit.depth = 1;
    unit.next = opensContent ? DocumentPlace::insideRoot : DocumentPlace::afterRoot;
    return unit;
}

}  // namespace quarlin
