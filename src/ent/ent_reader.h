// The ENT reader: entity classes from an XML document rooted at "classes".
#pragma once

#include <cstddef>
#include <cstdio>
#include <vector>

#include "core/input.h"
#include "core/model.h"

namespace quarlin {

/// The deepest element nesting that readEnt parses. The XML parser descends
/// by recursion, one level per element; deeper documents, measured by the
/// nesting scan (elementNestingDepth), are refused before parsing so that
/// the recursion cannot overflow the stack.
///
/// Measured on x86-64 by the deepest nesting that parses with an 8 MB stack:
/// per level, g++ 12 uses 128 bytes (-O2), 208 (-O0, also with
/// AddressSanitizer) and 256 (-O2 with AddressSanitizer); clang++ 14 uses
/// 96 (-O2), 304 (-O0), 176 (-O2 with AddressSanitizer) and 2226 (-O0 with
/// AddressSanitizer); the Windows build (mingw-w64 g++ 12) uses 240 (-O2)
/// and 256 (-O0). 2000 levels take at most 4.5 MB of an 8 MB stack in the
/// worst of these builds and about 0.5 MB in the others.
constexpr std::size_t maximumElementDepth = 2000;

/// Reads an ENT document from `input` and hands each class to `handleClass`,
/// in document order, as soon as it has been read. Each class element is
/// parsed on its own, so that memory holds one class's nodes and a block of
/// the input rather than the whole document, and the rest of the document
/// is parsed at the end. The classes and the first error, at its place, are
/// those of one parse of the whole document, which is also what a document
/// without a top-level "classes" element gets, and the rest of a document
/// from a class element that fails on its own or a place where the nesting
/// scan stops. The input is read to its end. Throws what readEnt throws; the
/// classes before the error have been handed on by then.
///
/// With `rich`, each key also gets its display name ("name"), its default
/// ("value") and the values to choose from of a "boolean" key or of a key
/// whose element is named after a "list" element among the classes before
/// it; each flag gets its display name; a "color" key is a "color1" key;
/// and a "list" element is no class.
void readEnt(InputWindow& input, const ClassHandler& handleClass, bool rich = false);

/// Reads a whole ENT document held in memory at once: the `size` bytes at
/// `text`, followed by a zero byte; the parser works in place and changes
/// them. Throws what readEnt throws.
void readEntDocument(char* text, std::size_t size, const ClassHandler& handleClass,
                     bool rich = false);

/// Reads a whole ENT document and returns its classes in document order.
/// Throws SyntaxError for syntax errors, with the parser's message, at the
/// line and byte column of the input where the parser stopped (each CR LF
/// pair one line end); std::runtime_error when there is no "classes"
/// element or the elements nest deeper than maximumElementDepth; and
/// InputError when reading fails.
std::vector<EntityClass> readEnt(std::FILE* input, bool rich = false);

}  // namespace quarlin
