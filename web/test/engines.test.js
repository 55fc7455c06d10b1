// The page's flows in every engine a phone at the table runs: Chromium, Firefox (Gecko) and
// WebKit, each in Debian's own build, through test/engines/driver.js. One table of flows,
// each worked as a user works the page (pointer, keys, what the screen shows); a flow an
// engine cannot run is skipped by name with the reason.
// Usage: POCHETA_ENGINES=chromium,firefox,webkit node --test test/engines.test.js
//   (all three by default; WebKit needs DISPLAY: an X server with a window manager).
//   SITE_DIR: the built site, build-web/site by default.
'use strict';
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { after, before, describe, test } = require('node:test');
const { ENGINES, NAMED_HOST, launch, cannot, version } = require('./engines/driver.js');
const { serve } = require('../tools/serve.js');
const { stampWorker } = require('../tools/stamp_worker.js');

const SITE = process.env.SITE_DIR || path.join(__dirname, '../../build-web/site');
const engines = (process.env.POCHETA_ENGINES || ENGINES.join(',')).split(',');
const PHONE = { width: 360, height: 640 };

const WORKED_EXAMPLE_TEXT = 'お会計 10000円（百円単位）\n部長さん 4300円 × 1人\n男の人 1500円 × 3人\n' +
  '女の人 800円 × 2人\n合計 6人 10400円\n今回の残金 400円';
const WORKED_EXAMPLE_LINK = 'v=1&b=10000&r=1&c1=%E9%83%A8%E9%95%B7%E3%81%95%E3%82%93&x1=3.0&s1=1&e1=1' +
  '&c2=%E7%94%B7%E3%81%AE%E4%BA%BA&x2=1.0&s2=3&c3=%E5%A5%B3%E3%81%AE%E4%BA%BA&x3=0.5&s3=2';
const EMPTY_BILL = ['お会計に金額が入っていません', 'または、数字以外の文字が入っています'];

// The page as built, with a first script that records every error it meets (WebKit's
// driver has no log to read) and, for some tests, more before the page's own scripts.
function sitePlus(dir, first) {
  fs.cpSync(SITE, dir, { recursive: true });
  const index = path.join(dir, 'index.html');
  const recorder = `<script>(() => {
  const errors = (window.pageErrors = []);
  addEventListener('error', (e) => errors.push(String(e.message)));
  addEventListener('unhandledrejection', (e) => errors.push(String(e.reason)));
  const log = console.error.bind(console);
  console.error = (...args) => { errors.push(args.join(' ')); log(...args); };
})();${first || ''}</script>`;
  fs.writeFileSync(index, fs.readFileSync(index, 'utf8').replace('<meta charset="utf-8">', '$&\n' + recorder));
  stampWorker(dir, path.join(__dirname, '../site/sw.js'));
  return dir;
}

const root = fs.mkdtempSync(path.join(os.tmpdir(), 'pocheta-engines-'));
const sites = {};
const servers = [];
async function origin(dir, options) {
  const server = await serve(dir, 0, '127.0.0.1', options);
  servers.push(server);
  return { server, url: `http://127.0.0.1:${server.address().port}/` };
}

before(async () => {
  assert.ok(fs.existsSync(path.join(SITE, 'index.html')), `no site in ${SITE}: run scripts/web.sh build`);
  sites.plain = sitePlus(path.join(root, 'plain'));
  // A phone's Web Share: the page finds navigator.share before its scripts run.
  sites.share = sitePlus(path.join(root, 'share'),
    'navigator.share = async (data) => { window.shared = data; };');
  // A browser below the floor: one without the modal dialog the reports need.
  sites.old = sitePlus(path.join(root, 'old'), 'delete HTMLDialogElement.prototype.showModal;');
  // And one that cannot read the syntax of the page's scripts.
  sites.oldSyntax = sitePlus(path.join(root, 'old-syntax'),
    'window.Function = function () { throw new SyntaxError(\'unexpected token\'); };');
  sites.b = sitePlus(path.join(root, 'b'), "document.documentElement.dataset.build = 'B';");
});
after(() => {
  for (const server of servers) {
    server.closeAllConnections();
    server.close();
  }
  fs.rmSync(root, { recursive: true, force: true });
});

