// The web page in headless Chromium as a mapper uses it: a large input
// converting while the page stays live, a failed DEF reading read again as
// source code, options kept over a reload, a phone's screen, a class's
// property panel and the class table from the keyboard, and a run with a
// great many messages.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { after, before, describe, test } = require('node:test');
const {
  sourceDir,
  webDir,
  fixturesDir,
  startServer,
  launchBrowser,
  openPage,
  convertInPage,
  finishedStatus,
  pageResult,
  downloadFgd,
  runNative,
} = require('./support');
const { decodeText } = require('../../web/messages.js');

let server;
let browser;
let scratch;

before(async () => {
  server = await startServer(webDir);
  browser = await launchBrowser();
  scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'quarlin-web-use-'));
});

after(async () => {
  await browser?.close();
  await server?.close();
  if (scratch) fs.rmSync(scratch, { recursive: true, force: true });
});

// A file of `scratch` with `text` in it; its path.
function scratchFile(name, text) {
  const file = path.join(scratch, name);
  fs.writeFileSync(file, text);
  return file;
}

// A DEF file of about `megabytes` MiB: classes of a few keys and flags each.
function largeDef(name, megabytes) {
  const classes = [];
  let size = 0;
  for (let index = 0; size < megabytes << 20; ++index) {
    const text =
      `/*QUAKED item_generated_${index} (0 0.5 1) (-16 -16 -16) (16 16 16) SUSPENDED SILENT\n` +
      'A generated pickup whose description runs over a line or two, as the real ones do, ' +
      'so that the file is of the size of a large game.\n' +
      'count : "how much it gives"\nwait : "seconds before it comes back"\nmodel="models/items/box.md3"\n*/\n';
    classes.push(text);
    size += text.length;
  }
  return scratchFile(name, classes.join(''));
}

async function withPage(work, options = {}) {
  const context = await browser.newContext({ acceptDownloads: true, ...options });
  const page = await context.newPage();
  page.requests = [];
  page.errors = [];
  page.on('pageerror', (error) => page.errors.push(error.message));
  await page.goto(server.url);
  await page.waitForFunction(() => document.getElementById('version').textContent !== '');
  try {
    await work(page);
    assert.deepEqual(page.errors, [], 'errors of the page');
  } finally {
    await context.close();
  }
}

// What the download and copy buttons offer now.
async function offered(page) {
  return {
    status: await page.getAttribute('body', 'data-status'),
    download: await page.locator('#download').textContent(),
    downloadable: await page.locator('#download').isEnabled(),
    copyable: await page.locator('#copy').isEnabled(),
  };
}

function nativeLines(stderr) {
  return decodeText(stderr).split('\n').slice(0, -1);
}

