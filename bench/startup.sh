#!/usr/bin/env bash
# Start-up benchmark: Pocheta against the toolkit's floor (bench/floor/floor.cpp,
# the same widgets built the same way with none of our code).
#
# Method
# - Both programs run on the xcb platform under one private Xvfb (24-bit
#   1280x1024 screen, no window manager, started here), in the same session,
#   interleaved: run i starts Pocheta first when i is odd and the floor first
#   when i is even, so drift in machine load falls on both alike. WARMUP runs of
#   each come first and are not counted (font caches, page cache).
# - pocheta_showtime (bench/showtime) watches the X server from its root
#   window, with everything selected before it forks the command: it takes the
#   clock (CLOCK_MONOTONIC) just before the fork and records when the first
#   top-level window of the command is mapped, which on a bare server is when it
#   is exposed ("exposed", the start-up figure), and the first drawing into
#   that window after it ("painted": the first frame on the screen, from a
#   DAMAGE object on the root). It is event-driven, not polling, so the figures
#   carry no sampling step. Once no drawing has come for SETTLE_MS it closes the
#   window with WM_DELETE_WINDOW, as a close box would, and waits for the
#   program to end.
# - Peak memory is the maximum resident set size over the whole run, as
#   /usr/bin/time -f %M reports it (the command is /usr/bin/time PROGRAM, the
#   same small exec cost for both). CPU is user plus system time over the whole
#   run, from wait4(): less sensitive than wall time to other load on the machine.
# - Reported: the median of each figure per program, the ratio of the medians
#   (Pocheta / floor), and the median of the ratios within each run, which
#   cancels load that lasts longer than one pair of runs. Wall-clock figures
#   on a shared machine move by several per cent between sessions; CPU and
#   peak memory move less. The raw runs are kept in OUT, and each figure's
#   medians are appended to bench/runs/startup.tsv with the time and commit.
#
# Usage: bench/startup.sh [BUILD_DIR]   (default: build-bench beside this folder)
# Environment: RUNS (30), WARMUP (3), SETTLE_MS (300), OUT (BUILD_DIR/startup-runs.txt),
#   NICE (unset): a niceness such as -10 for the whole measurement (needs root),
#   which shields it from other work on a shared machine; say so with the figures.
# Needs: xvfb, time (/usr/bin/time), and a build configured with
# -DPOCHETA_BENCH=ON that has the targets pocheta, pocheta_floor and
# pocheta_showtime (libx11-dev, libxdamage-dev).
set -euo pipefail

if [ -n "${NICE:-}" ] && [ "${POCHETA_STARTUP_NICED:-}" != 1 ]; then
    POCHETA_STARTUP_NICED=1 exec nice -n "$NICE" "$0" "$@"
fi

here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build-bench}" && pwd)
runs=${RUNS:-30}
warmup=${WARMUP:-3}
settle=${SETTLE_MS:-300}
out=${OUT:-$build/startup-runs.txt}

pocheta=$build/pocheta
floor=$build/bench/pocheta_floor
showtime=$build/bench/pocheta_showtime
for f in "$pocheta" "$floor" "$showtime" /usr/bin/time; do
    if [ ! -x "$f" ]; then
        echo "startup.sh: $f is missing; see bench/README.md" >&2
        exit 1
    fi
done

export QT_QPA_PLATFORM=xcb
export LC_ALL=C.UTF-8
# shellcheck source=scripts/lib.sh
. "$here/../scripts/lib.sh"
session_dir
chmod 700 "$work"
export XDG_RUNTIME_DIR=$work

# Always our own bare X server: a desktop's window manager and compositor would
# add delays of their own.
start_xvfb "$work" || exit 1
cd "$work"

# One run: prints "exposed painted cpu rss".
measure() {
    local prog=$1 line rss
    line=$("$showtime" --settle "$settle" -- /usr/bin/time -f %M -o "$work/rss" "$prog")
    rss=$(tail -n 1 "$work/rss")
    # shellcheck disable=SC2086 # split into its fields, all numbers
    set -- $line
    if [ "$4" != 0 ]; then
        echo "startup.sh: $prog ended with status $4" >&2
        exit 1
    fi
    echo "$1 $2 $3 $rss"
}

for ((i = 0; i < warmup; i++)); do
    measure "$pocheta" >/dev/null
    measure "$floor" >/dev/null
done

echo "# run program exposed_ms painted_ms cpu_ms maxrss_kb" >"$out"
for ((i = 1; i <= runs; i++)); do
    if ((i % 2)); then order=(pocheta floor); else order=(floor pocheta); fi
    for name in "${order[@]}"; do
        if [ "$name" = pocheta ]; then prog=$pocheta; else prog=$floor; fi
        echo "$i $name $(measure "$prog")" >>"$out"
    done
done

median() {
    sort -n | awk '{ v[NR] = $1 }
        END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

column_median() { awk -v p="$1" -v c="$2" '$2 == p { print $c }' "$out" | median; }

# Pocheta / floor within each run (the two ran back to back), one per line.
pair_ratios() {
    awk -v c="$1" '$1 !~ /^#/ { v[$1, $2] = $c; n = $1 }
        END { for (i = 1; i <= n; i++) print v[i, "pocheta"] / v[i, "floor"] }' "$out"
}

when=$(date -u +%Y-%m-%dT%H:%MZ)
load=$(cut -d' ' -f1-3 /proc/loadavg)
commit=$(git -C "$here" rev-parse --short HEAD 2>/dev/null || echo -)
log=$here/runs/startup.tsv
[ -s "$log" ] || printf 'time\tcommit\truns\tfigure\tpocheta\tfloor\tratio_of_medians\tmedian_of_ratios\tload\n' >"$log"
echo "Start-up, $runs interleaved runs each (medians), $when"
echo "load average after the runs: $load"
printf '%-12s %11s %11s %15s %15s\n' "" pocheta floor "ratio of medians" "median of ratios"
fields=("exposed_ms 3" "painted_ms 4" "cpu_ms 5" "maxrss_kb 6")
for field in "${fields[@]}"; do
    # shellcheck disable=SC2086 # the name and its column
    set -- $field
    p=$(column_median pocheta "$2")
    f=$(column_median floor "$2")
    ratio=$(awk -v a="$p" -v b="$f" 'BEGIN { printf "%.3f", a / b }')
    per_run=$(pair_ratios "$2" | median | awk '{ printf "%.3f", $1 }')
    printf '%-12s %11.2f %11.2f %15s %15s\n' "$1" "$p" "$f" "$ratio" "$per_run"
    printf '%s\t%s\t%s\t%s\t%.2f\t%.2f\t%s\t%s\t%s\n' "$when" "$commit" "$runs" "$1" "$p" "$f" \
        "$ratio" "$per_run" "$load" >>"$log"
done
echo "raw runs: $out; medians appended to $log"
