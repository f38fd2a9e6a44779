// The page: takes files, turns the controls into a command line, has the
// program run on it in a worker and shows what it wrote. Every conversion
// is the program's own; the page only lays out its output and its messages.
(function () {
  'use strict';

  const { inputModes, switchControls, commandArguments, shellCommand } = globalThis.quarlinOptions;
  const { sourceExtensions, extensionOf, modeOf, fileToConvert, scanInputName, filesToRead, fgdNameOf } = globalThis.quarlinInputs;
  const { readFgdClass } = globalThis.quarlinProperties;
  const { checkedOptions, loadOptions, saveOptions, forgetOptions } = globalThis.quarlinPreferences;
  const { compileProgram, Runner } = globalThis.quarlinRunner;
  const { ClassTable } = globalThis.quarlinTable;
  const { drawPanel, clearPanel } = globalThis.quarlinPanel;
  const { FgdText, FgdView } = globalThis.quarlinFgdView;
  const { messageLists } = globalThis.quarlinMessageMarkup;
  const { make } = globalThis.quarlinDom;

  // A run starts once the typing in a field has paused this long (ms).
  const typingPause = 400;
  // The messages are laid out in turns of this long (ms), between which the
  // page answers the reader: well under the 50 ms that count as a long
  // task, since a turn ends only after the list it is making.
  const messageTurn = 25;

  const element = (id) => document.getElementById(id);

  const storage = (() => {
    try {
      return window.localStorage;
    } catch (error) {
      return null;
    }
  })();

  const program = compileProgram();
  const runner = new Runner(program);

  // `files`: {path, file, bytes}, bytes read when a run first needs them.
  // `options`: what preferences.js keeps; `values` holds each switch's
  // setting as its control has it (a flag's true or false, a field's text).
  const state = {
    files: [],
    mode: 'def',
    options: loadOptions(storage, switchControls, inputModes.map((entry) => entry.mode)),
    runs: 0,
    typingTimer: 0,
    fgd: null,
    fgdText: null,
    fgdName: 'entities.fgd',
    rows: [],
  };

  function rememberOptions() {
    saveOptions(storage, state.options);
  }

  // ---- Controls ----

  function addModeControls() {
    const modes = element('modes');
    for (const { mode, switch: name, words } of inputModes) {
      const id = 'mode-' + mode;
      const radio = make('input', { type: 'radio', name: 'mode', id, value: mode });
      radio.dataset.switch = name;
      radio.addEventListener('change', () => chooseMode(mode, true));
      const label = make('label', { htmlFor: id }, [make('code', { textContent: mode === 'scan' ? '-scan' : '-format ' + mode }), ' ' + words]);
      modes.append(make('div', { className: 'choice' }, [radio, label]));
    }
  }

  // Reads the files in `mode`; a choice of the reader's is remembered for
  // the extension of the lone file it was made for.
  function chooseMode(mode, remember) {
    state.mode = mode;
    element('mode-' + mode).checked = true;
    if (remember && state.files.length === 1) {
      state.options.modeByExtension[extensionOf(state.files[0].path)] = mode;
      rememberOptions();
    }
    showInputChoice();
    showApplicableOptions();
    convert();
  }

  function switchLabel(control, id) {
    const label = make('label', { htmlFor: id }, [make('code', { textContent: control.name }), ' ' + control.words]);
    if (control.note !== undefined) label.append(make('span', { className: 'note', textContent: ' (' + control.note + ')' }));
    if (control.modes !== undefined) {
      const formats = control.modes.map((mode) => mode.toUpperCase()).join(' or ');
      label.append(make('span', { className: 'applies', textContent: ' Not used in this reading: only for ' + formats + ' files.' }));
    }
    return label;
  }

  // A control's setting changed: kept, and converted with at once or, for
  // typing, once it pauses.
  function setValue(name, value, typed) {
    state.options.values[name] = value;
    rememberOptions();
    if (typed) convertAfterTyping();
    else convert();
  }

  function flagControl(control) {
    const id = 'switch' + control.name;
    const box = make('input', { type: 'checkbox', id, checked: state.options.values[control.name] === true });
    box.dataset.switch = control.name;
    box.addEventListener('change', () => setValue(control.name, box.checked, false));
    return make('div', { className: 'choice', id: 'control' + control.name }, [box, switchLabel(control, id)]);
  }

  function patternsControl(control) {
    const id = 'switch' + control.name;
    const field = make('textarea', { id, rows: 2, spellcheck: false, value: state.options.values[control.name] || '' });
    field.dataset.switch = control.name;
    field.addEventListener('input', () => setValue(control.name, field.value, true));
    const label = switchLabel(control, id);
    label.append(' One pattern a line; * any run, ? one byte.');
    return make('div', { className: 'patterns', id: 'control' + control.name }, [label, field]);
  }

  function valueControl(control) {
    const id = 'switch' + control.name;
    const field = make('input', { type: 'text', id, placeholder: control.placeholder || '', spellcheck: false, value: state.options.values[control.name] || '' });
    field.dataset.switch = control.name;
    field.addEventListener('input', () => setValue(control.name, field.value, true));
    return make('div', { className: 'value', id: 'control' + control.name }, [switchLabel(control, id), field]);
  }

  // The switches of one group, as radio buttons with a first one for none;
  // a switch that takes a value has its field beside its button.
  function groupControl(group, members) {
    const set = make('fieldset', { className: 'group' }, [make('legend', { textContent: members.map((m) => m.name).join(' or ') })]);
    const chosen = state.options.choices[group] || '';
    const choose = (name, typed) => {
      state.options.choices[group] = name;
      rememberOptions();
      if (typed) convertAfterTyping();
      else convert();
    };
    const noneId = 'group-' + group + '-none';
    const none = make('input', { type: 'radio', name: group, id: noneId, checked: chosen === '' });
    none.addEventListener('change', () => choose('', false));
    set.append(make('div', { className: 'choice' }, [none, make('label', { htmlFor: noneId, textContent: 'neither' })]));
    for (const control of members) {
      const id = 'choice' + control.name;
      const radio = make('input', { type: 'radio', name: group, id, checked: chosen === control.name });
      radio.dataset.switch = control.name;
      radio.addEventListener('change', () => choose(control.name, false));
      const row = make('div', { className: 'choice', id: 'control' + control.name }, [radio, switchLabel(control, id)]);
      if (control.kind === 'value') {
        const field = make('input', {
          type: 'text',
          id: 'switch' + control.name,
          placeholder: control.placeholder || '',
          spellcheck: false,
          value: state.options.values[control.name] || '',
        });
        field.setAttribute('aria-label', control.name + ' ' + (control.placeholder || ''));
        field.dataset.switch = control.name;
        field.addEventListener('input', () => {
          state.options.values[control.name] = field.value;
          radio.checked = true;
          choose(control.name, true);
        });
        row.append(field);
      }
      set.append(row);
    }
    return set;
  }

  function addSwitchControls() {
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
        set.append(groupControl(control.group, switchControls.filter((c) => c.group === control.group)));
      } else if (control.kind === 'flag') {
        set.append(flagControl(control));
      } else if (control.kind === 'patterns') {
        set.append(patternsControl(control));
      } else {
        set.append(valueControl(control));
      }
    }
    showApplicableOptions();
  }

  // Marks the switches that change nothing in the reading chosen.
  function showApplicableOptions() {
    for (const control of switchControls) {
      if (control.modes === undefined) continue;
      element('control' + control.name).classList.toggle('not-applicable', !control.modes.includes(state.mode));
    }
  }

  // The settings of the controls as commandArguments takes them: a list of
  // patterns for the text of a patterns field.
  function switchValues() {
    const values = {};
    for (const control of switchControls) {
      const value = state.options.values[control.name];
      values[control.name] = control.kind === 'patterns' ? (value || '').split('\n').filter((line) => line !== '') : value;
    }
    return values;
  }

  // Every switch off, the filter empty, the files read as their names say,
  // and nothing kept for the next visit.
  function resetOptions() {
    forgetOptions(storage);
    state.options = checkedOptions(null, switchControls, []);
    element('options').replaceChildren();
    addSwitchControls();
    element('filter').value = '';
    table.filter('');
    showClassCount();
    if (state.files.length > 0) {
      state.mode = modeOf(state.files);
      element('mode-' + state.mode).checked = true;
      showInputChoice();
      showApplicableOptions();
    }
    convert();
  }

  // ---- Files ----

  // The reading of the files: the one the reader last chose for a lone
  // file's extension, or else the one its name says.
  function modeForFiles(files) {
    if (files.length === 1) {
      const remembered = state.options.modeByExtension[extensionOf(files[0].path)];
      if (remembered !== undefined) return remembered;
    }
    return modeOf(files);
  }

  function setFiles(files) {
    state.files = files
      .map(({ path, file }) => ({ path, file, bytes: null }))
      .sort((a, b) => (a.path < b.path ? -1 : a.path > b.path ? 1 : 0));
    if (state.files.length === 0) {
      document.body.removeAttribute('data-status');
      showFilesRead();
      return;
    }
    const select = element('input-file');
    select.replaceChildren(...state.files.map((file) => make('option', { value: file.path, textContent: file.path })));
    state.mode = modeForFiles(state.files);
    element('mode-' + state.mode).checked = true;
    showInputChoice();
    showApplicableOptions();
    convert();
  }

  // With several files, a reading by format converts one of them.
  function showInputChoice() {
    const choosing = state.mode !== 'scan' && state.files.length > 1;
    element('input-choice').hidden = !choosing;
    if (choosing) element('input-file').value = fileToConvert(state.files, state.mode).path;
  }

  // "a, b and c", or the first few and how many others.
  function listOf(paths) {
    const shown = paths.length > 5 ? paths.slice(0, 4) : paths;
    const others = paths.length - shown.length;
    const words = [...shown];
    if (others > 0) words.push(others + ' others');
    return words.length === 1 ? words[0] : words.slice(0, -1).join(', ') + ' and ' + words[words.length - 1];
  }

  // Which files were loaded, and of them which the run reads, which not,
  // and why not.
  function showFilesRead() {
    const total = state.files.length;
    const loaded = element('loaded');
    if (total === 0) {
      loaded.textContent = 'No files yet.';
      return;
    }
    if (total === 1) {
      loaded.textContent = 'Loaded ' + state.files[0].path + '.';
      return;
    }
    const folder = scanInputName(state.files);
    let words = 'Loaded ' + total + ' files' + (folder === '.' ? '.' : ' of the folder ' + folder + '.');
    const read = new Set(filesToRead(state.files, state.mode, inputName()).map((file) => file.path));
    const unread = state.files.filter((file) => !read.has(file.path)).map((file) => file.path);
    if (state.mode === 'scan' && read.size === 0) {
      words += ' None of them is a source file, which is all that a scan reads (' + sourceExtensions.join(' ') + ').';
    } else if (state.mode === 'scan' && unread.length > 0) {
      words += ' The scan reads ' + listOf([...read]) + '; it does not read ' + listOf(unread) + ': a scan reads only source files (' + sourceExtensions.join(' ') + ').';
    } else if (state.mode !== 'scan') {
      words += ' Reading by format converts one file, ' + inputName() + ' (chosen below); it does not read ' + listOf(unread) + '.';
    }
    loaded.textContent = words;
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

  // A drop that brings no file (a text, a link, an empty folder) changes
  // nothing.
  async function dropFiles(transfer) {
    const entries = [...transfer.items].map((item) => item.webkitGetAsEntry && item.webkitGetAsEntry()).filter(Boolean);
    const files = [];
    if (entries.length === 0) files.push(...[...transfer.files].map((file) => ({ path: file.name, file })));
    for (const entry of entries) files.push(...(await filesOfEntry(entry)));
    if (files.length > 0) setFiles(files);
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
      dropFiles(event.dataTransfer).catch(showStopped);
    });
    element('input-file').addEventListener('change', convert);
  }

  // ---- Running ----

  function inputName() {
    if (state.mode === 'scan') return scanInputName(state.files);
    return state.files.length === 1 ? state.files[0].path : element('input-file').value;
  }

  // While a run is under way the page says so (data-status "busy"), and the
  // last result, which no longer matches the controls, can be neither
  // downloaded nor copied.
  function showBusy() {
    document.body.dataset.status = 'busy';
    state.fgd = null;
    const download = element('download');
    download.disabled = true;
    download.textContent = 'Download';
    element('copy').disabled = true;
    element('try-scan').hidden = true;
    element('status').textContent = 'Converting…';
    element('status').className = 'busy';
    element('result').inert = true;
  }

  // Typing in a field runs the conversion once it pauses; the result shown
  // is out of date from the first key.
  function convertAfterTyping() {
    clearTimeout(state.typingTimer);
    if (state.files.length === 0) return;
    ++state.runs;
    runner.cancel();
    showBusy();
    state.typingTimer = setTimeout(convert, typingPause);
  }

  async function convert() {
    clearTimeout(state.typingTimer);
    const run = ++state.runs;
    showFilesRead();
    if (state.files.length === 0) {
      runner.cancel();
      document.body.removeAttribute('data-status');
      return;
    }
    showBusy();
    performance.mark('quarlin-convert-start');
    const name = inputName();
    const mode = state.mode;
    const args = commandArguments({ mode, inputName: name, values: switchValues(), choices: state.options.choices });
    element('command').textContent = shellCommand(args);
    try {
      const files = await Promise.all(
        filesToRead(state.files, mode, name).map(async (entry) => ({ path: entry.path, bytes: await bytesOf(entry) }))
      );
      if (run !== state.runs) return;
      const result = await runner.run(args, files, mode === 'def');
      if (result === null || run !== state.runs) return;
      if (!(await showResult(result, name, mode, run))) return;
      document.body.dataset.status = String(result.status);
      performance.mark('quarlin-convert-end');
      bringResultIntoView();
    } catch (error) {
      if (run === state.runs) showStopped(error);
    }
  }

  // The run could not be made or did not end: said as the program's own
  // failures are, with status 1.
  function showStopped(error) {
    ++state.runs;
    const text = 'The converter stopped: ' + error;
    const message = { text, severity: 'error', file: null, line: 0, column: 0, message: text, source: null };
    const stopped = { status: 1, fgd: null, rows: [], warnings: 0, messageLists: messageLists([message], false) };
    showResult(stopped, '', 'stopped', state.runs).then(() => {
      document.body.dataset.status = '1';
    });
  }

  // After a run, its status and Download are in sight, unless the reader is
  // typing in a field, which stays where it is.
  function bringResultIntoView() {
    const focused = document.activeElement;
    if (focused !== null && focused.matches('input[type="text"], input[type="search"], textarea')) return;
    const head = element('result-head');
    const box = head.getBoundingClientRect();
    if (box.top >= 0 && box.bottom <= window.innerHeight) return;
    head.scrollIntoView({ block: 'start' });
  }

  // ---- Output ----

  // Shows the result of run `run`; false when a later run began before all
  // of it was shown.
  async function showResult(result, name, mode, run) {
    const succeeded = result.status === 0;
    state.fgd = result.fgd;
    state.fgdText = succeeded ? new FgdText(result.fgd, result.encoding, result.lineStarts, result.longestLine) : null;
    state.fgdName = fgdNameOf(name || 'entities');
    state.rows = result.rows;
    showClasses(result.rows);
    fgdView.show(state.fgdText);
    const download = element('download');
    download.disabled = !succeeded;
    download.textContent = succeeded ? 'Download ' + state.fgdName : 'Download';
    element('copy').disabled = !succeeded;
    element('try-scan').hidden = succeeded || mode !== 'def';
    const warnings = result.warnings;
    element('status').textContent = succeeded
      ? counted(result.rows.length, 'class', 'classes') + (warnings > 0 ? ', ' + counted(warnings, 'warning', 'warnings') : '') + '.'
      : 'Failed (exit status ' + result.status + '): no FGD; the message below says why.';
    element('status').className = succeeded ? 'succeeded' : 'failed';
    element('result').inert = false;
    return showMessages(result.messageLists, run);
  }

  function counted(count, one, many) {
    return count + ' ' + (count === 1 ? one : many);
  }

  // Lays out the lists of messages in turns, so that many thousands of them
  // never hold up the page; false when run `run` is no longer the last.
  // The browser lays out only the lists in sight, so a new one costs the
  // same however many are there; a list given in brief is made whole once
  // it comes near sight.
  async function showMessages(lists, run) {
    const container = element('messages');
    container.replaceChildren();
    wholeLists.disconnect();
    let next = 0;
    while (next < lists.length) {
      // Each turn is a task of its own, the first one too: the result came
      // in a task that did other work.
      await nextTurn();
      if (run !== state.runs) return false;
      const turnEnd = performance.now() + messageTurn;
      const added = [];
      do {
        const { start, count, markup, brief } = lists[next++];
        const list = make('ol', { start });
        list.innerHTML = brief === null ? markup : brief;
        if (brief !== null) {
          wholeMarkup.set(list, markup);
          wholeLists.observe(list);
        }
        // The height it takes while it is out of sight and not yet laid out.
        list.style.containIntrinsicSize = 'auto ' + count * 4 + 'rem';
        added.push(list);
      } while (next < lists.length && performance.now() < turnEnd);
      container.append(...added);
    }
    return true;
  }

  // Lets the tasks waiting run, the page's drawing among them.
  function nextTurn() {
    if (globalThis.scheduler && typeof scheduler.yield === 'function') return scheduler.yield();
    return new Promise((resolve) => setTimeout(resolve, 0));
  }

  // The lists of messages given in brief, each made whole when it comes
  // within a screen's height of sight.
  const wholeMarkup = new WeakMap();
  const wholeLists = new IntersectionObserver(
    (entries) => {
      for (const { target, isIntersecting } of entries) {
        if (!isIntersecting) continue;
        target.innerHTML = wholeMarkup.get(target);
        wholeMarkup.delete(target);
        wholeLists.unobserve(target);
      }
    },
    { rootMargin: '100% 0px' }
  );

  function showClassCount() {
    const total = state.rows.length;
    const found = table.matching.length;
    element('class-count').textContent = total === 0 ? '' : found === total ? counted(total, 'class', 'classes') : found + ' of ' + total;
  }

  // The new result's classes; the class selected before stays selected if
  // the result still has it.
  function showClasses(rows) {
    const selected = table.selectedRow();
    table.setRows(rows, element('filter').value);
    showClassCount();
    const again = selected === null ? -1 : table.matching.findIndex((index) => rows[index].name === selected.name);
    if (again >= 0) table.select(again);
    else showClass(null);
  }

  function showClass(row) {
    const panel = element('properties');
    const entityClass = row === null ? null : readFgdClass(state.fgdText.text(row.line, row.endLine));
    if (entityClass === null) clearPanel(panel);
    else drawPanel(panel, entityClass, () => showFgdLine(row));
  }

  function filterClasses() {
    state.options.filter = element('filter').value;
    rememberOptions();
    table.filter(state.options.filter);
    showClassCount();
  }

  // Marks the header line of the class of `row` in the FGD view, and
  // brings it into sight.
  function showFgdLine(row) {
    fgdView.showLine(row.line);
    const view = element('fgd');
    view.focus({ preventScroll: true });
    view.scrollIntoView({ block: 'nearest' });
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
    if (state.fgdText === null) return;
    const text = state.fgdText.whole();
    try {
      await navigator.clipboard.writeText(text);
    } catch (error) {
      // Without the clipboard's permission, the copy of a selection.
      const field = make('textarea', { value: text, readOnly: true });
      document.body.append(field);
      field.select();
      document.execCommand('copy');
      field.remove();
    }
    const button = element('copy');
    button.textContent = 'Copied';
    setTimeout(() => (button.textContent = 'Copy'), 1500);
  }

  // The version comes from a worker of its own, so that a conversion begun
  // at once does not end it.
  async function showVersion() {
    const versionRunner = new Runner(program);
    try {
      const result = await versionRunner.run(['-version'], []);
      element('version').textContent = new TextDecoder().decode(result.fgd).replace(/^quarlin /, '').trim();
    } finally {
      versionRunner.close();
    }
  }

  const table = new ClassTable(element('summary-box'), element('summary'), showClass);
  const fgdView = new FgdView(element('fgd'));
  addModeControls();
  addSwitchControls();
  addFileIntake();
  element('reset-options').addEventListener('click', resetOptions);
  element('filter').value = state.options.filter;
  element('filter').addEventListener('input', filterClasses);
  element('download').addEventListener('click', download);
  element('copy').addEventListener('click', copy);
  element('try-scan').addEventListener('click', () => chooseMode('scan', false));
  element('mode-' + state.mode).checked = true;
  clearPanel(element('properties'));
  runner.prepare();
  showVersion().catch(showStopped);
})();
