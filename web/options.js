// The command line that the page runs: the input's reading, the switches of
// the usage text as controls, and the input name.
(function (exports) {
  'use strict';

  // How the input is read: by its format, or as source code.
  const inputModes = [
    { mode: 'def', switch: '-format', words: 'a DEF file: QUAKED comments, one per class' },
    { mode: 'ent', switch: '-format', words: 'an ENT file: XML, its root element classes' },
    { mode: 'scan', switch: '-scan', words: 'source code: the QUAKED comments of the files or folder' },
  ];

  // The names that the program gives an offset, and bobbing when it is on,
  // unless told not to use its own patterns.
  const defaultOffsetPatterns = ['item_*', 'weapon_*', 'ammo_*', 'info_player_deathmatch', 'info_player_start'];
  const defaultBobPatterns = ['item_*', 'weapon_*', 'ammo_*'];

  // The other switches of the usage text, in the order the page gives them;
  // adding a switch is adding its line. `kind` is the control: 'flag', a
  // check box; 'value', a text given after the switch; 'patterns', one
  // pattern a line, each given after its own switch. Switches of one `group`
  // exclude each other and are offered as one choice. `words` are the usage
  // text's; `note` says more, and `modes` lists the readings that the
  // switch changes anything in (all when it is not given).
  const switchControls = [
    { name: '-code-keys', kind: 'flag', section: 'Reading', modes: ['scan'], words: "with -scan: add the keys that the game's code reads, with the defaults the code gives them" },
    { name: '-rich', kind: 'flag', section: 'Reading', modes: ['ent'], words: 'take display names, defaults, booleans and lists of values from an ENT file' },
    { name: '-offset-glob', kind: 'patterns', section: 'Offset', words: 'add offset to entities matching given pattern', note: 'besides the default patterns' },
    {
      name: '-noauto-offset-glob',
      kind: 'flag',
      section: 'Offset',
      words: "don't use default patterns when setting offset",
      note: 'the default patterns: ' + defaultOffsetPatterns.join(', '),
    },
    { name: '-bob', kind: 'flag', section: 'Bobbing', group: 'bob', words: 'same as -bobparms "180 8 0"' },
    { name: '-bobparms', kind: 'value', section: 'Bobbing', group: 'bob', words: 'set bob parameters', placeholder: 'x y z' },
    { name: '-bob-glob', kind: 'patterns', section: 'Bobbing', words: 'add bobparms to entities matching given pattern', note: 'besides the default patterns; with -bob or -bobparms' },
    {
      name: '-noauto-bob-glob',
      kind: 'flag',
      section: 'Bobbing',
      words: "don't use default patterns when setting bobparms",
      note: 'the default patterns: ' + defaultBobPatterns.join(', ') + '; with -bob or -bobparms',
    },
    { name: '-quote-names', kind: 'flag', section: 'Output', words: 'write display names as quoted strings' },
    { name: '-portable', kind: 'flag', section: 'Output', words: 'write only what every FGD reader loads; implies -quote-names' },
  ];

  // The arguments that read `inputName` in `mode`. A format is named only
  // when the input's own extension, in any case, does not name it, as on
  // the command line.
  function modeArguments(mode, inputName) {
    if (mode === 'scan') return ['-scan'];
    return inputName.toLowerCase().endsWith('.' + mode) ? [] : ['-format', mode];
  }

  // `values` maps each switch to its setting: true for a flag that is on,
  // the text of a value, the list of patterns; `choices` maps a group to its
  // chosen switch, or to nothing.
  function switchArguments(values, choices) {
    const args = [];
    for (const control of switchControls) {
      const value = values[control.name];
      if (control.group !== undefined) {
        if (choices[control.group] !== control.name) continue;
      } else if (control.kind === 'flag' && value !== true) {
        continue;
      } else if (control.kind === 'value' && !value) {
        continue;
      }
      if (control.kind === 'flag') args.push(control.name);
      else if (control.kind === 'value') args.push(control.name, value || '');
      else for (const pattern of value || []) args.push(control.name, pattern);
    }
    return args;
  }

  // The input name as the last argument; a name that looks like a switch
  // comes after --, and "-" alone, which stands for standard input, is
  // given as a path.
  function inputArguments(inputName) {
    if (inputName === '-') return ['./-'];
    return inputName.startsWith('-') ? ['--', inputName] : [inputName];
  }

  function commandArguments({ mode, inputName, values, choices }) {
    return [...modeArguments(mode, inputName), ...switchArguments(values, choices), ...inputArguments(inputName)];
  }

  // The command as one would type it in a shell.
  function shellCommand(args) {
    const quoted = args.map((word) =>
      /^[A-Za-z0-9_.\/=:,+@%-]+$/.test(word) ? word : "'" + word.replace(/'/g, "'\\''") + "'"
    );
    return ['quarlin', ...quoted].join(' ');
  }

  Object.assign(exports, {
    inputModes,
    switchControls,
    commandArguments,
    shellCommand,
  });
})(typeof module === 'object' ? module.exports : (globalThis.quarlinOptions = {}));