describe('a run under way', { concurrency: 2 }, () => {
  test('a large input: the page is busy, offers no stale Download, and then gives the bytes of the command line', async () => {
    const large = largeDef('large.def', 20);
    const native = runNative(['large.def'], scratch);
    await withPage(async (page) => {
      assert.equal(await convertInPage(page, { files: [path.join(sourceDir, 'examples/lamps.def')] }), 0);
      assert.deepEqual(await offered(page), { status: '0', download: 'Download lamps.fgd', downloadable: true, copyable: true });
      await page.locator('input[type="file"]').first().setInputFiles(large);
      assert.deepEqual(await offered(page), { status: 'busy', download: 'Download', downloadable: false, copyable: false });
      assert.equal(await page.locator('#result').evaluate((result) => result.inert), true);
      assert.equal(await finishedStatus(page), 0);
      const fgd = await downloadFgd(page);
      assert.equal(fgd.name, 'large.fgd');
      assert.ok(fgd.bytes.equals(native.stdout), "the FGD differs from the command line's");
      assert.equal(await page.locator('#result').evaluate((result) => result.inert), false);
    });
  });

  test('a new run ends the one under way, whose result never shows', async () => {
    const large = largeDef('larger.def', 20);
    await withPage(async (page) => {
      const input = page.locator('input[type="file"]').first();
      await input.setInputFiles(large);
      await input.setInputFiles(path.join(sourceDir, 'examples/lamps.def'));
      assert.equal(await finishedStatus(page), 0);
      // Long enough for the large run to have ended, had it gone on.
      await page.waitForTimeout(2000);
      assert.equal(await page.locator('#class-count').textContent(), '2 classes');
      const fgd = await downloadFgd(page);
      assert.equal(fgd.name, 'lamps.fgd');
      assert.ok(fgd.bytes.equals(fs.readFileSync(path.join(sourceDir, 'tests/data/lamps.fgd'))));
    });
  });

  test('typing in a field runs the conversion once, after a pause, and the page is busy from the first key', async () => {
    await withPage(async (page) => {
      await convertInPage(page, { files: [path.join(sourceDir, 'examples/lamps.def')] });
      const runs = () => page.evaluate(() => performance.getEntriesByName('quarlin-convert-start').length);
      const before = await runs();
      const field = page.locator('textarea[data-switch="-offset-glob"]');
      await field.press('l');
      assert.equal(await page.getAttribute('body', 'data-status'), 'busy');
      assert.equal(await page.locator('#download').isEnabled(), false);
      await field.pressSequentially('amp*', { delay: 60 });
      assert.equal(await finishedStatus(page), 0);
      assert.equal(await runs(), before + 1);
      const shown = await pageResult(page);
      assert.equal(shown.command, "quarlin -offset-glob 'lamp*' lamps.def");
      const native = runNative(['-offset-glob', 'lamp*', 'lamps.def'], path.join(sourceDir, 'examples'));
      assert.ok((await downloadFgd(page)).bytes.equals(native.stdout));
    });
  });
});

describe('a DEF file that the strict reading refuses', { concurrency: 2 }, () => {
  // The input, the words under its error, and the class that -scan finds.
  const cases = [
    { file: 'fractions.def', words: 'A box in a DEF file takes whole numbers: -16.5 has a fraction.' },
    { file: 'comment.def', words: 'which begins /*QUAKED' },
  ];
  for (const { file, words } of cases) {
    test(`${file}: the error says what the strict form expects, and one click reads it as source code`, async () => {
      await withPage(async (page) => {
        const input = path.join(fixturesDir, file);
        assert.equal(await convertInPage(page, { files: [input] }), 1);
        const advice = await page.locator('#messages li.error .advice').textContent();
        assert.ok(advice.includes(words), advice);
        const tryScan = page.locator('#try-scan');
        assert.equal(await tryScan.textContent(), 'Read it as source code (-scan)');
        await tryScan.click();
        assert.equal(await finishedStatus(page), 0);
        const shown = await pageResult(page);
        assert.equal(shown.command, 'quarlin -scan ' + file);
        const native = runNative(['-scan', file], fixturesDir);
        assert.deepEqual(shown.messages.map((message) => message.text), nativeLines(native.stderr));
        assert.ok((await downloadFgd(page)).bytes.equals(native.stdout));
        assert.equal(await tryScan.isVisible(), false);
        // The one click is not remembered: the next visit reads the file strictly again.
        await page.reload();
        await page.waitForFunction(() => document.getElementById('version').textContent !== '');
        await page.locator('input[type="file"]').first().setInputFiles(input);
        assert.equal(await finishedStatus(page), 1);
        assert.equal((await pageResult(page)).command, 'quarlin ' + file);
      });
    });
  }

  test('a DEF file that converts offers no -scan', async () => {
    await withPage(async (page) => {
      assert.equal(await convertInPage(page, { files: [path.join(sourceDir, 'examples/lamps.def')] }), 0);
      assert.equal(await page.locator('#try-scan').isVisible(), false);
      assert.equal(await page.locator('#messages .advice').count(), 0);
    });
  });
});

