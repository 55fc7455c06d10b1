#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer and
# UndefinedBehaviorSanitizer on) and runs them side by side for FUZZ_SECONDS
# (default 60), each from its committed seed corpus. A crash or a broken
# invariant fails the check; the input that did it is left in
# build-fuzz/artifacts/ and belongs in fuzz/corpus/<target>/ once the fault is
# fixed.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=scripts/lib.sh
. scripts/lib.sh

seconds=${FUZZ_SECONDS:-60}
build="build-fuzz"
targets=(int dec press)

CXX=clang++ configure_build "$build" -DPOCHETA_FUZZ=ON
cmake --build "$build" --target "${targets[@]/#/fuzz_}"

mkdir -p "$build/artifacts"
# The targets run side by side: the bound is on the wall clock, and no target
# waits for another.
pids=()
for target in "${targets[@]}"; do
    # New inputs go to a scratch folder; the committed seeds stay as they are.
    work="$build/corpus/$target"
    rm -rf "$work"
    mkdir -p "$work"
    echo "fuzz_$target: ${seconds}s"
    "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -print_final_stats=1 \
        -artifact_prefix="$build/artifacts/${target}-" "$work" "fuzz/corpus/$target" \
        >"$build/fuzz_$target.log" 2>&1 &
    pids+=($!)
done
failed=0
for i in "${!targets[@]}"; do
    target=${targets[$i]}
    log="$build/fuzz_$target.log"
    if ! wait "${pids[$i]}"; then
        tail -n 40 "$log"
        echo "fuzz_$target: FAILED (input saved under $build/artifacts/)" >&2
        failed=1
        continue
    fi
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
    echo "fuzz_$target: $runs executions, no finding"
done
exit "$failed"
