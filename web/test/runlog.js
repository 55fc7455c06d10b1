// Appends one benchmark run to a tab-separated file under bench/runs/, so that the
// dated runs are data the benchmarks write, not prose. The first column is the time
// (UTC), the second the commit measured; the file gets its header when it is new.
'use strict';
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');

const RUNS_DIR = path.join(__dirname, '..', '..', 'bench', 'runs');

function commit() {
  try {
    return execFileSync('git', ['rev-parse', '--short', 'HEAD'], { encoding: 'utf8' }).trim();
  } catch {
    return '-';
  }
}

// record: an object whose keys are the columns after time and commit, in order.
function appendRun(name, record) {
  const file = path.join(RUNS_DIR, name);
  const columns = ['time', 'commit', ...Object.keys(record)];
  const clean = (value) => String(value).replace(/[\t\n]/g, ' ');
  const row = [new Date().toISOString().slice(0, 16) + 'Z', commit(), ...Object.values(record)].map(clean);
  if (!fs.existsSync(file)) fs.writeFileSync(file, columns.join('\t') + '\n');
  const header = fs.readFileSync(file, 'utf8').split('\n', 1)[0];
  if (header !== columns.join('\t')) throw new Error(`${file}: its columns are ${header}, not ${columns.join(' ')}`);
  fs.appendFileSync(file, row.join('\t') + '\n');
  return file;
}

module.exports = { appendRun };