describe('options over a reload', () => {
  test('the options, the filter and the reading chosen for an extension are kept, the files never; Default options forgets them', async () => {
    const lamps = path.join(sourceDir, 'examples/lamps.def');
    await withPage(async (page) => {
      const reload = async () => {
        await page.reload();
        await page.waitForFunction(() => document.getElementById('version').textContent !== '');
      };
      await page.locator('[data-switch="-rich"]').check();
      await page.locator('[data-switch="-quote-names"]').check();
      await page.locator('input[type="radio"][data-switch="-bob"]').check();
      await page.locator('textarea[data-switch="-offset-glob"]').fill('lamp*\nwall_?lock');
      await page.locator('#filter').fill('wall');
      await page.locator('input[type="file"]').first().setInputFiles(lamps);
      await page.locator('#mode-scan').check();
      assert.equal(await finishedStatus(page), 0);
      await reload();
      const controls = async () => ({
        rich: await page.locator('[data-switch="-rich"]').isChecked(),
        quoteNames: await page.locator('[data-switch="-quote-names"]').isChecked(),
        bob: await page.locator('input[type="radio"][data-switch="-bob"]').isChecked(),
        portable: await page.locator('[data-switch="-portable"]').isChecked(),
        patterns: await page.locator('textarea[data-switch="-offset-glob"]').inputValue(),
        filter: await page.locator('#filter').inputValue(),
      });
      assert.deepEqual(await controls(), { rich: true, quoteNames: true, bob: true, portable: false, patterns: 'lamp*\nwall_?lock', filter: 'wall' });
      const stored = await page.evaluate(() => JSON.stringify(localStorage));
      assert.ok(!stored.includes('lamps'), stored);
      // The same file is read as it was last, with the options kept.
      await page.locator('input[type="file"]').first().setInputFiles(lamps);
      assert.equal(await finishedStatus(page), 0);
      assert.equal((await pageResult(page)).command, "quarlin -scan -rich -offset-glob 'lamp*' -offset-glob 'wall_?lock' -bob -quote-names lamps.def");
      assert.deepEqual(await page.locator('#summary tbody th').allTextContents(), ['wall_block']);

      await page.locator('#reset-options').click();
      assert.equal(await finishedStatus(page), 0);
      assert.equal((await pageResult(page)).command, 'quarlin lamps.def');
      await reload();
      assert.deepEqual(await controls(), { rich: false, quoteNames: false, bob: false, portable: false, patterns: '', filter: '' });
      assert.equal(await page.evaluate(() => localStorage.length), 0);
      await page.locator('input[type="file"]').first().setInputFiles(lamps);
      assert.equal(await finishedStatus(page), 0);
      assert.equal((await pageResult(page)).command, 'quarlin lamps.def');
    });
  });
});

describe('on a phone', () => {
  test('at 390 px nothing scrolls sideways, the table scrolls in its own box, and each run ends with its status and Download in sight', async () => {
    const names = Array.from({ length: 300 }, (_, index) => `/*QUAKED monster_with_a_rather_long_name_for_a_phone_${index} (1 0 0) (-16 -16 -24) (16 16 32)\n*/\n`);
    const input = scratchFile('long_names.def', names.join('') + '/*QUAKED broken_box (1 0 0) (-16 -16 -24) (16 16 32.5) with a long header line that goes on\n*/\n');
    await withPage(
      async (page) => {
        const inSight = (selector) =>
          page.locator(selector).evaluate((node) => {
            const box = node.getBoundingClientRect();
            return box.top >= 0 && box.bottom <= window.innerHeight;
          });
        const sideways = () => page.evaluate(() => document.documentElement.scrollWidth - window.innerWidth);
        assert.equal(await sideways(), 0);
        for (const [what, act] of [
          ['choosing the file', () => page.locator('input[type="file"]').first().setInputFiles(input)],
          ['an option', () => page.locator('#mode-scan').check()],
        ]) {
          await act();
          await finishedStatus(page);
          assert.equal(await inSight('#status'), true, what);
          assert.equal(await inSight('#download'), true, what);
          assert.equal(await sideways(), 0, what);
        }
        assert.equal(await page.locator('#class-count').textContent(), '301 classes');
        const box = await page.locator('#summary-box').evaluate((node) => ({
          across: node.scrollWidth > node.clientWidth,
          down: node.scrollHeight > node.clientHeight,
        }));
        assert.deepEqual(box, { across: true, down: true });
      },
      { viewport: { width: 390, height: 844 }, isMobile: true, hasTouch: true }
    );
  });
});

