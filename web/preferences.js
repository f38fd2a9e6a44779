// The options the page remembers from one visit to the next, in the
// browser's own storage: the switches, the filter and how a file of each
// extension was last read. Never the files, nor their names; nothing of it
// leaves the browser.
(function (exports) {
  'use strict';

  const storageKey = 'quarlin.options';

  /**
   * The stored options made safe to use: only known switches with values of
   * their kind, choices that are members of their group, and readings
   * known for an extension. `switchControls` and `modes` are those of
   * options.js.
   */
  function checkedOptions(stored, switchControls, modes) {
    const options = { values: {}, choices: {}, filter: '', modeByExtension: {} };
    if (stored === null || typeof stored !== 'object') return options;
    const values = stored.values || {};
    for (const control of switchControls) {
      const value = values[control.name];
      if (control.kind === 'flag' ? typeof value === 'boolean' : typeof value === 'string') options.values[control.name] = value;
    }
    const groups = new Set(switchControls.map((control) => control.group).filter((group) => group !== undefined));
    for (const group of groups) {
      const choice = (stored.choices || {})[group];
      if (choice === '' || switchControls.some((control) => control.group === group && control.name === choice))
        options.choices[group] = choice;
    }
    if (typeof stored.filter === 'string') options.filter = stored.filter;
    for (const [extension, mode] of Object.entries(stored.modeByExtension || {}))
      if (/^\.[^/]*$/.test(extension) && modes.includes(mode)) options.modeByExtension[extension] = mode;
    return options;
  }

  // Storage may be refused (a private window, a policy); the page then
  // forgets, as before.
  function loadOptions(storage, switchControls, modes) {
    let stored = null;
    try {
      stored = JSON.parse(storage.getItem(storageKey));
    } catch (error) {
      stored = null;
    }
    return checkedOptions(stored, switchControls, modes);
  }

  function saveOptions(storage, options) {
    try {
      storage.setItem(storageKey, JSON.stringify(options));
    } catch (error) {
      // Not kept: the page works on without.
    }
  }

  function forgetOptions(storage) {
    try {
      storage.removeItem(storageKey);
    } catch (error) {
      // Nothing was kept.
    }
  }

  Object.assign(exports, { storageKey, checkedOptions, loadOptions, saveOptions, forgetOptions });
})(typeof module === 'object' ? module.exports : (globalThis.quarlinPreferences = {}));
