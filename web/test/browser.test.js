// The web edition in Debian's Chromium, driven by playwright-core, on the built site.
// Usage: node --test test/browser.test.js   (SITE_DIR: the site, build-web/site by default)
'use strict';
const assert = require('node:assert/strict');
const { spawn } = require('node:child_process');
const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');
const zlib = require('node:zlib');
const { before, describe, test } = require('node:test');
const {
  SITE, WAIT, PHONE, EXAMPLE, WORKED_EXAMPLE, WORKED_EXAMPLE_TEXT, WORKED_EXAMPLE_AMOUNTS, site, newContext, openPage, ready,
  value, closed, apply, press,
  outsideRequests,
} = require('./harness.js');
const acorn = require('acorn');
const { formPlaces } = require('../tools/form.js');

const ROW_FIELDS = ['Edit1', 'Edit2', 'Edit3', 'Edit4', 'Edit5', 'Edit6'];
const TOTALS = ['ZeninEdit', 'KeiYenEdit', 'NowZanEdit'];

describe('the main window', () => {
  let context;
  before(async () => {
    context = await newContext();
  });

  // [element, text or value, state, text colour, background]: the window as it starts.
  const startState = [
    ['YenEdit', '0', 'open', null, 'rgb(255, 255, 255)'],
    ['CmbBox1', '(指定なし）', 'open', null, 'rgb(255, 255, 255)'],
    ['CmbBox6', '(指定なし）', 'open', null, 'rgb(255, 255, 255)'],
    ['XEdit1', '0.0', 'open', null, 'rgb(255, 255, 255)'],
    ['XEdit6', '0.0', 'open', null, 'rgb(255, 255, 255)'],
    ['SumEdit3', '0', 'open', null, 'rgb(255, 255, 255)'],
    ['Edit1', '0', 'locked', null, 'rgb(0, 255, 255)'],
    ['Edit6', '0', 'locked', null, 'rgb(0, 255, 255)'],
    ['ZeninEdit', '0', 'locked', null, 'rgb(0, 255, 255)'],
    ['KeiYenEdit', '0', 'locked', null, 'rgb(0, 255, 255)'],
    ['NowZanEdit', '0', 'locked', null, 'rgb(0, 255, 255)'],
    ['CalcBitBtn', 'お勘定', 'open', 'rgb(0, 0, 255)', null],
    ['Label5', 'メンバー', null, 'rgb(0, 0, 128)', null],
    ['Label6', '倍率', null, 'rgb(0, 0, 128)', null],
    ['Label7', '人数', null, 'rgb(0, 0, 128)', null],
    ['Label3', '丸め時の', null, 'rgb(0, 0, 128)', null],
    ['Label4', '加算除外', null, 'rgb(0, 0, 128)', null],
    ['Label8', 'お支払い金額', null, 'rgb(0, 128, 0)', null],
    ['TotalLabel', '合計', null, 'rgb(0, 128, 0)', null],
    ['ZanLabel', '今回の残金', null, 'rgb(0, 128, 0)', null],
    ['Label1', 'お会計', null, null, null],
    ['Label9', '￥', null, null, null],
    ['Label17', '人', null, null, null],
    ['CheckBox4', '', 'unchecked', null, null],
  ];
  test('start state: every control with its text, state and colour', async () => {
    const page = await openPage(context);
    // Once the page is idle the core settles a sheet of its own, which must take the
    // whole settlement path and leave the window and the tab's saved copy as they start.
    await page.waitForFunction(() => performance.getEntriesByName('pocheta-warm').length > 0);
    assert.equal(await page.evaluate(() => performance.getEntriesByName('pocheta-warm')[0].detail), true);
    assert.equal(await page.evaluate(() => sessionStorage.length), 0);
    for (const [id, text, state, colour, background] of startState) {
      const seen = await page.evaluate((i) => {
        const e = document.getElementById(i);
        const style = getComputedStyle(e);
        return {
          text: e.tagName === 'INPUT' ? (e.type === 'checkbox' ? '' : e.value) : e.textContent.trim(),
          state: e.type === 'checkbox' ? (e.checked ? 'checked' : 'unchecked')
            : e.tagName === 'INPUT' || e.tagName === 'BUTTON' ? (e.disabled ? 'locked' : 'open') : null,
          colour: style.color,
          background: style.backgroundColor,
        };
      }, id);
      assert.equal(seen.text, text, id);
      if (state) assert.equal(seen.state, state, id);
      if (colour) assert.equal(seen.colour, colour, id);
      if (background) assert.equal(seen.background, background, id);
    }
    const rounding = await page.$$eval('#ZanRadioGp label', (labels) =>
      labels.map((l) => l.textContent.trim() + (l.querySelector('input').checked ? '*' : '')));
    assert.deepEqual(rounding, ['十円単位', '百円単位*', '五百円単位', '千円単位', '１万円単位']);
    // The start focus is the field's autofocus, which the browser gives at a frame.
    await page.evaluate(() => new Promise(requestAnimationFrame));
    assert.equal(await page.evaluate(() => document.activeElement.id), 'YenEdit');
    const lists = await page.evaluate(async () => {
      const read = async (n) => {
        document.querySelector(`#Row${n} .drop`).click();
        const items = [...document.querySelectorAll(`#CmbBox${n}List li`)].map((li) => li.textContent);
        document.querySelector(`#Row${n} .drop`).click();
        return items;
      };
      return [await read(1), await read(2)];
    });
    assert.equal(lists[0].length, 18);
    assert.equal(lists[0][1], 'カンパ');
    assert.deepEqual(lists[1], lists[0].filter((_, i) => i !== 1));
    await page.close();
  });

  const settlements = [
    {
      name: 'worked example: 10000 among 部長さん, three men and two women',
      steps: WORKED_EXAMPLE,
      payments: EXAMPLE.payments,
      totals: [EXAMPLE.heads, EXAMPLE.collected, EXAMPLE.change],
      hints: { CmbBox1: EXAMPLE.roleHints[0], CmbBox4: EXAMPLE.roleHints[3],
        TotalLabel: EXAMPLE.totalHint, ZanLabel: EXAMPLE.changeHint },
    },
    {
      name: 'row 1 left out of the top-up keeps its rounded-down share',
      steps: [...WORKED_EXAMPLE, ['check', 'CheckBox1']],
      payments: ['4200', '1500', '800', '0', '0', '0'],
      totals: ['6', '10300', '300'],
      hints: { ZanLabel: '残金は300円です' },
    },
    {
      name: 'contribution of 3000 typed as 03000 comes back plain',
      steps: [['type', 'YenEdit', '10000'], ['type', 'CmbBox1', 'カンパ'], ['type', 'Edit1', '03000'],
        ['type', 'CmbBox2', '男の人'], ['type', 'SumEdit2', '3'], ['type', 'CmbBox3', '女の人'],
        ['type', 'SumEdit3', '2']],
      payments: ['3000', '1800', '900', '0', '0', '0'],
      totals: ['5', '10200', '200'],
      hints: { CmbBox1: 'カンパは、3000円です', TotalLabel: '5人で10200円の支払いです' },
    },
    {
      name: 'ten-thousand-yen unit and a typed role text',
      steps: [['type', 'YenEdit', ' 025000 '], ['type', 'CmbBox1', '幹事'], ['type', 'XEdit1', '1.0'],
        ['type', 'SumEdit1', '4'], ['round', '4']],
      payments: ['10000', '0', '0', '0', '0', '0'],
      totals: ['4', '40000', '15000'],
      hints: { CmbBox1: '幹事は、10000円です' },
      bill: '25000',
    },
  ];
  for (const c of settlements) {
    test(c.name, async () => {
      const page = await openPage(context);
      await apply(page, c.steps);
      assert.deepEqual(await press(page), []);
      for (const [i, id] of ROW_FIELDS.entries()) assert.equal(await value(page, id), c.payments[i], id);
      for (const [i, id] of TOTALS.entries()) assert.equal(await value(page, id), c.totals[i], id);
      for (const [id, hint] of Object.entries(c.hints)) {
        const describedBy = await page.getAttribute('#' + id, 'aria-describedby');
        assert.equal(await page.textContent('#' + describedBy), hint, id);
      }
      if (c.bill) assert.equal(await value(page, 'YenEdit'), c.bill);
      assert.deepEqual(page.errors, []);
      await page.close();
    });
  }

  const R = {
    1: ['入力された金額が５００万円より上になっています', 'このソフトは５００万円以下の金額しかサポートしていません'],
    2: ['お会計に金額が入っていません', 'または、数字以外の文字が入っています'],
    3: ['倍率で数字以外の文字があります', '倍率の入力範囲は、0～20.0です'],
    4: ['倍率で入力範囲外があります', '倍率の入力範囲は、0～20.0です'],
    5: ['人数で数字以外の文字があります', '人数の入力範囲は、0～100です'],
    6: ['人数で入力範囲外があります', '人数の入力範囲は、0～100です'],
    7: ['使用しているメンバーすべてが加算除外されてます', 'チェックは、使用するメンバー全てを対象には　できません'],
    8: ['カンパの金額で数字以外の文字があります', 'もしくは入力上限の５００万円を超えています'],
    9: ['入力された金額が５００万より上になっています', 'このソフトは５００万円以下の金額しかサポートしていません'],
    10: ['支払いはカンパの金額で足ります', '計算の必要は、ありません'],
  };
  const excludedRow1 = [['type', 'XEdit1', '1.0'], ['type', 'SumEdit1', '1'], ['check', 'CheckBox1']];
  const reportCases = [
    ['1: bill above 5,000,000', [['type', 'YenEdit', '5000001']], [1], '5000001'],
    ['2: the window as it starts', [], [2], '0'],
    ['3: multiplier with letters', [['type', 'YenEdit', '$3E8'], ['type', 'XEdit2', '1.0x']], [3], '1000'],
    ['4: multiplier above 20.0', [['type', 'YenEdit', '1000'], ['type', 'XEdit1', '20.5']], [4], '1000'],
    ['5: head count with a trailing space', [['type', 'YenEdit', '1000'], ['type', 'SumEdit1', '1 ']], [5], '1000'],
    ['5 then 7: rows read so far all excluded',
      [['type', 'YenEdit', '1000'], ...excludedRow1, ['type', 'SumEdit2', 'x']], [5, 7], '1000'],
    ['6: head count above 100', [['type', 'YenEdit', '1000'], ['type', 'SumEdit1', '101']], [6], '1000'],
    ['6 then 7: out of range and every row in use excluded',
      [['type', 'YenEdit', '1000'], ...excludedRow1, ['type', 'SumEdit2', '101']], [6, 7], '1000'],
    ['7: every row in use excluded', [['type', 'YenEdit', '1000'], ...excludedRow1], [7], '1000'],
    ['8: contribution with letters',
      [['type', 'YenEdit', '1000'], ['type', 'CmbBox1', 'カンパ'], ['type', 'Edit1', '3千']], [8], '1000'],
    ['9 then 10: contribution above 5,000,000',
      [['type', 'YenEdit', '1000'], ['type', 'CmbBox1', 'カンパ'], ['type', 'Edit1', '5000001']], [9, 10], '1000'],
    ['10: contribution covers the bill',
      [['type', 'YenEdit', '-1000'], ['type', 'CmbBox1', 'カンパ'], ['type', 'Edit1', '-1000']], [10], '-1000'],
  ];
  for (const [name, steps, numbers, billAfter] of reportCases) {
    test('reports ' + name, async () => {
      const page = await openPage(context);
      await apply(page, WORKED_EXAMPLE);
      await press(page);
      await apply(page, [['type', 'YenEdit', '0'], ['type', 'CmbBox1', '(指定なし）'],
        ['type', 'CmbBox2', '(指定なし）'], ['type', 'CmbBox3', '(指定なし）'], ...steps]);
      assert.deepEqual(await press(page), numbers.map((n) => R[n]));
      assert.equal(await value(page, 'YenEdit'), billAfter);
      // A stopped press leaves the last settlement's totals and hints.
      assert.equal(await value(page, 'KeiYenEdit'), EXAMPLE.collected);
      assert.equal(await page.textContent('#ZanLabelHint'), '残金は400円です');
      await page.close();
    });
  }

  // A multiplier typed with the browser locale's decimal separator or the
  // program's own ".": in ja-JP a comma is no number, in de-DE both read.
  // [typed into row 1, of two people beside two 男の人; under ja-JP, under
  // de-DE: the payments of rows 1 and 2, or the numbers of the reports]
  const multiplierCases = [
    ['1.5', ['3000', '2000'], ['3000', '2000']],
    ['1,5', [3], ['3000', '2000']],
    ['20,5', [3], [4]],
    ['1,5.0', [3], [3]],
  ];
  for (const locale of ['ja-JP', 'de-DE']) {
    describe(`multipliers typed under ${locale}`, () => {
      let here;
      before(async () => {
        here = locale === 'ja-JP' ? context : await newContext({ locale });
      });
      for (const [typed, ...outcomes] of multiplierCases) {
        const outcome = outcomes[locale === 'ja-JP' ? 0 : 1];
        const reports = typeof outcome[0] === 'number' ? outcome : [];
        test(`${typed}: ${reports.length ? 'report ' + reports.join(', ') : 'settles'}`, async () => {
          const page = await openPage(here);
          assert.equal(await page.evaluate(() => navigator.language), locale);
          await apply(page, [['type', 'YenEdit', '10000'], ['type', 'XEdit1', typed],
            ['type', 'SumEdit1', '2'], ['type', 'CmbBox2', '男の人'], ['type', 'SumEdit2', '2']]);
          assert.deepEqual(await press(page), reports.map((n) => R[n]));
          if (!reports.length) {
            assert.deepEqual([await value(page, 'Edit1'), await value(page, 'Edit2')], outcome);
            assert.equal(await value(page, 'NowZanEdit'), '0');
          }
          await page.close();
        });
      }
    });
  }

  // [name, whether the browser lets the page start workers]: the core's code is compiled
  // by a sheet settled in a worker, or, where none can start, on the page's own thread;
  // either way the sheet takes the whole settlement path and the user's press follows.
  const warmUpCases = [
    ['in a worker', true],
    ['on the page\'s thread without workers', false],
  ];
  for (const [name, workers] of warmUpCases) {
    test(`the core warmed ${name}`, async () => {
      const here = await newContext();
      if (!workers) await here.addInitScript(() => delete window.Worker);
      const started = [];
      const watch = (page) => page.on('worker', (worker) => started.push(worker.url()));
      here.pages().forEach(watch);
      here.on('page', watch);
      const page = await openPage(here);
      await page.waitForFunction(() => performance.getEntriesByName('pocheta-warm').length > 0);
      assert.equal(await page.evaluate(() => performance.getEntriesByName('pocheta-warm')[0].detail), true);
      assert.equal(started.length, workers ? 1 : 0, started.join());
      await apply(page, WORKED_EXAMPLE);
      await press(page);
      assert.equal(await page.evaluate(() => document.getElementById('ResultSummary').textContent),
        WORKED_EXAMPLE_TEXT);
      assert.deepEqual(page.errors, []);
      await here.close();
    });
  }

  // A press that ends in a report or in the failure box has no answer: neither the live
  // region nor the summary may still hold the last press's, for a screen reader to read as
  // this one's.
  const unanswered = [
    ['a report', [['type', 'XEdit2', 'x']], '#ErrDlg', '#OKBtn'],
    ['the failure box', [['type', 'YenEdit', '1000'], ['type', 'XEdit1', '0.05'], ['type', 'SumEdit1', '3'],
      ['type', 'CmbBox2', '(指定なし）'], ['type', 'CmbBox3', '(指定なし）']], '#ExceptionBox', '#ExceptionOK'],
  ];
  for (const [what, steps, dialog, ok] of unanswered) {
    test(`a press that ends in ${what} clears the last answer`, async () => {
      const page = await openPage(context);
      await apply(page, WORKED_EXAMPLE);
      await press(page);
      const answer = () => page.evaluate(() =>
        ['PressNews', 'ResultSummary'].map((id) => document.getElementById(id).textContent));
      await page.waitForFunction(() => document.getElementById('PressNews').textContent !== '', null,
        { timeout: WAIT });
      assert.deepEqual(await answer(), [WORKED_EXAMPLE_TEXT, WORKED_EXAMPLE_TEXT]);
      await apply(page, steps);
      await page.click('#CalcBitBtn');
      await page.waitForSelector(dialog + '[open]');
      assert.deepEqual(await answer(), ['', ''], 'with the box open');
      await page.click(ok);
      await page.waitForTimeout(200); // past the moment the region would be written
      assert.deepEqual(await answer(), ['', ''], 'after it');
      await page.close();
    });
  }

  // The role list by keys, from the box's text as given: [what, text typed first or
  // null, keys, the box's text after (an index in the list, or a text), whether the list
  // is still open]. The focus stays in the box throughout.
  const roleKeys = [
    ['Down past the last role stays on it', null, ['ArrowDown', ...Array(25).fill('ArrowDown'), 'Enter'], -1, false],
    ['Down past the last, then Up: the one before it', null,
      ['ArrowDown', ...Array(25).fill('ArrowDown'), 'ArrowUp', 'Enter'], -2, false],
    ['Up on the first stays on it, Down then goes to the second', null,
      ['ArrowDown', 'ArrowUp', 'ArrowUp', 'ArrowDown', 'Enter'], 1, false],
    ['Alt+Down opens the list at the role the box has', '女の人', ['Alt+ArrowDown', 'ArrowDown', 'Enter'], '+1', false],
    ['Enter with a typed text not in the list keeps it', '幹事さん', ['ArrowDown', 'Enter'], '幹事さん', false],
    ['Escape closes the list and keeps the text', '男の人', ['ArrowDown', 'ArrowDown', 'Escape'], '男の人', false],
    ['Down opens the list without a pick', '男の人', ['ArrowDown', 'ArrowDown'], '男の人', true],
  ];
  for (const [what, typed, keys, after, open] of roleKeys) {
    test(`role list by keys: ${what}`, async () => {
      const page = await openPage(context);
      await page.click('#CmbBox1');
      if (typed !== null) await page.fill('#CmbBox1', typed);
      const roles = await page.$$eval('#CmbBox1List li', (items) => items.map((li) => li.textContent));
      for (const key of keys) await page.keyboard.press(key);
      const want = typeof after === 'number' ? roles.at(after)
        : after.startsWith('+') ? roles[roles.indexOf(typed) + Number(after)] : after;
      const seen = await page.evaluate(() => ({
        text: document.getElementById('CmbBox1').value,
        open: !document.getElementById('CmbBox1List').hidden,
        expanded: document.getElementById('CmbBox1').getAttribute('aria-expanded'),
        focus: document.activeElement.id,
      }));
      assert.ok(want, what);
      assert.deepEqual(seen, { text: want, open, expanded: String(open), focus: 'CmbBox1' });
      await page.close();
    });
  }

  // The Help menu opened by keys: Escape closes it wherever in it the focus is, and the
  // focus goes back to the menu's title, where it came from. [what, Tabs into the menu]
  const helpKeys = [['on the title', 0], ['on ﾊﾞｰｼﾞｮﾝ情報', 1], ['on 使い方', 2]];
  for (const [what, tabs] of helpKeys) {
    test(`Help menu by keys: Escape ${what} closes it, the focus back on the title`, async () => {
      const page = await openPage(context);
      await page.click('#YenEdit');
      await page.keyboard.press('Shift+Tab');
      assert.equal(await page.evaluate(() => document.activeElement.textContent), 'ヘルプ(H)');
      await page.keyboard.press('Enter');
      assert.equal(await page.evaluate(() => document.getElementById('Help1').open), true);
      for (let i = 0; i < tabs; i++) await page.keyboard.press('Tab');
      assert.equal(await page.evaluate(() => document.activeElement.closest('#Help1') !== null), true);
      await page.keyboard.press('Escape');
      assert.deepEqual(await page.evaluate(() => [document.getElementById('Help1').open,
        document.activeElement.textContent]), [false, 'ヘルプ(H)']);
      await page.close();
    });
  }

  test('the page\'s scripts put no name into the global scope, before or after a press', async () => {
    // Each script of the page as served declares nothing at its top level: a const or a
    // class there is a global name too, though not one of the window's properties.
    const html = fs.readFileSync(path.join(SITE, 'index.html'), 'utf8');
    const scripts = [...html.matchAll(/<script>([\s\S]*?)<\/script>/g)].map((m) => m[1]);
    assert.equal(scripts.length, 3, 'the old-browser note, the head script and the page\'s');
    for (const script of scripts) {
      const { body } = acorn.parse(script, { ecmaVersion: 2022, sourceType: 'script' });
      assert.deepEqual(body.filter((statement) => /Declaration$/.test(statement.type))
        .map((statement) => script.slice(statement.start, statement.start + 60)), []);
    }
    // The names of a page of the same site without scripts (the server's answer to an
    // address it has no file for) are the browser's own.
    const blank = await context.newPage();
    await blank.goto(site.origin + 'no-such-file');
    const browsers = new Set(await blank.evaluate(() => Object.getOwnPropertyNames(window)));
    await blank.close();
    const added = async (page) =>
      (await page.evaluate(() => Object.getOwnPropertyNames(window))).filter((name) => !browsers.has(name));
    const page = await openPage(context);
    assert.deepEqual(await added(page), []);
    await apply(page, WORKED_EXAMPLE);
    await page.click('#CalcBitBtn');
    await page.waitForFunction((change) => document.getElementById('NowZanEdit').value === change, EXAMPLE.change);
    await page.waitForFunction(() => performance.getEntriesByName('pocheta-warm').length > 0);
    assert.deepEqual(await added(page), []);
    await page.close();
  });

  test('Escape leaves an error report open; OK closes it', async () => {
    const page = await openPage(context);
    await page.click('#CalcBitBtn');
    await page.waitForSelector('#ErrDlg[open]');
    await page.keyboard.press('Escape');
    assert.equal(await page.evaluate(() => document.getElementById('ErrDlg').open), true);
    await page.keyboard.press('Enter');
    await closed(page, 'ErrDlg');
    await page.close();
  });

  test('division by zero: the failure box, results untouched, bill rewritten', async () => {
    const page = await openPage(context);
    await apply(page, [['type', 'YenEdit', ' 001000 '], ['type', 'XEdit1', '0.05'], ['type', 'SumEdit1', '3']]);
    await page.click('#CalcBitBtn');
    await page.waitForSelector('#ExceptionBox[open]');
    assert.equal(await page.textContent('#ExceptionText'), 'ゼロによる除算.');
    assert.equal(await page.textContent('#ExceptionCaption'), 'Pocheta');
    await page.click('#ExceptionOK');
    await closed(page, 'ExceptionBox');
    assert.equal(await value(page, 'YenEdit'), '1000');
    for (const id of [...ROW_FIELDS, ...TOTALS]) assert.equal(await value(page, id), '0', id);
    assert.equal(await page.textContent('#TotalLabelHint'), '');
    await page.close();
  });

  const colour = (page, id) =>
    page.evaluate((i) => {
      const e = document.getElementById(i);
      return [e.value, e.disabled ? 'locked' : 'open', getComputedStyle(e).backgroundColor];
    }, id);
  const OPEN = 'rgb(255, 255, 255)';
  const AQUA = 'rgb(0, 255, 255)';

  test('contribution mode in from the list and out by another role or typed text', async () => {
    const page = await openPage(context);
    await apply(page, [['type', 'XEdit1', '2.5'], ['type', 'SumEdit1', '7']]);
    // Pick カンパ from the opened list, as a user does.
    await page.click('#Row1 .drop');
    await page.waitForSelector('#CmbBox1List:not([hidden])');
    await page.click('#CmbBox1List li:text-is("カンパ")');
    assert.equal(await value(page, 'CmbBox1'), 'カンパ');
    assert.deepEqual(await colour(page, 'XEdit1'), ['1.0', 'locked', AQUA]);
    assert.deepEqual(await colour(page, 'SumEdit1'), ['0', 'locked', AQUA]);
    assert.deepEqual(await colour(page, 'Edit1'), ['0', 'open', OPEN]);
    await page.fill('#Edit1', '2500');
    await page.fill('#CmbBox1', '社長さん');
    assert.deepEqual(await colour(page, 'XEdit1'), ['8.0', 'open', OPEN]);
    assert.deepEqual(await colour(page, 'SumEdit1'), ['1', 'open', OPEN]);
    assert.deepEqual(await colour(page, 'Edit1'), ['0', 'locked', AQUA]);
    await page.fill('#CmbBox1', 'カンパ');
    await page.fill('#Edit1', '2500');
    await page.fill('#CmbBox1', 'カンパさん');
    assert.deepEqual(await colour(page, 'XEdit1'), ['1.0', 'open', OPEN]);
    assert.deepEqual(await colour(page, 'SumEdit1'), ['0', 'open', OPEN]);
    assert.deepEqual(await colour(page, 'Edit1'), ['2500', 'locked', AQUA]);
    // Rows 2 to 6 have no contribution entry: index 1 there is 会長さん.
    await page.click('#Row2 .drop');
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('Enter');
    assert.equal(await value(page, 'CmbBox2'), '会長さん');
    assert.deepEqual(await colour(page, 'XEdit2'), ['10.0', 'open', OPEN]);
    await page.close();
  });

  test('the role a row already has, picked again, writes its preset again', async () => {
    const page = await openPage(context);
    await page.fill('#CmbBox2', '女の人');
    await apply(page, [['type', 'XEdit2', '0.7'], ['type', 'SumEdit2', '3']]);
    await page.click('#Row2 .drop');
    await page.click('#CmbBox2List li:text-is("女の人")');
    assert.deepEqual([await value(page, 'XEdit2'), await value(page, 'SumEdit2')], ['0.5', '1']);
    // The open list starts on the row's role: Enter picks it.
    await page.fill('#SumEdit2', '4');
    await page.click('#Row2 .drop');
    await page.keyboard.press('Enter');
    assert.equal(await value(page, 'CmbBox2'), '女の人');
    assert.deepEqual([await value(page, 'XEdit2'), await value(page, 'SumEdit2')], ['0.5', '1']);
    await page.close();
  });

  test('hints: none before the first settlement, then on tap and in the description', async () => {
    const page = await openPage(context);
    await page.click('#TotalLabel');
    assert.equal(await page.isVisible('#TotalLabelHint'), false);
    await apply(page, WORKED_EXAMPLE);
    await press(page);
    await page.click('#TotalLabel');
    assert.equal(await page.isVisible('#TotalLabelHint'), true);
    assert.equal(await page.textContent('#TotalLabelHint'), EXAMPLE.totalHint);
    await page.click('#ZanLabel');
    assert.equal(await page.isVisible('#ZanLabelHint'), true);
    assert.equal(await page.isVisible('#TotalLabelHint'), false);
    await page.focus('#CmbBox2');
    assert.equal(await page.isVisible('#CmbBox2Hint'), true);
    // A role change keeps the hint of the last settlement.
    await page.fill('#CmbBox2', 'こども');
    assert.equal(await page.textContent('#CmbBox2Hint'), '男の人は、1500円です');
    assert.equal(await value(page, 'Edit2'), '0');
    // Screen readers get the hint as the box's description.
    const description = await page.evaluate(() => {
      const box = document.getElementById('CmbBox1');
      return document.getElementById(box.getAttribute('aria-describedby')).textContent;
    });
    assert.equal(description, EXAMPLE.roleHints[0]);
    await page.close();
  });

  test('share text: copied to the clipboard and offered to the share sheet', async () => {
    await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: site.origin });
    await context.addInitScript(() => {
      navigator.share = async (data) => {
        window.sharedData = data;
      };
    });
    const page = await openPage(context);
    assert.equal(await page.isDisabled('#CopyResults'), true);
    await apply(page, WORKED_EXAMPLE);
    await press(page);
    const expected = WORKED_EXAMPLE_TEXT;
    await page.click('#ShareResults');
    await page.waitForFunction(() => window.sharedData, null, { timeout: WAIT });
    // Beside the text, a link to the page with the sheet in its fragment.
    const link = await page.evaluate(() => window.sharedData.url);
    assert.ok(link.startsWith(site.origin + '#v=1&b=10000&r=1&c1='), link);
    await page.click('#CopyResults');
    await page.waitForFunction(() => document.getElementById('ShareStatus').textContent !== '', null,
      { timeout: WAIT });
    assert.equal(await page.evaluate(() => navigator.clipboard.readText()), expected + '\n' + link);
    assert.equal(await page.evaluate(() => window.sharedData.text), expected);
    await page.close();
  });

  // The share sheet gets the link where the sheet has one, and the status line stays
  // empty; a sheet beyond a link's limits goes as its text alone, and the line says so.
  test('share: the text and its link, or, beyond a link\'s limits, the text alone and a word why', async () => {
    const here = await newContext();
    await here.addInitScript(() => {
      navigator.share = async (data) => {
        window.sharedData = data;
      };
    });
    const page = await openPage(here);
    const share = async () => {
      await page.evaluate(() => delete window.sharedData);
      await page.click('#ShareResults');
      await page.waitForFunction(() => window.sharedData, null, { timeout: WAIT });
      await page.waitForTimeout(300); // the status line is written a moment after
      return page.evaluate(() => ({ ...window.sharedData, status: document.getElementById('ShareStatus').textContent }));
    };
    await apply(page, WORKED_EXAMPLE);
    await press(page);
    const linked = await share();
    assert.ok(linked.url.startsWith(site.origin + '#v=1&'), linked.url);
    assert.deepEqual({ ...linked, url: null }, { title: 'Pocheta', text: WORKED_EXAMPLE_TEXT, url: null, status: '' });
    await apply(page, [['type', 'CmbBox4', 'あ'.repeat(70)]]);
    await press(page);
    const alone = await share();
    assert.equal(alone.url, undefined);
    assert.deepEqual({ title: alone.title, text: alone.text }, { title: 'Pocheta', text: WORKED_EXAMPLE_TEXT });
    assert.match(alone.status, /リンクにできない/);
    await page.close();
  });

  test('About line, About box and the help page', async () => {
    const page = await openPage(context);
    assert.match(await page.textContent('#AboutLine'), /Pocheta\s+Ver 1\.1/);
    await page.click('#Help1 summary');
    await page.click('#About1');
    await page.waitForSelector('#AboutBox[open]');
    assert.match(await page.textContent('#AboutBox'), /バージョン情報[\s\S]*Pocheta[\s\S]*Ver 1\.1/);
    await page.click('#OKButton');
    await closed(page, 'AboutBox');
    await page.click('#Help1 summary');
    await page.click('#Tutorial1');
    await page.waitForURL(/help\.html$/);
    assert.match(await page.textContent('h1'), /Pocheta ヘルプ/);
    assert.ok(await page.isVisible('text=ゼロによる除算.'));
    await page.close();
  });

  // Every control's place in the client area, as the desktop window's form puts it: fields,
  // buttons, panels and the rounding group with their size, captions by where they start.
  const sized = (id) => /^(Panel\d|HeadCountPanel|ZanRadioGp|CalcBitBtn|YenEdit|(X|Sum)?Edit\d|ZeninEdit|KeiYenEdit|NowZanEdit|CmbBox\d|CheckBox\d)$/.test(id);
  const placed = (id) => sized(id) || /^(Label\d+|TotalLabel|ZanLabel|BillRule)$/.test(id);
  // The page's element for a form control: a role box and an exclusion box are their row's
  // box and label, which hold the field and the check.
  const selector = (id) => id.replace(/^CmbBox(\d)$/, '#Row$1 .combo').replace(/^CheckBox(\d)$/, '#Row$1 .check')
    .replace(/^(?!#)/, '#');
  test('at 520 px and wider every control stands where the desktop window\'s form puts it', async () => {
    const places = formPlaces(fs.readFileSync(path.join(__dirname, '../../ui/forms/MainF.ui'), 'utf8'))
      .filter(([id]) => placed(id));
    assert.ok(places.length >= 50, `only ${places.length} controls read from the form`);
    const page = await openPage(context, { width: 520, height: 600 });
    const client = await page.locator('#ClientArea').boundingBox();
    const wrong = [];
    for (const [id, left, top, width, height] of places) {
      const box = await page.locator(selector(id)).boundingBox();
      const seen = [box.x - client.x, box.y - client.y, box.width, box.height].map(Math.round);
      const want = sized(id) ? [left, top, width, height] : [left, top];
      if (want.some((v, i) => v !== seen[i])) wrong.push(`${id}: ${seen.slice(0, want.length)} in place of ${want}`);
    }
    assert.deepEqual(wrong, []);
    await page.close();
  });

  for (const viewport of [{ width: 360, height: 640 }, { width: 320, height: 640 }]) {
    test(`phone at ${viewport.width} × ${viewport.height}: no sideways scroll, 44 px targets`, async () => {
      const page = await openPage(context, viewport);
      await apply(page, [...WORKED_EXAMPLE, ['type', 'CmbBox4', 'いばってないえらい人'],
        ['type', 'YenEdit', '5000000']]);
      await press(page);
      const layout = await page.evaluate(() => {
        const small = [];
        const targets = document.querySelectorAll(
          'input:not([type]), button, a, summary, label.check, #ZanRadioGp label');
        for (const e of targets) {
          const box = e.getBoundingClientRect();
          if (box.width === 0 || getComputedStyle(e).visibility === 'hidden') continue;
          if (e.closest('dialog')) continue;
          if (box.width < 44 || box.height < 44) small.push(`${e.id || e.textContent} ${box.width}×${box.height}`);
        }
        const modes = {};
        for (const e of document.querySelectorAll('[id^=XEdit], [id^=SumEdit], #YenEdit')) modes[e.id] = e.inputMode;
        return { scroll: document.documentElement.scrollWidth, width: innerWidth, small, modes };
      });
      assert.ok(layout.scroll <= layout.width, `page is ${layout.scroll} px wide in ${layout.width}`);
      assert.deepEqual(layout.small, []);
      assert.equal(layout.modes.XEdit1, 'decimal');
      assert.equal(layout.modes.SumEdit6, 'numeric');
      assert.equal(layout.modes.YenEdit, 'numeric');
      assert.equal(await value(page, 'KeiYenEdit'), '5000400');
      // An error report fits the phone too.
      await page.fill('#XEdit1', 'abc');
      await page.click('#CalcBitBtn');
      await page.waitForSelector('#ErrDlg[open]');
      const wide = await page.evaluate(() => document.documentElement.scrollWidth);
      assert.ok(wide <= viewport.width, `with the report open the page is ${wide} px wide`);
      await page.click('#OKBtn');
      await page.close();
    });
  }
});

