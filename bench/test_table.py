#!/usr/bin/env python3
"""bench/table.py on a small set of runs of two commits.

Run: python3 -m unittest discover -s bench -p 'test_*.py'
"""

import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

TABLE = Path(__file__).resolve().parent / 'table.py'

# Two commits: aaaaaaa measured everything once, long ago; bbbbbbb, the
# newer, has two start-up runs, one press run, the page's runs and one
# fresh set-up. A row without a commit is newer still and names none.
RUNS = {
    'press': [
        'time\tcommit\tbenchmark\twall_ns\tcpu_ns\tload',
        '2026-12-01T10:00Z\taaaaaaa\tBM_Press\t9900\t5000\t1',
        '2026-12-02T10:00Z\tbbbbbbb\tBM_ReadSheet\t400\t300\t1',
        '2026-12-02T10:00Z\tbbbbbbb\tBM_Press\t8640\t5000\t1',
        '2026-12-09\t-\tBM_Press\t1000\t500\tby hand',
    ],
    'startup': [
        'time\tcommit\truns\tfigure\tpocheta\tfloor\tratio_of_medians'
        '\tmedian_of_ratios\tload',
        '2026-12-01T10:00Z\taaaaaaa\t21\texposed_ms\t90\t90\t0.99\t1.0\t1',
        '2026-12-02T10:05Z\tbbbbbbb\t21\texposed_ms\t90\t85\t1.052\t1.0\t1',
        '2026-12-02T10:05Z\tbbbbbbb\t21\tpainted_ms\t90\t85\t1.30\t1.0\t1',
        '2026-12-02T10:06Z\tbbbbbbb\t41\texposed_ms\t90\t85\t1.069\t1.0\t1',
    ],
    'web': [
        'time\tcommit\tengine\trounds\tpage_kb\tsite_kb\tusable_ms'
        '\tfirst_press_ms\tbare_load_ms\tfirst_press_ratio'
        '\tpress_on_screen_ms\tbare_on_screen_ms\ton_screen_ratio'
        '\tpress_us\tnote',
        '2026-12-01T10:00Z\taaaaaaa\tChromium 150\t21\t60.0\t1\t1\t1\t1'
        '\t0.50\t1\t1\t1\t900\t-',
        '2026-12-02T10:10Z\tbbbbbbb\tChromium 156\t21\t50.74\t1\t1\t1\t1'
        '\t0.86\t1\t1\t1\t317\t-',
        '2026-12-02T10:11Z\tbbbbbbb\tChromium 156\t7\t-\t-\t-\t1\t1'
        '\t0.95\t-\t-\t-\t-\tfresh profile',
        '2026-12-02T10:11Z\tbbbbbbb\tWebKitGTK 2.50\t7\t-\t-\t-\t1\t1'
        '\t1.18\t-\t-\t-\t-\tfresh profile',
    ],
    'lighthouse': [
        'time\tcommit\turl\tperformance\taccessibility\tbest-practices'
        '\tseo\ttotal_blocking_ms',
        '2026-12-01T10:00Z\taaaaaaa\thttp://h/\t50\t50\t50\t50\t1',
        '2026-12-02T10:20Z\tbbbbbbb\thttp://h/\t97\t100\t100\t100\t1',
        '2026-12-02T10:20Z\tbbbbbbb\thttp://h/\t100\t98\t100\t100\t1',
        '2026-12-02T10:21Z\tbbbbbbb\thttp://h/\t99\t100\t100\t100\t1',
        '2026-12-02T10:22Z\tbbbbbbb\thttp://h/help.html\t100\t100\t92\t100'
        '\t1',
    ],
    'setup': [
        'time\tcommit\tuser\tstep\tseconds\tcores\tload\tnote',
        '2026-12-02T11:00Z\tbbbbbbb\tnewcomer\ttest.sh\t600\t15\t1\t-',
        '2026-12-02T11:00Z\tbbbbbbb\tnewcomer\trun.sh\t63\t15\t1\t-',
        '2026-12-02T11:20Z\tbbbbbbb\troot\ttest.sh\t660\t15\t1\t-',
        '2026-12-02T11:40Z\tbbbbbbb\troot\ttest.sh\t720\t15\t1\t-',
    ],
}

README = '''# Pocheta

## Performance

<!-- performance table: written by bench/table.py from bench/runs/ -->
a figure typed by hand
<!-- end of the performance table -->

The rest stays.
'''

EXPECTED = '''<!-- performance table: written by bench/table.py \
from bench/runs/ -->
Measured at commit `bbbbbbb` (2026-12-02):

| what | figure |
|---|---:|
| one press of お勘定 on the desktop (read, check, compute, write results \
and hints), median wall time | 8.6 µs |
| desktop start-up to the main window exposed, against a plain Qt program \
with the same widgets | 1.05–1.07 × |
| the page, first visit (gzip) | 50.7 KB |
| the page, navigation to the first press against a bare page of the same \
size: Chromium, WebKit | 0.95 ×, 1.18 × |
| the page, one press of お勘定 | 0.32 ms |
| Lighthouse (mobile), median of the runs: performance, accessibility, best \
practices, SEO | the page 99, 100, 100, 100; its help page 100, 100, 92, 100 |
| ./run.sh in a fresh Debian 12, from the clone to the main window \
(packages downloaded and installed) | as a user with sudo 63 s |
| ./test.sh in a fresh Debian 12, from the clone to every check passed \
(packages downloaded and installed) | as a user with sudo 10.0 min, as root \
11.0–12.0 min |
<!-- end of the performance table -->
'''


class TableTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.root = Path(self.dir.name)
        self.runs = self.root / 'runs'
        self.runs.mkdir()
        for name, lines in RUNS.items():
            (self.runs / f'{name}.tsv').write_text('\n'.join(lines) + '\n',
                                                   encoding='utf-8')
        self.readme = self.root / 'README.md'
        self.readme.write_text(README, encoding='utf-8')

    def tearDown(self):
        self.dir.cleanup()

    def table(self, *options):
        return subprocess.run(
            [sys.executable, str(TABLE), *options, '--runs', str(self.runs),
             str(self.readme)], capture_output=True, text=True)

    def test_writes_the_newest_commits_runs_alone(self):
        self.assertEqual(self.table('--check').returncode, 1)
        self.assertEqual(self.readme.read_text(encoding='utf-8'), README)
        self.assertEqual(self.table().returncode, 0)
        written = self.readme.read_text(encoding='utf-8')
        self.assertIn(EXPECTED, written)
        self.assertTrue(written.startswith('# Pocheta\n\n## Performance\n'))
        self.assertTrue(written.endswith('\nThe rest stays.\n'))
        self.assertEqual(self.table('--check').returncode, 0)

    def test_a_changed_figure_fails_the_check(self):
        self.table()
        text = self.readme.read_text(encoding='utf-8')
        self.readme.write_text(text.replace('8.6 µs', '8.5 µs'),
                               encoding='utf-8')
        result = self.table('--check')
        self.assertEqual(result.returncode, 1)
        self.assertIn('bench/table.py', result.stderr)

    def test_a_readme_without_its_markers_is_refused(self):
        self.readme.write_text('# Pocheta\n', encoding='utf-8')
        result = self.table()
        self.assertNotEqual(result.returncode, 0)
        self.assertIn('needs one line of each', result.stderr)
        self.assertEqual(self.readme.read_text(encoding='utf-8'),
                         '# Pocheta\n')


if __name__ == '__main__':
    unittest.main()
