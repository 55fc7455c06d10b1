// What the browser tests share: the site served from localhost, Debian's Chromium
// driven by playwright-core (no browser is downloaded), and a user's steps on the sheet.
'use strict';
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { after, before } = require('node:test');
const { chromium } = require('playwright-core');
const { serve } = require('../tools/serve.js');

const SITE = process.env.SITE_DIR || path.join(__dirname, '../../build-web/site');
const WAIT = 10000; // every wait of the page is bounded by this
// Flags for a closed network and a machine without a display or a GPU.
const CHROMIUM_ARGS = [
  '--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
];
// A phone in the hand: touch, a mobile viewport, taps rather than clicks.
const PHONE = { hasTouch: true, isMobile: true };

const site = { server: null, origin: null };
const contexts = [];
const requests = [];

async function newContext(options = {}) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'pocheta-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: '/usr/bin/chromium',
    headless: true,
    args: CHROMIUM_ARGS,
    serviceWorkers: 'block',
    locale: 'ja-JP',
    ...options,
  });
  context.setDefaultTimeout(WAIT);
  context.on('request', (request) => requests.push(request.url()));
  contexts.push({ context, profile });
  return context;
}

const ready = (page) =>
  page.waitForFunction(() => document.documentElement.dataset.ready === 'true', null, { timeout: WAIT });

async function openPage(context, viewport = { width: 700, height: 600 }, url = site.origin) {
  const page = context.pages()[0] && context.pages()[0].url() === 'about:blank'
    ? context.pages()[0]
    : await context.newPage();
  await page.setViewportSize(viewport);
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  page.errors = errors;
  await page.goto(url);
  await ready(page);
  return page;
}

const value = (page, id) => page.inputValue('#' + id);
const closed = (page, id) =>
  page.waitForFunction((i) => !document.getElementById(i).open, id, { timeout: WAIT });

// What the user does on the sheet: [action, target, text].
async function apply(page, steps) {
  for (const [action, target, text] of steps) {
    if (action === 'type') await page.fill('#' + target, text);
    else if (action === 'check') await page.check('#' + target);
    else if (action === 'round') await page.check(`#ZanRadioGp input[value="${target}"]`);
    else throw new Error('unknown step ' + action);
  }
}

// Presses お勘定 and closes every report with OK; gives the reports shown, in order.
async function press(page) {
  await page.evaluate(() => {
    const dialog = document.getElementById('ErrDlg');
    window.shownReports = [];
    if (!window.reportWatch) {
      window.reportWatch = new MutationObserver(() => {
        if (dialog.open) {
          window.shownReports.push([
            document.getElementById('ErrLabel1').textContent,
            document.getElementById('ErrLabel2').textContent,
          ]);
        }
      });
      window.reportWatch.observe(dialog, { attributes: true, attributeFilter: ['open'] });
    }
  });
  await page.click('#CalcBitBtn');
  for (let i = 0; i < 4; i++) {
    await page.waitForFunction(
      () => document.getElementById('ErrDlg').open || !document.documentElement.dataset.pressing,
      null, { timeout: WAIT });
    if (!(await page.evaluate(() => document.getElementById('ErrDlg').open))) break;
    const seen = await page.evaluate(() => window.shownReports.length);
    await page.click('#OKBtn');
    await page.waitForFunction(
      (count) => !document.getElementById('ErrDlg').open || window.shownReports.length > count,
      seen, { timeout: WAIT });
  }
  return page.evaluate(() => window.shownReports);
}

// The worked example and what it must give, from the file the desktop's tests read too.
const EXAMPLE = require('../../tests/worked_example.json');
const WORKED_EXAMPLE = [
  ['type', 'YenEdit', EXAMPLE.bill],
  ...EXAMPLE.rows.map((row, i) => ['type', `CmbBox${i + 1}`, row.role]),
  ...EXAMPLE.rows.flatMap((row, i) => (row.heads ? [['type', `SumEdit${i + 1}`, row.heads]] : [])),
];
const WORKED_EXAMPLE_TEXT = EXAMPLE.shareLines.join('\n');
// Rows 1 to 3's payments, the head count, the total collected and the change.
const WORKED_EXAMPLE_AMOUNTS = [...EXAMPLE.payments.slice(0, 3), EXAMPLE.heads, EXAMPLE.collected, EXAMPLE.change];

// Every request went to the site itself.
function outsideRequests() {
  assert.ok(requests.length > 0);
  return requests.filter((url) => !url.startsWith(site.origin) && !url.startsWith('data:') &&
    !url.startsWith('blob:') && url !== 'about:blank');
}

before(async () => {
  assert.ok(fs.existsSync(path.join(SITE, 'index.html')), `no site in ${SITE}: run scripts/web.sh build`);
  site.server = await serve(SITE, 0);
  site.origin = `http://127.0.0.1:${site.server.address().port}/`;
});

after(async () => {
  for (const { context, profile } of contexts) {
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  if (site.server) site.server.close();
});

module.exports = {
  SITE, WAIT, PHONE, CHROMIUM_ARGS, EXAMPLE, WORKED_EXAMPLE, WORKED_EXAMPLE_TEXT, WORKED_EXAMPLE_AMOUNTS, site,
  newContext, openPage, ready, value, closed, apply, press, outsideRequests,
};
