// The program's messages as the page lists them: each line of standard
// error with the place it names and the input line at that place.
(function (exports) {
  'use strict';

  const utf8 = new TextDecoder('utf-8', { fatal: true });
  const windows1252 = new TextDecoder('windows-1252');

  /**
   * Bytes as text: UTF-8 when they are that, else one character per byte
   * (Windows-1252), which is how the editors' files are mostly written;
   * {text, encoding}.
   */
  function readText(bytes) {
    try {
      return { text: utf8.decode(bytes), encoding: 'utf-8' };
    } catch (error) {
      return { text: windows1252.decode(bytes), encoding: 'windows-1252' };
    }
  }

  function decodeText(bytes) {
    return readText(bytes).text;
  }

  // "file:line:column: warning: text", or "file:line:column: error: text";
  // the first such place on the line is the one.
  const placedMessage = /^(.*?):(\d+):(\d+): (warning|error): (.*)$/;
  // "file: warning: text" or "warning: text": a message about a whole input.
  const inputMessage = /^(?:(.*?): )?(warning|error): (.*)$/;

  /** Splits standard error into messages: {text, severity, file, line, column, message}. */
  function parseMessages(text) {
    const lines = text.split('\n');
    if (lines[lines.length - 1] === '') lines.pop();
    return lines.map((line) => {
      const match = placedMessage.exec(line);
      if (match === null) return unplacedMessage(line);
      return {
        text: line,
        severity: match[4],
        file: match[1],
        line: Number(match[2]),
        column: Number(match[3]),
        message: match[5],
      };
    });
  }

  // A line without a place: a warning or error about a whole input, or else
  // an error of its own ("Error: expected <", "Could not open file ...").
  function unplacedMessage(line) {
    const match = inputMessage.exec(line);
    if (match === null) return { text: line, severity: 'error', file: null, line: 0, column: 0, message: line };
    return { text: line, severity: match[2], file: match[1] === undefined ? null : match[1], line: 0, column: 0, message: match[3] };
  }

  // "./a/b.c" and "a/b.c" name the same file.
  function normalPath(path) {
    return path.replace(/^(\.\/)+/, '');
  }

  function isUtf8(bytes) {
    try {
      utf8.decode(bytes);
      return true;
    } catch (error) {
      return false;
    }
  }

  /**
   * The lines of a file's bytes, found by line number in constant time once
   * the file has been walked, so that any number of messages costs one
   * walk of the file. Lines end at line feeds, and a CR before one is no
   * part of its line, as the program counts them.
   */
  class SourceLines {
    constructor(bytes) {
      this.bytes = bytes;
      this.starts = null;
    }

    // The offset of each line's first byte; a file that ends in a line feed
    // has an empty last line after it.
    lineStarts() {
      if (this.starts === null) {
        const starts = [0];
        for (let at = this.bytes.indexOf(10); at >= 0; at = this.bytes.indexOf(10, at + 1)) starts.push(at + 1);
        this.starts = starts;
      }
      return this.starts;
    }

    /**
     * The line `line` (from 1), split at byte `column` (from 0) into the
     * text before it, the character at it and the rest; null when the file
     * has no such line.
     */
    lineAt(line, column) {
      const starts = this.lineStarts();
      if (!(line >= 1 && line <= starts.length)) return null;
      const bytes = this.bytes;
      const start = starts[line - 1];
      let end = line < starts.length ? starts[line] - 1 : bytes.length;
      if (end > start && bytes[end - 1] === 13) --end;
      const inUtf8 = isUtf8(bytes.subarray(start, end));
      const decoder = inUtf8 ? utf8 : windows1252;
      const at = Math.min(start + column, end);
      // The character at the column: one byte, or a UTF-8 sequence.
      let next = Math.min(at + 1, end);
      while (inUtf8 && next < end && (bytes[next] & 0xc0) === 0x80) ++next;
      return {
        before: decoder.decode(bytes.subarray(start, at)),
        at: decoder.decode(bytes.subarray(at, next)),
        after: decoder.decode(bytes.subarray(next, end)),
      };
    }
  }

  Object.assign(exports, { readText, decodeText, parseMessages, normalPath, SourceLines });
})(typeof module === 'object' ? module.exports : (globalThis.quarlinMessages = {}));
