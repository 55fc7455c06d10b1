// The page as used on a phone at the table, a screen reader, a returning visitor, a
// shared link, the QR code others scan (read by zbarimg): Debian's Chromium with touch,
// driven by playwright-core.
// Usage: node --test test/phone.test.js   (SITE_DIR: the site, build-web/site by default;
//   SCREENSHOT_DIR, if set, receives a picture of the QR code's dialog, qr-page.png)
'use strict';
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');
const { before, describe, test } = require('node:test');
const {
  SITE, WAIT, PHONE, CHROMIUM_ARGS, EXAMPLE, WORKED_EXAMPLE, WORKED_EXAMPLE_TEXT, WORKED_EXAMPLE_AMOUNTS, site, newContext,
  openPage, ready, value, apply, press, outsideRequests,
} = require('./harness.js');
const { serve } = require('../tools/serve.js');
const { stampWorker } = require('../tools/stamp_worker.js');

const AXE = fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');

// Picks a role as a thumb does: ▼, then the item.
async function tapRole(page, n, role) {
  await page.tap(`#Row${n} .drop`);
  await page.locator(`#CmbBox${n}List li`, { hasText: role }).first().tap();
}
// A tap in a field, then the digits on the soft keyboard.
async function tapType(page, id, text) {
  await page.tap('#' + id);
  await page.keyboard.type(text);
}
async function workedExampleByTouch(page) {
  await tapType(page, 'YenEdit', '10000');
  await tapRole(page, 1, '部長さん');
  await tapRole(page, 2, '男の人');
  await tapRole(page, 3, '女の人');
  await tapType(page, 'SumEdit2', '3'); // shows "1" from the role: the digit replaces it
  await tapType(page, 'SumEdit3', '2');
  await page.tap('#CalcBitBtn');
  await page.waitForFunction(() => document.getElementById('ResultSummary').textContent !== '', null,
    { timeout: WAIT });
}