// --- What a user does ------------------------------------------------------------------
const read = (page, ...ids) => page.evaluate((list) => list.map((id) => document.getElementById(id).value), ids);
const text = (page, id) => page.evaluate((i) => document.getElementById(i).textContent, id);
const focused = (page) => page.evaluate(() => document.activeElement.id);
const errors = (page) => page.evaluate(() => window.pageErrors);

// The page up, and the focus where the page puts it.
async function opened(page) {
  await page.ready();
  await page.waitFor(() => document.activeElement.id === 'YenEdit');
}
// A click in the field, all its text selected by keys, and the new text typed.
async function fill(page, id, typed) {
  await page.click('#' + id);
  await page.press('Control+a');
  await page.type(typed);
}
// Presses Tab until the focus is in the control, as a user counts presses by eye.
async function tabTo(page, id) {
  for (let i = 0; i < 40; i++) {
    if ((await focused(page)) === id) return;
    await page.press('Tab');
  }
  assert.fail(`Tab never reached ${id}`);
}
const roleIndex = (page, n, role) =>
  page.evaluate((r, name) => [...document.querySelectorAll(`#CmbBox${r}List li`)].findIndex((li) =>
    li.textContent === name), n, role);
// ▼, then the item, by pointer.
async function pickRole(page, n, role) {
  const index = await roleIndex(page, n, role);
  assert.ok(index >= 0, role);
  await page.click(`#Row${n} .drop`);
  await page.waitFor((r) => !document.getElementById(`CmbBox${r}List`).hidden, n);
  await page.click(`#CmbBox${n}Item${index}`);
  await page.waitFor((r, name) => document.getElementById('CmbBox' + r).value === name, n, role);
}
// The list opened from the box with ↓, walked with ↓ and taken with Enter.
async function pickRoleByKeys(page, n, role) {
  const index = await roleIndex(page, n, role);
  await tabTo(page, 'CmbBox' + n);
  await page.press('ArrowDown');
  for (let i = 0; i < index; i++) await page.press('ArrowDown');
  await page.press('Enter');
  await page.waitFor((r, name) => document.getElementById('CmbBox' + r).value === name, n, role);
}
// Presses お勘定 and waits for the answer read out in the live region; gives its text.
async function settle(page) {
  await page.click('#CalcBitBtn');
  const news = await page.waitFor(() => document.getElementById('PressNews').textContent);
  return news.replace(/\u00a0$/, '');
}
// What zbarimg, a real decoder, reads off the screen as it is: a phone's camera held to it.
async function scanned(page) {
  const file = path.join(root, `screen-${Date.now()}-${Math.random().toString(36).slice(2)}.png`);
  await page.screenshot(file);
  const out = execFileSync('zbarimg', ['--raw', '-q', file], { stdio: ['ignore', 'pipe', 'ignore'] });
  fs.rmSync(file);
  assert.equal(out.at(-1), 0x0a); // its line break after the data
  return out.subarray(0, -1);
}
// The worked example typed in and pressed, the focus in お会計 as the page opens.
async function settleWorkedExample(page) {
  await page.type('10000');
  await pickRole(page, 1, '部長さん');
  await pickRole(page, 2, '男の人');
  await fill(page, 'SumEdit2', '3');
  await pickRole(page, 3, '女の人');
  await fill(page, 'SumEdit3', '2');
  return settle(page);
}
const reportShown = (page) => page.waitFor(() => document.getElementById('ErrDlg').open);
const savedSheetKept = (page) => page.waitFor(() => sessionStorage.length > 0);

