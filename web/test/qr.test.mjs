// The settlement's QR code (web/site/qr.js) under Node's own test runner: what the code
// holds, its size, and the code as drawn read back by a real decoder, Debian's zbarimg
// (zbar-tools), from a picture of the SVG path: byte for byte, Japanese included.
// Usage: node --test test/qr.test.mjs
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { describe, test } from 'node:test';
import { QUIET_ZONE, MAX_VERSION, reachable, settlementCode, svgPath, codeSide } from '../site/qr.js';

const EXAMPLE = JSON.parse(fs.readFileSync(new URL('../../tests/worked_example.json', import.meta.url), 'utf8'));
const TEXT = EXAMPLE.shareLines.join('\n');
const LINK = 'https://pocheta.example.jp/split/#v=1&b=10000&r=1&c1=%E9%83%A8%E9%95%B7%E3%81%95%E3%82%93' +
  '&x1=3.0&s1=1&c2=%E7%94%B7%E3%81%AE%E4%BA%BA&x2=1.0&s2=3&c3=%E5%A5%B3%E3%81%AE%E4%BA%BA&x3=0.5&s3=2';
const PAGE = 'https://pocheta.example.jp/split/';
// Six rows of roles with the longest names, every field in use, as a shared sheet reads.
const SIX_ROW_TEXT = ['お会計 123456円（千円単位）', 'カンパ 3000円', 'いばってないえらい人 45000円 × 1人',
  'ものすごくえらい人 38000円 × 2人', '今月はつらい人 2000円 × 3人', 'ゲスト（山田さん）😀 7000円 × 1人',
  'こども 1000円 × 4人', '合計 11人 137000円', '今回の残金 13544円'].join('\n');

const versionOf = (code) => (code.size - 17) / 4;

// The modules the path draws, quiet zone included: true where a module is dark.
function drawn(pathText, modules) {
  const dark = Array.from({ length: modules }, () => new Array(modules).fill(false));
  const step = /M(\d+) (\d+)h(\d+)v1h-(\d+)z/y;
  let match;
  while (step.lastIndex < pathText.length && (match = step.exec(pathText))) {
    const [, x, y, run, back] = match.map(Number);
    assert.equal(run, back);
    for (let i = 0; i < run; i++) {
      assert.equal(dark[y][x + i], false, `module ${x + i},${y} drawn twice`);
      dark[y][x + i] = true;
    }
  }
  assert.equal(step.lastIndex, pathText.length, 'the path is runs alone');
  return dark;
}

// What zbarimg reads from a picture of the path, `scale` pixels a module, black on white.
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'pocheta-qr-'));
let pictures = 0;
function decode(code, scale) {
  const modules = code.size + 2 * QUIET_ZONE;
  const dark = drawn(svgPath(code), modules);
  const side = modules * scale;
  const pixels = Buffer.alloc(side * side, 255);
  for (let y = 0; y < side; y++)
    for (let x = 0; x < side; x++) if (dark[Math.floor(y / scale)][Math.floor(x / scale)]) pixels[y * side + x] = 0;
  const file = path.join(scratch, `code-${pictures++}.pgm`);
  fs.writeFileSync(file, Buffer.concat([Buffer.from(`P5 ${side} ${side} 255\n`), pixels]));
  // zbarimg ends each symbol's data with a line break.
  const out = execFileSync('zbarimg', ['--raw', '-q', file], { stdio: ['ignore', 'pipe', 'ignore'] });
  assert.equal(out.at(-1), 0x0a);
  return out.subarray(0, -1);
}

describe('where the others can open the page', () => {
  // [address, reachable]
  const addresses = [
    ['https://pocheta.example.jp/', true],
    ['http://pocheta.test:8000/', true],
    ['http://192.168.1.20:8000/', true], // another device on the same network
    ['http://[2001:db8::1]/', true],
    ['http://localhost:8000/', false],
    ['http://LOCALHOST./', false],
    ['http://pocheta.localhost/', false],
    ['http://127.0.0.1:8000/', false],
    ['http://127.45.6.7/', false],
    ['http://127.1/', false], // the URL parser writes it as 127.0.0.1
    ['http://0.0.0.0:8000/', false],
    ['http://[::1]:8000/', false],
    ['http://[::]/', false],
    ['http://[::ffff:127.0.0.1]/', false],
    ['file:///home/user/site/index.html', false],
    ['not an address', false],
  ];
  test('every address but this device\'s own names and files', () => {
    for (const [href, others] of addresses) assert.equal(reachable(href), others, href);
  });
});

