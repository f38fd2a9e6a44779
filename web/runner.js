// Runs conversions off the page's thread, in a worker, one at a time: a new
// run ends the one under way, whose answer is then never used. The worker
// is started from the text of its scripts (quarlin-worker.js), since a page
// opened from disk may start a worker only from a blob; the program is
// compiled once, here, and handed to each worker.
(function (root) {
  'use strict';

  function decodeBase64(text) {
    const binary = atob(text);
    const bytes = new Uint8Array(binary.length);
    for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
    return bytes;
  }

  /**
   * The program, compiled. Its code is carried in a script
   * (quarlin-wasm.js), not in a file of its own, so that a page opened from
   * disk needs no request.
   */
  function compileProgram() {
    return WebAssembly.compile(decodeBase64(root.quarlinWasmBase64));
  }

  class Runner {
    /** `code` is the promise of compileProgram. */
    constructor(code) {
      this.code = code;
      this.workerUrl = URL.createObjectURL(new Blob([root.quarlinWorkerSource], { type: 'text/javascript' }));
      this.worker = null;
      this.pending = null;
      this.nextId = 0;
    }

    newWorker() {
      const worker = new Worker(this.workerUrl);
      worker.addEventListener('message', (event) => this.answered(event.data));
      worker.addEventListener('error', (event) => {
        event.preventDefault();
        this.failed(worker, event.message || 'the worker stopped');
      });
      return worker;
    }

    // The rows and the lists of messages come in parts before the rest of
    // the result.
    answered({ id, part, items, result, error }) {
      const pending = this.pending;
      if (pending === null || pending.id !== id) return;
      if (part !== undefined) {
        for (const item of items) pending[part].push(item);
        return;
      }
      this.pending = null;
      if (error === undefined) pending.resolve({ ...result, rows: pending.rows, messageLists: pending.messageLists });
      else pending.reject(new Error(error));
    }

    failed(worker, message) {
      if (worker !== this.worker) return;
      worker.terminate();
      this.worker = null;
      const pending = this.pending;
      this.pending = null;
      if (pending !== null) pending.reject(new Error(message));
    }

    /**
     * Starts the worker, if it is not running, and has it run the program
     * once for nothing, so that the first run need not wait for either.
     */
    async prepare() {
      if (this.worker !== null) return;
      this.worker = this.newWorker();
      const code = await this.code;
      if (this.worker !== null) this.worker.postMessage({ id: 0, code, args: ['-version'], files: [], advise: false });
    }

    /**
     * Runs `quarlin ARGS...` on `files` ({path, bytes}), its strict DEF
     * errors with advice when `advise`; resolves to what the page shows of
     * it ({status, fgd, encoding, lineStarts, longestLine, rows, warnings,
     * messageLists}, as worker.js makes it), or to null when a later run
     * ended it first.
     */
    async run(args, files, advise = false) {
      const code = await this.code;
      this.cancel();
      if (this.worker === null) this.worker = this.newWorker();
      const id = ++this.nextId;
      return new Promise((resolve, reject) => {
        this.pending = { id, resolve, reject, rows: [], messageLists: [] };
        this.worker.postMessage({ id, code, args, files, advise });
      });
    }

    // Ends the run under way, if any, with its worker: a run cannot be
    // stopped halfway otherwise.
    cancel() {
      if (this.pending === null) return;
      this.worker.terminate();
      this.worker = null;
      this.pending.resolve(null);
      this.pending = null;
    }

    /** Ends the worker, and with it any run under way. */
    close() {
      this.cancel();
      if (this.worker !== null) this.worker.terminate();
      this.worker = null;
      URL.revokeObjectURL(this.workerUrl);
    }
  }

  root.quarlinRunner = { compileProgram, Runner };
})(globalThis);