// [name, step the engine must be able to do or null, site, flow(page, url, served site)]
const FLOWS = [
  ['the first digits typed replace the 0 in お会計', null, 'plain', async (page) => {
    await opened(page);
    await page.type('10000');
    assert.deepEqual(await read(page, 'YenEdit'), ['10000']);
    assert.equal(await page.evaluate(() => document.getElementById('TooOld').hidden), true);
  }],

  ...['old', 'oldSyntax'].map((site) => [
    `a browser below the floor (${site === 'old' ? 'no modal dialog' : 'older syntax'}) is told it is too old`,
    null, site, async (page) => {
      await page.waitFor(() => document.readyState !== 'loading');
      assert.equal(await page.evaluate(() => document.getElementById('TooOld').hidden), false);
      assert.equal(await text(page, 'TooOld'), 'お使いのブラウザは古いため、計算できません。ブラウザを更新してください。');
    }]),

  ['the worked example typed with keys, roles from the list by keys; the answer read out', null, 'plain',
    async (page) => {
      await opened(page);
      await page.type('10000');
      await pickRoleByKeys(page, 1, '部長さん');
      await pickRoleByKeys(page, 2, '男の人');
      await tabTo(page, 'SumEdit2');
      await page.type('3');
      await pickRoleByKeys(page, 3, '女の人');
      await tabTo(page, 'SumEdit3');
      await page.type('2');
      await tabTo(page, 'CalcBitBtn');
      await page.press('Enter');
      const news = await page.waitFor(() => document.getElementById('PressNews').textContent);
      assert.equal(news.replace(/\u00a0$/, ''), WORKED_EXAMPLE_TEXT);
      assert.deepEqual(await read(page, 'Edit1', 'Edit2', 'Edit3', 'ZeninEdit', 'KeiYenEdit', 'NowZanEdit'),
        ['4300', '1500', '800', '6', '10400', '400']);
      assert.equal(await text(page, 'ResultSummary'), WORKED_EXAMPLE_TEXT);
      // A desktop browser has no Web Share: no button that would do nothing.
      assert.equal(await page.evaluate(() => document.getElementById('ShareResults').hidden), true);
    }],

  ['the empty-bill report: its text, the focus on OK, Escape keeps it, Enter closes it', null, 'plain',
    async (page) => {
      await opened(page);
      await page.type('1000');
      await fill(page, 'XEdit1', '1.0');
      await fill(page, 'SumEdit1', '1');
      assert.match(await settle(page), /^お会計 1000円/);
      await fill(page, 'YenEdit', '0');
      await page.click('#CalcBitBtn');
      await reportShown(page);
      assert.deepEqual([await text(page, 'ErrLabel1'), await text(page, 'ErrLabel2')], EMPTY_BILL);
      assert.equal(await focused(page), 'OKBtn');
      // The answer of the press before is no longer read out.
      assert.equal(await text(page, 'PressNews'), '');
      await page.press('Escape');
      assert.equal(await page.evaluate(() => document.getElementById('ErrDlg').open), true);
      await page.press('Enter');
      await page.waitFor(() => !document.getElementById('ErrDlg').open);
      assert.equal(await focused(page), 'CalcBitBtn', 'the focus back on what opened the report');
      assert.equal(await text(page, 'PressNews'), '');
      // The stopped press leaves the last settlement.
      assert.deepEqual(await read(page, 'KeiYenEdit', 'Edit1'), ['1000', '1000']);
    }],

  ['カンパ from the list by pointer: the contribution paid, the rest shared', null, 'plain', async (page) => {
    await opened(page);
    await page.type('10000');
    await pickRole(page, 1, 'カンパ');
    assert.deepEqual(await page.evaluate(() => ['XEdit1', 'SumEdit1', 'Edit1'].map((id) =>
      [document.getElementById(id).value, document.getElementById(id).disabled])),
    [['1.0', true], ['0', true], ['0', false]]);
    await fill(page, 'Edit1', '3000');
    await pickRole(page, 2, '男の人');
    await fill(page, 'SumEdit2', '3');
    await pickRole(page, 3, '女の人');
    await fill(page, 'SumEdit3', '2');
    await settle(page);
    assert.deepEqual(await read(page, 'Edit1', 'Edit2', 'Edit3', 'ZeninEdit', 'KeiYenEdit', 'NowZanEdit'),
      ['3000', '1800', '900', '5', '10200', '200']);
  }],

  ['a tap in a field selects its text, so the digits typed replace it', 'touch', 'plain', async (page) => {
    await opened(page);
    await page.click('#XEdit1');
    await page.type('2.5');
    assert.deepEqual(await read(page, 'XEdit1'), ['2.5']);
  }],

  ['a reload keeps the entries and the answer; a new visit starts afresh', null, 'plain', async (page, url) => {
    await opened(page);
    await page.type('9000');
    await fill(page, 'XEdit1', '1.0');
    await fill(page, 'SumEdit1', '3');
    const answer = await settle(page);
    await savedSheetKept(page);
    await page.reload();
    await page.ready();
    assert.deepEqual(await read(page, 'YenEdit', 'SumEdit1', 'Edit1', 'KeiYenEdit'), ['9000', '3', '3000', '9000']);
    assert.equal(await text(page, 'ResultSummary'), answer);
    await page.goto(url);
    await page.ready();
    assert.deepEqual(await read(page, 'YenEdit', 'SumEdit1', 'Edit1'), ['0', '0', '0']);
    assert.equal(await text(page, 'ResultSummary'), '');
  }],

  // The server is on 127.0.0.1, this device's own address: the code carries the text.
  ['the QR code of the answer, read off the screen, is the share text; Escape closes it', null, 'plain',
    async (page) => {
      await opened(page);
      await settleWorkedExample(page);
      await page.click('#QrResults');
      await page.waitFor(() => document.getElementById('QrDlg').open && document.querySelector('#QrCode svg') !== null);
      assert.equal(await text(page, 'QrNote'), '読み取ると、下の計算結果が表示されます');
      assert.equal(await text(page, 'QrText'), WORKED_EXAMPLE_TEXT);
      assert.equal(await focused(page), 'QrClose');
      assert.deepEqual(await scanned(page), Buffer.from(WORKED_EXAMPLE_TEXT));
      await page.press('Escape');
      await page.waitFor(() => !document.getElementById('QrDlg').open);
      assert.equal(await focused(page), 'QrResults', 'the focus back on the button');
    }],

  // Under a name others could open, the code is the link the share button passes on.
  ['under a name others could open, the QR code read off the screen is the share link; it opens the answer',
    'namedHost', 'share', async (page, url) => {
      const named = url.replace('127.0.0.1', NAMED_HOST);
      await page.goto(named);
      await opened(page);
      await settleWorkedExample(page);
      await page.click('#ShareResults');
      const shared = await page.waitFor(() => window.shared);
      assert.ok(shared.url.startsWith(named + '#v=1&b=10000&r=1&c1='), shared.url);
      await page.click('#QrResults');
      await page.waitFor(() => document.getElementById('QrDlg').open && document.querySelector('#QrCode svg') !== null);
      assert.equal(await text(page, 'QrNote'), '読み取ると、ページでこの計算が開きます');
      const link = (await scanned(page)).toString('utf8');
      assert.equal(link, shared.url);
      await page.goto('about:blank');
      await page.goto(link);
      await page.ready();
      assert.deepEqual(await read(page, 'Edit1', 'Edit2', 'Edit3', 'ZeninEdit', 'KeiYenEdit', 'NowZanEdit'),
        ['4300', '1500', '800', '6', '10400', '400']);
      assert.equal(await text(page, 'ResultSummary'), WORKED_EXAMPLE_TEXT);
    }],

  ['a share link reopens the sheet with its answer', null, 'plain', async (page, url) => {
    await page.goto('about:blank');
    await page.goto(url + '#' + WORKED_EXAMPLE_LINK);
    await page.ready();
    assert.deepEqual(await read(page, 'YenEdit', 'CmbBox1', 'SumEdit2', 'Edit1', 'NowZanEdit'),
      ['10000', '部長さん', '3', '4200', '300']);
    assert.equal(await page.evaluate(() => document.getElementById('LinkNote').hidden), true);
    assert.equal(await page.evaluate(() => location.hash), '');
  }],

  ['a malformed link opens the start sheet with a note', null, 'plain', async (page, url) => {
    await page.goto('about:blank');
    await page.goto(url + '#v=1&b=10000&r=7&x1=1.0&s1=1');
    await page.ready();
    assert.deepEqual(await read(page, 'YenEdit', 'XEdit1', 'SumEdit1'), ['0', '0.0', '0']);
    assert.equal(await page.evaluate(() => !document.getElementById('LinkNote').hidden), true);
    assert.equal(await text(page, 'LinkNote'), 'リンクの内容を読めませんでした。最初の状態で開きます。');
  }],

  ['with Web Share: the button shown, the settlement\'s text and link shared', null, 'share',
    async (page, url) => {
      await opened(page);
      assert.equal(await page.evaluate(() => document.getElementById('ShareResults').hidden), false);
      await settleWorkedExample(page);
      await page.click('#ShareResults');
      const shared = await page.waitFor(() => window.shared);
      assert.equal(shared.text, WORKED_EXAMPLE_TEXT);
      assert.equal(shared.title, 'Pocheta');
      assert.ok(shared.url.startsWith(url + '#v=1&b=10000&r=1&c1='), shared.url);
    }],

  ['after the first visit the page opens and computes with the site unreachable', null, 'own', async (page, _, site) => {
    await opened(page);
    // The worker has taken over once it has cached every file it lists.
    await page.waitFor(async () => {
      if (!navigator.serviceWorker.controller) return false;
      const worker = await (await fetch('sw.js')).text();
      const files = JSON.parse(worker.match(/const FILES = (.*);/)[1]);
      const keys = await caches.keys();
      return keys.length === 1 && (await (await caches.open(keys[0])).keys()).length === files.length;
    });
    site.server.closeAllConnections();
    await new Promise((resolve) => site.server.close(resolve));
    await page.reload();
    await opened(page);
    await page.type('2000');
    await fill(page, 'XEdit1', '1.0');
    await fill(page, 'SumEdit1', '2');
    await settle(page);
    assert.deepEqual(await read(page, 'Edit1', 'KeiYenEdit'), ['1000', '2000']);
  }],

  ['a new version taking over offers a reload that brings it', null, 'own', async (page, url, site) => {
    await opened(page);
    await page.waitFor(() => navigator.serviceWorker.controller !== null);
    // Deployed after the copy the page came from: newer files, as a host sends them.
    const now = new Date(Date.now() + 2000);
    for (const file of fs.readdirSync(sites.b, { recursive: true })) fs.utimesSync(path.join(sites.b, file), now, now);
    site.server.root = sites.b;
    await page.goto(url);
    await page.ready();
    await page.waitFor(() => !document.getElementById('UpdateBar').hidden);
    await page.click('#UpdateReload');
    await page.waitFor(() => document.documentElement.dataset.build === 'B' &&
      document.documentElement.dataset.ready === 'true');
  }],
];

for (const engine of engines) {
  describe(`${engine} (${version(engine)})`, () => {
    let browser;
    before(async () => {
      browser = await launch(engine);
    });
    after(() => browser && browser.close());

    for (const [name, step, siteName, flow] of FLOWS) {
      const reason = step && cannot(engine, step);
      test(name, reason ? { skip: `${engine}: ${reason}` } : {}, async () => {
        // A flow that works the site's own copy gets an origin of its own.
        const site = await origin(siteName === 'own' ? sitePlus(fs.mkdtempSync(path.join(root, 'own-'))) : sites[siteName]);
        const page = await browser.open(site.url, { ...PHONE, touch: step === 'touch' });
        try {
          await flow(page, site.url, site);
          assert.deepEqual(await errors(page), [], 'errors on the page');
        } finally {
          await page.close();
        }
      });
    }
  });
}
