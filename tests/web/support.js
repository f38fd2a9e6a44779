// What the browser tests share: a local server for the page, headless
// Chromium, the page driven through its controls, and the command-line
// program to compare with.
'use strict';

const childProcess = require('node:child_process');
const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');
const { test } = require('node:test');
const { chromium } = require('playwright-core');

const sourceDir = path.resolve(__dirname, '../..');
const webDir = path.resolve(process.env.QUARLIN_WEB_DIR || path.join(sourceDir, 'build/web'));
const program = path.resolve(process.env.QUARLIN_PROGRAM || path.join(sourceDir, 'build/release/quarlin'));
// Definitions files of our own, always there; and real game files, in the
// folder QUARLIN_CORPUS names, when it names one.
const ownCorpusDir = path.join(sourceDir, 'tests/corpus');
const corpusDir = process.env.QUARLIN_CORPUS ? path.resolve(process.env.QUARLIN_CORPUS) : null;
const fixturesDir = path.join(__dirname, 'fixtures');

const contentTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
};

/** Serves the files of `root` on a free port of 127.0.0.1; resolves to {url, close}. */
function startServer(root) {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    const file = path.join(root, name.endsWith('/') ? name + 'index.html' : name);
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'Content-Type': contentTypes[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => {
      resolve({
        url: 'http://127.0.0.1:' + server.address().port + '/',
        close: () => new Promise((done) => server.close(done)),
      });
    });
  });
}

// The browser: QUARLIN_CHROMIUM, or chromium found on PATH.
function chromiumPath() {
  if (process.env.QUARLIN_CHROMIUM) return process.env.QUARLIN_CHROMIUM;
  for (const directory of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const candidate = path.join(directory, name);
      if (fs.existsSync(candidate)) return candidate;
    }
  }
  throw new Error('chromium not found on PATH; set QUARLIN_CHROMIUM to the browser');
}

// Chromium's sandbox cannot start as root; every other user keeps it. The
// other flags keep it from reaching for the network on its own.
function launchBrowser() {
  return chromium.launch({
    executablePath: chromiumPath(),
    chromiumSandbox: !(process.getuid && process.getuid() === 0),
    args: [
      '--disable-gpu',
      '--disable-quic',
      '--no-first-run',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
    ],
  });
}

/**
 * A new page at `url` in a context of its own; every request it makes is
 * recorded in `page.requests`, and errors of its scripts in `page.errors`.
 */
async function openPage(browser, url) {
  const context = await browser.newContext({ acceptDownloads: true });
  const page = await context.newPage();
  page.requests = [];
  page.errors = [];
  page.on('request', (request) => page.requests.push(request.url()));
  page.on('pageerror', (error) => page.errors.push(error.message));
  await page.goto(url);
  await page.waitForFunction(() => document.getElementById('version').textContent !== '');
  return page;
}

/**
 * True for a request of a page loaded from `base` to its own folder, or
 * for a blob that the page made itself (its worker's script): blob URLs
 * name the page's origin, "null" for a page opened from disk.
 */
function isOwnRequest(url, base) {
  const origin = base.startsWith('file:') ? 'null' : new URL(base).origin;
  return url.startsWith(base) || url.startsWith('blob:' + origin + '/');
}

/** Waits for the conversion under way to end; resolves to its exit status. */
async function finishedStatus(page) {
  await page.waitForSelector('body[data-status]:not([data-status="busy"])', { state: 'attached' });
  return Number(await page.getAttribute('body', 'data-status'));
}

/**
 * Sets the page's controls as the switches of `args` say, every other one
 * at its default, and, when they are given, hands the page `files` (paths
 * of files) or `folder` (the path of a folder); resolves to the exit status
 * once the conversion has ended. Each switch is found by its data-switch
 * attribute, so that the test does not depend on how the page draws it.
 */
async function convertInPage(page, { args = [], files, folder }) {
  await page.locator('#reset-options').click();
  const patterns = new Map();
  let mode = null;
  for (let i = 0; i < args.length; ++i) {
    const name = args[i];
    if (name === '-format') {
      mode = args[++i];
      continue;
    }
    if (name === '-scan') {
      mode = 'scan';
      continue;
    }
    const controls = page.locator(`[data-switch="${name}"]`);
    const field = page.locator(`input[type="text"][data-switch="${name}"]`);
    const list = page.locator(`textarea[data-switch="${name}"]`);
    if ((await list.count()) === 1) {
      if (!patterns.has(name)) patterns.set(name, []);
      patterns.get(name).push(args[++i]);
    } else if ((await field.count()) === 1) {
      await field.fill(args[++i]);
    } else if ((await controls.count()) === 1) {
      await controls.check();
    } else {
      throw new Error('the page has no control for ' + name);
    }
  }
  for (const [name, values] of patterns) await page.locator(`textarea[data-switch="${name}"]`).fill(values.join('\n'));
  const input = page.locator('input[type="file"]');
  if (folder !== undefined) await input.nth(1).setInputFiles(folder);
  else if (files !== undefined) await input.first().setInputFiles(files);
  if (mode !== null) await page.locator(`#mode-${mode}`).check();
  return finishedStatus(page);
}

