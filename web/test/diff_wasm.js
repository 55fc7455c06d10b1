// Reads the sheets that web_diff_native wrote and prints the WebAssembly core's
// answer to each in the native driver's line form.
// Usage: node diff_wasm.js <pocheta-core.wasm> <sheets file>
'use strict';
const fs = require('fs');
const readline = require('readline');
const { load } = require('../site/core.js');

function bytes(hex) {
  if (hex === '-') return new Uint8Array(0);
  return Uint8Array.from(hex.match(/../g), (pair) => parseInt(pair, 16));
}

const escape = (text) => text.replace(/\\/g, '\\\\').replace(/\n/g, '\\n');

function pressLine(core, fields) {
  const a = core.press(fields);
  if (a.error) throw new Error(a.error);
  let line = 'R=' + a.reports.map((r) => r.number).join(',');
  line += ' L=' + a.reports.map((r) => r.line1 + '/' + r.line2).join(';');
  line += ' B=' + (a.billText === null ? '~' : a.billText);
  if (!a.input) return line + ' I=~ F=~ P=~';
  const i = a.input;
  line += ' I=' + [i.bill, i.contributionMode ? 1 : 0, i.contribution, i.multipliers.join(','),
    i.headCounts.join(','), i.excluded.map((e) => (e ? 1 : 0)).join(','), i.totalHeadCount,
    i.includedHeadCount].join(';');
  if (a.failure !== null) return line + ' F=' + a.failure + ' P=~';
  const r = a.result;
  line += ' F=~ P=' + [r.payments.join(','), r.totalHeadCount, r.totalCollected, r.balance].join(';');
  line += ' H=' + escape([...r.roleHints, r.totalHint, r.balanceHint].join(';'));
  line += ' S=' + escape(r.shareText);
  return line;
}

async function main() {
  const [wasmPath, sheetsPath] = process.argv.slice(2);
  const core = await load(fs.readFileSync(wasmPath));
  const out = [];
  const lines = readline.createInterface({ input: fs.createReadStream(sheetsPath) });
  for await (const text of lines) {
    const [label, kind, ...hex] = text.split(' ');
    const fields = hex.map(bytes);
    let answer;
    if (kind === 'P') {
      answer = pressLine(core, fields);
    } else if (kind === 'D') {
      answer = 'D=' + (core.readDecimal(fields[0], fields[1]) || '~');
    } else {
      answer = 'N=' + (core.readInteger(fields[0]) || '~');
    }
    out.push(label + ' ' + answer + '\n');
    if (out.length >= 1000) process.stdout.write(out.splice(0).join(''));
  }
  process.stdout.write(out.join(''));
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