// The site from a host that sends the page up to the core's bytes and holds the rest
// until released, as a slow network does; every other file comes from the site.
async function heldPage() {
  let release;
  const held = new Promise((resolve) => (release = resolve));
  const page = fs.readFileSync(path.join(SITE, 'index.html'));
  const cut = page.indexOf('<script id="CoreBytes"');
  assert.ok(cut > 0, 'the page carries the core');
  const server = http.createServer(async (request, response) => {
    if (request.url === '/') {
      response.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8', 'Cache-Control': 'no-store' });
      response.write(page.subarray(0, cut));
      await held;
      response.end(page.subarray(cut));
      return;
    }
    const file = await fetch(site.origin + request.url.slice(1));
    response.writeHead(file.status, { 'Content-Type': file.headers.get('content-type') || 'text/plain' });
    response.end(Buffer.from(await file.arrayBuffer()));
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    origin: `http://127.0.0.1:${server.address().port}/`,
    release,
    close: () => {
      release();
      server.close();
    },
  };
}

// Where an element stands against the viewport: inside it whole, or not.
const inView = (page, selector) =>
  page.$eval(selector, (e) => {
    const box = e.getBoundingClientRect();
    return box.top >= 0 && box.left >= 0 && box.bottom <= innerHeight && box.right <= innerWidth &&
      box.height > 0;
  });

async function axeViolations(page) {
  await page.addScriptTag({ content: AXE });
  return page.evaluate(async () => {
    const result = await window.axe.run(document);
    return result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
  });
}

describe('a phone at the table', () => {
  let phone;
  before(async () => {
    phone = await newContext(PHONE);
  });

  for (const viewport of [{ width: 360, height: 640 }, { width: 320, height: 568 }]) {
    test(`worked example by touch at ${viewport.width} × ${viewport.height}: the answer in view and read out`,
      async () => {
        const page = await openPage(phone, viewport);
        await workedExampleByTouch(page);
        // Every row in use with its amount and head count, the totals and the change, unscrolled.
        assert.equal(await page.textContent('#ResultSummary'), WORKED_EXAMPLE_TEXT);
        assert.equal(await inView(page, '#ResultSummary'), true);
        assert.equal(await inView(page, '#CalcBitBtn'), true);
        // A screen reader hears the same text from the live region, after this press and after
        // a second one with the same answer: the region is emptied and written again, ending
        // in a no-break space this time, since a screen reader drops a repeated message.
        assert.equal(await page.getAttribute('#PressNews', 'role'), 'status');
        const news = (text) => page.waitForFunction((t) => document.getElementById('PressNews').textContent === t,
          text, { timeout: WAIT });
        await news(WORKED_EXAMPLE_TEXT);
        await page.evaluate(() => {
          window.newsSeen = [];
          const region = document.getElementById('PressNews');
          new MutationObserver(() => window.newsSeen.push(region.textContent))
            .observe(region, { childList: true, characterData: true, subtree: true });
        });
        await page.tap('#CalcBitBtn');
        await news(WORKED_EXAMPLE_TEXT + '\u00a0');
        assert.deepEqual(await page.evaluate(() => window.newsSeen), ['', WORKED_EXAMPLE_TEXT + '\u00a0']);
        assert.deepEqual(await Promise.all(['Edit1', 'Edit2', 'Edit3', 'NowZanEdit'].map((id) => value(page, id))),
          [...EXAMPLE.payments.slice(0, 3), EXAMPLE.change]);
        assert.deepEqual(page.errors, []);
        await page.close();
      });
  }

  // [what, field, steps before the tap, digits typed, text after]
  const tapCases = [
    ['head count shown by the role', 'SumEdit2', [['type', 'CmbBox2', '男の人']], '3', '3'],
    ['multiplier as it starts', 'XEdit1', [], '0.5', '0.5'],
    ['bill as it starts', 'YenEdit', [], '10000', '10000'],
    ['contribution field just opened', 'Edit1', [['type', 'CmbBox1', 'カンパ']], '3000', '3000'],
    ['typed text', 'XEdit3', [['type', 'XEdit3', '12.5']], '2', '2'],
  ];
  test('a tap in a field selects its text, so the digits typed replace it', async () => {
    const page = await openPage(phone, { width: 360, height: 640 });
    for (const [what, id, steps, typed, after] of tapCases) {
      await apply(page, steps);
      await page.evaluate(() => document.activeElement.blur()); // as between two entries
      await tapType(page, id, typed);
      assert.equal(await value(page, id), after, what);
    }
    await page.close();
  });

  // A mouse keeps the desktop's way: the click puts the caret, it selects nothing.
  test('a mouse click in a field selects nothing', async () => {
    const context = await newContext();
    const page = await openPage(context, { width: 700, height: 600 });
    const box = await page.locator('#XEdit1').boundingBox();
    await page.mouse.click(box.x + box.width - 3, box.y + box.height / 2);
    await page.keyboard.type('5');
    assert.equal(await value(page, 'XEdit1'), '0.05');
    await page.close();
  });

  // Landscape phones and a tablet get the touch layout; [viewport, touch].
  const layouts = [
    [{ width: 360, height: 640 }, false],
    [{ width: 320, height: 640 }, false],
    [{ width: 640, height: 360 }, true],
    [{ width: 568, height: 320 }, true],
    [{ width: 1024, height: 768 }, true],
  ];
  for (const [viewport, touch] of layouts) {
    test(`${touch ? 'touch' : 'narrow'} at ${viewport.width} × ${viewport.height}: 44 px targets, a role list that fits`,
      async () => {
        const context = touch ? phone : await newContext();
        const page = await openPage(context, viewport);
        await apply(page, WORKED_EXAMPLE);
        await press(page);
        const sizes = () => page.evaluate(() => {
          const small = [];
          const targets = document.querySelectorAll(
            'input:not([type]), button, a, summary, label.check, #ZanRadioGp label, .role-list li');
          for (const e of targets) {
            const box = e.getBoundingClientRect();
            if (box.width === 0 || getComputedStyle(e).visibility === 'hidden' || e.closest('dialog')) continue;
            if (box.width < 44 || box.height < 44) small.push(`${e.id || e.textContent} ${box.width}×${box.height}`);
          }
          // Every row's captions whole on the screen: none cut short, none over the next.
          const cut = [];
          for (const row of document.querySelectorAll('.row')) {
            let left = null;
            for (const caption of row.querySelectorAll('.field-caption')) {
              if (caption.scrollWidth > caption.clientWidth && getComputedStyle(caption).overflowX !== 'visible')
                cut.push(caption.textContent);
              const text = document.createRange();
              text.selectNodeContents(caption);
              const box = text.getBoundingClientRect();
              if (left && box.left < left.right) cut.push(`${left.name} / ${caption.textContent}`);
              left = { name: caption.textContent, right: box.right };
            }
          }
          return { small, cut, scroll: document.documentElement.scrollWidth };
        });
        let seen = await sizes();
        assert.deepEqual(seen.small, []);
        assert.deepEqual(seen.cut, []);
        assert.ok(seen.scroll <= viewport.width, `page is ${seen.scroll} px wide`);
        // Row 6's list opens on the screen, with no text field focused (no soft keyboard).
        if (touch) await page.tap('#Row6 .drop');
        else await page.click('#Row6 .drop');
        await page.waitForSelector('#CmbBox6List:not([hidden])');
        assert.equal(await inView(page, '#CmbBox6List'), true);
        seen = await sizes();
        assert.deepEqual(seen.small, []);
        if (touch) {
          assert.equal(await page.evaluate(() => document.activeElement.matches('input:not([type])')), false);
          // A keyboard coming up shrinks the viewport: the list stays open and on the screen.
          await page.setViewportSize({ width: viewport.width, height: Math.floor(viewport.height * 0.6) });
          await page.waitForTimeout(100);
          assert.equal(await page.isVisible('#CmbBox6List'), true);
          assert.equal(await inView(page, '#CmbBox6List'), true);
          await page.locator('#CmbBox6List li', { hasText: 'こども' }).tap();
          assert.equal(await value(page, 'CmbBox6'), 'こども');
        }
        await page.close();
      });
  }

  test('tapping the role a row already has writes its preset again, as on the desktop', async () => {
    const page = await openPage(phone, { width: 360, height: 640 });
    await tapRole(page, 2, '男の人');
    await tapType(page, 'SumEdit2', '3');
    await tapRole(page, 2, '男の人');
    assert.equal(await value(page, 'SumEdit2'), '1');
    await tapRole(page, 2, '女の人');
    assert.deepEqual([await value(page, 'XEdit2'), await value(page, 'SumEdit2')], ['0.5', '1']);
    await page.close();
  });

  // A press from the foot of the screen, お勘定 the last thing in view: the answer under it
  // comes into view by itself, upright and turned.
  for (const viewport of [{ width: 360, height: 640 }, { width: 320, height: 568 }, { width: 640, height: 360 }]) {
    test(`at ${viewport.width} × ${viewport.height} the answer comes into view after a press at the foot of the screen`,
      async () => {
        const page = await openPage(phone, viewport);
        await apply(page, WORKED_EXAMPLE);
        await page.evaluate(() => document.activeElement.blur());
        // The user's thumb scrolls until お勘定 just shows at the bottom.
        await page.evaluate(() =>
          scrollBy(0, document.getElementById('CalcBitBtn').getBoundingClientRect().bottom - innerHeight + 1));
        assert.equal(await inView(page, '#CalcBitBtn'), true);
        await page.tap('#CalcBitBtn');
        await page.waitForFunction(() => document.getElementById('ResultSummary').textContent !== '', null,
          { timeout: WAIT });
        await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
        assert.equal(await page.textContent('#ResultSummary'), WORKED_EXAMPLE_TEXT);
        assert.equal(await inView(page, '#ResultSummary'), true);
        await page.close();
      });
  }

  // A soft keyboard in landscape, on Android, shrinks only the visual viewport: the page's
  // own viewport keeps its size, and no window resize comes. A zoom does the same here.
  test('an open role list is fitted again into what a soft keyboard leaves visible', async () => {
    const page = await openPage(phone, { width: 640, height: 360 });
    await page.evaluate(() =>
      scrollBy(0, document.querySelector('#Row2 .combo').getBoundingClientRect().top - 8));
    await page.tap('#Row2 .drop');
    await page.waitForSelector('#CmbBox2List:not([hidden])');
    const fit = () => page.evaluate(() => {
      const list = document.getElementById('CmbBox2List').getBoundingClientRect();
      const view = visualViewport;
      return { open: list.height > 0, inside: list.top >= view.offsetTop - 0.5 &&
        list.bottom <= view.offsetTop + view.height + 0.5, height: view.height };
    });
    assert.deepEqual(await fit(), { open: true, inside: true, height: 360 });
    const cdp = await page.context().newCDPSession(page);
    await cdp.send('Emulation.setPageScaleFactor', { pageScaleFactor: 1.6 });
    await page.waitForFunction(() => visualViewport.height < 300, null, { timeout: WAIT });
    await page.evaluate(() => new Promise(requestAnimationFrame));
    assert.deepEqual(await fit(), { open: true, inside: true, height: 225 });
    await cdp.send('Emulation.setPageScaleFactor', { pageScaleFactor: 1 });
    await cdp.detach();
    await page.close();
  });

  // A list opens on the side of its box with the more room, at least three items high
  // and on the screen, never over its own box: below a box high on the screen, above
  // one at its foot.
  // Where neither side has that room, the page scrolls the box up first.
  for (const [where, n, height, at, side] of [
    ['high on the screen', 2, 640, 'top', 'below'],
    ['at the foot of the screen', 5, 640, 'foot', 'above'],
    ['on a short screen, with little room on either side', 2, 260, 'middle', 'below'],
  ]) {
    test(`a role list opened ${where} opens ${side} its box, at least three items high`, async () => {
      const page = await openPage(phone, { width: 360, height });
      await page.evaluate(([row, place]) => {
        const box = document.querySelector(`#Row${row} .combo`).getBoundingClientRect();
        const to = { top: 8, foot: innerHeight - 8 - box.height, middle: (innerHeight - box.height) / 2 }[place];
        scrollBy(0, box.top - to);
      }, [n, at]);
      await page.tap(`#Row${n} .drop`);
      await page.waitForSelector(`#CmbBox${n}List:not([hidden])`);
      const seen = await page.evaluate((row) => {
        const box = document.getElementById(`CmbBox${row}`).getBoundingClientRect();
        const list = document.getElementById(`CmbBox${row}List`);
        const shown = list.getBoundingClientRect();
        return {
          side: shown.top >= box.bottom - 0.5 ? 'below' : shown.bottom <= box.top + 0.5 ? 'above' : 'over its box',
          onScreen: shown.top >= -0.5 && shown.bottom <= innerHeight + 0.5,
          items: list.clientHeight / list.firstElementChild.offsetHeight,
        };
      }, n);
      assert.equal(seen.side, side);
      assert.equal(seen.onScreen, true);
      assert.ok(seen.items >= 3, `${seen.items} items high`);
      await page.close();
    });
  }

  // A list taller than the room it has scrolls: the item the arrow keys reach is always
  // in view, down to the last and back up to the first.
  test('arrow keys through a scrolled role list keep the highlighted item in view', async () => {
    const context = await newContext();
    const page = await openPage(context, { width: 360, height: 640 });
    await page.focus('#CmbBox2');
    await page.keyboard.press('ArrowDown');
    await page.waitForSelector('#CmbBox2List:not([hidden])');
    const state = () => page.evaluate(() => {
      const list = document.getElementById('CmbBox2List');
      const option = document.getElementById(document.getElementById('CmbBox2').getAttribute('aria-activedescendant'));
      const index = [...list.children].indexOf(option);
      const selected = [...list.children].filter((item) => item.getAttribute('aria-selected') === 'true');
      return { index, count: list.children.length, scrolls: list.scrollHeight > list.clientHeight,
        selected: selected.map((item) => item.id), id: option.id,
        inView: option.offsetTop >= list.scrollTop &&
          option.offsetTop + option.offsetHeight <= list.scrollTop + list.clientHeight };
    });
    let seen = await state();
    assert.equal(seen.scrolls, true, 'the list is taller than its room');
    for (const [key, last] of [['ArrowDown', seen.count - 1], ['ArrowUp', 0]]) {
      while (seen.index !== last) {
        const before = seen.index;
        await page.keyboard.press(key);
        seen = await state();
        assert.notEqual(seen.index, before, key);
        assert.equal(seen.inView, true, `item ${seen.index} after ${key}`);
        // Shown highlighted, and the one item a screen reader is told is selected.
        assert.deepEqual(seen.selected, [seen.id]);
      }
    }
    await page.close();
  });

  test('nothing moves while the page loads: the rows are in the page as served', async () => {
    const response = await (await fetch(site.origin)).text();
    for (let n = 1; n <= 6; n++) assert.ok(response.includes(`id="CmbBox${n}List"`), `row ${n} served`);
    const page = await phone.newPage();
    await page.setViewportSize({ width: 360, height: 640 });
    await page.addInitScript(() => {
      window.shifts = 0;
      new PerformanceObserver((list) => {
        for (const entry of list.getEntries()) window.shifts += entry.value;
      }).observe({ type: 'layout-shift', buffered: true });
    });
    await page.goto(site.origin);
    await ready(page);
    await page.waitForTimeout(300);
    // Rows built by script shifted the page by 0.51; what is left under a loaded machine is a
    // glyph settling (under 0.001), far below what a person sees move.
    const shifts = await page.evaluate(() => window.shifts);
    assert.ok(shifts < 0.01, `layout shift ${shifts}`);
    await page.close();
  });

  // Digits typed into the focused field, which the user has not left, when the page
  // reloads: [field, role picked first or null, digits].
  const typedThenReload = [
    ['YenEdit', null, '12345'],
    ['XEdit3', null, '1.5'],
    ['SumEdit4', null, '7'],
    ['Edit1', 'カンパ', '3000'],
  ];
  test('digits typed into the field in use survive a reload', async () => {
    const page = await openPage(phone, { width: 360, height: 640 });
    const kept = [];
    for (const [id, role, digits] of typedThenReload) {
      if (role) await tapRole(page, Number(id.slice(-1)), role);
      await tapType(page, id, digits);
      kept.push([id, digits]);
      await page.reload();
      await ready(page);
      for (const [field, text] of kept) assert.equal(await value(page, field), text, `${field}, after ${id}`);
    }
    await page.close();
  });

  test('a reload or a step back keeps the entries and results; a new visit starts afresh', async () => {
    const page = await openPage(phone, { width: 360, height: 640 });
    await workedExampleByTouch(page);
    await tapRole(page, 4, 'こども');
    await page.tap('#CheckBox1');
    await page.tap('#ZanRadioGp input[value="3"]');
    const fields = ['YenEdit', 'CmbBox1', 'CmbBox4', 'XEdit4', 'SumEdit2', 'Edit1', 'NowZanEdit'];
    const read = () => page.evaluate((ids) => [
      ...ids.map((id) => document.getElementById(id).value),
      document.getElementById('CheckBox1').checked,
      document.querySelector('#ZanRadioGp input:checked').value,
      document.getElementById('XEdit1').disabled,
      document.getElementById('ResultSummary').textContent,
    ], fields);
    const before = await read();
    assert.deepEqual(before.slice(0, 7), ['10000', '部長さん', 'こども', '0.5', '3', '4300', '400']);
    // A page on the start sheet shows these; a page back on the sheet above, not.
    const start = (p) => p.evaluate(() => [document.getElementById('YenEdit').value,
      document.getElementById('CmbBox1').value, document.getElementById('ResultSummary').textContent]);
    const startState = ['0', '(指定なし）', ''];
    // [how the tab comes back to the page, whether the sheet is there]
    const visits = [
      ['reload', () => page.reload(), true],
      ['back from the help page', async () => {
        await page.goto(site.origin + 'help.html');
        await page.goBack();
      }, true],
      ['its address again, in the same tab', () => page.goto(site.origin), false],
      ['a reload after that new visit', () => page.reload(), false],
    ];
    for (const [how, visit, kept] of visits) {
      await visit();
      await ready(page);
      if (kept) assert.deepEqual(await read(), before, how);
      else assert.deepEqual(await start(page), startState, how);
    }
    const fresh = await openPage(phone, { width: 360, height: 640 });
    assert.deepEqual(await start(fresh), startState, 'a new tab');
    await fresh.close();
    await page.close();
  });

  // The browser itself drops a background tab when memory runs short and loads it again
  // when the user comes back to it; a small extension asks for that same discard.
  test('a tab the browser discarded comes back with its entries and results', async () => {
    const extension = path.join(__dirname, 'discard-extension');
    const context = await newContext({
      ...PHONE,
      args: [...CHROMIUM_ARGS, `--disable-extensions-except=${extension}`, `--load-extension=${extension}`],
    });
    const worker = context.serviceWorkers()[0] || (await context.waitForEvent('serviceworker'));
    const page = await openPage(context, { width: 360, height: 640 });
    await workedExampleByTouch(page);
    const read = (p) => p.evaluate(() => [
      ...['YenEdit', 'CmbBox1', 'SumEdit2', 'NowZanEdit'].map((id) => document.getElementById(id).value),
      document.getElementById('ResultSummary').textContent,
    ]);
    const before = await read(page);
    assert.deepEqual(before, [EXAMPLE.bill, EXAMPLE.rows[0].role, EXAMPLE.rows[1].heads, EXAMPLE.change,
      WORKED_EXAMPLE_TEXT]);
    await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 50))); // the save after the press
    // Digits typed into a field the user is still in when the tab goes to the background.
    await tapType(page, 'XEdit4', '2.5');
    // Only a tab in the background is discarded.
    await (await context.newPage()).bringToFront();
    const { discarded, id } = await worker.evaluate((url) => self.discardTab(url), page.url());
    assert.ok(discarded, 'the browser discarded the tab');
    const back = context.waitForEvent('page');
    await worker.evaluate((tab) => self.showTab(tab), id);
    const again = await back;
    await ready(again);
    assert.ok(await again.evaluate(() => document.wasDiscarded), 'the page knows it was discarded');
    assert.deepEqual(await read(again), before);
    assert.equal(await value(again, 'XEdit4'), '2.5');
  });
});

