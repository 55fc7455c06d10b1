// The sheet model and its link codec (web/site/sheet.js) under Node's own test runner:
// no browser, no core.
// Usage: node --test test/sheet.test.mjs
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { sheets } from '../site/sheet.js';

// The page's limits, as the page states them: six rows; a link of 8000 characters at
// most, 64 a field.
const ROWS = 6;
const LINK_FIELD = 64;
const LINK_LENGTH = 8000;

const ROW1 = ['(指定なし）', '幹事', '部長さん'];
const OTHERS = ['(指定なし）', 'こども', 'ゲスト'];
const model = sheets([ROW1, ...Array.from({ length: ROWS - 1 }, () => OTHERS)], '1');

// The worked example's sheet, with an excluded row and a payment.
function example() {
  const sheet = model.start();
  sheet.bill = '10000';
  Object.assign(sheet.rows[0], { role: '部長さん', x: '3.0', s: '1', e: true });
  Object.assign(sheet.rows[1], { x: '1.0', s: '3', p: '500' });
  return sheet;
}
const withRow1 = (change) => {
  const sheet = example();
  Object.assign(sheet.rows[0], change);
  return sheet;
};
// A well-formed link of exactly `length` characters (some thousands), its fields of
// at most LINK_FIELD characters, most of them escaped as a browser escapes them.
function linkOfLength(length) {
  let link = 'v=1&r=1';
  let i = 0;
  const key = () => `&${'cxsp'[i % 4]}${1 + Math.floor(i++ / 4)}=`;
  // A value written in `size` characters: k escaped ones and the rest plain.
  const value = (size) => {
    const k = Math.max(0, Math.ceil((size - LINK_FIELD) / 8));
    return '%E3%81%82'.repeat(k) + 'a'.repeat(size - 9 * k);
  };
  const widest = 4 + 9 * LINK_FIELD;
  while (length - link.length > 2 * widest) link += key() + value(9 * LINK_FIELD);
  const rest = length - link.length - 8;
  link += key() + value(Math.floor(rest / 2)) + key() + value(rest - Math.floor(rest / 2));
  assert.equal(link.length, length);
  return link;
}
// A sheet whose link is `length` characters long (some thousands): its last rows' texts
// narrowed, then the bill lengthened to the exact length.
function sheetOfLink(length) {
  const sheet = example();
  const fields = sheet.rows.flatMap((row) => ['role', 'x', 's', 'p'].map((key) => [row, key]));
  for (const [row, key] of fields) row[key] = 'あ'.repeat(LINK_FIELD);
  for (const [row, key] of fields.reverse()) {
    for (let wide = LINK_FIELD; wide >= 0; wide--) {
      row[key] = 'あ'.repeat(wide) + 'a'.repeat(LINK_FIELD - wide);
      const link = model.toLink(sheet);
      if (link !== null) {
        sheet.bill += '0'.repeat(length - link.length);
        assert.equal(model.toLink(sheet).length, length);
        return sheet;
      }
    }
  }
  throw new Error(`no sheet has a link of ${length} characters`);
}
const EXAMPLE_LINK = 'v=1&b=10000&r=1&c1=部長さん&x1=3.0&s1=1&e1=1&c2=(指定なし）&x2=1.0&s2=3&p2=500';

describe('the sheet', () => {
  test('starts as the desktop window does', () => {
    const sheet = model.start();
    assert.deepEqual(sheet, {
      bill: '0',
      round: '1',
      rows: Array.from({ length: ROWS }, (_, i) => ({ role: i === 0 ? ROW1[0] : OTHERS[0], x: '0.0', s: '0', e: false, p: '0' })),
    });
    assert.notEqual(model.start().rows[0], sheet.rows[0], 'each start is a sheet of its own');
  });

  test('a press request names every field, the check boxes as "1" or ""', () => {
    const request = model.request(example(), ',');
    assert.equal(request.r, '1');
    assert.equal(request.i, '2', 'the item index of row 1\'s role');
    assert.equal(request.d, ',');
    assert.equal(request.b, '10000');
    assert.deepEqual([request.c1, request.x1, request.s1, request.e1, request.p1], ['部長さん', '3.0', '1', '1', '0']);
    assert.deepEqual([request.c2, request.x2, request.s2, request.e2, request.p2], ['(指定なし）', '1.0', '3', '', '500']);
    assert.equal(model.request(withRow1({ role: '幹事さん' }), '.').i, '-1', 'a typed role is no item');
  });
});

