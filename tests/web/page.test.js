// The web page in headless Chromium: every conversion it makes must give the
// bytes and messages of the command-line program with the same arguments.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { after, before, describe, test } = require('node:test');
const {
  sourceDir,
  webDir,
  ownCorpusDir,
  fixturesDir,
  startServer,
  launchBrowser,
  openPage,
  convertInPage,
  pageResult,
  downloadFgd,
  runNative,
  usageSwitches,
  definitionFilesBelow,
  realCorpus,
  listOrFailingTest,
  isOwnRequest,
} = require('./support');
const { decodeText } = require('../../web/messages.js');

let server;
let browser;

before(async () => {
  server = await startServer(webDir);
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
  await server?.close();
});

async function newPage() {
  return openPage(browser, server.url);
}

// Every request of the page went to the folder it came from.
function assertNoOtherRequests(page, base = server.url) {
  const others = page.requests.filter((url) => !isOwnRequest(url, base));
  assert.deepEqual(others, [], 'requests to other places');
  assert.deepEqual(page.errors, [], 'errors of the page');
}

/**
 * Converts `input` (a file or a folder) in `page` with `args`, and compares
 * everything with `quarlin ARGS... NAME` run in the input's folder: the
 * status, the command shown, the messages line by line and, after a
 * success, the bytes of the download. With `load` false the page has the
 * input already. Resolves to what the page showed.
 */
async function compareWithCommandLine(page, input, args = [], { load = true } = {}) {
  const folder = fs.statSync(input).isDirectory();
  const name = path.basename(input);
  const native = runNative([...args, name], path.dirname(input));
  const given = !load ? {} : folder ? { folder: input } : { files: [input] };
  await convertInPage(page, { args, ...given });
  const shown = await pageResult(page);
  const what = [...args, name].join(' ');
  assert.equal(shown.status, native.status, what);
  // The page gives the switches in an order of its own.
  assert.deepEqual(wordsOf(shown.command).sort(), ['quarlin', ...args, name].sort(), what);
  // The messages as text, decoded as the page decodes them.
  const nativeLines = decodeText(native.stderr).split('\n').slice(0, -1);
  assert.deepEqual(
    shown.messages.map((message) => message.text),
    nativeLines,
    what
  );
  assert.equal(shown.downloadable, native.status === 0, what);
  if (native.status === 0) {
    const fgd = await downloadFgd(page);
    assert.ok(fgd.bytes.equals(native.stdout), what + ": the FGD differs from the command line's");
    shown.fgd = fgd;
  }
  assertNoOtherRequests(page);
  shown.native = native;
  return shown;
}

/** compareWithCommandLine in a new page of its own. */
async function assertSameAsCommandLine(input, args = []) {
  const page = await newPage();
  try {
    return await compareWithCommandLine(page, input, args);
  } finally {
    await page.context().close();
  }
}

// The README's examples: after a line "<!-- check -->", a fenced block with
// one command line "quarlin ...", then a fenced block with its output.
function readmeExamples() {
  const lines = fs.readFileSync(path.join(sourceDir, 'README.md'), 'utf8').split('\n');
  const fencedBlockAt = (at) => {
    while (!lines[at].startsWith('```')) ++at;
    const block = [];
    for (++at; lines[at] !== '```'; ++at) block.push(lines[at] + '\n');
    return { text: block.join(''), next: at + 1 };
  };
  const examples = [];
  for (let at = 0; at < lines.length; ++at) {
    if (lines[at] !== '<!-- check -->') continue;
    const command = fencedBlockAt(at);
    const output = fencedBlockAt(command.next);
    examples.push({ command: command.text.trim(), output: output.text });
    at = output.next - 1;
  }
  return examples;
}

// The lines that the FGD view shows.
function fgdLines(page) {
  return page.locator('#fgd .line').evaluateAll((lines) => lines.map((line) => line.textContent));
}

// A command line's words; single or double quotes keep a word together.
function wordsOf(commandLine) {
  return [...commandLine.matchAll(/'([^']*)'|"([^"]*)"|(\S+)/g)].map((match) => match[1] ?? match[2] ?? match[3]);
}

describe('the README examples in the page', { concurrency: 4 }, () => {
  const examples = listOrFailingTest(readmeExamples);
  test('there are examples to convert', () => assert.ok(examples.length >= 3));
  for (const example of examples) {
    test(example.command, async () => {
      const words = wordsOf(example.command);
      assert.equal(words[0], 'quarlin');
      const shown = await assertSameAsCommandLine(path.join(sourceDir, words.at(-1)), words.slice(1, -1));
      assert.equal(shown.fgd.bytes.toString('utf8'), example.output);
    });
  }
});