describe('screen readers and keyboards', () => {
  let context;
  before(async () => {
    context = await newContext(PHONE);
  });

  test('focus and reading order follow the order on the screen', async () => {
    const page = await openPage(context, { width: 360, height: 640 });
    const tops = await page.evaluate(() =>
      [...document.querySelectorAll('#ClientArea input:not(:disabled), #ClientArea button, #ResultSummary')]
        .filter((e) => e.getBoundingClientRect().height > 0)
        .map((e) => [e.id || e.value, Math.round(e.getBoundingClientRect().top + scrollY)]));
    const backwards = tops.filter(([, top], i) => i > 0 && top < tops[i - 1][1] - 2);
    assert.deepEqual(backwards, []);
    // Each role list is its box's, in the document beside it.
    assert.equal(await page.evaluate(() => {
      const box = document.getElementById('CmbBox3');
      return box.parentElement.contains(document.getElementById(box.getAttribute('aria-controls')));
    }), true);
    await page.close();
  });

  test('the start focus is お会計, its text selected, and what the user does while the page loads is kept', async () => {
    const page = await openPage(context, { width: 360, height: 640 });
    await page.evaluate(() => new Promise(requestAnimationFrame));
    assert.equal(await page.evaluate(() => document.activeElement.id), 'YenEdit');
    // As on the desktop, the digits typed first replace the "0" rather than join it.
    await page.keyboard.type('12000');
    assert.equal(await value(page, 'YenEdit'), '12000');
    await page.close();

    // On a slow network the markup is on the screen before the core and the scripts
    // after it have come: a digit typed then replaces お会計's 0 all the same, and a tap
    // or the digits typed stay as the user left them once the page is ready.
    for (const [what, act, focus, typed] of [
      ['a tap in 人数', (held) => held.tap('#SumEdit2'), 'SumEdit2', '0'],
      ['a digit typed in お会計', (held) => held.keyboard.type('8'), 'YenEdit', '8'],
    ]) {
      const slow = await heldPage();
      const held = await context.newPage();
      try {
        await held.setViewportSize({ width: 360, height: 640 });
        await held.goto(slow.origin, { waitUntil: 'commit' });
        await held.waitForSelector('#CalcBitBtn');
        await held.evaluate(() => new Promise(requestAnimationFrame));
        assert.equal(await held.evaluate(() => typeof PochetaCore), 'undefined', what);
        await act(held);
        const state = () => held.evaluate(() => {
          const e = document.activeElement;
          return [e.id, e.value, e.selectionStart, e.selectionEnd];
        });
        const before = await state();
        assert.deepEqual(before.slice(0, 2), [focus, typed], what);
        slow.release();
        await ready(held);
        assert.deepEqual(await state(), before, what);
      } finally {
        await held.close();
        slow.close();
      }
    }
  });

  test('Escape closes the Help menu; closing About gives the focus back to the menu', async () => {
    const page = await openPage(context, { width: 360, height: 640 });
    // The dialog's close event, which gives the focus back, comes in a task after the
    // dialog has closed: wait until the focus has left the dialog, then see where it went.
    const closed = (id) => page.waitForFunction((dialog) => {
      const box = document.getElementById(dialog);
      return !box.open && !box.contains(document.activeElement);
    }, id, { timeout: WAIT });
    await page.tap('#Help1 summary');
    assert.equal(await page.evaluate(() => document.getElementById('Help1').open), true);
    await page.keyboard.press('Escape');
    assert.equal(await page.evaluate(() => document.getElementById('Help1').open), false);
    await page.tap('#Help1 summary');
    await page.tap('#About1');
    await page.waitForSelector('#AboutBox[open]');
    await page.tap('#OKButton');
    await closed('AboutBox');
    assert.equal(await page.evaluate(() => document.activeElement.textContent), 'ヘルプ(H)');
    // A report closed gives the focus back to お勘定.
    await page.tap('#CalcBitBtn');
    await page.waitForSelector('#ErrDlg[open]');
    await page.tap('#OKBtn');
    await closed('ErrDlg');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'CalcBitBtn');
    await page.close();
  });

  // [state, viewport, what to do]: axe-core finds nothing to fault.
  const axeStates = [
    ['at start, desktop layout', { width: 700, height: 600 }, async () => {}],
    ['at start, phone', { width: 360, height: 640 }, async () => {}],
    ['after the worked example', { width: 360, height: 640 }, async (page) => {
      await apply(page, WORKED_EXAMPLE);
      await press(page);
    }],
    ['with the QR code open', { width: 360, height: 640 }, async (page) => {
      await apply(page, WORKED_EXAMPLE);
      await press(page);
      await page.tap('#QrResults');
      await page.waitForSelector('#QrDlg[open] svg');
    }],
    ['with a report open', { width: 700, height: 600 }, async (page) => {
      await page.click('#CalcBitBtn');
      await page.waitForSelector('#ErrDlg[open]');
    }],
    ['in contribution mode', { width: 360, height: 640 }, async (page) => {
      await apply(page, [['type', 'CmbBox1', 'カンパ'], ['type', 'Edit1', '3000']]);
    }],
    ['help page', { width: 360, height: 640 }, async (page) => {
      await page.goto(site.origin + 'help.html');
    }],
  ];
  for (const [state, viewport, act] of axeStates) {
    test(`axe-core: no violation ${state}`, async () => {
      const page = await openPage(context, viewport);
      await act(page);
      assert.deepEqual(await axeViolations(page), []);
      await page.close();
    });
  }
});