describe('offline', () => {
  test('after the first visit the site opens and computes with the network cut', async () => {
    const context = await newContext({ serviceWorkers: 'allow' });
    const page = await openPage(context);
    await page.waitForFunction(
      () => navigator.serviceWorker.ready.then(() => navigator.serviceWorker.controller !== null),
      null, { timeout: WAIT });
    // The controller takes over only after the worker has cached every file it lists.
    await page.waitForFunction(async () => {
      const worker = await (await fetch('sw.js')).text();
      const files = JSON.parse(worker.match(/const FILES = (.*);/)[1]);
      const keys = await caches.keys();
      if (keys.length !== 1) return false;
      const cached = await (await caches.open(keys[0])).keys();
      return files.length >= 6 && cached.length === files.length;
    }, null, { timeout: WAIT });
    await context.setOffline(true);
    // Everything the two pages load comes from the worker's copy: nothing fails, and
    // nothing but a page is answered with the page the worker falls back to.
    const failed = [];
    page.on('requestfailed', (request) => failed.push(request.url()));
    page.on('response', async (response) => {
      const type = (await response.headerValue('content-type')) || '';
      if (response.request().resourceType() !== 'document' && type.startsWith('text/html'))
        failed.push(response.url());
    });
    await page.reload();
    await page.waitForFunction(() => document.documentElement.dataset.ready === 'true', null,
      { timeout: WAIT });
    await apply(page, WORKED_EXAMPLE);
    assert.deepEqual(await press(page), []);
    assert.deepEqual(await Promise.all(['Edit1', 'Edit2', 'Edit3', ...TOTALS].map((id) => value(page, id))),
      WORKED_EXAMPLE_AMOUNTS);
    await page.goto(site.origin + 'help.html');
    assert.match(await page.textContent('h1'), /Pocheta ヘルプ/);
    await page.waitForLoadState('load');
    assert.deepEqual(failed, []);
    await context.setOffline(false);
  });
});

