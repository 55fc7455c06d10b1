// The page in a browser window on an X server with a window manager, worked by real
// keys: xdotool sends X key events to the focused window, so the browser's own chrome
// (the address bar, its focus handling) is between the user and the page, as it is
// for a user. Run by scripts/check-7-web.sh on an Xvfb with openbox of its own, which it
// names by POCHETA_OWN_DISPLAY: the keys go to whatever window has the focus, so the test
// never runs on a display someone is using.
'use strict';
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const path = require('node:path');
const { describe, test, before } = require('node:test');
const {
  CHROMIUM_ARGS, WAIT, EXAMPLE, WORKED_EXAMPLE_TEXT, WORKED_EXAMPLE_AMOUNTS, site, newContext, ready, value,
} = require('./harness.js');

const keys = (...args) => execFileSync('xdotool', args);
const SHOTS = process.env.SCREENSHOT_DIR;

describe('real keys in a browser window', {
  skip: !process.env.POCHETA_OWN_DISPLAY && 'needs an X server of its own (scripts/check-7-web.sh starts one)',
}, () => {
  let page;
  before(async () => {
    const context = await newContext({
      headless: false,
      args: [...CHROMIUM_ARGS.filter((arg) => arg !== '--headless'), '--window-size=900,760', '--window-position=0,0'],
      viewport: null,
    });
    page = context.pages()[0] || (await context.newPage());
    await page.bringToFront();
  });

  // Presses Tab until the focus is in the control, as a user counts presses by eye.
  async function tabTo(id) {
    for (let i = 0; i < 40; i++) {
      if ((await page.evaluate(() => document.activeElement.id)) === id) return;
      keys('key', 'Tab');
    }
    assert.fail(`Tab never reached ${id}`);
  }
  // Opens the row's role list with Alt+Down and walks it with the arrow keys to the role.
  async function chooseRole(n, role) {
    await tabTo('CmbBox' + n);
    keys('key', 'alt+Down');
    await page.waitForFunction((i) => !document.getElementById(`CmbBox${i}List`).hidden, n, { timeout: WAIT });
    const highlighted = () => page.evaluate((i) => {
      const id = document.getElementById('CmbBox' + i).getAttribute('aria-activedescendant');
      return id ? document.getElementById(id).textContent : null;
    }, n);
    for (let i = 0; i < 20 && (await highlighted()) !== role; i++) keys('key', 'Down');
    assert.equal(await highlighted(), role);
    keys('key', 'Return');
    await page.waitForFunction((i) => document.getElementById(`CmbBox${i}List`).hidden, n, { timeout: WAIT });
  }

  test('the address typed into the browser, then digits: they land in お会計 and replace its 0', async () => {
    // The page is opened as a user opens it: the address bar, then Enter.
    keys('key', 'ctrl+l');
    keys('type', '--delay', '20', site.origin);
    keys('key', 'Return');
    await ready(page);
    keys('type', '--delay', '40', '10000');
    await page.waitForFunction(() => document.getElementById('YenEdit').value.length >= 5, null, { timeout: WAIT });
    assert.equal(await value(page, 'YenEdit'), '10000');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'YenEdit');
  });

  test('the worked example by keyboard alone: Tab, Alt+Down, the arrows and Enter', async () => {
    await chooseRole(1, '部長さん');
    await chooseRole(2, '男の人');
    await tabTo('SumEdit2');
    keys('type', '3');
    await chooseRole(3, '女の人');
    await tabTo('SumEdit3');
    keys('type', '2');
    await tabTo('CalcBitBtn');
    keys('key', 'Return');
    await page.waitForFunction(() => document.getElementById('NowZanEdit').value !== '0', null, { timeout: WAIT });
    const results = await page.evaluate(() =>
      ['Edit1', 'Edit2', 'Edit3', 'ZeninEdit', 'KeiYenEdit', 'NowZanEdit'].map((id) => document.getElementById(id).value));
    assert.deepEqual(results, WORKED_EXAMPLE_AMOUNTS);
    assert.equal(await page.textContent('#ResultSummary'), WORKED_EXAMPLE_TEXT);
    if (SHOTS) execFileSync('import', ['-window', 'root', path.join(SHOTS, 'web-real-keys.png')]);
  });

  // The browser says what kind of visit each is, from the key or the address bar: the
  // page keeps the sheet only for the ones it calls a reload.
  test('F5 keeps the sheet; the address typed again in the same tab starts afresh', async () => {
    const sheet = () => page.evaluate(() =>
      ['YenEdit', 'CmbBox1', 'NowZanEdit'].map((id) => document.getElementById(id).value));
    const navigated = (from) => page.waitForFunction(
      (t) => performance.timeOrigin > t && document.documentElement.dataset.ready === 'true',
      from, { timeout: WAIT });
    let from = await page.evaluate(() => performance.timeOrigin);
    keys('key', 'F5');
    await navigated(from);
    assert.deepEqual(await sheet(), [EXAMPLE.bill, EXAMPLE.rows[0].role, EXAMPLE.change], 'F5');
    from = await page.evaluate(() => performance.timeOrigin);
    keys('key', 'ctrl+l');
    keys('type', '--delay', '20', site.origin);
    keys('key', 'Return');
    await navigated(from);
    assert.deepEqual(await sheet(), ['0', '(指定なし）', '0'], 'the address again');
  });
});
