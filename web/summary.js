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
    const name = line.slice(at + 1).trimStart().split(/[ :]/, 1)[0];
    return { attributes, name };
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
    };
    if (attributes.color !== undefined) row.color = numbersOf(attributes.color);
    if (attributes.size !== undefined) {
      const numbers = numbersOf(attributes.size);
      row.mins = numbers.slice(0, 3);
      row.maxs = numbers.slice(3, 6);
    }
    return row;
  }

  /**
   * The classes of an FGD text, in its order: {name, kind ("point" or
   * "solid"), color ([r, g, b] or null), mins and maxs (or null), light,
   * keys, flags, line (from 1)}.
   */
  function summarizeFgd(text) {
    const rows = [];
    let row = null;
    let depth = 0;
    let inFlags = false;
    let flagsNext = false;
    const lines = text.split('\n');
    for (let number = 0; number < lines.length; ++number) {
      const line = lines[number];
      const word = line.trim();
      if (depth === 0 && line.startsWith('@')) {
        row = newClass(line, number + 1);
        rows.push(row);
      } else if (row === null) {
        continue;
      } else if (word === '[') {
        ++depth;
        inFlags = depth === 2 && flagsNext;
      } else if (word === ']') {
        --depth;
        inFlags = false;
      } else if (depth === 1) {
        flagsNext = /^spawnflags\(flags\)/.test(word);
        if (!flagsNext) ++row.keys;
      } else if (depth === 2 && inFlags) {
        ++row.flags;
      }
    }
    return rows;
  }

  Object.assign(exports, { summarizeFgd });
})(typeof module === 'object' ? module.exports : (globalThis.quarlinSummary = {}));