// What a screen reader hears each control named, from the browser's own accessibility
// tree: [the control's id (or its row's, and its tag), role, name], hidden ones left out.
async function accessibleNames(page, selector) {
  const keys = await page.$$eval(selector, (all) =>
    all.map((e) => e.id || `${e.closest('[id]').id} ${e.localName}`));
  const cdp = await page.context().newCDPSession(page);
  const { root } = await cdp.send('DOM.getDocument', { depth: 0 });
  const { nodeIds } = await cdp.send('DOM.querySelectorAll', { nodeId: root.nodeId, selector });
  assert.equal(nodeIds.length, keys.length);
  const names = [];
  for (const [i, nodeId] of nodeIds.entries()) {
    const [ax] = (await cdp.send('Accessibility.getPartialAXTree', { nodeId, fetchRelatives: false })).nodes;
    if (!ax.ignored) names.push([keys[i], ax.role.value, ax.name?.value ?? '']);
  }
  await cdp.detach();
  return names;
}

describe('accessible names', () => {
  // The names the core gives the desktop window's controls: [control, name].
  let desktop;
  before(async () => {
    const { load } = await import('../site/core.js');
    const core = await load(fs.readFileSync(path.join(__dirname, '../../build-web/wasm/pocheta-core.wasm')));
    const { names, roundings, copyResults, resultsCode } = core.facts;
    const fields = { CmbBox: 'role', XEdit: 'multiplier', SumEdit: 'headCount', CheckBox: 'excluded', Edit: 'payment' };
    desktop = [
      ...names.rows.flatMap((row, i) => Object.entries(fields).map(([id, key]) => [id + (i + 1), row[key]])),
      ['YenEdit', names.bill], ['ZeninEdit', names.totalHeadCount], ['KeiYenEdit', names.totalCollected],
      ['NowZanEdit', names.balance], ['CalcBitBtn', names.calculate], ['ZanRadioGp', names.rounding],
      ['CopyResults', copyResults], ['QrResults', resultsCode.label],
      ...roundings.map((choice) => ['ZanRadioGp input', choice.caption]),
    ];
  });

  test('every control has its own name, the desktop window\'s for the same control', async () => {
    const context = await newContext();
    await context.addInitScript(() => (navigator.share = async () => {}));
    const page = await openPage(context);
    await page.click('#Help1 summary'); // its commands are on the screen
    const seen = await accessibleNames(page, 'input, button, summary, a, select, textarea, fieldset, [role]');
    const controls = seen.filter(([key, role]) => role === 'group' ? key === 'ZanRadioGp'
      : /^(textbox|combobox|checkbox|radio|button|link|DisclosureTriangle)$/.test(role));
    // Each of the desktop's controls is on the page, once, with the desktop's name.
    for (const [id, name] of desktop) {
      const found = controls.filter(([key, , text]) => key === id && (!id.includes(' ') || text === name));
      assert.equal(found.length, 1, `${id}: ${JSON.stringify(controls.filter(([key]) => key === id))}`);
      assert.equal(found[0][2], name, id);
    }
    // No control without a name, and none named like another: the caption 今回の残金 beside
    // its field is the one known pair (the desktop's caption is no control).
    const named = new Map();
    for (const [key, role, name] of controls) {
      assert.ok(name.trim() && !/undefined|null/.test(name), `${key} (${role}) is named "${name}"`);
      const twin = named.get(name);
      if (twin && !(twin === 'ZanLabel' && key === 'NowZanEdit'))
        assert.fail(`${key} (${role}) is named "${name}" like ${twin}`);
      named.set(name, key);
    }
    assert.ok(controls.length >= 55, `only ${controls.length} controls`);
    await context.close();
  });
});

