// The table of classes: one row per class that the filter finds, in a box
// that scrolls on its own. Only the rows in sight are made, so that a file
// of any number of classes is filtered and scrolled at once. The table is
// one stop of the Tab key; the arrow keys, Page Up and Down, Home and End
// move the selection inside it, and the selected class is handed on.
(function (root) {
  'use strict';

  const { make, colourSample, drawingAtNextFrame } = root.quarlinDom;

  // Rows made beyond those in sight, above and below, so that scrolling
  // shows made rows before the next ones are made.
  const extraRows = 20;
  // The rows made while the box has no height yet (hidden, or not laid out).
  const rowsWithoutHeight = 60;

  function sizeText(row) {
    if (row.mins === null) return row.kind === 'solid' ? 'brush' : '';
    const [x, y, z] = row.maxs.map((max, axis) => max - row.mins[axis]);
    return x + ' × ' + y + ' × ' + z;
  }

  function swatch(row) {
    if (row.color === null) return make('span', { className: 'no-colour', textContent: row.light ? 'light' : '–' });
    return make('span', {}, [colourSample(row.color), ' ' + row.color.join(' ')]);
  }

  class ClassTable {
    /**
     * `box` is the scrolling box around `table`; `onSelect(row)` is called
     * with the selected row of summarizeFgd, or null when none is.
     */
    constructor(box, table, onSelect) {
      this.box = box;
      this.table = table;
      this.body = table.tBodies[0];
      this.before = box.querySelector('.spacer.before');
      this.after = box.querySelector('.spacer.after');
      this.onSelect = onSelect;
      this.rows = [];
      this.lowerNames = null;
      this.matching = [];
      this.selected = -1;
      this.rowHeight = 0;
      this.drawn = { first: 0, last: 0 };
      this.drawSoon = drawingAtNextFrame(() => this.draw());
      table.tabIndex = 0;
      box.addEventListener('scroll', () => this.drawSoon());
      table.addEventListener('keydown', (event) => this.keyPressed(event));
      this.body.addEventListener('click', (event) => {
        const tr = event.target.closest('tr');
        if (tr === null || tr.dataset.index === undefined) return;
        this.select(Number(tr.dataset.index));
        table.focus({ preventScroll: true });
      });
      new ResizeObserver(() => this.drawSoon()).observe(box);
    }

    /** Shows `rows`, those whose name holds `filterText`. */
    setRows(rows, filterText) {
      this.rows = rows;
      this.lowerNames = null;
      this.filter(filterText);
    }

    /** Shows the rows whose name holds `text`, in any case; the count found. */
    filter(text) {
      const wanted = text.toLowerCase();
      if (this.lowerNames === null) this.lowerNames = this.rows.map((row) => row.name.toLowerCase());
      const previous = this.selected >= 0 ? this.matching[this.selected] : -1;
      this.matching = [];
      for (let index = 0; index < this.rows.length; ++index)
        if (this.lowerNames[index].includes(wanted)) this.matching.push(index);
      this.selected = previous < 0 ? -1 : this.matching.indexOf(previous);
      if (previous >= 0 && this.selected < 0) this.onSelect(null);
      this.table.setAttribute('aria-rowcount', String(this.matching.length + 1));
      this.box.scrollTop = 0;
      this.draw();
      if (this.selected >= 0) this.scrollToSelected();
      return this.matching.length;
    }

    // Makes the rows in sight, and spacers of the height of the others.
    draw() {
      const count = this.matching.length;
      const height = this.rowHeight;
      let first = 0;
      let last = Math.min(count, rowsWithoutHeight);
      if (height > 0 && this.box.clientHeight > 0) {
        const header = this.table.tHead.offsetHeight;
        const top = Math.max(0, this.box.scrollTop - header);
        first = Math.max(0, Math.floor(top / height) - extraRows);
        last = Math.min(count, Math.ceil((top + this.box.clientHeight) / height) + extraRows);
      }
      this.drawn = { first, last };
      const trs = [];
      for (let at = first; at < last; ++at) trs.push(this.rowElement(at));
      this.body.replaceChildren(...trs);
      if (height === 0 && trs.length > 0) {
        this.rowHeight = trs[0].getBoundingClientRect().height;
        if (this.rowHeight > 0 && count > last) return this.draw();
      }
      this.before.style.height = first * height + 'px';
      this.after.style.height = (count - last) * height + 'px';
      this.showActive();
    }

    rowElement(at) {
      const row = this.rows[this.matching[at]];
      const box = make('td', { textContent: sizeText(row) });
      if (row.mins !== null) box.title = row.mins.join(' ') + ', ' + row.maxs.join(' ');
      const tr = make('tr', { id: 'class-row-' + at }, [
        make('th', { scope: 'row', className: 'class-name', textContent: row.name, title: row.name }),
        make('td', { textContent: row.kind }),
        make('td', {}, [swatch(row)]),
        box,
        make('td', { className: 'number', textContent: String(row.keys) }),
        make('td', { className: 'number', textContent: String(row.flags) }),
      ]);
      tr.dataset.index = String(at);
      tr.setAttribute('aria-rowindex', String(at + 2));
      tr.setAttribute('aria-selected', String(at === this.selected));
      return tr;
    }

    showActive() {
      const active = this.selected >= 0 ? document.getElementById('class-row-' + this.selected) : null;
      if (active !== null) this.table.setAttribute('aria-activedescendant', active.id);
      else this.table.removeAttribute('aria-activedescendant');
    }

    /** Selects the row at `at` of those found, and hands its class on. */
    select(at) {
      if (this.matching.length === 0) return;
      at = Math.max(0, Math.min(this.matching.length - 1, at));
      const previous = document.getElementById('class-row-' + this.selected);
      if (previous !== null) previous.setAttribute('aria-selected', 'false');
      this.selected = at;
      this.scrollToSelected();
      const current = document.getElementById('class-row-' + at);
      if (current !== null) current.setAttribute('aria-selected', 'true');
      this.showActive();
      this.onSelect(this.rows[this.matching[at]]);
    }

    // Scrolls the box as little as it takes to show the selected row below
    // the header.
    scrollToSelected() {
      const height = this.rowHeight;
      if (height === 0) return;
      const header = this.table.tHead.offsetHeight;
      const top = header + this.selected * height;
      const box = this.box;
      if (top - header < box.scrollTop) box.scrollTop = top - header;
      else if (top + height > box.scrollTop + box.clientHeight) box.scrollTop = top + height - box.clientHeight;
      if (this.selected < this.drawn.first || this.selected >= this.drawn.last) this.draw();
    }

    keyPressed(event) {
      const page = Math.max(1, Math.floor(this.box.clientHeight / (this.rowHeight || 1)) - 1);
      const moves = {
        ArrowDown: this.selected + 1,
        ArrowUp: this.selected < 0 ? 0 : this.selected - 1,
        PageDown: this.selected + page,
        PageUp: this.selected - page,
        Home: 0,
        End: this.matching.length - 1,
      };
      if (!(event.key in moves) || event.altKey || event.ctrlKey || event.metaKey) return;
      event.preventDefault();
      this.select(moves[event.key]);
    }

    /** The row of the class selected, or null. */
    selectedRow() {
      return this.selected < 0 ? null : this.rows[this.matching[this.selected]];
    }
  }

  root.quarlinTable = { ClassTable };
})(globalThis);
