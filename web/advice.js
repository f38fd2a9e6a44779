// Plain words on what the strict reading of a DEF file expects where it
// stopped, from the error and the input line at its place: a box takes
// whole numbers, a comment at the start of a line is a class header.
(function (exports) {
  'use strict';

  const boxWords = 'two corners of whole numbers, such as (-16 -16 -24) (16 16 32), or ? for a brush class';

  // Where in a header "/*QUAKED name (r g b) (x y z) (x y z) flags" the
  // text `before` ends: 'name', 'colour', 'box' (inside a corner), or
  // 'after' a part, with the number of parts in parentheses done.
  function headerPart(before) {
    let opened = 0;
    let closed = 0;
    for (const c of before) {
      if (c === '(') ++opened;
      else if (c === ')') ++closed;
    }
    if (opened === 0) return { part: 'name', done: 0 };
    if (opened > closed) return { part: opened === 1 ? 'colour' : 'box', done: closed };
    return { part: 'after', done: closed };
  }

  // The number around the marked byte: the run of digits, signs and points.
  function numberAround(source) {
    const start = /[-+0-9.]*$/.exec(source.before)[0];
    const end = /^[-+0-9.]*/.exec(source.after)[0];
    return start + source.at + end;
  }

  // One row per error of the strict reading: the advice for a message of
  // that text, given the input line, or '' when there is none to give.
  const adviceRules = [
    {
      message: 'Expected QUAKED',
      words: () =>
        'Outside a class, a comment at the start of a line must be a class header, which begins /*QUAKED. ' +
        'Source code has other comments; reading it as source code takes only the QUAKED ones.',
    },
    {
      message: 'Unexpected symbol',
      words: (source) => {
        const { part, done } = headerPart(source.before);
        if (part === 'box' && source.at === '.')
          return 'A box in a DEF file takes whole numbers: ' + numberAround(source) + ' has a fraction. The box is ' + boxWords + '.';
        if (part === 'box') return 'A corner of the box is three whole numbers between parentheses. The box is ' + boxWords + '.';
        if (part === 'after' && done === 1) return 'After the colour comes the box: ' + boxWords + '; the flag names follow it.';
        if (part === 'after') return 'The box is ' + boxWords + '.';
        return '';
      },
    },
    {
      message: 'Unexpected end of line',
      words: (source) => {
        const { part, done } = headerPart(source.before + source.at + source.after);
        if (part === 'name') return 'A class header holds, on its one line, the name, the colour (r g b) and the box: ' + boxWords + '.';
        if (done < 3) return 'The header ends before its box does. The box is ' + boxWords + ', on the header line.';
        return '';
      },
    },
    {
      message: 'Expected pair quote',
      words: () => 'A key name that begins with a double quote ends with one on the same line.',
    },
  ];

  /**
   * Plain words on an error message of the strict DEF reading ({message,
   * severity, source}, as the page lists it); '' when there are none.
   */
  function strictDefAdvice(message) {
    if (message.severity !== 'error' || message.source === null || message.source === undefined) return '';
    const rule = adviceRules.find((candidate) => candidate.message === message.message);
    return rule === undefined ? '' : rule.words(message.source);
  }

  Object.assign(exports, { strictDefAdvice });
})(typeof module === 'object' ? module.exports : (globalThis.quarlinAdvice = {}));