// Each file of a corpus in the page, as on the command line, with each set
// of switches in turn, in one page.
function testEachFile(directory, files) {
  const switchSets = [
    [],
    ['-quote-names'],
    ['-bob', '-noauto-offset-glob', '-offset-glob', 'monster_*', '-offset-glob', 'func_?oor'],
    ['-bobparms', '90 4 0', '-noauto-bob-glob', '-bob-glob', 'item_*'],
    ['-rich', '-portable'],
  ];
  for (const file of files) {
    const sets = /\.def$/i.test(file) ? [...switchSets, ['-scan']] : switchSets;
    test(path.relative(directory, file), async () => {
      const page = await newPage();
      try {
        for (const [index, args] of sets.entries()) await compareWithCommandLine(page, file, args, { load: index === 0 });
      } finally {
        await page.context().close();
      }
    });
  }
}

describe('every file of our own corpus in the page, as on the command line', { concurrency: 8 }, () => {
  const files = listOrFailingTest(() => definitionFilesBelow(ownCorpusDir));
  test('there are files of our own', () => assert.ok(files.length > 0, ownCorpusDir));
  testEachFile(ownCorpusDir, files);
});

describe('every real file of the corpus in the page, as on the command line', { concurrency: 8 }, () => {
  const corpus = listOrFailingTest(realCorpus, { files: [] });
  if (corpus.skipped) test('the real files', { skip: corpus.skipped }, () => {});
  else testEachFile(corpus.directory, corpus.files);
});

describe('reading a folder and failing files', { concurrency: 2 }, () => {
  test('a folder is scanned, its warnings listed with the lines they name', async () => {
    const shown = await assertSameAsCommandLine(path.join(fixturesDir, 'game'), ['-scan']);
    // The command line's messages, with the input line at each place and
    // the byte at the column marked: a tab-indented header, a CR LF file
    // and a line of Windows-1252 text.
    assert.deepEqual(
      shown.messages.map(({ file, line, column, severity, source, marked }) => ({ file, line, column, severity, source, marked })),
      [
        {
          file: 'game/g_target.c',
          line: 16,
          column: 33,
          severity: 'warning',
          source: '\t/*QUAKED target_marker (0 1 0) (? ? ?) (? ? ?)',
          marked: '?',
        },
        {
          file: 'game/monsters/m_animals.qc',
          line: 6,
          column: 0,
          severity: 'warning',
          source: '/*QUAKED target_speaker (1 0 0) (-8 -8 -8) (8 8 8)',
          marked: '/',
        },
        {
          file: 'game/monsters/m_animals.qc',
          line: 11,
          column: 46,
          severity: 'warning',
          source: 'A fish, café coloured; its comment never ends. ',
          marked: ' ',
        },
      ]
    );
    assert.equal(shown.fgd.name, 'game.fgd');
  });

  test('a file that fails shows its error and offers no FGD; the next file converts, and Copy copies its FGD', async () => {
    const page = await newPage();
    try {
      const failed = await compareWithCommandLine(page, path.join(fixturesDir, 'broken.def'));
      assert.equal(failed.status, 1);
      assert.deepEqual(
        failed.messages.map(({ file, line, column, severity }) => ({ file, line, column, severity })),
        [{ file: 'broken.def', line: 3, column: 37, severity: 'error' }]
      );
      assert.deepEqual(await fgdLines(page), []);
      assert.equal(await page.locator('#summary tbody tr').count(), 0);
      assert.equal(await page.locator('#copy').isEnabled(), false);
      // The same page goes on converting.
      const converted = await compareWithCommandLine(page, path.join(sourceDir, 'examples/lamps.def'));
      assert.equal(converted.fgd.name, 'lamps.fgd');
      assert.deepEqual(await fgdLines(page), converted.native.stdout.toString('utf8').split('\n'));
      await page.context().grantPermissions(['clipboard-read', 'clipboard-write']);
      await page.locator('#copy').click();
      assert.equal(await page.evaluate(() => navigator.clipboard.readText()), converted.native.stdout.toString('utf8'));
    } finally {
      await page.context().close();
    }
  });
});

