// Times the web page in headless Chromium and measures what it loads.
// Called by bench/web-page once the page, the browser and the benchmark
// tools are in place:
//   node bench/web_page.js WEB_DIR GENERATOR SCRATCH RUNS SIZES
// For the Q3 entities.def of the corpus (the folder QUARLIN_CORPUS names;
// skipped without one) and for
// generated DEF inputs of SIZES MiB (comma-separated), each in a freshly
// loaded page RUNS times:
// the time from the file input's change to the page having laid out the
// FGD, its messages and its summary ("shown"), and to the next frame after
// it ("painted"), both from the page's own performance marks; then the
// size of each file the page loads, as it is and compressed.
'use strict';

const childProcess = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const { startServer, launchBrowser } = require('../tests/web/support');

const [webDir, generator, scratch, runsText, sizesText] = process.argv.slice(2);
const runs = Number(runsText);
// The corpus of real files: the folder QUARLIN_CORPUS names, if any.
const corpus = process.env.QUARLIN_CORPUS;
const q3Def = corpus
  ? path.join(corpus, 'def/gtkradiant-gamepacks/ZeroRadiant/installs/Q3Pack/install/baseq3/scripts/entities.def')
  : null;

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

// One conversion of `file` in a page loaded for it; the times in ms.
async function timeConversion(browser, url, file) {
  const page = await browser.newPage();
  try {
    await page.addInitScript(() => {
      window.longTasks = [];
      new PerformanceObserver((list) => window.longTasks.push(...list.getEntries())).observe({ type: 'longtask', buffered: true });
    });
    await page.goto(url);
    await page.waitForFunction(() => document.getElementById('version').textContent !== '');
    await page.locator('input[type="file"]').first().setInputFiles(file);
    // Polled at intervals: the tests' wait watches every change of the
    // page, which in a run that makes hundreds of thousands of elements
    // costs the page's thread long tasks of its own.
    await page.waitForFunction(() => ![undefined, 'busy'].includes(document.body.dataset.status), null, { polling: 100 });
    const status = Number(await page.getAttribute('body', 'data-status'));
    const times = await page.evaluate(async () => {
      await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
      const painted = performance.now();
      const mark = (name) => performance.getEntriesByName(name).at(-1).startTime;
      const start = mark('quarlin-convert-start');
      const during = window.longTasks.filter((task) => task.startTime + task.duration >= start && task.startTime <= painted);
      const longest = Math.max(0, ...during.map((task) => task.duration));
      return { shown: mark('quarlin-convert-end') - start, painted: painted - start, longest };
    });
    return { status, ...times };
  } finally {
    await page.close();
  }
}

function longestText(ms) {
  return ms === 0 ? '-' : ms.toFixed(0) + ' ms';
}

async function timeInputs(browser, url, inputs) {
  console.log('| input | size | status | shown (median) | shown (min to max) | painted (median) | longest task (max) |');
  console.log('|---|---|---|---|---|---|---|');
  for (const { name, file } of inputs) {
    const results = [];
    for (let run = 0; run < runs; ++run) results.push(await timeConversion(browser, url, file));
    const shown = results.map((result) => result.shown);
    const size = fs.statSync(file).size;
    console.log(
      `| ${name} | ${(size / 1024).toFixed(0)} KiB | ${results[0].status} | ${median(shown).toFixed(1)} ms | ` +
        `${Math.min(...shown).toFixed(1)} to ${Math.max(...shown).toFixed(1)} ms | ` +
        `${median(results.map((result) => result.painted)).toFixed(1)} ms | ` +
        `${longestText(Math.max(...results.map((result) => result.longest)))} |`
    );
  }
}

// What the page loads: index.html and the files it names.
function loadedFiles() {
  const html = fs.readFileSync(path.join(webDir, 'index.html'), 'utf8');
  return ['index.html', ...[...html.matchAll(/(?:src|href)="([^"]+)"/g)].map((match) => match[1])];
}

function printSizes() {
  console.log('\n| file | bytes | gzip -9 | brotli |');
  console.log('|---|---|---|---|');
  const total = { raw: 0, gzip: 0, brotli: 0 };
  for (const name of loadedFiles()) {
    const bytes = fs.readFileSync(path.join(webDir, name));
    const sizes = {
      raw: bytes.length,
      gzip: zlib.gzipSync(bytes, { level: 9 }).length,
      brotli: zlib.brotliCompressSync(bytes).length,
    };
    for (const key of Object.keys(total)) total[key] += sizes[key];
    console.log(`| ${name} | ${sizes.raw} | ${sizes.gzip} | ${sizes.brotli} |`);
  }
  console.log(`| all | ${total.raw} | ${total.gzip} | ${total.brotli} |`);
}

async function main() {
  const inputs = [];
  if (q3Def === null) console.error('real file skipped: QUARLIN_CORPUS is not set');
  else if (fs.existsSync(q3Def)) inputs.push({ name: 'Q3 entities.def', file: q3Def });
  else console.error(`real file skipped: no ${q3Def}`);
  fs.mkdirSync(scratch, { recursive: true });
  for (const size of sizesText.split(',').filter((text) => text !== '')) {
    const file = path.join(scratch, `generated-${size}.def`);
    childProcess.execFileSync(generator, ['def', size + 'M', '1', file]);
    inputs.push({ name: `generated DEF ${size} MiB`, file });
  }
  // One class, then 200,000 of the same name, each skipped with a warning.
  const repeated = path.join(scratch, 'repeated.c');
  fs.writeFileSync(repeated, '/*QUAKED repeated (0 0 0) (0 0 0) (8 8 8)\n*/\n'.repeat(200001));
  inputs.push({ name: '200,000 warnings (-scan)', file: repeated });
  const server = await startServer(path.resolve(webDir));
  const browser = await launchBrowser();
  try {
    await timeInputs(browser, server.url, inputs);
  } finally {
    await browser.close();
    await server.close();
    fs.rmSync(scratch, { recursive: true, force: true });
  }
  printSizes();
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
