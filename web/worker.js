// The page's worker: runs the program on the files the page sends and makes
// of its output what the page shows (the FGD as text, its classes, the
// messages with their input lines), so that neither the run nor the reading
// of a large result holds up the page.
(function (root) {
  'use strict';

  const { runQuarlin } = root.quarlinConverter;
  const { readText, decodeText, parseMessages, normalPath, SourceLines } = root.quarlinMessages;
  const { summarizeFgd } = root.quarlinSummary;
  const { messageLists } = root.quarlinMessageMarkup;

  // Rows and lists of messages are sent a part at a time, so that the page
  // takes in each part quickly however many there are: this many rows, and
  // lists of this many messages in all.
  const rowsPerPart = 2000;
  const messagesPerPart = 4000;

  // Each message with the input line at its place, when a file of the run
  // has that line.
  function placedMessages(stderr, files) {
    const byPath = new Map(files.map((file) => [normalPath(file.path), new SourceLines(file.bytes)]));
    return parseMessages(decodeText(stderr)).map((message) => {
      const lines = message.file === null ? undefined : byPath.get(normalPath(message.file));
      message.source = (lines && lines.lineAt(message.line, message.column)) || null;
      return message;
    });
  }

  // The FGD's lines: where each begins, and the length of the longest.
  function lineIndex(bytes) {
    const starts = Uint32Array.from(new SourceLines(bytes).lineStarts());
    let longestLine = 0;
    for (let line = 1; line < starts.length; ++line) longestLine = Math.max(longestLine, starts[line] - starts[line - 1]);
    if (starts.length > 0) longestLine = Math.max(longestLine, bytes.length - starts[starts.length - 1]);
    return { lineStarts: starts, longestLine };
  }

  /**
   * What the page shows of one run: its status, after a success the FGD's
   * bytes, the encoding they were read in, their line index and the
   * classes, and the messages, as lists in markup, with the number of
   * warnings. With `advise`, the errors of the strict DEF reading say what
   * it expects.
   */
  async function convert(code, args, files, advise) {
    const result = await runQuarlin(code, args, files);
    const succeeded = result.status === 0;
    const { text, encoding } = succeeded ? readText(result.stdout) : { text: '', encoding: 'utf-8' };
    const messages = placedMessages(result.stderr, files);
    return {
      status: result.status,
      fgd: succeeded ? result.stdout : null,
      encoding,
      ...(succeeded ? lineIndex(result.stdout) : { lineStarts: new Uint32Array(0), longestLine: 0 }),
      rows: summarizeFgd(text),
      warnings: messages.filter((message) => message.severity === 'warning').length,
      messageLists: messageLists(messages, advise),
    };
  }

  function sendInParts(id, part, items, size) {
    for (let at = 0; at < items.length; at += size) root.postMessage({ id, part, items: items.slice(at, at + size) });
  }

  // A request is {id, code, args, files, advise}. The answer is the rows
  // and the lists of messages in parts, {id, part, items}, then the rest,
  // {id, result}, the FGD's bytes and line index handed over rather than
  // copied; or {id, error}.
  root.addEventListener('message', async (event) => {
    const { id, code, args, files, advise } = event.data;
    try {
      const { rows, messageLists, ...result } = await convert(code, args, files, advise);
      sendInParts(id, 'rows', rows, rowsPerPart);
      const listsPerPart = messageLists.length === 0 ? 1 : Math.ceil(messagesPerPart / messageLists[0].count);
      sendInParts(id, 'messageLists', messageLists, listsPerPart);
      const handed = [result.lineStarts.buffer];
      if (result.fgd !== null) handed.push(result.fgd.buffer);
      root.postMessage({ id, result }, handed);
    } catch (error) {
      root.postMessage({ id, error: String(error) });
    }
  });
})(globalThis);