describe('the help page', () => {
  test('no error from html-validate', async () => {
    const { HtmlValidate } = require('html-validate');
    const validator = new HtmlValidate({ extends: ['html-validate:recommended'] });
    const report = await validator.validateFile(path.join(SITE, 'help.html'));
    const messages = report.results.flatMap((r) => r.messages.map((m) => `${m.line}: ${m.ruleId} ${m.message}`));
    assert.deepEqual(messages, []);
  });

  // [words, there or not]: what the page has, and nothing it lacks.
  const wording = [
    ['結果をコピー', true],
    ['共有', true],
    ['タップ', true],
    ['右クリック', false],
    ['Shift+F10', false],
    ['終了(X)', false],
    ['マウスポインター', false],
  ];
  test('speaks of the page, not of the desktop window', async () => {
    const text = fs.readFileSync(path.join(SITE, 'help.html'), 'utf8').replace(/<[^>]*>/g, '');
    for (const [words, there] of wording) assert.equal(text.includes(words), there, words);
  });
});

describe('a shared link', () => {
  let context;
  let link;
  before(async () => {
    context = await newContext(PHONE);
    await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: site.origin });
    const page = await openPage(context, { width: 360, height: 640 });
    await apply(page, [...WORKED_EXAMPLE, ['check', 'CheckBox1']]);
    await press(page);
    await page.tap('#CopyResults');
    await page.waitForFunction(() => document.getElementById('ShareStatus').textContent !== '', null,
      { timeout: WAIT });
    link = (await page.evaluate(() => navigator.clipboard.readText())).split('\n').pop();
    // 「コピーしました」 goes away by itself.
    await page.waitForFunction(() => document.getElementById('ShareStatus').textContent === '', null,
      { timeout: WAIT });
    await page.close();
  });

  test('opens with the sheet filled in and its results shown', async () => {
    const page = await openPage(context, { width: 360, height: 640 }, link);
    assert.deepEqual(await Promise.all(['YenEdit', 'CmbBox1', 'SumEdit2', 'Edit1', 'NowZanEdit'].map((id) =>
      value(page, id))), ['10000', '部長さん', '3', '4200', '300']);
    assert.equal(await page.isChecked('#CheckBox1'), true);
    assert.equal(await page.isVisible('#LinkNote'), false);
    assert.equal(new URL(page.url()).hash, '', 'the fragment is read once, then dropped');
    // The link's sheet is the tab's own from then on.
    await page.reload();
    await ready(page);
    assert.deepEqual([await value(page, 'CmbBox1'), await value(page, 'NowZanEdit')], ['部長さん', '300']);
    await page.close();
  });

  // Every field of the sheet, none as it starts: row 1 in contribution mode, a typed role,
  // left-out rows, another rounding. It reads back whole from the tab's saved copy after a
  // reload and from its link in a new tab.
  const fullSheet = [
    ['type', 'YenEdit', '23456'], ['round', '0'],
    ['type', 'CmbBox1', 'カンパ'], ['type', 'Edit1', '3000'],
    ['type', 'CmbBox2', '男の人'], ['type', 'XEdit2', '1.2'], ['type', 'SumEdit2', '3'], ['check', 'CheckBox2'],
    ['type', 'CmbBox3', '女の人'], ['type', 'XEdit3', '0.7'], ['type', 'SumEdit3', '2'],
    ['type', 'CmbBox4', 'ゲスト'], ['type', 'XEdit4', '1.5'], ['type', 'SumEdit4', '4'],
    ['type', 'CmbBox5', 'こども'], ['type', 'SumEdit5', '2'], ['check', 'CheckBox5'],
    ['type', 'XEdit6', '2.0'], ['type', 'SumEdit6', '1'],
  ];
  const readSheet = (page) => page.evaluate(() => [
    ...[...document.querySelectorAll('#ClientArea input:not([type])')].map((e) =>
      `${e.id} ${e.value}${e.disabled ? ' (locked)' : ''}`),
    ...[...document.querySelectorAll('#ClientArea input[type=checkbox]')].map((e) => `${e.id} ${e.checked}`),
    'rounding ' + document.querySelector('#ZanRadioGp input:checked').value,
    document.getElementById('ResultSummary').textContent,
  ]);
  test('every field of the sheet reads back from the tab\'s saved copy and from its link', async () => {
    const page = await openPage(context, { width: 360, height: 640 });
    await apply(page, fullSheet);
    assert.deepEqual(await press(page), []);
    const sheet = await readSheet(page);
    assert.ok(sheet.includes('Edit1 3000') && sheet.includes('CmbBox4 ゲスト') && sheet.includes('CheckBox5 true') &&
      sheet.includes('rounding 0'), sheet.join('\n'));
    await page.reload();
    await ready(page);
    assert.deepEqual(await readSheet(page), sheet, 'after a reload');
    await page.tap('#CopyResults');
    await page.waitForFunction(() => document.getElementById('ShareStatus').textContent !== '', null,
      { timeout: WAIT });
    const shared = (await page.evaluate(() => navigator.clipboard.readText())).split('\n').pop();
    await page.close();
    const opened = await openPage(context, { width: 360, height: 640 }, shared);
    assert.equal(await opened.isVisible('#LinkNote'), false);
    assert.deepEqual(await readSheet(opened), sheet, 'from the link');
    await opened.close();
  });

  // [what, fragment, role box after]: a link the page did not make opens the start state
  // with a note (null); a strange text is only ever text.
  const hostile = [
    ['no sheet at all', 'hello', null],
    ['an unknown version', 'v=2&b=10000&r=1&c1=%E9%83%A8%E9%95%B7%E3%81%95%E3%82%93&x1=3.0&s1=1', null],
    ['rounding out of range', 'v=1&b=10000&r=7&x1=1.0&s1=1', null],
    ['a key twice', 'v=1&b=10000&r=1&x1=1.0&s1=1&s1=2', null],
    ['an unknown key', 'v=1&b=10000&r=1&x1=1.0&s1=1&x7=1.0', null],
    ['markup as the bill', 'v=1&r=1&b=%3Cimg%20src%3Dx%20onerror%3D%22window.hit%3D1%22%3E&x1=1.0&s1=1', null],
    ['a control character', 'v=1&b=1000%00&r=1&x1=1.0&s1=1', null],
    ['a broken escape', 'v=1&b=%E3%81&r=1&x1=1.0&s1=1', null],
    ['a head count the page refuses', 'v=1&b=1000&r=1&x1=1.0&s1=101', null],
    ['nobody to pay', 'v=1&b=1000&r=1', null],
    ['a role name too long', 'v=1&r=1&b=1000&x1=1.0&s1=1&c1=' + 'あ'.repeat(65), null],
    ['far too long', 'v=1&r=1&b=1000&x1=1.0&s1=1&c1=' + '%E3%81%82'.repeat(3000), null],
    ['markup as a role', 'v=1&b=1000&r=1&c1=%3Cimg%20src%3Dx%20onerror%3D%22window.hit%3D1%22%3E&x1=1.0&s1=1',
      '<img src=x onerror="window.hit=1">'],
  ];
  test('a malformed or hostile fragment: the start state with a short note, never a script', async () => {
    const page = await openPage(context, { width: 360, height: 640 });
    for (const [what, fragment, role] of hostile) {
      await page.goto(site.origin + '#' + fragment);
      await ready(page);
      const seen = await page.evaluate(() => ({
        note: !document.getElementById('LinkNote').hidden && document.getElementById('LinkNote').textContent,
        sheet: ['YenEdit', 'CmbBox1', 'XEdit1', 'SumEdit1', 'Edit1', 'NowZanEdit']
          .map((id) => document.getElementById(id).value),
        dialogs: [...document.querySelectorAll('dialog')].filter((d) => d.open).length,
        images: document.querySelectorAll('main img').length,
        hit: window.hit,
      }));
      if (role === null) {
        assert.ok(seen.note, what);
        assert.deepEqual(seen.sheet, ['0', '(指定なし）', '0.0', '0', '0', '0'], what);
      } else {
        assert.equal(seen.note, false, what);
        assert.deepEqual(seen.sheet, ['1000', role, '1.0', '1', '1000', '0'], what);
      }
      assert.equal(seen.dialogs, 0, what);
      assert.equal(seen.images, 0, what);
      assert.equal(seen.hit, undefined, what);
    }
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  // The tab's own sheet is not a link from anyone: a role longer than a link carries and
  // control characters pasted into role boxes come back on a reload, results and all;
  // copying says that such a sheet has no link, and copies the text alone.
  test('the tab\'s own sheet beyond a link\'s limits: kept through a reload, copied without a link', async () => {
    const page = await openPage(context, { width: 360, height: 640 });
    const roles = ['あ'.repeat(70), '幹事\t', 'ゲスト\u007f\u0085'];
    await apply(page, [...WORKED_EXAMPLE, ['type', 'CmbBox4', roles[0]], ['type', 'CmbBox5', roles[1]],
      ['type', 'CmbBox6', roles[2]]]);
    await press(page);
    const read = () => Promise.all(['CmbBox4', 'CmbBox5', 'CmbBox6', 'YenEdit', 'NowZanEdit'].map((id) => value(page, id)));
    assert.deepEqual(await read(), [...roles, '10000', '400']);
    await page.tap('#CopyResults');
    await page.waitForFunction(() => document.getElementById('ShareStatus').textContent !== '', null,
      { timeout: WAIT });
    assert.match(await page.textContent('#ShareStatus'), /リンクにできない/);
    assert.equal(await page.evaluate(() => navigator.clipboard.readText()), WORKED_EXAMPLE_TEXT);
    await page.reload();
    await ready(page);
    assert.deepEqual(await read(), [...roles, '10000', '400']);
    assert.equal(await page.textContent('#ResultSummary'), WORKED_EXAMPLE_TEXT);
    assert.equal(await page.isVisible('#LinkNote'), false);
    assert.deepEqual(page.errors, []);
    await page.close();
  });
});

