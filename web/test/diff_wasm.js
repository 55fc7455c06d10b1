// Reads the sheets that web_diff_native wrote and prints the WebAssembly core's
// answer to each, after its label, through the page's own core.js (a press's fields
// go by name): the native driver prints the same lines. A JSON answer is printed as
// the page reads it, parsed and written back, so it matches the native bytes only
// when both are well-formed JSON in the one form the wire library writes.
// Usage: node diff_wasm.js <pocheta-core.wasm> <sheets file>
'use strict';
const fs = require('fs');
const path = require('path');
const readline = require('readline');
const { pathToFileURL } = require('url');

function bytes(hex) {
  if (hex === '-') return new Uint8Array(0);
  return Uint8Array.from(hex.match(/../g), (pair) => parseInt(pair, 16));
}

async function main() {
  const [wasmPath, sheetsPath] = process.argv.slice(2);
  const { load } = await import(pathToFileURL(path.join(__dirname, '../site/core.js')).href);
  const core = await load(fs.readFileSync(wasmPath));
  const out = [];
  const lines = readline.createInterface({ input: fs.createReadStream(sheetsPath) });
  for await (const text of lines) {
    const [label, kind, ...fields] = text.split(' ');
    let answer;
    if (kind === 'P') {
      const request = {};
      for (const field of fields) {
        const [name, hex] = field.split('=');
        request[name] = bytes(hex);
      }
      answer = JSON.stringify(core.press(request));
    } else if (kind === 'F') {
      answer = JSON.stringify(core.facts);
    } else if (kind === 'L') {
      answer = JSON.stringify(core.roleLists);
    } else if (kind === 'R') {
      answer = JSON.stringify(core.roleChange(Number(fields[0]), Number(fields[1])));
    } else if (kind === 'D') {
      answer = core.readDecimal(bytes(fields[0]), bytes(fields[1]));
    } else {
      answer = core.readInteger(bytes(fields[0]));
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
