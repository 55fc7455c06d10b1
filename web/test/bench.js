// Benchmark of the web edition in headless Chromium (not a test: it reports, it
// does not judge). Usage: node test/bench.js   (SITE_DIR as for the browser test)
//   first visit   bytes the server sends (gzip) for the page, and with the
//                 service worker's offline copy of the whole site
//   usable        navigation start to the page ready to press, cold HTTP cache
//   first press   navigation start to the first successful press done (the worked
//                 example's entries set by script, no time for typing), against a
//                 bare page of the same HTML without its scripts, style and core
//                 (navigation start to its load event), cold, interleaved runs
//   on screen     the same two, each to no earlier than its first contentful paint: a
//                 person presses only what is on the screen, and a bare page is of use
//                 to a person once it is painted
//   press         one press of お勘定 on the worked example, results written
//   per engine    navigation to the first successful press and the bare page's load, as
//                 above, in Chromium, Firefox and WebKit through test/engines/driver.js,
//                 each run in a fresh profile (BENCH_ENGINES: which, all three by default;
//                 WebKit needs DISPLAY: an X server with a window manager;
//                 BENCH_ENGINE_RUNS: runs per engine, 7 by default)
// Every run is appended to bench/runs/web.tsv: the Chromium figures as one row, each
// engine's as a row of its own.
'use strict';
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { chromium } = require('playwright-core');
const { serve } = require('../tools/serve.js');
const { ENGINES, launch, version } = require('./engines/driver.js');
const { appendRun } = require('./runlog.js');
const EXAMPLE = require('../../tests/worked_example.json');

const SITE = process.env.SITE_DIR || path.join(__dirname, '../../build-web/site');
const WAIT = 10000;
const ARGS = ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync'];
const RUNS = Number(process.env.BENCH_RUNS || 21);

