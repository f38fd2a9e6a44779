// The FGD as text: the bytes the program wrote, read line by line where the
// page needs them, and a view of all of it in a box that scrolls, in which
// only the lines in sight are made, so that an FGD of any size shows at
// once.
(function (root) {
  'use strict';

  const { make, drawingAtNextFrame } = root.quarlinDom;

  // Lines made beyond those in sight, above and below.
  const extraLines = 40;
  // The lines made while the box has no height yet.
  const linesWithoutHeight = 80;

  /**
   * The FGD's bytes as lines of text: `encoding` is the one its bytes were
   * read in ('utf-8' or 'windows-1252'), `lineStarts` the offset of each
   * line's first byte, a file that ends in a line feed having an empty
   * last line after it.
   */
  class FgdText {
    constructor(bytes, encoding, lineStarts, longestLine) {
      this.bytes = bytes;
      this.decoder = new TextDecoder(encoding);
      this.lineStarts = lineStarts;
      this.longestLine = longestLine;
    }

    get lineCount() {
      return this.lineStarts.length;
    }

    // The offset where line `line` (from 1) begins, or the end of the text
    // for the line after the last.
    offsetOf(line) {
      return line <= this.lineStarts.length ? this.lineStarts[line - 1] : this.bytes.length;
    }

    /** Lines `first` to `last` (from 1, `last` not included), as one text. */
    text(first, last) {
      return this.decoder.decode(this.bytes.subarray(this.offsetOf(first), this.offsetOf(last)));
    }

    /** The lines `first` to `last` (not included), each without its line feed. */
    lines(first, last) {
      const lines = this.text(first, last).split('\n');
      if (last <= this.lineCount) lines.pop();
      return lines;
    }

    /** All of it. */
    whole() {
      return this.decoder.decode(this.bytes);
    }
  }

  class FgdView {
    /** `box` scrolls; it holds the view's lines. */
    constructor(box) {
      this.box = box;
      this.sizer = make('div', { className: 'sizer' });
      this.lines = make('div', { className: 'lines' });
      this.sizer.append(this.lines);
      box.replaceChildren(this.sizer);
      this.text = null;
      this.lineHeight = 0;
      this.marked = 0;
      this.drawSoon = drawingAtNextFrame(() => this.draw());
      box.addEventListener('scroll', () => this.drawSoon());
      new ResizeObserver(() => this.drawSoon()).observe(box);
    }

    /** Shows `text` (an FgdText), or nothing for null, from its start. */
    show(text) {
      this.text = text;
      this.marked = 0;
      this.box.scrollTop = 0;
      this.box.scrollLeft = 0;
      this.sizer.style.minWidth = text === null ? '' : text.longestLine + 4 + 'ch';
      this.draw();
    }

    draw() {
      const text = this.text;
      if (text === null) {
        this.lines.replaceChildren();
        this.sizer.style.height = '';
        return;
      }
      const count = text.lineCount;
      let first = 1;
      let last = Math.min(count, linesWithoutHeight) + 1;
      if (this.lineHeight > 0 && this.box.clientHeight > 0) {
        first = Math.max(1, Math.floor(this.box.scrollTop / this.lineHeight) + 1 - extraLines);
        last = Math.min(count + 1, Math.ceil((this.box.scrollTop + this.box.clientHeight) / this.lineHeight) + 1 + extraLines);
      }
      const lines = text.lines(first, last).map((line, index) => {
        const number = first + index;
        const div = make('div', { className: number === this.marked ? 'line marked' : 'line', textContent: line });
        div.dataset.line = String(number);
        return div;
      });
      this.lines.replaceChildren(...lines);
      if (this.lineHeight === 0 && lines.length > 0) {
        this.lineHeight = lines[0].getBoundingClientRect().height;
        if (this.lineHeight > 0) return this.draw();
      }
      this.lines.style.top = (first - 1) * this.lineHeight + 'px';
      this.sizer.style.height = count * this.lineHeight + 'px';
    }

    /** Marks line `line` (from 1) and scrolls it into the box, two lines below its top. */
    showLine(line) {
      this.marked = line;
      this.box.scrollTop = Math.max(0, (line - 3) * this.lineHeight);
      this.draw();
    }
  }

  root.quarlinFgdView = { FgdText, FgdView };
})(globalThis);