// One case per control: the switch given through it reaches the program,
// which then gives what the same command line gives, and not what it gives
// without the switch (`base`, the other arguments of the case). -scan reads
// a box with a fraction, which a DEF file may not hold.
const controlCases = [
  { control: '-format', args: ['-format', 'ent'], input: 'examples/lamps.def' },
  { control: '-scan', args: ['-scan'], input: 'tests/web/fixtures/fractions.def' },
  { control: '-offset-glob', args: ['-offset-glob', 'lamp*', '-offset-glob', 'wall_?lock'], input: 'examples/lamps.def' },
  { control: '-noauto-offset-glob', args: ['-noauto-offset-glob'], input: 'examples/items.ent' },
  { control: '-bob', args: ['-bob'], input: 'examples/items.ent' },
  { control: '-bobparms', args: ['-bobparms', '90 4 -2'], input: 'examples/items.ent' },
  { control: '-bob-glob', args: ['-bob', '-bob-glob', 'lamp'], base: ['-bob'], input: 'examples/lamps.def' },
  { control: '-noauto-bob-glob', args: ['-bob', '-noauto-bob-glob'], base: ['-bob'], input: 'examples/items.ent' },
  { control: '-quote-names', args: ['-quote-names'], input: 'examples/lamps.def' },
  { control: '-code-keys', args: ['-scan', '-code-keys'], base: ['-scan'], input: 'tests/web/fixtures/spawn_code.c' },
  { control: '-rich', args: ['-rich'], input: 'examples/items.ent' },
  { control: '-portable', args: ['-portable'], input: 'examples/lamps.def' },
];

// The switches that need no control: the page shows no help or version
// text, and puts a name after -- itself when it must.
const switchesWithoutControls = ['-h', '-help', '--help', '-version', '--version', '--'];

describe('the controls', { concurrency: 4 }, () => {
  test('every switch of the usage text has a control, and every control a case here', async () => {
    const page = await newPage();
    try {
      const onPage = new Set(await page.locator('[data-switch]').evaluateAll((nodes) => nodes.map((node) => node.dataset.switch)));
      const usage = usageSwitches();
      assert.ok(usage.includes('-quote-names'), usage.join(' '));
      assert.deepEqual(usage.filter((name) => !switchesWithoutControls.includes(name) && !onPage.has(name)), []);
      assert.deepEqual([...onPage].filter((name) => !controlCases.some((c) => c.control === name)), []);
    } finally {
      await page.context().close();
    }
  });

  for (const { control, args, base = [], input } of controlCases) {
    test(control, async () => {
      const shown = await assertSameAsCommandLine(path.join(sourceDir, input), args);
      const without = runNative([...base, path.basename(input)], path.dirname(path.join(sourceDir, input)));
      assert.ok(
        shown.status !== without.status ||
          !shown.native.stdout.equals(without.stdout) ||
          !shown.native.stderr.equals(without.stderr),
        control + ' changes nothing in this case'
      );
    });
  }

  test('every control has a label', async () => {
    const page = await newPage();
    try {
      const unlabelled = await page.locator('input, select, textarea, button').evaluateAll((nodes) =>
        nodes
          .filter((node) => !(node.labels?.length > 0 || node.getAttribute('aria-label') || (node.tagName === 'BUTTON' && node.textContent.trim())))
          .map((node) => node.outerHTML)
      );
      assert.deepEqual(unlabelled, []);
    } finally {
      await page.context().close();
    }
  });
});

describe('the class summary', () => {
  test('one row per class with its kind, colour, size and numbers of keys and flags; filtered by name', async () => {
    const page = await newPage();
    try {
      await convertInPage(page, { files: [path.join(sourceDir, 'examples/items.ent')] });
      const rows = () =>
        page.locator('#summary tbody tr:not([hidden])').evaluateAll((trs) =>
          trs.map((tr) => {
            const swatch = tr.querySelector('.swatch');
            return [...tr.cells].map((cell) => cell.textContent.trim()).concat(swatch ? swatch.style.backgroundColor : '');
          })
        );
      assert.deepEqual(await rows(), [
        ['item_armor', 'point', '51 153 255', '32 × 32 × 32', '3', '2', 'rgb(51, 153, 255)'],
        ['weapon_nailgun', 'point', '0 128 204', '32 × 32 × 32', '3', '0', 'rgb(0, 128, 204)'],
        ['light', 'point', 'light', '16 × 16 × 16', '2', '1', ''],
        ['func_door', 'solid', '–', 'brush', '4', '2', ''],
      ]);
      await page.locator('#filter').fill('ON_');
      assert.deepEqual((await rows()).map((row) => row[0]), ['weapon_nailgun']);
      assert.equal(await page.locator('#class-count').textContent(), '1 of 4');
    } finally {
      await page.context().close();
    }
  });
});

