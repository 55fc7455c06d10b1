// Writes the page as served: the six member rows, each with its role list, are put
// into index.html at build time from the core's own lists, so nothing is built by
// script while the page loads and nothing moves; so are the rounding choices, the
// fields' accessible names, the copy button's label, the QR code's button and dialog
// texts and the version, from the core's facts ({{name}} in the template), and the
// desktop layout's size and rows from the main window's form. The style sheet, the
// scripts and the core itself go into the page: one request before the page can be
// used, and the core's bytes come with the page's own rather than in a fetch of their
// own, whose data the browser hands to the page only behind the parsing and the first
// frames.
// Usage: node make_page.js <pocheta-core.wasm> <index.html template> <MainF.ui> <output>
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const { pathToFileURL } = require('node:url');
const esbuild = require('esbuild');
const { mainWindow } = require(path.join(__dirname, 'form.js'));
const { browserslist } = require(path.join(__dirname, '../package.json'));

const ROWS = 6;
const escape = (text) =>
  String(text).replace(/[&<>"']/g, (c) => ({ '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;', "'": '&#39;' })[c]);

// Row n's controls stand at its role box's height; its ￥ sign, a label of its own.
function rowMarkup(n, roles, names, form) {
  const top = form.at('CmbBox' + n).top;
  const yenTop = form.at('Label' + (8 + n)).top;
  const list = roles
    .map((text, i) => `<li id="CmbBox${n}Item${i}" role="option" aria-selected="false">${escape(text)}</li>`)
    .join('');
  return `<div class="row" id="Row${n}" role="group" aria-label="メンバー ${n}" style="--top:${top}px;--yen-top:${yenTop}px">
<div class="combo"><input id="CmbBox${n}" role="combobox" value="${escape(roles[0])}" aria-expanded="false" aria-controls="CmbBox${n}List" aria-autocomplete="none" aria-label="${escape(names.role)}" aria-describedby="CmbBox${n}Hint" autocomplete="off" spellcheck="false"><button type="button" class="drop" tabindex="-1" aria-label="${escape(names.role)}の一覧" aria-controls="CmbBox${n}List" aria-expanded="false">▼</button>
<ul id="CmbBox${n}List" class="role-list" role="listbox" aria-label="${escape(names.role)}" hidden>${list}</ul></div>
<span id="CmbBox${n}Hint" class="hint" role="tooltip" hidden></span>
<span class="field-caption cap-x" aria-hidden="true">倍率</span><span class="field-caption cap-s" aria-hidden="true">人数</span><span class="field-caption cap-c" aria-hidden="true">加算除外</span><span class="field-caption cap-p" aria-hidden="true">お支払い金額</span>
<input id="XEdit${n}" class="x-edit" value="0.0" inputmode="decimal" autocomplete="off" spellcheck="false" autocapitalize="off" aria-label="${escape(names.multiplier)}">
<input id="SumEdit${n}" class="sum-edit" value="0" inputmode="numeric" autocomplete="off" spellcheck="false" autocapitalize="off" aria-label="${escape(names.headCount)}">
<label class="check"><input type="checkbox" id="CheckBox${n}" aria-label="${escape(names.excluded)}"></label>
<span class="yen" id="Label${8 + n}" aria-hidden="true">￥</span>
<input id="Edit${n}" class="pay-edit locked" value="0" disabled inputmode="numeric" autocomplete="off" spellcheck="false" aria-label="${escape(names.payment)}">
</div>`;
}

// The page's scripts as one, joined by esbuild from the entry module's imports: minified,
// what no import reaches dropped, and wrapped in a function of its own, so that no name
// goes out into the page's global scope. Written in the syntax of the oldest browsers the
// page supports (package.json's "browserslist").
async function bundle(entry) {
  const engines = { safari: 'safari', ios_saf: 'ios', chrome: 'chrome', and_chr: 'chrome', firefox: 'firefox', and_ff: 'firefox' };
  const target = browserslist.map((query) => {
    const [, name, version] = /^(\w+) >= ([\d.]+)$/.exec(query) ?? [];
    if (!engines[name]) throw new Error(`esbuild has no target for the browserslist entry ${query}`);
    return engines[name] + version;
  });
  const { outputFiles } = await esbuild.build({
    entryPoints: [entry], bundle: true, format: 'iife', minify: true, target, charset: 'utf8',
    legalComments: 'none', write: false, logLevel: 'silent',
  });
  const text = outputFiles[0].text;
  if (text.toLowerCase().includes('</script')) throw new Error(`the bundle of ${entry} holds </script`);
  return text;
}

async function main() {
  const [wasm, template, ui, output] = process.argv.slice(2);
  const form = mainWindow(fs.readFileSync(ui, 'utf8'));
  const bytes = fs.readFileSync(wasm);
  const { load } = await import(pathToFileURL(path.join(__dirname, '../site/core.js')).href);
  const core = await load(bytes);
  const html = fs.readFileSync(template, 'utf8');
  const marker = '<!-- rows -->';
  const facts = core.facts;
  const rows = Array.from({ length: ROWS }, (_, i) =>
    rowMarkup(i + 1, core.roleLists[i === 0 ? 0 : 1], facts.names.rows[i], form));
  const roundings = facts.roundings.map((choice, i) =>
    `    <label><input type="radio" name="ZanRadioGp" value="${i}"${i === facts.defaultRounding ? ' checked' : ''}>` +
    `${escape(choice.caption)}</label>`);
  // The QR code's command and dialog: {{resultsCodeTitle}}, ... for facts.resultsCode.title, ...
  const resultsCode = Object.fromEntries(Object.entries(facts.resultsCode)
    .map(([key, text]) => ['resultsCode' + key[0].toUpperCase() + key.slice(1), text]));
  const texts = { ...facts.names, version: facts.version, copyResults: facts.copyResults, ...resultsCode };
  const folder = path.dirname(template);
  const inline = (file, tag) => {
    const text = fs.readFileSync(path.join(folder, file), 'utf8');
    if (text.toLowerCase().includes('</' + tag)) throw new Error(`${file} holds </${tag}`);
    return `<${tag}>\n${text}</${tag}>`;
  };
  // The desktop layout's client area, the form's (style.css reads it).
  const size = `:root { --client-width: ${form.width}px; --client-height: ${form.height}px; }\n`;
  const parts = [
    ['<link rel="stylesheet" href="style.css">', inline('style.css', 'style').replace('<style>\n', '<style>\n' + size)],
    [marker, rows.join('\n')],
    ['<!-- roundings -->\n', roundings.join('\n') + '\n'],
    // In the head, before the style sheet: it watches お会計 from the first frame.
    ['<!-- head script -->', `<script>\n${await bundle(path.join(folder, 'head.js'))}</script>`],
    // At the end of the body, after the markup, which a slow network thus brings and
    // paints first: the core's bytes (base64, in a data block the browser does not
    // run), then the scripts, which find every control parsed, as deferred ones do.
    ['</body>', `<script id="CoreBytes" type="application/octet-stream">${bytes.toString('base64')}</script>\n` +
      `<script>\n${await bundle(path.join(folder, 'app.js'))}</script>\n</body>`],
  ];
  let page = html.replace(/\{\{(\w+)\}\}/g, (_, name) => {
    if (typeof texts[name] !== 'string') throw new Error(`the core has no text ${name}`);
    return escape(texts[name]);
  });
  for (const [from, to] of parts) {
    if (!page.includes(from)) throw new Error(`${template} has no ${from.trim()}`);
    page = page.replace(from, () => to);
  }
  fs.writeFileSync(output, page);
}

main().catch((error) => {
  console.error('make_page.js:', error.message);
  process.exit(1);
});