// Every text on the screen against what is painted behind it, by WCAG's formula: the texts
// under 4.5:1, as [text, colour, background, ratio]. A disabled button is left out, as WCAG
// leaves out an inactive control; a locked field shows results and counts.
function lowContrast(page) {
  return page.evaluate(() => {
    const rgba = (text) => {
      const [r, g, b, a = 1] = text.match(/[\d.]+/g).map(Number);
      return [r, g, b, a];
    };
    const over = (top, under) => top.slice(0, 3).map((c, i) => c * top[3] + under[i] * (1 - top[3])).concat(1);
    const luminance = (colour) => {
      const [r, g, b] = colour.map((c) => {
        const v = c / 255;
        return v <= 0.04045 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4;
      });
      return 0.2126 * r + 0.7152 * g + 0.0722 * b;
    };
    const shown = (e) => {
      for (let a = e; a; a = a.parentElement) {
        const box = a.getBoundingClientRect();
        if (box.width <= 1 || box.height <= 1 || getComputedStyle(a).visibility !== 'visible') return false;
      }
      return true;
    };
    const texts = [...document.querySelectorAll('body *')].filter((e) =>
      e.matches('input:not([type])') ? e.value.trim() !== ''
        : [...e.childNodes].some((n) => n.nodeType === Node.TEXT_NODE && n.textContent.trim() !== ''));
    const low = [];
    let measured = 0;
    for (const e of texts) {
      if (!shown(e) || e.matches('button:disabled')) continue;
      e.scrollIntoView({ block: 'center', inline: 'center' });
      const box = e.getBoundingClientRect();
      const x = Math.min(Math.max(box.left + 2, 0), innerWidth - 1);
      const y = Math.min(Math.max(box.top + box.height / 2, 0), innerHeight - 1);
      const stack = document.elementsFromPoint(x, y);
      if (!stack.includes(e)) continue; // under a dialog's backdrop
      let behind = [255, 255, 255, 1];
      const layers = stack.slice(stack.indexOf(e)).map((l) => rgba(getComputedStyle(l).backgroundColor));
      for (const layer of layers.reverse()) behind = over(layer, behind);
      const style = getComputedStyle(e);
      const colour = over(rgba(style.webkitTextFillColor || style.color), behind);
      const [light, dark] = [luminance(colour), luminance(behind)].sort((a, b) => b - a);
      const ratio = (light + 0.05) / (dark + 0.05);
      measured++;
      const text = (e.value || e.textContent).trim().slice(0, 20);
      if (ratio < 4.5) low.push([text, colour.join(), behind.join(), ratio.toFixed(2)]);
    }
    return { low, measured };
  });
}

