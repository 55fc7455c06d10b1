// Lighthouse, mobile, run a few times on one address (not a test: it reports, it does
// not judge). A single Lighthouse score moves by several points from run to run on the
// same page; the median of five runs is what Lighthouse's own documentation on
// variability advises reading, so this prints every run and the median of each category.
// Every run is also appended to bench/runs/lighthouse.tsv.
// Usage: node test/lighthouse.js URL [RUNS]   (RUNS: 5 unless told)
'use strict';
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { appendRun } = require('./runlog');

const LIGHTHOUSE = 'lighthouse@12.8.2';
const CATEGORIES = ['performance', 'accessibility', 'best-practices', 'seo'];

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

function main() {
  const [url, runsText = '5'] = process.argv.slice(2);
  const runs = Number(runsText);
  if (!url || !Number.isInteger(runs) || runs < 1) {
    console.error('usage: node test/lighthouse.js URL [RUNS]');
    process.exit(2);
  }
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'pocheta-lighthouse-'));
  const scores = CATEGORIES.map(() => []);
  try {
    console.log(`| run | ${CATEGORIES.join(' | ')} | total blocking time |\n|---|${'---:|'.repeat(CATEGORIES.length + 1)}`);
    for (let run = 1; run <= runs; run++) {
      const report = path.join(dir, `run-${run}.json`);
      execFileSync('npx', ['--yes', LIGHTHOUSE, url, '--form-factor=mobile', '--quiet',
        '--chrome-flags=--headless --no-sandbox --disable-gpu', '--output=json', `--output-path=${report}`,
        `--only-categories=${CATEGORIES.join(',')}`],
      { stdio: ['ignore', 'ignore', 'inherit'], env: { ...process.env, CHROME_PATH: '/usr/bin/chromium' } });
      const result = JSON.parse(fs.readFileSync(report, 'utf8'));
      if (result.runtimeError) throw new Error(`run ${run}: ${result.runtimeError.message}`);
      const row = CATEGORIES.map((name, i) => {
        const score = Math.round(result.categories[name].score * 100);
        scores[i].push(score);
        return score;
      });
      const blocking = Math.round(result.audits['total-blocking-time'].numericValue);
      console.log(`| ${run} | ${row.join(' | ')} | ${blocking} ms |`);
      appendRun('lighthouse.tsv', {
        url, ...Object.fromEntries(CATEGORIES.map((name, i) => [name, row[i]])), total_blocking_ms: blocking,
      });
    }
    console.log(`| median | ${scores.map(median).join(' | ')} | |`);
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

main();
