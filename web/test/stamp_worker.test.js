// The service worker's stamp (web/tools/stamp_worker.js) on a small site of its own, with
// the worker template of web/site/sw.js, under Node's own test runner: no browser.
// Usage: node --test test/stamp_worker.test.js
'use strict';
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { after, describe, test } = require('node:test');
const vm = require('node:vm');
const { stampWorker } = require('../tools/stamp_worker.js');

const template = path.join(__dirname, '../site/sw.js');

const made = [];
after(() => made.forEach((dir) => fs.rmSync(dir, { recursive: true, force: true })));

// A site with its page, a style sheet, an icon the page names and one only the manifest
// names.
function site(style = 'body {}') {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'pocheta-stamp-'));
  made.push(dir);
  fs.mkdirSync(path.join(dir, 'icons'));
  fs.writeFileSync(path.join(dir, 'index.html'), '<link rel="icon" href="icons/page.png">');
  fs.writeFileSync(path.join(dir, 'style.css'), style);
  fs.writeFileSync(path.join(dir, 'icons/page.png'), 'p');
  fs.writeFileSync(path.join(dir, 'icons/install.png'), 'i');
  return dir;
}

// The stamped worker's constants, read by running it with the worker's globals stubbed.
function stamped(dir) {
  const context = { self: { addEventListener() {}, location: {} } };
  vm.runInNewContext(fs.readFileSync(path.join(dir, 'sw.js'), 'utf8') + ';this.out = { VERSION, FILES };', context);
  return context.out;
}

describe('the stamped service worker', () => {
  test('keeps the page as its folder, what the page names, and not the install-only icon', () => {
    const dir = site();
    const version = stampWorker(dir, template);
    const { VERSION, FILES } = stamped(dir);
    assert.equal(VERSION, version);
    assert.deepEqual(Array.from(FILES), ['./', 'icons/page.png', 'style.css']);
  });

  test('has a new version when a file changes, the same one when nothing does', () => {
    const first = stampWorker(site(), template);
    assert.equal(stampWorker(site(), template), first);
    assert.notEqual(stampWorker(site('body { color: red }'), template), first);
  });

  test('refuses a template without the slots it fills', () => {
    const dir = site();
    const bare = path.join(dir, 'bare-sw.js');
    fs.writeFileSync(bare, "const VERSION = '@VERSION@';\nconst FILES = [];\n");
    assert.throws(() => stampWorker(dir, bare), /lacks \/\* @FILES@ \*\/ \[\]/);
  });
});
