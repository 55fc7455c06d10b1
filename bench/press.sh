#!/usr/bin/env bash
# The press benchmark (bench_press.cpp) on Qt's offscreen platform: REPETITIONS
# repetitions (10) of each benchmark, their medians printed and appended to
# bench/runs/press.tsv with the time and commit.
# Usage: bench/press.sh [BUILD_DIR]   (default: build-bench beside this folder)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build-bench}" && pwd)
bench=$build/bench/pocheta_bench_press
[ -x "$bench" ] || { echo "press.sh: $bench is missing; see bench/README.md" >&2; exit 1; }
json=$(mktemp)
trap 'rm -f "$json"' EXIT
QT_QPA_PLATFORM=offscreen "$bench" --benchmark_repetitions="${REPETITIONS:-10}" \
    --benchmark_report_aggregates_only=true --benchmark_out="$json" --benchmark_out_format=json
commit=$(git -C "$here" rev-parse --short HEAD 2>/dev/null || echo -)
python3 - "$json" "$here/runs/press.tsv" "$commit" <<'PY'
import datetime, json, os, sys
source, log, commit = sys.argv[1:]
when = datetime.datetime.now(datetime.timezone.utc).strftime('%Y-%m-%dT%H:%MZ')
load = ' '.join(open('/proc/loadavg').read().split()[:3])
new = not os.path.exists(log) or os.path.getsize(log) == 0
with open(log, 'a', encoding='utf-8') as out:
    if new:
        out.write('time\tcommit\tbenchmark\twall_ns\tcpu_ns\tload\n')
    for b in json.load(open(source))['benchmarks']:
        if b.get('aggregate_name') == 'median':
            scale = {'ns': 1, 'us': 1e3, 'ms': 1e6, 's': 1e9}[b['time_unit']]
            out.write(f"{when}\t{commit}\t{b['run_name']}\t{b['real_time'] * scale:.0f}\t"
                      f"{b['cpu_time'] * scale:.0f}\t{load}\n")
print('medians appended to', log)
PY