describe('opening and taking files', { concurrency: 2 }, () => {
  test('files dropped on the page are converted', async () => {
    const page = await newPage();
    try {
      const text = fs.readFileSync(path.join(sourceDir, 'examples/lamps.def'), 'latin1');
      await page.evaluate((content) => {
        const transfer = new DataTransfer();
        transfer.items.add(new File([content], 'lamps.def'));
        document.getElementById('drop-zone').dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true }));
      }, text);
      const shown = await pageResult(page);
      assert.equal(shown.status, 0);
      assert.equal(shown.command, 'quarlin lamps.def');
      const fgd = await downloadFgd(page);
      assert.ok(fgd.bytes.equals(fs.readFileSync(path.join(sourceDir, 'tests/data/lamps.fgd'))));
    } finally {
      await page.context().close();
    }
  });

  test('several files are scanned together, or one of them is converted by its format', async () => {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'quarlin-web-'));
    const page = await newPage();
    try {
      for (const name of ['lamps.def', 'items.ent']) fs.copyFileSync(path.join(sourceDir, 'examples', name), path.join(folder, name));
      await convertInPage(page, { files: ['lamps.def', 'items.ent'].map((name) => path.join(folder, name)) });
      const scanned = await pageResult(page);
      const native = runNative(['-scan', '.'], folder);
      assert.equal(scanned.command, 'quarlin -scan .');
      assert.ok((await downloadFgd(page)).bytes.equals(native.stdout));
      assert.equal(await page.locator('#input-file').isVisible(), false);

      await page.locator('#mode-ent').check();
      assert.equal(await page.locator('#input-file').inputValue(), 'items.ent');
      assert.equal((await pageResult(page)).command, 'quarlin items.ent');
      assert.ok((await downloadFgd(page)).bytes.equals(fs.readFileSync(path.join(sourceDir, 'tests/data/items.fgd'))));

      await page.locator('#input-file').selectOption('lamps.def');
      const failed = await pageResult(page);
      assert.equal(failed.command, 'quarlin -format ent lamps.def');
      assert.deepEqual([failed.status, failed.downloadable], [1, false]);
      assert.deepEqual(failed.messages.map((message) => message.text), decodeText(runNative(['-format', 'ent', 'lamps.def'], folder).stderr).split('\n').slice(0, -1));
    } finally {
      await page.context().close();
      fs.rmSync(folder, { recursive: true, force: true });
    }
  });

  test('the page may connect nowhere, not even to where it came from', async () => {
    const page = await newPage();
    try {
      const refused = await page.evaluate((url) => fetch(url).then(() => false, () => true), server.url + 'index.html');
      assert.equal(refused, true);
    } finally {
      await page.context().close();
    }
  });

  test('the page works opened from disk, without a server', async () => {
    const base = 'file://' + webDir + '/';
    const context = await browser.newContext({ acceptDownloads: true });
    const page = await context.newPage();
    try {
      const requests = [];
      page.on('request', (request) => requests.push(request.url()));
      await page.goto(base + 'index.html');
      await convertInPage(page, { files: [path.join(sourceDir, 'examples/items.ent')] });
      const fgd = await downloadFgd(page);
      assert.equal(fgd.name, 'items.fgd');
      assert.ok(fgd.bytes.equals(fs.readFileSync(path.join(sourceDir, 'tests/data/items.fgd'))));
      assert.deepEqual(requests.filter((url) => !isOwnRequest(url, base)), []);
    } finally {
      await context.close();
    }
  });

  test('a scan of a folder reads the names the program reads', () => {
    // The page reads only the source files of a folder: its list must be
    // the program's.
    const program = fs.readFileSync(path.join(sourceDir, 'src/scan/source_tree.cpp'), 'utf8');
    const list = /sourceExtensions\[\] = \{([^}]*)\}/.exec(program);
    assert.ok(list, 'the list of source extensions in src/scan/source_tree.cpp');
    assert.deepEqual(require('../../web/inputs.js').sourceExtensions, [...list[1].matchAll(/"([^"]*)"/g)].map((m) => m[1]));
  });
});
