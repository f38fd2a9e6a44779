// Runs the quarlin program, compiled to WebAssembly, once per conversion, in
// the page's worker. Each run gets a new instance with its own memory and
// in-memory file system, as each run of the command-line program gets a new
// process: nothing of one run, not even a failed one, reaches the next.
(function (root) {
  'use strict';

  // Where the input files are put; the program runs in it, so that its
  // messages name the files as the page shows them.
  const workDirectory = '/work';

  // The bytes that the program writes to one standard stream.
  class ByteSink {
    constructor() {
      this.bytes = new Uint8Array(1 << 16);
      this.size = 0;
    }

    push(byte) {
      if (this.size === this.bytes.length) {
        const larger = new Uint8Array(this.size * 2);
        larger.set(this.bytes);
        this.bytes = larger;
      }
      this.bytes[this.size++] = byte;
    }

    take() {
      return this.bytes.slice(0, this.size);
    }
  }

  function writeFiles(fileSystem, files) {
    fileSystem.mkdirTree(workDirectory);
    for (const file of files) {
      const slash = file.path.lastIndexOf('/');
      if (slash > 0) fileSystem.mkdirTree(workDirectory + '/' + file.path.slice(0, slash));
      fileSystem.writeFile(workDirectory + '/' + file.path, file.bytes);
    }
  }

  // A new instance of the compiled program `code`, its standard output and
  // error going to the two sinks and its standard input empty.
  function newInstance(code, stdout, stderr) {
    return new Promise((resolve, reject) => {
      root
        .createQuarlin({
          noInitialRun: true,
          thisProgram: 'quarlin',
          instantiateWasm(imports, receiveInstance) {
            WebAssembly.instantiate(code, imports).then(
              (instance) => receiveInstance(instance, code),
              reject
            );
            return {};
          },
          stdin: () => null,
          stdout: (byte) => stdout.push(byte),
          stderr: (byte) => stderr.push(byte),
        })
        .then(resolve, reject);
    });
  }

  /**
   * Runs `quarlin ARGS...` of the compiled program `code` (a
   * WebAssembly.Module) in a folder that holds `files` ({path, bytes}, the
   * path relative to the folder); resolves to its exit status and the bytes
   * of its standard output and standard error.
   */
  async function runQuarlin(code, args, files) {
    const stdout = new ByteSink();
    const stderr = new ByteSink();
    const instance = await newInstance(code, stdout, stderr);
    writeFiles(instance.FS, files);
    instance.FS.chdir(workDirectory);
    const status = instance.callMain(args);
    return { status, stdout: stdout.take(), stderr: stderr.take() };
  }

  root.quarlinConverter = { runQuarlin };
})(globalThis);
