#!/usr/bin/env python3
"""Writes the README's performance table from the runs in bench/runs/.

The table quotes the runs of one commit: the commit of the newest run that
names one, in any of the run files. A figure with no run of that commit is
left out rather than taken from another build. Several runs of the commit show
as the range of their figures.

Usage: bench/table.py [--check] [--runs DIR] [README]
  README defaults to the README.md beside bench/, DIR to bench/runs/. The
  table goes between the two marker lines; --check writes nothing and fails
  (status 1) when the table there differs from the one the runs give.
"""

import argparse
import csv
import statistics
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
BEGIN = ('<!-- performance table: written by bench/table.py from bench/runs/'
         ' -->')
END = '<!-- end of the performance table -->'
CATEGORIES = ['performance', 'accessibility', 'best-practices', 'seo']
ENGINES = [('Chromium', 'Chromium'), ('Firefox', 'Mozilla Firefox'),
           ('WebKit', 'WebKitGTK')]
# Each step with the unit its time is shown in: (seconds in it, name).
SETUP_STEPS = [
    ('run.sh', './run.sh in a fresh Debian 12, from the clone to the main '
     'window (packages downloaded and installed)', (1, 's')),
    ('test.sh', './test.sh in a fresh Debian 12, from the clone to every '
     'check passed (packages downloaded and installed)', (60, 'min')),
]
SETUP_USERS = [('newcomer', 'as a user with sudo'), ('root', 'as root')]


def read_runs(runs_dir):
    """Every run file as a list of rows (dicts by column name)."""
    runs = {}
    for name in ['press', 'startup', 'web', 'lighthouse', 'setup']:
        path = runs_dir / f'{name}.tsv'
        with path.open(encoding='utf-8', newline='') as file:
            runs[name] = list(csv.DictReader(file, delimiter='\t'))
    return runs


def newest_commit(runs):
    """The commit and time of the newest row that names a commit."""
    dated = [(row['time'], row['commit']) for rows in runs.values()
             for row in rows if row['commit'] != '-']
    if not dated:
        sys.exit('table.py: no run in bench/runs/ names its commit')
    return max(dated)[::-1]


def number(text):
    """A figure of a run, or None where the run recorded none."""
    try:
        return float(text)
    except ValueError:
        return None


def spread(values, digits, unit=''):
    """One figure, or the range of several, with the given decimals."""
    values = sorted(round(v, digits) for v in values)
    low, high = (f'{v:.{digits}f}' for v in (values[0], values[-1]))
    return (low if low == high else f'{low}–{high}') + unit


def figures(runs, commit):
    """The table's rows, (what, figure), of the runs of the commit."""
    of_commit = {name: [r for r in rows if r['commit'] == commit]
                 for name, rows in runs.items()}
    rows = []

    press = [number(r['wall_ns']) for r in of_commit['press']
             if r['benchmark'] == 'BM_Press']
    if press:
        rows.append(('one press of お勘定 on the desktop (read, check, compute, '
                     'write results and hints), median wall time',
                     spread([v / 1000 for v in press], 1, ' µs')))

    startup = [number(r['ratio_of_medians']) for r in of_commit['startup']
               if r['figure'] == 'exposed_ms']
    if startup:
        rows.append(('desktop start-up to the main window exposed, against '
                     'a plain Qt program with the same widgets',
                     spread(startup, 2, ' ×')))

    # The detailed Chromium runs record the bytes; the runs in each
    # engine's fresh profile record only the first press.
    detail = [r for r in of_commit['web'] if number(r['page_kb']) is not None]
    if detail:
        rows.append(('the page, first visit (gzip)',
                     spread([number(r['page_kb']) for r in detail], 1, ' KB')))
    ratios = []
    for name, prefix in ENGINES:
        values = [number(r['first_press_ratio']) for r in of_commit['web']
                  if r['engine'].startswith(prefix)
                  and number(r['page_kb']) is None]
        if values:
            ratios.append((name, spread(values, 2, ' ×')))
    if ratios:
        names = ', '.join(name for name, _ in ratios)
        rows.append(('the page, navigation to the first press against a bare '
                     f'page of the same size: {names}',
                     ', '.join(figure for _, figure in ratios)))
    presses = [number(r['press_us']) for r in detail
               if number(r['press_us']) is not None]
    if presses:
        rows.append(('the page, one press of お勘定',
                     spread([v / 1000 for v in presses], 2, ' ms')))

    scores = []
    for name, is_help in [('the page', False), ('its help page', True)]:
        pages = [r for r in of_commit['lighthouse']
                 if ('help' in r['url']) == is_help]
        if pages:
            medians = [statistics.median_low(int(r[c]) for r in pages)
                       for c in CATEGORIES]
            scores.append(f'{name} {", ".join(map(str, medians))}')
    if scores:
        rows.append(('Lighthouse (mobile), median of the runs: performance, '
                     'accessibility, best practices, SEO', '; '.join(scores)))

    # The set-up commands as a newcomer runs them, in a fresh Debian 12.
    for step, what, (scale, unit) in SETUP_STEPS:
        times = []
        for user, name in SETUP_USERS:
            values = [number(r['seconds']) / scale for r in of_commit['setup']
                      if r['step'] == step and r['user'] == user]
            if values:
                digits = 0 if scale == 1 else 1
                times.append(f'{name} {spread(values, digits, " " + unit)}')
        if times:
            rows.append((what, ', '.join(times)))
    return rows


def table(runs):
    """The lines between the markers."""
    commit, when = newest_commit(runs)
    lines = [f'Measured at commit `{commit}` ({when[:10]}):', '',
             '| what | figure |', '|---|---:|']
    lines += [f'| {what} | {figure} |'
              for what, figure in figures(runs, commit)]
    return lines


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--check', action='store_true')
    parser.add_argument('--runs', default=HERE / 'runs', type=Path)
    parser.add_argument('readme', nargs='?', default=HERE.parent / 'README.md',
                        type=Path)
    args = parser.parse_args()

    text = args.readme.read_text(encoding='utf-8')
    lines = text.split('\n')
    if lines.count(BEGIN) != 1 or lines.count(END) != 1:
        sys.exit(f'table.py: {args.readme} needs one line of each of\n'
                 f'{BEGIN}\n{END}')
    begin, end = lines.index(BEGIN), lines.index(END)
    if end < begin:
        sys.exit(f'table.py: the markers in {args.readme} are out of order')
    wanted = lines[:begin + 1] + table(read_runs(args.runs)) + lines[end:]
    if wanted == lines:
        return 0
    if args.check:
        print(f'table.py: the performance table in {args.readme} is not the '
              'one bench/runs/ gives; run bench/table.py', file=sys.stderr)
        return 1
    args.readme.write_text('\n'.join(wanted), encoding='utf-8')
    return 0


if __name__ == '__main__':
    sys.exit(main())