describe('readable texts', () => {
  // [state, phone or not, viewport, what to do]
  const states = [
    ['at start', false, { width: 700, height: 600 }, async () => {}],
    ['with a report open', false, { width: 700, height: 600 }, async (page) => {
      await page.click('#CalcBitBtn');
      await page.waitForSelector('#ErrDlg[open]');
    }],
    ['with the About box open', false, { width: 700, height: 600 }, async (page) => {
      await page.click('#Help1 summary');
      await page.click('#About1');
      await page.waitForSelector('#AboutBox[open]');
    }],
    ['after the worked example, its hint shown', true, { width: 360, height: 640 }, async (page) => {
      await apply(page, WORKED_EXAMPLE);
      await press(page);
      await page.tap('#ZanLabel');
      await page.waitForSelector('#ZanLabelHint:not([hidden])');
    }],
    ['with a role list open and an item highlighted', true, { width: 360, height: 640 }, async (page) => {
      await page.tap('#CmbBox2');
      await page.keyboard.press('ArrowDown');
      await page.keyboard.press('ArrowDown');
    }],
    ['with the Help menu open', true, { width: 360, height: 640 }, async (page) => {
      await page.tap('#Help1 summary');
    }],
    ['opened from a link it cannot read', true, { width: 360, height: 640 }, async (page) => {
      await page.goto(site.origin + '#v=9');
      await ready(page);
      assert.equal(await page.isVisible('#LinkNote'), true);
    }],
    ['opened from a link it cannot read, wide', false, { width: 700, height: 600 }, async (page) => {
      await page.goto(site.origin + '#v=9');
      await ready(page);
      assert.equal(await page.isVisible('#LinkNote'), true);
    }],
    ['with the update offer', true, { width: 360, height: 640 }, async (page) => {
      await page.evaluate(() => (document.getElementById('UpdateBar').hidden = false));
    }],
    ['the help page', true, { width: 360, height: 640 }, async (page) => {
      await page.goto(site.origin + 'help.html');
    }],
  ];
  let contexts;
  before(async () => {
    contexts = { phone: await newContext(PHONE), desktop: await newContext() };
  });
  for (const [state, phone, viewport, act] of states) {
    test(`every text at 4.5:1 or more ${phone ? 'on a phone' : 'in the window'} ${state}`, async () => {
      const page = await openPage(contexts[phone ? 'phone' : 'desktop'], viewport);
      await act(page);
      const { low, measured } = await lowContrast(page);
      assert.ok(measured >= 3, `only ${measured} texts measured`);
      assert.deepEqual(low, []);
      await page.close();
    });
  }
});

