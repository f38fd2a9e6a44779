// A class of an FGD text as an editor reads it for its property panel: the
// header's helpers, the description, and each key with its display name,
// default, description and list of values, and the flags. It reads the text
// as the program lays it out, a key or an item of a list a line.
(function (exports) {
  'use strict';

  const { readHeader, numbersOf, walkClasses, isKeyLine } = typeof module === 'object' ? require('./summary.js') : globalThis.quarlinSummary;

  // The text between the first double quote of `text` and the last one;
  // all of it when it has none.
  function unquoted(text) {
    const open = text.indexOf('"');
    const close = text.lastIndexOf('"');
    return open < 0 ? text.trim() : close > open ? text.slice(open + 1, close) : text.slice(open + 1);
  }

  // FGD strings break their lines with the two bytes \n.
  function shownText(text) {
    return text.replace(/\\n/g, '\n');
  }

  // The next field of a line of fields separated by " : ", a quoted string
  // or a bare word, and the rest after its separator; an empty field is
  // written as nothing between two separators.
  function nextField(text) {
    if (text.startsWith(': ')) return { value: '', rest: text.slice(2) };
    if (text.startsWith('"')) {
      const end = text.indexOf('" : ', 1);
      if (end >= 0) return { value: text.slice(1, end), rest: text.slice(end + 4) };
      return { value: unquoted(text), rest: '' };
    }
    const end = text.indexOf(' : ');
    if (end < 0) return { value: text, rest: '' };
    return { value: text.slice(0, end), rest: text.slice(end + 3) };
  }

  // "\tname(type) : Display : default : "description"", with " =" after
  // it when a list of values follows; the description is kept as written,
  // quotes and all, since it may go on over the next lines.
  function readKeyLine(line) {
    const open = line.indexOf('(');
    const close = line.indexOf(')', open);
    const display = nextField(line.slice(close + 1).replace(/^ : /, ''));
    const value = nextField(display.rest);
    return {
      name: line.slice(1, open),
      type: line.slice(open + 1, close),
      displayName: display.value,
      defaultValue: value.value,
      description: value.rest,
      choices: [],
    };
  }

  // "\t\tvalue : "name"" of a list of values, or "\t\tbit : "name" : on :
  // "description"" of the flags, the description as written.
  function readItemLine(line) {
    const value = nextField(line.slice(2));
    const name = nextField(value.rest);
    const on = nextField(name.rest);
    return { value: value.value, name: name.value, on: on.value === '1', description: on.rest };
  }

  // The class's description: the quoted pieces after its name, joined.
  function classDescription(header) {
    const start = header.indexOf(' : "', header.indexOf('= '));
    if (start < 0) return '';
    return unquoted(header.slice(start + 3)).split('" + "').join('');
  }

  // What an editor draws for the class from its header: the box, the
  // colour, the model or sprite, and the offset and bobbing.
  function helpersOf(attributes) {
    const helpers = {};
    if (attributes.size !== undefined) {
      const numbers = numbersOf(attributes.size);
      helpers.mins = numbers.slice(0, 3);
      helpers.maxs = numbers.slice(3, 6);
    }
    if (attributes.color !== undefined) helpers.color = numbersOf(attributes.color);
    if (attributes.studio !== undefined) helpers.model = unquoted(attributes.studio);
    if (attributes.iconsprite !== undefined) helpers.sprite = unquoted(attributes.iconsprite);
    if (attributes.offset !== undefined) helpers.offset = numbersOf(attributes.offset);
    if (attributes.bobparms !== undefined) helpers.bob = numbersOf(attributes.bobparms);
    if (attributes.flags !== undefined) helpers.flags = attributes.flags.trim();
    return helpers;
  }

  /**
   * The class whose text `text` is (from its header line on, as the
   * program writes it): {name, kind, description, helpers: {mins, maxs,
   * color, model, sprite, offset, bob, flags}, keys: [{name, type,
   * displayName, defaultValue, description, choices: [{value, name}]}],
   * flags: [{value, name, on, description}]}; null when it is no class.
   */
  function readFgdClass(text) {
    if (!text.startsWith('@')) return null;
    const keys = [];
    const flags = [];
    // The header's description may go on over lines of its own.
    const keysStart = text.indexOf('\n[\n');
    const header = text.slice(0, keysStart < 0 ? text.length : keysStart);
    // The entry that the next line of a text with a line feed goes on with.
    let last = null;
    let inFlags = false;
    const [row] = walkClasses(text, (entry, line, depth) => {
      if (entry.line !== 1) return;
      if (depth === 1 && isKeyLine(line)) {
        inFlags = line.startsWith('\tspawnflags(flags)');
        last = inFlags ? null : readKeyLine(line);
        if (last !== null) keys.push(last);
      } else if (depth === 2 && line.startsWith('\t\t')) {
        const item = readItemLine(line);
        if (inFlags) {
          flags.push(item);
          last = item;
        } else if (keys.length > 0) {
          keys[keys.length - 1].choices.push({ value: item.value, name: item.name });
          last = null;
        }
      } else if (last !== null) {
        last.description += '\n' + line;
      }
    });
    const { attributes, name } = readHeader(header);
    const unquotedText = (entry) => (entry.description === '' ? '' : shownText(unquoted(entry.description.replace(/ =$/, ''))));
    return {
      name,
      kind: row.kind,
      description: shownText(classDescription(header)),
      helpers: helpersOf(attributes),
      keys: keys.map((key) => ({ ...key, description: unquotedText(key) })),
      flags: flags.map((flag) => ({ ...flag, description: unquotedText(flag) })),
    };
  }

  Object.assign(exports, { readFgdClass });
})(typeof module === 'object' ? module.exports : (globalThis.quarlinProperties = {}));