// The others at the table scan the settlement's QR code off the phone: what the screen
// shows is read by zbarimg, as a phone's camera reads it. A server on 127.0.0.1 is this
// device's own, where the code carries the text; the site under another name
// (pocheta.test, mapped to it) is one others could open, where it carries the link.
describe('the QR code for the others at the table', () => {
  const named = () => site.origin.replace('127.0.0.1', 'pocheta.test');
  const mappedContext = (options = {}) => newContext({
    ...PHONE,
    ...options,
    args: [...CHROMIUM_ARGS, '--host-resolver-rules=MAP pocheta.test 127.0.0.1',
      `--unsafely-treat-insecure-origin-as-secure=${named().slice(0, -1)}`],
  });
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'pocheta-qr-screens-'));
  let shots = 0;
  // What zbarimg reads off the screen as it is, as bytes (its line break after the data
  // dropped); null where it finds no code.
  async function scan(page) {
    const file = path.join(scratch, `screen-${shots++}.png`);
    await page.screenshot({ path: file });
    try {
      const out = execFileSync('zbarimg', ['--raw', '-q', file], { stdio: ['ignore', 'pipe', 'ignore'] });
      assert.equal(out.at(-1), 0x0a);
      return out.subarray(0, -1);
    } catch (error) {
      if (error.status === 4) return null; // no code found
      throw error;
    }
  }
  // The dialog opened from its button, with what it shows.
  async function openCode(page) {
    await page.tap('#QrResults');
    await page.waitForSelector('#QrDlg[open]');
    // The tap's highlight on the button behind the dialog fades first.
    await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 300)));
    return page.evaluate(() => {
      const svg = document.querySelector('#QrCode svg');
      return {
        note: document.getElementById('QrNote').textContent,
        text: document.getElementById('QrText').textContent,
        holds: document.getElementById('QrCode').dataset.holds,
        name: svg ? svg.getAttribute('aria-label') : null,
        inView: svg ? (({ top, left, bottom, right }) => top >= 0 && left >= 0 && bottom <= innerHeight &&
          right <= innerWidth)(svg.getBoundingClientRect()) : null,
        focus: document.activeElement.id,
      };
    });
  }
  const modules = (page) => page.evaluate(() => document.querySelector('#QrCode svg').viewBox.baseVal.width);
  async function copied(page) {
    await page.tap('#CopyResults');
    await page.waitForFunction(() => document.getElementById('ShareStatus').textContent !== '', null,
      { timeout: WAIT });
    return page.evaluate(() => navigator.clipboard.readText());
  }
  const LINK = { holds: 'link', note: '読み取ると、ページでこの計算が開きます',
    name: 'この計算を開くページへのリンクのQRコード', inView: true, focus: 'QrClose' };
  const TEXT = { holds: 'text', note: '読み取ると、下の計算結果が表示されます', name: '計算結果の文のQRコード',
    inView: true, focus: 'QrClose' };
  const AMOUNTS = ['Edit1', 'Edit2', 'Edit3', 'ZeninEdit', 'KeiYenEdit', 'NowZanEdit'];

  // The encoder makes a TextEncoder as it starts: counted, it shows when the encoder ran.
  test('before a press the button is off; nothing of the encoder runs before the dialog opens', async () => {
    const context = await newContext(PHONE);
    await context.addInitScript(() => {
      window.encoders = 0;
      const Encoder = window.TextEncoder;
      window.TextEncoder = class extends Encoder {
        constructor() {
          super();
          window.encoders++;
        }
      };
    });
    const page = await openPage(context, { width: 360, height: 640 });
    assert.equal(await page.isDisabled('#QrResults'), true);
    const started = await page.evaluate(() => window.encoders);
    await workedExampleByTouch(page);
    assert.equal(await page.evaluate(() => window.encoders), started, 'after the press');
    await openCode(page);
    assert.equal(await page.evaluate(() => window.encoders), started + 1, 'once the dialog is open');
    await page.close();
  });

  test('at an address others can open, the code is the copy button\'s link; scanned, it opens the same answer',
    async () => {
      const context = await mappedContext();
      await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: named().slice(0, -1) });
      const page = await openPage(context, { width: 360, height: 640 }, named());
      await workedExampleByTouch(page);
      const link = (await copied(page)).split('\n').pop();
      assert.ok(link.startsWith(named() + '#v=1&b=10000&r=1&c1='), link);
      assert.deepEqual(await openCode(page), { ...LINK, text: WORKED_EXAMPLE_TEXT });
      // SCREENSHOT_DIR, if set, receives the README's picture of the dialog.
      if (process.env.SCREENSHOT_DIR) await page.screenshot({ path: path.join(process.env.SCREENSHOT_DIR, 'qr-page.png') });
      const scanned = (await scan(page)).toString('utf8');
      assert.equal(scanned, link);
      await page.close();
      // The link read off the screen, opened in a browser of its own (a fresh profile).
      const opened = await openPage(await mappedContext(), { width: 360, height: 640 }, scanned);
      assert.deepEqual(await Promise.all(AMOUNTS.map((id) => value(opened, id))), WORKED_EXAMPLE_AMOUNTS);
      assert.equal(await opened.textContent('#ResultSummary'), WORKED_EXAMPLE_TEXT);
      assert.equal(await opened.isVisible('#LinkNote'), false);
      await opened.close();
    });

  // Upright, small and turned: the whole code in view as the dialog opens.
  for (const viewport of [{ width: 360, height: 640 }, { width: 320, height: 568 }, { width: 640, height: 360 }]) {
    test(`on this device's own address the code is the share text, and the dialog says so (${viewport.width} × ` +
      `${viewport.height})`, async () => {
      const page = await openPage(await newContext(PHONE), viewport);
      await workedExampleByTouch(page);
      assert.deepEqual(await openCode(page), { ...TEXT, text: WORKED_EXAMPLE_TEXT });
      assert.deepEqual(await scan(page), Buffer.from(WORKED_EXAMPLE_TEXT));
      await page.close();
    });
  }

  // Six rows with typed Japanese roles, a contribution and full-width signs: the code reads
  // back as the page's own share text, byte for byte in UTF-8.
  const sixRows = [
    ['type', 'YenEdit', '123456'], ['round', '3'],
    ['type', 'CmbBox1', 'カンパ'], ['type', 'Edit1', '3000'],
    ['type', 'CmbBox2', 'いばってないえらい人'], ['type', 'SumEdit2', '1'],
    ['type', 'CmbBox3', 'ものすごくえらい人'], ['type', 'SumEdit3', '2'],
    ['type', 'CmbBox4', '今月はつらい人'], ['type', 'SumEdit4', '3'],
    ['type', 'CmbBox5', 'ゲスト（山田さん）'], ['type', 'XEdit5', '1.5'], ['type', 'SumEdit5', '1'],
    ['type', 'CmbBox6', 'こども'], ['type', 'SumEdit6', '4'], ['check', 'CheckBox6'],
  ];
  test('the text of a six-row sheet reads back byte for byte, Japanese included', async () => {
    const page = await openPage(await newContext(PHONE), { width: 360, height: 640 });
    await apply(page, sixRows);
    assert.deepEqual(await press(page), []);
    const text = await page.textContent('#ResultSummary');
    assert.equal(text.split('\n').length, 9, text);
    assert.deepEqual(await openCode(page), { ...TEXT, text });
    assert.deepEqual(await scan(page), Buffer.from(text, 'utf8'));
    await page.close();
  });

  // A role of `length` characters in every row, every field of every row in use.
  const longSheet = (length) => [
    ['type', 'YenEdit', '123456'], ['round', '3'],
    ...[1, 2, 3, 4, 5, 6].flatMap((n) => [['type', `CmbBox${n}`, 'あ'.repeat(length)], ['type', `XEdit${n}`, '12.5'],
      ['type', `SumEdit${n}`, '10'], ...(n < 6 ? [['check', `CheckBox${n}`]] : [])]),
  ];
  test('the largest sheet whose link gets a code reads back from a 360 px screen; one character more, its text',
    async () => {
      const context = await mappedContext();
      await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: named().slice(0, -1) });
      const page = await openPage(context, { width: 360, height: 640 }, named());
      // Roles one character longer each time, until the page's link no longer fits the
      // largest code.
      let largest = null;
      for (let length = 1; length <= 64; length++) {
        await apply(page, longSheet(length));
        assert.deepEqual(await press(page), []);
        const link = (await copied(page)).split('\n').pop();
        const text = await page.textContent('#ResultSummary');
        const shown = await openCode(page);
        const scanned = await scan(page);
        if (shown.holds === 'text') {
          assert.deepEqual(shown, { ...TEXT, text });
          assert.deepEqual(scanned, Buffer.from(text), `roles of ${length}`);
          break;
        }
        assert.deepEqual(shown, { ...LINK, text }, `roles of ${length}`);
        largest = { length, link, scanned: scanned.toString('utf8'), modules: await modules(page) };
        await page.keyboard.press('Escape');
      }
      assert.ok(largest && largest.length > 2, JSON.stringify(largest));
      assert.equal(largest.modules, 105, 'the largest code: version 20 with its quiet zone');
      assert.equal(largest.scanned, largest.link);
      await page.close();
    });

  test('a sheet beyond a link\'s limits: the code is its text', async () => {
    const context = await mappedContext();
    const page = await openPage(context, { width: 360, height: 640 }, named());
    await apply(page, [...WORKED_EXAMPLE, ['type', 'CmbBox4', 'あ'.repeat(70)], ['type', 'SumEdit4', '1']]);
    await press(page);
    const text = await page.textContent('#ResultSummary');
    assert.deepEqual(await openCode(page), { ...TEXT, text });
    assert.deepEqual(await scan(page), Buffer.from(text));
    await page.close();
  });

  // The code's own pixels: black and white alone, with a white quiet zone, as a phone in
  // dark mode shows them.
  test('a phone in dark mode still shows black on white, with its quiet zone', async () => {
    const context = await mappedContext({ colorScheme: 'dark' });
    const page = await openPage(context, { width: 360, height: 640 }, named());
    assert.equal(await page.evaluate(() => matchMedia('(prefers-color-scheme: dark)').matches), true);
    await workedExampleByTouch(page);
    await openCode(page);
    // The code's square as the screen shows it.
    const box = await page.locator('#QrCode svg').boundingBox();
    const shot = await page.screenshot({ clip: box });
    const count = await modules(page);
    const seen = await page.evaluate(async ([png, count]) => {
      const image = new Image();
      image.src = 'data:image/png;base64,' + png;
      await image.decode();
      const canvas = document.createElement('canvas');
      canvas.width = image.width;
      canvas.height = image.height;
      const context2d = canvas.getContext('2d');
      context2d.drawImage(image, 0, 0);
      const { data } = context2d.getImageData(0, 0, image.width, image.height);
      const colours = new Set();
      let darkInQuietZone = 0;
      const zone = (4 * image.width) / count;
      for (let i = 0; i < data.length; i += 4) {
        colours.add(data.slice(i, i + 3).join(','));
        const x = (i / 4) % image.width;
        const y = Math.floor(i / 4 / image.width);
        const edge = x < zone || y < zone || x >= image.width - zone || y >= image.height - zone;
        if (edge && data[i] < 128) darkInQuietZone++;
      }
      return { colours: [...colours].sort(), darkInQuietZone, width: image.width };
    }, [shot.toString('base64'), count]);
    assert.deepEqual(seen.colours, ['0,0,0', '255,255,255']);
    assert.equal(seen.darkInQuietZone, 0);
    assert.ok(seen.width >= 300, `${seen.width} px wide`);
    assert.ok((await scan(page)).toString('utf8').startsWith(named() + '#v=1&'));
    await page.close();
  });

  test('Escape or 閉じる closes it, and the focus goes back to the button', async () => {
    const page = await openPage(await newContext(PHONE), { width: 360, height: 640 });
    await workedExampleByTouch(page);
    for (const close of [() => page.keyboard.press('Escape'), () => page.tap('#QrClose')]) {
      await openCode(page);
      await close();
      await page.waitForFunction(() => !document.getElementById('QrDlg').open, null, { timeout: WAIT });
      assert.equal(await page.evaluate(() => document.activeElement.id), 'QrResults');
    }
    // The text in the dialog is there to select and copy.
    await openCode(page);
    assert.equal(await page.evaluate(() => {
      const range = document.createRange();
      range.selectNodeContents(document.getElementById('QrText'));
      getSelection().removeAllRanges();
      getSelection().addRange(range);
      return getSelection().toString();
    }), WORKED_EXAMPLE_TEXT);
    await page.close();
  });
});

