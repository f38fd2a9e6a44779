// The classes of an FGD text at a glance: one row per class with its kind,
// colour, box and its numbers of keys and flags, read off the text the
// program wrote.
(function (exports) {
  'use strict';

  // The attributes of a class header before its "=", such as size(...) and
  // color(...), and the class name after it. Quoted texts may hold any byte.
  function readHeader(line) {
    const attributes = {};
    let at = line.indexOf(' ') + 1;
    while (at > 0 && at < line.length) {
      if (line[at] === ' ') {
        ++at;
      } else if (line[at] === '=') {
        break;
      } else {
        const open = line.indexOf('(', at);
        if (open < 0) break;
        const close = closingParenthesis(line, open);
        attributes[line.slice(at, open)] = line.slice(open + 1, close);
        at = close + 1;
      }
    }
    return { attributes, name: classNameOf(line, at) };
  }

  function closingParenthesis(line, open) {
    let inQuotes = false;
    for (let at = open + 1; at < line.length; ++at) {
      if (line[at] === '"') inQuotes = !inQuotes;
      else if (line[at] === ')' && !inQuotes) return at;
    }
    return line.length;
  }

  function numbersOf(text) {
    return text
      .split(/[ ,]+/)
      .filter((word) => word !== '')
      .map(Number);
  }

  // The class name: the rest of the header after "= ", up to its
  // description; a name may hold blanks.
  function classNameOf(line, at) {
    const rest = line.slice(at + 1).trimStart();
    const description = rest.indexOf(' : "');
    return description < 0 ? rest : rest.slice(0, description);
  }

  function newClass(line, lineNumber) {
    const { attributes, name } = readHeader(line);
    const kind = /^@(\w*?)Class/.exec(line);
    const row = {
      name,
      kind: kind ? kind[1].toLowerCase() : '',
      color: null,
      mins: null,
      maxs: null,
      light: 'iconsprite' in attributes,
      keys: 0,
      flags: 0,
      line: lineNumber,
      endLine: lineNumber + 1,
    };
    if (attributes.color !== undefined) row.color = numbersOf(attributes.color);
    if (attributes.size !== undefined) {
      const numbers = numbersOf(attributes.size);
      row.mins = numbers.slice(0, 3);
      row.maxs = numbers.slice(3, 6);
    }
    return row;
  }

  // The lines that open and close a class's list of keys and a key's list
  // of values, as the program writes them; any other line inside a class is
  // a key, an item of a list or, when it does not begin as they do, the
  // next line of a text that holds a line feed.
  const opening = ['[', '\t['];
  const closing = [']', '\t]'];

  /**
   * Walks the classes of an FGD text: calls `handleLine(line, depth, lineNumber)`
   * for each line of a class after its header, depth 1 in its list of keys
   * and 2 in a key's list of values; returns the rows of summarizeFgd.
   */
  function walkClasses(text, handleLine) {
    const rows = [];
    let row = null;
    let depth = 0;
    let start = 0;
    let number = 0;
    while (start < text.length) {
      let end = text.indexOf('\n', start);
      if (end < 0) end = text.length;
      const line = text.slice(start, end);
      ++number;
      if (depth === 0 && line.startsWith('@')) {
        row = newClass(line, number);
        rows.push(row);
      } else if (row !== null) {
        if (line === opening[depth]) ++depth;
        else if (depth > 0 && line === closing[depth - 1]) --depth;
        else if (depth > 0) handleLine(row, line, depth, number);
        row.endLine = number + 1;
      }
      start = end + 1;
    }
    return rows;
  }

  /**
   * The classes of an FGD text, in its order: {name, kind ("point" or
   * "solid"), color ([r, g, b] or null), mins and maxs (or null), light,
   * keys, flags, line (from 1, its header's) and endLine (the line after
   * its last)}.
   */
  function summarizeFgd(text) {
    let inFlags = false;
    return walkClasses(text, (row, line, depth) => {
      if (depth === 1 && isKeyLine(line)) {
        inFlags = line.startsWith('\tspawnflags(flags)');
        if (!inFlags) ++row.keys;
      } else if (depth === 2 && inFlags && line.startsWith('\t\t')) {
        ++row.flags;
      }
    });
  }

  // A key line begins with a tab and the key's name; the next line of a
  // text with a line feed in it need not.
  function isKeyLine(line) {
    return line.length > 1 && line[0] === '\t' && line[1] !== '\t' && line.includes('(');
  }

  Object.assign(exports, { readHeader, numbersOf, walkClasses, isKeyLine, summarizeFgd });
})(typeof module === 'object' ? module.exports : (globalThis.quarlinSummary = {}));
