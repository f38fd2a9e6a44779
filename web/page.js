// The page: takes files, turns the controls into a command line, runs the
// program on it and shows what it wrote. Every conversion is the program's
// own; the page only lays out its output and its messages.
(function () {
  'use strict';

  const { inputModes, switchControls, commandArguments, shellCommand } = globalThis.quarlinOptions;
  const { modeOf, fileToConvert, scanInputName, filesToRead, fgdNameOf } = globalThis.quarlinInputs;
  const { decodeText, parseMessages, normalPath, SourceLines } = globalThis.quarlinMessages;
  const { summarizeFgd } = globalThis.quarlinSummary;
  const { runQuarlin } = globalThis.quarlinConverter;

  // The FGD view shows this much of a larger text, and the summary this
  // many rows, so that a large input still shows at once; Download gives
  // all of the text, and the filter finds every class.
  const largestShownText = 2 << 20;
  const largestShownSummary = 1000;

  const element = (id) => document.getElementById(id);

  // `files`: {path, file, bytes}, bytes read when a run first needs them.
  const state = {
    files: [],
    mode: 'def',
    values: {},
    choices: {},
    runs: 0,
    fgd: null,
    text: '',
    fgdName: 'entities.fgd',
    rows: [],
  };

  function make(tag, properties = {}, children = []) {
    const node = Object.assign(document.createElement(tag), properties);
    for (const child of children) node.append(child);
    return node;
  }

  // ---- Controls ----

  function addModeControls() {
    const modes = element('modes');
    for (const { mode, switch: name, words } of inputModes) {
      const id = 'mode-' + mode;
      const radio = make('input', { type: 'radio', name: 'mode', id, value: mode });
      radio.dataset.switch = name;
      radio.addEventListener('change', () => {
        state.mode = mode;
        showInputChoice();
        convert();
      });
      const label = make('label', { htmlFor: id }, [make('code', { textContent: mode === 'scan' ? '-scan' : '-format ' + mode }), ' ' + words]);
      modes.append(make('div', { className: 'choice' }, [radio, label]));
    }
  }

  function switchLabel(control, id) {
    return make('label', { htmlFor: id }, [make('code', { textContent: control.name }), ' ' + control.words]);
  }

  function flagControl(control) {
    const id = 'switch' + control.name;
    const box = make('input', { type: 'checkbox', id });
    box.dataset.switch = control.name;
    box.addEventListener('change', () => {
      state.values[control.name] = box.checked;
      convert();
    });
    return make('div', { className: 'choice' }, [box, switchLabel(control, id)]);
  }

  function patternsControl(control) {
    const id = 'switch' + control.name;
    const field = make('textarea', { id, rows: 2, spellcheck: false });
    field.dataset.switch = control.name;
    field.addEventListener('input', () => {
      state.values[control.name] = field.value.split('\n').filter((line) => line !== '');
      convert();
    });
    const label = switchLabel(control, id);
    label.append(' (one pattern a line; * any run, ? one byte)');
    return make('div', { className: 'patterns' }, [label, field]);
  }

  function valueControl(control) {
    const id = 'switch' + control.name;
    const field = make('input', { type: 'text', id, placeholder: control.placeholder || '', spellcheck: false });
    field.dataset.switch = control.name;
    field.addEventListener('input', () => {
      state.values[control.name] = field.value;
      convert();
    });
    return make('div', { className: 'value' }, [switchLabel(control, id), field]);
  }

  // The switches of one group, as radio buttons with a first one for none;
  // a switch that takes a value has its field beside its button.
  function groupControl(group, members) {
    const set = make('fieldset', { className: 'group' }, [make('legend', { textContent: members.map((m) => m.name).join(' or ') })]);
    const choose = (name) => {
      state.choices[group] = name;
      convert();
    };
    const noneId = 'group-' + group + '-none';
    const none = make('input', { type: 'radio', name: group, id: noneId, checked: true });
    none.addEventListener('change', () => choose(''));
    set.append(make('div', { className: 'choice' }, [none, make('label', { htmlFor: noneId, textContent: 'neither' })]));
    for (const control of members) {
      const id = 'choice' + control.name;
      const radio = make('input', { type: 'radio', name: group, id });
      radio.dataset.switch = control.name;
      radio.addEventListener('change', () => choose(control.name));
      const row = make('div', { className: 'choice' }, [radio, switchLabel(control, id)]);
      if (control.kind === 'value') {
        const field = make('input', { type: 'text', id: 'switch' + control.name, placeholder: control.placeholder || '', spellcheck: false });
        field.setAttribute('aria-label', control.name + ' ' + (control.placeholder || ''));
        field.dataset.switch = control.name;
        field.addEventListener('input', () => {
          state.values[control.name] = field.value;
          radio.checked = true;
          choose(control.name);
        });
        row.append(field);
      }
      set.append(row);
    }
    return set;
  }

  function addSwitchControls() {
    state.values = {};
    state.choices = {};
    const sections = new Map();
    const done = new Set();
    for (const control of switchControls) {
      if (!sections.has(control.section)) {
        const set = make('fieldset', {}, [make('legend', { textContent: control.section })]);
        sections.set(control.section, set);
        element('options').append(set);
      }
      const set = sections.get(control.section);
      if (control.group !== undefined) {
        if (done.has(control.group)) continue;
        done.add(control.group);
        state.choices[control.group] = '';
        set.append(groupControl(control.group, switchControls.filter((c) => c.group === control.group)));
      } else if (control.kind === 'flag') {
        set.append(flagControl(control));
      } else if (control.kind === 'patterns') {
        set.append(patternsControl(control));
      } else {
        set.append(valueControl(control));
      }
    }
  }

  // Every switch off and the files read as their names say.
  function resetOptions() {
    element('options').replaceChildren();
    addSwitchControls();
    if (state.files.length > 0) {
      state.mode = modeOf(state.files);
      element('mode-' + state.mode).checked = true;
      showInputChoice();
    }
    convert();
  }

  // ---- Files ----

  function setFiles(files) {
    document.body.removeAttribute('data-status');
    state.files = files
      .map(({ path, file }) => ({ path, file, bytes: null }))
      .sort((a, b) => (a.path < b.path ? -1 : a.path > b.path ? 1 : 0));
    if (state.files.length === 0) {
      element('loaded').textContent = 'No files yet.';
      return;
    }
    state.mode = modeOf(state.files);
    element('mode-' + state.mode).checked = true;
    const total = state.files.length;
    const folder = scanInputName(state.files);
    element('loaded').textContent =
      total === 1 ? 'Loaded ' + state.files[0].path + '.' : 'Loaded ' + total + ' files' + (folder === '.' ? '.' : ' of the folder ' + folder + '.');
    const select = element('input-file');
    select.replaceChildren(...state.files.map((file) => make('option', { value: file.path, textContent: file.path })));
    showInputChoice();
    convert();
  }

  // With several files, a reading by format converts one of them.
  function showInputChoice() {
    const choosing = state.mode !== 'scan' && state.files.length > 1;
    element('input-choice').hidden = !choosing;
    if (choosing) element('input-file').value = fileToConvert(state.files, state.mode).path;
  }

  function bytesOf(entry) {
    if (entry.bytes === null) entry.bytes = entry.file.arrayBuffer().then((buffer) => new Uint8Array(buffer));
    return entry.bytes;
  }

  // The files below a dropped folder, at any depth.
  async function filesOfEntry(entry) {
    if (entry.isFile) {
      const file = await new Promise((resolve, reject) => entry.file(resolve, reject));
      return [{ path: entry.fullPath.replace(/^\//, ''), file }];
    }
    const reader = entry.createReader();
    const files = [];
    for (;;) {
      const entries = await new Promise((resolve, reject) => reader.readEntries(resolve, reject));
      if (entries.length === 0) return files;
      for (const child of entries) files.push(...(await filesOfEntry(child)));
    }
  }

  async function dropFiles(transfer) {
    const entries = [...transfer.items].map((item) => item.webkitGetAsEntry && item.webkitGetAsEntry()).filter(Boolean);
    if (entries.length === 0) {
      setFiles([...transfer.files].map((file) => ({ path: file.name, file })));
      return;
    }
    const files = [];
    for (const entry of entries) files.push(...(await filesOfEntry(entry)));
    setFiles(files);
  }

  function addFileIntake() {
    element('files').addEventListener('change', (event) => {
      setFiles([...event.target.files].map((file) => ({ path: file.name, file })));
    });
    element('folder').addEventListener('change', (event) => {
      setFiles([...event.target.files].map((file) => ({ path: file.webkitRelativePath || file.name, file })));
    });
    // A file dropped anywhere on the page is taken, not opened by the browser.
    const zone = element('drop-zone');
    window.addEventListener('dragover', (event) => {
      event.preventDefault();
      zone.classList.add('dragging');
    });
    window.addEventListener('dragleave', (event) => {
      if (event.relatedTarget === null) zone.classList.remove('dragging');
    });
    window.addEventListener('drop', (event) => {
      event.preventDefault();
      zone.classList.remove('dragging');
      document.body.removeAttribute('data-status');
      dropFiles(event.dataTransfer).catch(showStopped);
    });
    element('input-file').addEventListener('change', convert);
  }

  // ---- Running ----

  function inputName() {
    if (state.mode === 'scan') return scanInputName(state.files);
    return state.files.length === 1 ? state.files[0].path : element('input-file').value;
  }

  async function convert() {
    const run = ++state.runs;
    document.body.removeAttribute('data-status');
    if (state.files.length === 0) return;
    performance.mark('quarlin-convert-start');
    const name = inputName();
    const args = commandArguments({ mode: state.mode, inputName: name, values: state.values, choices: state.choices });
    element('command').textContent = shellCommand(args);
    try {
      const files = await Promise.all(
        filesToRead(state.files, state.mode, name).map(async (entry) => ({ path: entry.path, bytes: await bytesOf(entry) }))
      );
      const result = await runQuarlin(args, files);
      if (run !== state.runs) return;
      showResult(result, files, name);
      document.body.dataset.status = String(result.status);
      performance.mark('quarlin-convert-end');
    } catch (error) {
      if (run === state.runs) showStopped(error);
    }
  }

  // The run could not be made or did not end: said as the program's own
  // failures are, with status 1.
  function showStopped(error) {
    showResult({ status: 1, stdout: new Uint8Array(0), stderr: new TextEncoder().encode('The converter stopped: ' + error + '\n') }, [], '');
    document.body.dataset.status = '1';
  }

  // ---- Output ----

  function showResult(result, files, name) {
    const succeeded = result.status === 0;
    state.fgd = succeeded ? result.stdout : null;
    state.fgdName = fgdNameOf(name || 'entities');
    const text = succeeded ? decodeText(result.stdout) : '';
    state.text = text;
    const messages = parseMessages(decodeText(result.stderr));
    const rows = summarizeFgd(text);
    showMessages(messages, files);
    showSummary(rows);
    showFgdText(text);
    const download = element('download');
    download.disabled = !succeeded;
    download.textContent = succeeded ? 'Download ' + state.fgdName : 'Download';
    element('copy').disabled = !succeeded;
    const warnings = messages.filter((message) => message.severity === 'warning').length;
    element('status').textContent = succeeded
      ? counted(rows.length, 'class', 'classes') + (warnings > 0 ? ', ' + counted(warnings, 'warning', 'warnings') : '') + '.'
      : 'Failed (exit status ' + result.status + '): no FGD; the message below says why.';
    element('status').className = succeeded ? 'succeeded' : 'failed';
  }

  function counted(count, one, many) {
    return count + ' ' + (count === 1 ? one : many);
  }

  // Each message with the input line it names, its column marked.
  function showMessages(messages, files) {
    const byPath = new Map(files.map((file) => [normalPath(file.path), new SourceLines(file.bytes)]));
    const items = messages.map((message) => {
      const item = make('li', { className: message.severity }, [make('div', { className: 'text', textContent: message.text })]);
      if (message.file === null) return item;
      Object.assign(item.dataset, { file: message.file, line: message.line, column: message.column });
      const lines = byPath.get(normalPath(message.file));
      const source = lines && lines.lineAt(message.line, message.column);
      if (source) {
        // A column at the end of the line marks a blank there.
        const code = make('code', {}, [source.before, make('mark', { textContent: source.at || ' ' }), source.after]);
        item.append(make('pre', { className: 'source' }, [String(message.line) + ' | ', code]));
      }
      return item;
    });
    element('messages').replaceChildren(...items);
  }

  function sizeText(row) {
    if (row.mins === null) return row.kind === 'solid' ? 'brush' : '';
    const [x, y, z] = row.maxs.map((max, axis) => max - row.mins[axis]);
    return x + ' × ' + y + ' × ' + z;
  }

  function swatch(row) {
    if (row.color === null) return make('span', { className: 'no-colour', textContent: row.light ? 'light' : '–' });
    const [r, g, b] = row.color;
    const sample = make('span', { className: 'swatch' });
    sample.style.backgroundColor = 'rgb(' + r + ', ' + g + ', ' + b + ')';
    return make('span', {}, [sample, ' ' + r + ' ' + g + ' ' + b]);
  }

  function summaryRow(row) {
    const name = make('button', { type: 'button', className: 'class-name', textContent: row.name, title: 'Show in the FGD text' });
    name.addEventListener('click', () => showFgdLine(row.line));
    const box = make('td', { textContent: sizeText(row) });
    if (row.mins !== null) box.title = row.mins.join(' ') + ', ' + row.maxs.join(' ');
    return make('tr', {}, [
      make('th', { scope: 'row' }, [name]),
      make('td', { textContent: row.kind }),
      make('td', {}, [swatch(row)]),
      box,
      make('td', { className: 'number', textContent: String(row.keys) }),
      make('td', { className: 'number', textContent: String(row.flags) }),
    ]);
  }

  function showSummary(rows) {
    state.rows = rows;
    filterSummary();
  }

  // The rows whose name holds the filter's text, in any case; the table
  // holds the first `largestShownSummary` of them.
  function filterSummary() {
    const wanted = element('filter').value.toLowerCase();
    const matching = state.rows.filter((row) => row.name.toLowerCase().includes(wanted));
    const shown = matching.slice(0, largestShownSummary);
    element('summary').tBodies[0].replaceChildren(...shown.map(summaryRow));
    const total = state.rows.length;
    let count = matching.length === total ? counted(total, 'class', 'classes') : matching.length + ' of ' + total;
    if (shown.length < matching.length) count += '; the table shows the first ' + shown.length + ', the filter finds the others';
    element('class-count').textContent = total === 0 ? '' : count;
  }

  function showFgdText(text) {
    const view = element('fgd');
    const note = element('fgd-note');
    note.hidden = text.length <= largestShownText;
    note.textContent = note.hidden ? '' : 'The view shows the first ' + (largestShownText >> 20) + ' MiB; Download gives the whole FGD.';
    view.value = note.hidden ? text : text.slice(0, largestShownText);
  }

  // Selects line `line` (from 1) of the FGD view and scrolls it into view.
  function showFgdLine(line) {
    const view = element('fgd');
    let start = 0;
    for (let number = 1; number < line && start >= 0; ++number) start = view.value.indexOf('\n', start) + 1;
    let end = view.value.indexOf('\n', start);
    if (end < 0) end = view.value.length;
    view.focus();
    view.setSelectionRange(start, end);
    const lineHeight = parseFloat(getComputedStyle(view).lineHeight) || 16;
    view.scrollTop = Math.max(0, (line - 3) * lineHeight);
  }

  function download() {
    if (state.fgd === null) return;
    const url = URL.createObjectURL(new Blob([state.fgd], { type: 'application/octet-stream' }));
    const link = make('a', { href: url, download: state.fgdName });
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
  }

  async function copy() {
    const view = element('fgd');
    try {
      await navigator.clipboard.writeText(state.text);
    } catch (error) {
      view.select();
      document.execCommand('copy');
    }
    const button = element('copy');
    button.textContent = 'Copied';
    setTimeout(() => (button.textContent = 'Copy'), 1500);
  }

  async function showVersion() {
    const result = await runQuarlin(['-version'], []);
    element('version').textContent = decodeText(result.stdout).replace(/^quarlin /, '').trim();
  }

  addModeControls();
  addSwitchControls();
  addFileIntake();
  element('reset-options').addEventListener('click', resetOptions);
  element('filter').addEventListener('input', filterSummary);
  element('download').addEventListener('click', download);
  element('copy').addEventListener('click', copy);
  element('mode-' + state.mode).checked = true;
  showVersion().catch(showStopped);
})();