describe('what the code holds', () => {
  const longRole = 'あ'.repeat(200);
  const longText = `${TEXT}\n${longRole.repeat(8)}`;
  // A link that fits no code of the largest size shown, and one sheet's text that fits none.
  const longLink = PAGE + '#v=1&b=10000&r=1&c1=' + '%E3%81%82'.repeat(64) + '&x1=1.0&s1=1' +
    ['2', '3', '4', '5', '6'].map((n) => `&c${n}=${'%E3%81%84'.repeat(64)}&x${n}=1.0&s${n}=1`).join('');
  // [what, text, link, page's address, holds, why]
  const cases = [
    ['a link others can open', TEXT, LINK, PAGE, 'link', 'link'],
    ['a sheet beyond a link\'s limits', TEXT, null, PAGE, 'text', 'no-link'],
    ['a page on localhost', TEXT, 'http://localhost:8000/#v=1', 'http://localhost:8000/', 'text', 'unreachable'],
    ['a page on 127.0.0.1', TEXT, 'http://127.0.0.1:8000/#v=1', 'http://127.0.0.1:8000/', 'text', 'unreachable'],
    ['a page from a file', TEXT, 'file:///site/index.html#v=1', 'file:///site/index.html', 'text', 'unreachable'],
    ['a link too long for a code', TEXT, longLink, PAGE, 'text', 'too-long'],
    ['a text too long for a code, and no link', longText, null, PAGE, null, 'too-long'],
  ];
  test('the link where others can open it and it fits, else the text, else nothing', () => {
    for (const [what, text, link, href, holds, why] of cases) {
      const held = settlementCode(text, link, href);
      assert.equal(held.holds, holds, what);
      assert.equal(held.why, why, what);
      assert.equal(held.data, holds === 'link' ? link : holds === 'text' ? text : null, what);
      assert.equal(held.code === null, holds === null, what);
      if (held.code) assert.ok(versionOf(held.code) <= MAX_VERSION, what);
    }
    assert.ok(longLink.length < 8000, 'the long link is within the link\'s own limits');
  });
});

describe('the code as drawn, read by zbarimg', () => {
  test('the link and the texts read back byte for byte', () => {
    // [what, text, link]
    const cases = [
      ['the worked example\'s link', TEXT, LINK],
      ['the worked example\'s text', TEXT, null],
      ['a six-row text with Japanese, full-width signs and an emoji', SIX_ROW_TEXT, null],
    ];
    for (const [what, text, link] of cases) {
      const held = settlementCode(text, link, PAGE);
      assert.deepEqual(decode(held.code, 3), Buffer.from(link ?? text, 'utf8'), what);
    }
  });

  test('every module on a light ground with a four-module quiet zone', () => {
    const { code } = settlementCode(TEXT, LINK, PAGE);
    const modules = code.size + 2 * QUIET_ZONE;
    const dark = drawn(svgPath(code), modules);
    for (let y = 0; y < modules; y++) {
      for (let x = 0; x < modules; x++) {
        assert.equal(dark[y][x], code.get(x - QUIET_ZONE, y - QUIET_ZONE), `module ${x},${y}`);
      }
    }
    // The quiet zone: no dark module within four of the edge.
    const edge = (i) => i < QUIET_ZONE || i >= modules - QUIET_ZONE;
    assert.ok(dark.every((row, y) => row.every((on, x) => !on || (!edge(x) && !edge(y)))));
  });

  // The longest link of the largest code shown: a share link of six rows, its roles
  // lengthened one character at a time until the next would not fit.
  test('the largest link that gets a code still reads back, at 3 px a module', () => {
    let last = null;
    for (let length = 1; length <= 64; length++) {
      const role = '%E3%81%82'.repeat(length);
      const link = PAGE + '#v=1&b=123456&r=3' + [1, 2, 3, 4, 5, 6].map((n) =>
        `&c${n}=${role}&x${n}=12.5&s${n}=10&e${n}=1&p${n}=0`).join('');
      const held = settlementCode(TEXT, link, PAGE);
      if (held.holds !== 'link') break;
      last = held;
    }
    assert.ok(last, 'a six-row link fits');
    assert.equal(versionOf(last.code), MAX_VERSION);
    assert.deepEqual(decode(last.code, 3), Buffer.from(last.data));
    // And the longest text: a code of the same largest size.
    let text = TEXT;
    while (settlementCode(text + 'あ', null, PAGE).holds === 'text') text += 'あ';
    const held = settlementCode(text, null, PAGE);
    assert.equal(versionOf(held.code), MAX_VERSION);
    assert.deepEqual(decode(held.code, 3), Buffer.from(text));
  });
});

describe('the code\'s size on the screen', () => {
  // [modules, room in CSS px, device pixel ratio, side in CSS px]
  const sizes = [
    [61, 324, 1, 305], // the worked example's link on a 360 px screen: 5 px a module
    [105, 324, 1, 315], // the largest code: 3 px a module
    [105, 324, 3, 315], // 9 device px a module
    [105, 324, 2.625, 320], // 8 device px a module, 3.05 CSS px
    [61, 480, 2, 457.5], // 15 device px a module
    [105, 50, 1, 105], // too little room: one device pixel a module all the same
    [37, 300, 0, 296], // no ratio known: one device pixel a CSS px
  ];
  test('as large as the room allows, every module the same whole number of device pixels', () => {
    for (const [modules, room, ratio, side] of sizes)
      assert.equal(codeSide(modules, room, ratio), side, `${modules} modules in ${room} px at ${ratio}`);
  });
});