describe('the link', () => {
  test('carries the sheet there and back, rows as they start left out', () => {
    assert.equal(decodeURIComponent(model.toLink(example()).replace(/\+/g, ' ')), EXAMPLE_LINK);
    assert.deepEqual(model.fromLink(model.toLink(example())), example());
    assert.deepEqual(model.fromLink('v=1&r=1'), model.start());
  });

  // [what, the link's text or a change to the example's sheet, whether it reads]
  const C0 = ['\u0000', '\u0009', '\u001f'];
  const DEL_C1 = ['\u007f', '\u0080', '\u0085', '\u009f'];
  const links = [
    ['the example', EXAMPLE_LINK, true],
    ['no version', 'b=10000&r=1', false],
    ['another version', 'v=2&b=10000&r=1', false],
    ['no rounding', 'v=1&b=10000', false],
    ['rounding out of range', 'v=1&b=10000&r=5', false],
    ['a key twice', 'v=1&r=1&s1=1&s1=2', false],
    ['an unknown key', 'v=1&r=1&x7=1.0', false],
    ['an exclusion other than 1', 'v=1&r=1&e1=0', false],
    [`a field of ${LINK_FIELD} characters`, 'v=1&r=1&c1=' + 'あ'.repeat(LINK_FIELD), true],
    [`a field of ${LINK_FIELD + 1} characters`, 'v=1&r=1&c1=' + 'あ'.repeat(LINK_FIELD + 1), false],
    [`${LINK_LENGTH} characters in all`, linkOfLength(LINK_LENGTH), true],
    [`${LINK_LENGTH + 1} characters in all`, linkOfLength(LINK_LENGTH + 1), false],
    ['the first rounding choice', 'v=1&r=0', true],
    ['the last rounding choice', 'v=1&r=4', true],
    ['the text just past the control characters', 'v=1&r=1&c1=\u00a0', true],
    ...[...C0, ...DEL_C1].map((c) => [
      `U+${c.codePointAt(0).toString(16).padStart(4, '0')} in a role`, 'v=1&r=1&c1=a' + encodeURIComponent(c), false]),
    ['U+007F as the bill', 'v=1&r=1&b=1000\u007f', false],
    ['not text', 42, false],
  ];
  test('from anyone: anything but the page\'s own form, within its limits, is refused whole', () => {
    for (const [what, text, reads] of links) assert.equal(model.fromLink(text) !== null, reads, what);
  });

  // A sheet beyond a link's limits has no link (the page says so on copying); one
  // within them reads back as it was.
  const sheetsForLinks = [
    [`a role of ${LINK_FIELD} characters`, withRow1({ role: 'あ'.repeat(LINK_FIELD) }), true],
    [`a role of ${LINK_FIELD + 1} characters`, withRow1({ role: 'あ'.repeat(LINK_FIELD + 1) }), false],
    ['a long bill', Object.assign(example(), { bill: '1'.repeat(LINK_FIELD + 1) }), false],
    [`a link of ${LINK_LENGTH} characters`, sheetOfLink(LINK_LENGTH), true],
    [`over ${LINK_LENGTH} characters in all`, (() => {
      const sheet = example();
      const wide = 'あ'.repeat(LINK_FIELD);
      for (const row of sheet.rows) Object.assign(row, { role: wide, x: wide, s: wide, p: wide });
      return sheet;
    })(), false],
    ...[...C0, ...DEL_C1].map((c) => [
      `U+${c.codePointAt(0).toString(16).padStart(4, '0')} pasted into a role`, withRow1({ role: '幹事' + c }), false]),
    ['a tab in a multiplier', withRow1({ x: '1.0\t' }), false],
  ];
  test('a sheet beyond the link\'s limits has none; one within them comes back whole', () => {
    for (const [what, sheet, linked] of sheetsForLinks) {
      const link = model.toLink(sheet);
      assert.equal(link !== null, linked, what);
      if (linked) assert.deepEqual(model.fromLink(link), sheet, what);
    }
  });
});

describe('the tab\'s saved copy', () => {
  // What the page itself saved, within a link's limits or not.
  const own = [
    ['a role of 200 characters', withRow1({ role: 'あ'.repeat(200) })],
    ['control characters in a role', withRow1({ role: '幹事\u0009\u007f\u0085' })],
    ['a long bill', Object.assign(example(), { bill: '9'.repeat(100) })],
    ['the first rounding choice', Object.assign(example(), { round: '0' })],
    ['the example', example()],
  ];
  test('comes back as the page saved it, whatever its texts hold', () => {
    for (const [what, sheet] of own) assert.deepEqual(model.fromSaved(JSON.parse(JSON.stringify(sheet))), sheet, what);
  });

  // [what, the saved copy made from the example's]: anything but a sheet is dropped
  // (storage outlives the page's version).
  const broken = [
    ['nothing', () => null],
    ['a text', () => 'v=1&r=1'],
    ['no bill', (s) => ({ ...s, bill: undefined })],
    ['a number as the bill', (s) => ({ ...s, bill: 10000 })],
    ['rounding out of range', (s) => ({ ...s, round: '5' })],
    ['rounding as a number', (s) => ({ ...s, round: [1] })],
    ['five rows', (s) => ({ ...s, rows: s.rows.slice(1) })],
    ['rows that are no list', (s) => ({ ...s, rows: { length: ROWS } })],
    ['a row that is no object', (s) => ({ ...s, rows: s.rows.map((row, i) => (i === 3 ? null : row)) })],
    ['a role that is no text', (s) => ({ ...s, rows: s.rows.map((row, i) => (i === 2 ? { ...row, role: 7 } : row)) })],
    ['a payment that is no text', (s) => ({ ...s, rows: s.rows.map((row, i) => (i === 5 ? { ...row, p: null } : row)) })],
    ['an exclusion that is no boolean', (s) => ({ ...s, rows: s.rows.map((row, i) => (i === 0 ? { ...row, e: '1' } : row)) })],
  ];
  test('anything but a sheet is dropped; a sheet keeps its own fields alone', () => {
    for (const [what, change] of broken) assert.equal(model.fromSaved(change(example())), null, what);
    const extra = { ...example(), extra: 1, rows: example().rows.map((row) => ({ ...row, extra: 1 })) };
    assert.deepEqual(model.fromSaved(extra), example());
  });
});