describe('the classes', { concurrency: 2 }, () => {
  test('the property panel shows a class as an editor does: display names and defaults, a drop-down for a list, a check box per flag, the description and the helpers', async () => {
    await withPage(async (page) => {
      await convertInPage(page, { args: ['-rich'], files: [path.join(fixturesDir, 'panel.ent')] });
      assert.deepEqual(await page.locator('#summary tbody th').allTextContents(), ['lamp post', 'wall']);
      await page.locator('#summary tbody tr').first().click();
      const panel = page.locator('#properties');
      assert.equal(await panel.locator('h4').textContent(), 'lamp post point class');
      const keys = await panel.locator('table.keys tbody tr').evaluateAll((rows) =>
        rows.map((row) => {
          const control = row.querySelector('select, input');
          return {
            label: row.querySelector('label').textContent,
            value: control.value,
            choices: control.tagName === 'SELECT' ? [...control.options].map((option) => option.textContent) : null,
            help: row.querySelector('.key-help')?.textContent,
          };
        })
      );
      assert.deepEqual(keys, [
        { label: 'Light Style', value: '1', choices: ['Steady', 'Flicker', 'Pulse & fade'], help: 'How the lamp lights.' },
        { label: 'Broken', value: '0', choices: ['No', 'Yes'], help: 'The lamp gives no light.' },
        { label: 'Tint', value: '1 0.5 0', choices: null, help: 'Colour of its light.' },
        { label: 'Height', value: '64', choices: null, help: 'Height of the post.' },
      ]);
      assert.equal(await panel.locator('tr[data-key="_color"] .swatch').evaluate((swatch) => swatch.style.backgroundColor), 'rgb(255, 128, 0)');
      const flags = await panel.locator('fieldset.flags input[type="checkbox"]').evaluateAll((boxes) =>
        boxes.map((box) => [box.labels[0].textContent, box.dataset.flag, box.checked])
      );
      assert.deepEqual(flags, [
        ['Start off', '1', false],
        ['No shadow', '8', false],
      ]);
      assert.equal(await panel.locator('.description').textContent(), 'A lamp on a post.\n\nIt lights the street.');
      const helpers = await panel.locator('dl.helpers').evaluate((list) => ({
        text: list.textContent,
        swatch: list.querySelector('.swatch').style.backgroundColor,
      }));
      assert.deepEqual(helpers, {
        text: 'Size16 × 16 × 64, from -8 -8 0 to 8 8 64Colour 255 128 0Modelmodels/lamp.md3',
        swatch: 'rgb(255, 128, 0)',
      });
      // The panel's line in the FGD text.
      await panel.getByRole('button', { name: 'Show in the FGD text' }).click();
      assert.ok((await page.locator('#fgd .line.marked').textContent()).startsWith('@PointClass size(-8 -8 0, 8 8 64)'));
    });
  });

  test('the table is one stop of the Tab key, its arrow keys move the selection, and only the rows in sight are made', async () => {
    const names = Array.from({ length: 20000 }, (_, index) => `/*QUAKED class_${index} (1 0 0) ?\n*/\n`);
    const input = scratchFile('many.def', names.join(''));
    await withPage(async (page) => {
      await convertInPage(page, { files: [input] });
      assert.equal(await page.locator('#class-count').textContent(), '20000 classes');
      assert.ok((await page.locator('#summary tbody tr').count()) < 200);
      const focused = () => page.evaluate(() => document.activeElement.id || document.activeElement.tagName);
      const selected = () => page.locator('#properties h4 code').textContent();
      await page.locator('#filter').focus();
      await page.keyboard.press('Tab');
      assert.equal(await focused(), 'summary');
      for (const [key, name] of [
        ['ArrowDown', 'class_0'],
        ['ArrowDown', 'class_1'],
        ['End', 'class_19999'],
        ['ArrowUp', 'class_19998'],
        ['Home', 'class_0'],
      ]) {
        await page.keyboard.press(key);
        assert.equal(await selected(), name, key);
        assert.equal(await page.locator('#summary tbody tr[aria-selected="true"] th').textContent(), name, key);
      }
      await page.keyboard.press('Tab');
      assert.notEqual(await focused(), 'summary');
      assert.equal(await page.evaluate(() => document.activeElement.closest('#summary')), null);
      // The filter finds any class among them at once; the selection stays.
      await page.locator('#filter').fill('ss_1999');
      assert.equal(await page.locator('#class-count').textContent(), '11 of 20000');
      assert.deepEqual(await page.locator('#summary tbody th').allTextContents(), ['class_1999', ...Array.from({ length: 10 }, (_, i) => 'class_1999' + i)]);
    });
  });
});