describe('updates arrive', () => {
  // Build A as served, and build B: another page, script and image, with its own worker.
  let builds;
  before(() => {
    const root = fs.mkdtempSync(path.join(os.tmpdir(), 'pocheta-builds-'));
    const a = path.join(root, 'a');
    const b = path.join(root, 'b');
    fs.cpSync(SITE, a, { recursive: true });
    fs.cpSync(SITE, b, { recursive: true });
    const index = path.join(b, 'index.html');
    fs.writeFileSync(index, fs.readFileSync(index, 'utf8')
      .replace('<meta charset="utf-8">', '<meta charset="utf-8">\n<meta name="build" content="B">')
      .replace('</body>', "<script>document.documentElement.dataset.build = 'B';</script>\n</body>"));
    const image = (dir, size) => path.join(dir, `icons/org.pocheta.Pocheta-${size}.png`);
    fs.copyFileSync(image(b, 64), image(b, 32));
    stampWorker(b, path.join(__dirname, '../site/sw.js'));
    // Deployed ten days and one day ago: a heuristic freshness of a day, then of hours.
    const touch = (dir, daysAgo) => {
      const when = new Date(Date.now() - daysAgo * 86400000);
      for (const file of fs.readdirSync(dir, { recursive: true })) fs.utimesSync(path.join(dir, file), when, when);
    };
    touch(a, 10);
    touch(b, 1);
    builds = { a, b, imageA: fs.statSync(image(a, 32)).size, imageB: fs.statSync(image(b, 32)).size };
  });

  const build = (page) => page.evaluate(async () => [
    document.querySelector('meta[name="build"]')?.content || 'A',
    document.documentElement.dataset.build || 'A',
    (await (await fetch('icons/org.pocheta.Pocheta-32.png')).arrayBuffer()).byteLength,
  ]);

  for (const policy of ['heuristic', 'max-age', 'no-cache']) {
    test(`a host sending ${policy}: the second visit after a deployment shows it`, async () => {
      const server = await serve(builds.a, 0, '127.0.0.1', { cache: policy });
      const origin = `http://127.0.0.1:${server.address().port}/`;
      try {
        const context = await newContext({ ...PHONE, serviceWorkers: 'allow' });
        const page = await openPage(context, { width: 360, height: 640 }, origin);
        await page.waitForFunction(async () => {
          const registration = await navigator.serviceWorker.ready;
          return registration.active !== null && navigator.serviceWorker.controller !== null;
        }, null, { timeout: WAIT });
        assert.deepEqual(await build(page), ['A', 'A', builds.imageA]);
        // No offer on the first visit, whose worker took over a page that had none, nor on a
        // reload with nothing new: the worker's check found the same file.
        const offered = async () => {
          await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 100)));
          return page.isVisible('#UpdateBar');
        };
        assert.equal(await offered(), false, 'first visit');
        await page.reload();
        await ready(page);
        await page.evaluate(async () => (await navigator.serviceWorker.ready).update());
        assert.equal(await page.evaluate(() => navigator.serviceWorker.controller !== null), true);
        assert.equal(await offered(), false, 'a reload with nothing new');
        server.root = builds.b;
        // First visit after the deployment: the old copy, and an offer to reload into the new one.
        await page.goto(origin);
        await ready(page);
        await page.waitForSelector('#UpdateBar:not([hidden])', { timeout: WAIT });
        await Promise.all([page.waitForNavigation(), page.tap('#UpdateReload')]);
        await ready(page);
        assert.deepEqual(await build(page), ['B', 'B', builds.imageB]);
        // And every visit after it.
        await page.goto(origin);
        await ready(page);
        assert.deepEqual(await build(page), ['B', 'B', builds.imageB]);
        await page.close();
      } finally {
        server.close();
      }
    });
  }
});

describe('installing to a home screen', () => {
  test('the manifest offers a 512 px and a maskable icon, each image the size it claims', () => {
    const manifest = JSON.parse(fs.readFileSync(path.join(SITE, 'manifest.webmanifest'), 'utf8'));
    const sizes = manifest.icons.filter((icon) => icon.type === 'image/png').map((icon) => icon.sizes);
    assert.ok(sizes.includes('512x512'), `PNG icons: ${sizes.join(' ')}`);
    assert.ok(manifest.icons.some((icon) => (icon.purpose || '').split(' ').includes('maskable')));
    for (const icon of manifest.icons) {
      const file = fs.readFileSync(path.join(SITE, icon.src));
      if (icon.type !== 'image/png') continue;
      // A PNG's width and height stand in its header, at bytes 16 and 20.
      assert.equal(`${file.readUInt32BE(16)}x${file.readUInt32BE(20)}`, icon.sizes, icon.src);
    }
  });
});

describe('privacy', () => {
  test('no request leaves the site', () => {
    // pocheta.test: the site under another name (the QR code's tests).
    assert.deepEqual(outsideRequests().filter((url) => !/^http:\/\/(?:127\.0\.0\.1|pocheta\.test):/.test(url)), []);
  });
});
