// Benchmark of the web edition in headless Chromium (not a test: it reports, it
// does not judge). Usage: node test/bench.js   (SITE_DIR as for the browser test)
//   first visit   bytes the server sends (gzip) for the page, and with the
//                 service worker's offline copy of the whole site
//   usable        navigation start to the page ready to press, cold HTTP cache
//   press         one press of お勘定 on the worked example, results written
'use strict';
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { chromium } = require('playwright-core');
const { serve } = require('../tools/serve.js');

const SITE = process.env.SITE_DIR || path.join(__dirname, '../../build-web/site');
const WAIT = 10000;
const ARGS = ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync'];
const RUNS = Number(process.env.BENCH_RUNS || 21);

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const ready = (page) =>
  page.waitForFunction(() => document.documentElement.dataset.ready === 'true', null, { timeout: WAIT });

async function main() {
  const server = await serve(SITE, 0);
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

    // Navigation to usable, each run in a fresh context with a cold cache.
    const usable = [];
    for (let i = 0; i < RUNS; i++) {
      const fresh = await browser.newContext({ serviceWorkers: 'block' });
      const p = await fresh.newPage();
      await p.goto(origin);
      await ready(p);
      usable.push(await p.evaluate(() => performance.getEntriesByName('pocheta-ready')[0].startTime));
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
    if (result !== '400') throw new Error('the worked example gave ' + result);
    await browser.close();

    const rows = [
      ['first visit, the page (gzip)', `${(pageBytes / 1024).toFixed(1)} KB`],
      ['first visit, with the offline copy of the site', `${(siteBytes / 1024).toFixed(1)} KB`],
      [`navigation to usable, median of ${RUNS} cold loads`, `${median(usable).toFixed(1)} ms`],
      ['one press of お勘定, median of 20 rounds of 200', `${(median(presses) * 1000).toFixed(0)} µs`],
    ];
    console.log('| what | web edition |\n|---|---:|');
    for (const [what, figure] of rows) console.log(`| ${what} | ${figure} |`);
  } finally {
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
    server.close();
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