// scripts/web.sh serve runs tools/serve.js: one bad address must not stop it, and a
// file rebuilt while it runs is served as it is now, compressed or not.
describe('the local server', () => {
  test('a malformed address is answered 400 and the server goes on; a rebuilt file is served anew', async (t) => {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'pocheta-serve-'));
    const file = path.join(folder, 'app.js');
    fs.writeFileSync(file, 'let a = 1;\n'.repeat(50));
    const server = spawn(process.execPath, [path.join(__dirname, '../tools/serve.js'), folder, '0'],
      { stdio: ['ignore', 'pipe', 'inherit'] });
    t.after(() => {
      server.kill();
      fs.rmSync(folder, { recursive: true, force: true });
    });
    const origin = await new Promise((resolve, reject) => {
      let out = '';
      server.stdout.on('data', (chunk) => {
        out += chunk;
        const found = out.match(/serving (http:\S+)/);
        if (found) resolve(found[1]);
      });
      server.on('exit', () => reject(new Error('the server stopped: ' + out)));
    });
    // [status, body as the browser reads it, whether it came compressed]
    const get = (name, gzip = true) => new Promise((resolve, reject) => {
      const headers = gzip ? { 'Accept-Encoding': 'gzip, deflate, br' } : {};
      http.get(origin + name, { headers }, (response) => {
        const chunks = [];
        response.on('data', (chunk) => chunks.push(chunk));
        response.on('end', () => {
          const raw = Buffer.concat(chunks);
          const packed = response.headers['content-encoding'] === 'gzip';
          resolve([response.statusCode, String(packed ? zlib.gunzipSync(raw) : raw), packed]);
        });
      }).on('error', reject);
    });
    // [address, status]: the server answers every one, and then still serves the file.
    const addresses = [['%E3', 400], ['%E3%81', 400], ['app.js%', 400], ['..%2Fetc%2Fpasswd', 404], ['nothing.js', 404],
      ['app.js', 200]];
    for (const [name, status] of addresses) {
      assert.equal((await get(name))[0], status, name);
      assert.equal((await get('app.js'))[0], 200, 'after ' + name);
    }
    // A rebuild that leaves the file as long as it was, then one that does not.
    for (const text of ['let b = 2;\n'.repeat(50), 'let c = 33;\n'.repeat(50)]) {
      fs.writeFileSync(file, text);
      assert.deepEqual(await get('app.js'), [200, text, true]);
      assert.deepEqual(await get('app.js', false), [200, text, false]);
    }
  });
});

describe('privacy', () => {
  test('no request leaves the site', () => {
    assert.deepEqual(outsideRequests(), []);
  });
});