describe('many messages', () => {
  test('a run with 200,000 warnings shows every one, each with its input line once in sight', async () => {
    const input = scratchFile('repeated.c', '/*QUAKED repeated (0 0 0) (0 0 0) (8 8 8)\n*/\n'.repeat(200001));
    const native = nativeLines(runNative(['-scan', 'repeated.c'], scratch).stderr);
    assert.equal(native.length, 200000);
    await withPage(async (page) => {
      assert.equal(await convertInPage(page, { files: [input] }), 0);
      assert.equal(await page.locator('#status').textContent(), '1 class, 200000 warnings.');
      const items = page.locator('#messages li');
      assert.equal(await items.count(), 200000);
      const texts = await page.locator('#messages li .text').evaluateAll((nodes) => nodes.map((node) => node.textContent));
      assert.deepEqual(texts, native);
      const sourceOf = (item) => item.locator('pre.source code').textContent();
      assert.equal(await sourceOf(items.first()), '/*QUAKED repeated (0 0 0) (0 0 0) (8 8 8)');
      const last = items.last();
      await last.scrollIntoViewIfNeeded();
      await last.locator('pre.source').waitFor();
      assert.equal(await sourceOf(last), '/*QUAKED repeated (0 0 0) (0 0 0) (8 8 8)');
      assert.equal(await last.getAttribute('data-line'), '400001');
    });
  });
});

describe('several files', () => {
  test('a drop that brings no file, such as a text, leaves the files and the result as they were', async () => {
    await withPage(async (page) => {
      await convertInPage(page, { files: [path.join(sourceDir, 'examples/lamps.def')] });
      await page.evaluate(() => {
        const transfer = new DataTransfer();
        transfer.setData('text/plain', 'lamps');
        document.getElementById('drop-zone').dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true }));
      });
      await page.waitForTimeout(300);
      assert.equal(await page.locator('#loaded').textContent(), 'Loaded lamps.def.');
      assert.deepEqual(await offered(page), { status: '0', download: 'Download lamps.fgd', downloadable: true, copyable: true });
    });
  });

  test('the page says which files a run reads, and why it leaves the others', async () => {
    const folder = fs.mkdtempSync(path.join(scratch, 'several-'));
    for (const name of ['lamps.def', 'items.ent']) fs.copyFileSync(path.join(sourceDir, 'examples', name), path.join(folder, name));
    fs.copyFileSync(path.join(sourceDir, 'examples/guard.ent'), path.join(folder, 'guard.ent'));
    await withPage(async (page) => {
      await convertInPage(page, { files: ['lamps.def', 'items.ent', 'guard.ent'].map((name) => path.join(folder, name)) });
      assert.equal(
        await page.locator('#loaded').textContent(),
        'Loaded 3 files. The scan reads lamps.def; it does not read guard.ent and items.ent: a scan reads only source files (.c .cc .cpp .cxx .h .hh .hpp .qc .qh .hc .def).'
      );
      await page.locator('#mode-ent').check();
      await finishedStatus(page);
      assert.equal(
        await page.locator('#loaded').textContent(),
        'Loaded 3 files. Reading by format converts one file, guard.ent (chosen below); it does not read items.ent and lamps.def.'
      );
    });
  });
});