/** What the page shows of the last conversion. */
async function pageResult(page) {
  const status = await finishedStatus(page);
  const messages = await page.locator('#messages li').evaluateAll((items) =>
    items.map((item) => ({
      text: item.querySelector('.text').textContent,
      severity: item.className,
      file: item.dataset.file,
      line: item.dataset.line === undefined ? undefined : Number(item.dataset.line),
      column: item.dataset.column === undefined ? undefined : Number(item.dataset.column),
      source: item.querySelector('pre.source code')?.textContent,
      marked: item.querySelector('pre.source mark')?.textContent,
    }))
  );
  return {
    status,
    command: await page.locator('#command').textContent(),
    messages,
    downloadable: await page.locator('#download').isEnabled(),
  };
}

/** Clicks Download; resolves to the file's suggested name and its bytes. */
async function downloadFgd(page) {
  const [download] = await Promise.all([page.waitForEvent('download'), page.locator('#download').click()]);
  return { name: download.suggestedFilename(), bytes: fs.readFileSync(await download.path()) };
}

/** Runs the command-line program as `quarlin ARGS...` in `cwd`. */
function runNative(args, cwd) {
  const result = childProcess.spawnSync(program, args, { cwd, argv0: 'quarlin', maxBuffer: 1 << 30 });
  if (result.error) throw result.error;
  return { status: result.status, stdout: result.stdout, stderr: result.stderr };
}

/**
 * The switches of the usage text: the words that begin each line listing
 * one, up to the first that is no switch ("-h, -help  display ..." lists
 * two).
 */
function usageSwitches() {
  const usage = runNative(['-help'], sourceDir).stdout.toString();
  const switches = [];
  for (const line of usage.split('\n')) {
    if (!line.startsWith('  -')) continue;
    for (const word of line.trim().split(/\s+/)) {
      if (!word.startsWith('-')) break;
      switches.push(word.replace(/,$/, ''));
    }
  }
  return switches;
}

/** Every regular file below `directory`, as full paths, in name order. */
function filesBelow(directory) {
  return fs
    .readdirSync(directory, { withFileTypes: true })
    .flatMap((entry) => {
      const full = path.join(directory, entry.name);
      return entry.isDirectory() ? filesBelow(full) : entry.isFile() ? [full] : [];
    })
    .sort();
}

/** The .def and .ent files below `directory`, at any depth, in name order. */
function definitionFilesBelow(directory) {
  return filesBelow(directory).filter((file) => /\.(def|ent)$/i.test(file));
}

/**
 * The real files to convert: {directory, files}, or {skipped} with the
 * reason when there are none. A folder that QUARLIN_CORPUS names must hold
 * some.
 */
function realCorpus() {
  if (corpusDir === null) return { skipped: 'real files skipped: QUARLIN_CORPUS is not set' };
  const files = fs.existsSync(corpusDir) ? definitionFilesBelow(corpusDir) : [];
  if (files.length > 0) return { directory: corpusDir, files };
  throw new Error('QUARLIN_CORPUS names ' + corpusDir + ', which holds no .def or .ent file');
}

/**
 * What `build` returns, for a suite to make its tests of. When it throws, a
 * test that fails with its error stands for the tests, so that the summary
 * counts the failure, and the result is `empty`.
 */
function listOrFailingTest(build, empty = []) {
  try {
    return build();
  } catch (error) {
    test('the list of tests is made', () => {
      throw error;
    });
    return empty;
  }
}

module.exports = {
  sourceDir,
  webDir,
  ownCorpusDir,
  fixturesDir,
  startServer,
  launchBrowser,
  openPage,
  convertInPage,
  finishedStatus,
  pageResult,
  downloadFgd,
  runNative,
  usageSwitches,
  filesBelow,
  definitionFilesBelow,
  realCorpus,
  listOrFailingTest,
  isOwnRequest,
};
