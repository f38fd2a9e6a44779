// What the page makes of the files it was given: how to read them, the input
// name of the command line, which files the run needs and the FGD's name.
// A file is {path, size}, its path relative to the folder the program runs
// in ("lamps.def", or "game/g_items.c" for a file of a folder "game").
(function (exports) {
  'use strict';

  // The names that a scan of a folder reads, in any case; the program's
  // own list. A folder's other files are not read into the page at all, so
  // that a game folder with large archives in it costs nothing.
  const sourceExtensions = ['.c', '.cc', '.cpp', '.cxx', '.h', '.hh', '.hpp', '.qc', '.qh', '.hc', '.def'];

  function baseName(path) {
    return path.slice(path.lastIndexOf('/') + 1);
  }

  function extensionOf(path) {
    const name = baseName(path);
    const dot = name.lastIndexOf('.');
    return dot < 0 ? '' : name.slice(dot).toLowerCase();
  }

  function isSourceFileName(path) {
    return sourceExtensions.includes(extensionOf(path));
  }

  // One DEF or ENT file is read by its format; anything else is a scan.
  function modeOf(files) {
    if (files.length === 1) {
      const extension = extensionOf(files[0].path);
      if (extension === '.def') return 'def';
      if (extension === '.ent') return 'ent';
    }
    return 'scan';
  }

  // The file that a DEF or ENT reading converts when there are several:
  // the first one named for the format, or else the first one.
  function fileToConvert(files, mode) {
    return files.find((file) => extensionOf(file.path) === '.' + mode) || files[0];
  }

  // What a scan reads: one file, the one folder that holds every file, or
  // the folder the program runs in, which holds files of several places.
  function scanInputName(files) {
    if (files.length === 1) return files[0].path;
    const top = files[0].path.split('/')[0];
    const oneFolder = files.every((file) => file.path.startsWith(top + '/'));
    return oneFolder ? top : '.';
  }

  // The files a run reads: a scan of a folder reads its source files, any
  // other run its one input.
  function filesToRead(files, mode, inputName) {
    if (mode === 'scan' && files.length > 1) return files.filter((file) => isSourceFileName(file.path));
    return files.filter((file) => file.path === inputName);
  }

  // The FGD is named after the input: lamps.def gives lamps.fgd, a folder
  // game gives game.fgd.
  function fgdNameOf(inputName) {
    if (inputName === '.') return 'entities.fgd';
    const name = baseName(inputName);
    const dot = name.lastIndexOf('.');
    return (dot > 0 ? name.slice(0, dot) : name) + '.fgd';
  }

  Object.assign(exports, {
    sourceExtensions,
    extensionOf,
    isSourceFileName,
    modeOf,
    fileToConvert,
    scanInputName,
    filesToRead,
    fgdNameOf,
  });
})(typeof module === 'object' ? module.exports : (globalThis.quarlinInputs = {}));