// The page's own HTML without what it loads, padded to the same size.
function barePage(site) {
  const html = fs.readFileSync(path.join(site, 'index.html'), 'utf8');
  const bare = html.replace(/<script[^>]*>[\s\S]*?<\/script>\n?/g, '')
    .replace(/<style>[\s\S]*?<\/style>\n?/g, '').replace(/<link [^>]*>\n?/g, '')
    .replace(/ autofocus(?=[ >])/g, ''); // a focus is the page's behaviour, not its markup's weight
  return bare + '<!--' + 'x'.repeat(Math.max(0, Buffer.byteLength(html) - Buffer.byteLength(bare) - 7)) + '-->';
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
// Navigation start to the page's first contentful paint, once it has come.
const firstPaint = (page) =>
  page.waitForFunction(() => performance.getEntriesByName('first-contentful-paint')[0]?.startTime,
    null, { timeout: WAIT }).then((handle) => handle.jsonValue());
const ready = (page) =>
  page.waitForFunction(() => document.documentElement.dataset.ready === 'true', null, { timeout: WAIT });

// The entries go in as if typed at once, and お勘定 is pressed: navigation start to the
// answer, in the page's own clock.
function pressNow() {
  const start = performance.now();
  const set = (id, text) => {
    const e = document.getElementById(id);
    e.value = text;
    e.dispatchEvent(new Event('input', { bubbles: true }));
  };
  for (const [id, text] of [['YenEdit', '10000'], ['CmbBox1', '部長さん'], ['CmbBox2', '男の人'],
    ['CmbBox3', '女の人'], ['SumEdit2', '3'], ['SumEdit3', '2']]) set(id, text);
  document.getElementById('CalcBitBtn').click();
  if (document.getElementById('NowZanEdit').value !== '400') throw new Error('no result');
  return performance.getEntriesByName('pocheta-ready')[0].startTime + performance.now() - start;
}

// [engine, first press, bare page's load] medians, in every engine, the two interleaved.
async function perEngine(origin) {
  const engines = (process.env.BENCH_ENGINES || ENGINES.join(',')).split(',');
  const runs = Number(process.env.BENCH_ENGINE_RUNS || 7);
  const rows = [];
  for (const engine of engines) {
    const browser = await launch(engine);
    const press = [];
    const bare = [];
    try {
      for (let i = 0; i < runs; i++) {
        let page = await browser.open(origin, { width: 360, height: 640 });
        await page.ready();
        press.push(await page.evaluate(pressNow));
        await page.close();
        page = await browser.open(origin + 'bare.html', { width: 360, height: 640 });
        bare.push(await page.waitFor(() => performance.getEntriesByType('navigation')[0]?.loadEventEnd));
        await page.close();
      }
    } finally {
      await browser.close();
    }
    rows.push([version(engine), median(press), median(bare)]);
  }
  return { runs, rows };
}

async function main() {
  // The site with the bare page beside it, served by the same server.
  const root = fs.mkdtempSync(path.join(os.tmpdir(), 'pocheta-bench-site-'));
  fs.cpSync(SITE, root, { recursive: true });
  fs.writeFileSync(path.join(root, 'bare.html'), barePage(SITE));
  const server = await serve(root, 0);
  const origin = `http://127.0.0.1:${server.address().port}/`;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'pocheta-bench-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: '/usr/bin/chromium', headless: true, args: ARGS,
  });
  try {
    const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', headless: true, args: ARGS });

    // First visit: what the page itself loads (no worker), then in a fresh profile
    // with the worker, which also keeps a copy of the whole site.
    const bare = await browser.newContext({ serviceWorkers: 'block' });
    const first = await bare.newPage();
    server.bytesSent = 0;
    await first.goto(origin);
    await ready(first);
    await first.waitForLoadState('networkidle', { timeout: WAIT });
    const pageBytes = server.bytesSent;
    await bare.close();

    const page = context.pages()[0] || (await context.newPage());
    server.bytesSent = 0;
    await page.goto(origin);
    await ready(page);
    await page.waitForFunction(async () => {
      const registration = await navigator.serviceWorker.ready;
      return registration.active !== null && navigator.serviceWorker.controller !== null;
    }, null, { timeout: WAIT });
    const siteBytes = server.bytesSent;

    // Navigation to usable and to the first successful press, against the bare page,
    // each run in a fresh context with a cold cache, the two interleaved.
    const usable = [];
    const firstPress = [];
    const bareLoad = [];
    const pressOnScreen = [];
    const bareOnScreen = [];
    for (let i = 0; i < RUNS; i++) {
      let fresh = await browser.newContext({ serviceWorkers: 'block' });
      let p = await fresh.newPage();
      await p.goto(origin);
      await ready(p);
      usable.push(await p.evaluate(() => performance.getEntriesByName('pocheta-ready')[0].startTime));
      // The entries go in as if typed at once: the time to the first answer is the page's.
      firstPress.push(await p.evaluate(pressNow));
      pressOnScreen.push(Math.max(firstPress.at(-1), await firstPaint(p)));
      await fresh.close();
      fresh = await browser.newContext({ serviceWorkers: 'block' });
      p = await fresh.newPage();
      await p.goto(origin + 'bare.html', { waitUntil: 'load' });
      bareLoad.push(await p.evaluate(() => performance.getEntriesByType('navigation')[0].loadEventEnd));
      bareOnScreen.push(Math.max(bareLoad.at(-1), await firstPaint(p)));
      await fresh.close();
    }

    // One press on the worked example: the click handler runs to the results at once.
    await page.fill('#YenEdit', '10000');
    for (const [n, role, heads] of [[1, '部長さん', '1'], [2, '男の人', '3'], [3, '女の人', '2']]) {
      await page.fill('#CmbBox' + n, role);
      await page.fill('#SumEdit' + n, heads);
    }
    // The browser's clock is coarse (0.1 ms): time rounds of presses, not single ones.
    const presses = await page.evaluate(() => {
      const button = document.getElementById('CalcBitBtn');
      const perPress = [];
      for (let round = 0; round < 20; round++) {
        const start = performance.now();
        for (let i = 0; i < 200; i++) button.click();
        perPress.push((performance.now() - start) / 200);
      }
      return perPress;
    });
    const result = await page.inputValue('#NowZanEdit');
    if (result !== EXAMPLE.change) throw new Error('the worked example gave ' + result);
    await browser.close();

    const rows = [
      ['first visit, the page (gzip)', `${(pageBytes / 1024).toFixed(1)} KB`],
      ['first visit, with the offline copy of the site', `${(siteBytes / 1024).toFixed(1)} KB`],
      [`navigation to usable, median of ${RUNS} cold loads`, `${median(usable).toFixed(1)} ms`],
      [`navigation to the first successful press, median of ${RUNS}`, `${median(firstPress).toFixed(1)} ms`],
      [`bare page of the same HTML size, to its load event, median of ${RUNS}`, `${median(bareLoad).toFixed(1)} ms`],
      ['first press against the bare page', `${(median(firstPress) / median(bareLoad)).toFixed(2)} ×`],
      [`first press on screen (no earlier than the page's first paint), median of ${RUNS}`, `${median(pressOnScreen).toFixed(1)} ms`],
      [`bare page on screen (its load event or first paint, the later), median of ${RUNS}`, `${median(bareOnScreen).toFixed(1)} ms`],
      ['first press on screen against the bare page on screen', `${(median(pressOnScreen) / median(bareOnScreen)).toFixed(2)} ×`],
      ['one press of お勘定, median of 20 rounds of 200', `${(median(presses) * 1000).toFixed(0)} µs`],
    ];
    console.log('| what | web edition |\n|---|---:|');
    for (const [what, figure] of rows) console.log(`| ${what} | ${figure} |`);
    const run = (engine, rounds, fields) => ({
      engine, rounds, page_kb: '-', site_kb: '-', usable_ms: '-', first_press_ms: '-', bare_load_ms: '-',
      first_press_ratio: '-', press_on_screen_ms: '-', bare_on_screen_ms: '-', on_screen_ratio: '-', press_us: '-',
      note: '-', ...fields,
    });
    const fixed = (value, digits = 1) => value.toFixed(digits);
    appendRun('web.tsv', run(version('chromium'), RUNS, {
      page_kb: fixed(pageBytes / 1024), site_kb: fixed(siteBytes / 1024), usable_ms: fixed(median(usable)),
      first_press_ms: fixed(median(firstPress)), bare_load_ms: fixed(median(bareLoad)),
      first_press_ratio: fixed(median(firstPress) / median(bareLoad), 2),
      press_on_screen_ms: fixed(median(pressOnScreen)), bare_on_screen_ms: fixed(median(bareOnScreen)),
      on_screen_ratio: fixed(median(pressOnScreen) / median(bareOnScreen), 2),
      press_us: fixed(median(presses) * 1000, 0), note: `load ${os.loadavg()[0].toFixed(1)}`,
    }));

    const engines = await perEngine(origin);
    console.log(`\n| engine | first press, median of ${engines.runs} | bare page | first press against the bare page |` +
      '\n|---|---:|---:|---:|');
    for (const [engine, press, bare] of engines.rows) {
      console.log(`| ${engine} | ${press.toFixed(1)} ms | ${bare.toFixed(1)} ms | ${(press / bare).toFixed(2)} × |`);
      appendRun('web.tsv', run(engine, engines.runs, {
        first_press_ms: fixed(press), bare_load_ms: fixed(bare), first_press_ratio: fixed(press / bare, 2),
        note: `fresh profile per run; load ${os.loadavg()[0].toFixed(1)}`,
      }));
    }
  } finally {
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
    fs.rmSync(root, { recursive: true, force: true });
    server.close();
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
