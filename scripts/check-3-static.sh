#!/usr/bin/env bash
# Static checks of our own code, each finding an error:
#   1. clang-format: every tracked .cpp/.h matches .clang-format
#   2. clang-tidy:   .clang-tidy on every source of build/compile_commands.json
#   3. cppcheck:     the same sources, plus the tracked fuzz/ and bench/ sources
#                    that the database leaves out
# Generated code (ui_*.h, moc, qrc, all inside the build folder) is not checked.
# Runs every step and fails at the end when any of them found something.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=scripts/lib.sh
. scripts/lib.sh

# BUILD_DIR: another configured tree to take the database from.
build=${BUILD_DIR:-build}
jobs=$(nproc)
dirs=(app ui platform core tests fuzz bench)
own_re="^($(
    IFS='|'
    echo "${dirs[*]}"
))/"

# The 14 series is Debian 12's; its findings are the ones this code is kept clean of.
pick() { command -v "$1-14" || command -v "$1" || true; }
clang_format=$(pick clang-format)
clang_tidy=$(pick clang-tidy)
for tool in "$clang_format" "$clang_tidy" "$(command -v cppcheck || true)"; do
    if [ -z "$tool" ]; then
        echo "check-3-static: clang-format, clang-tidy and cppcheck are needed" >&2
        exit 2
    fi
done

# The sources only parse once the generated headers exist, so a missing
# database means a full build; after test.sh's build this is a quick no-op.
if [ ! -f "$build/compile_commands.json" ]; then
    configure_build "$build" -DCMAKE_EXPORT_COMPILE_COMMANDS=ON
fi
if ! log=$(cmake --build "$build" -j "$jobs" 2>&1); then
    printf '%s\n' "$log"
    exit 1
fi

failed=()
step clang-format
mapfile -t tracked < <(git ls-files -- '*.cpp' '*.h' | grep -E "$own_re" || true)
unformatted=()
for file in "${tracked[@]}"; do
    [ -f "$file" ] || continue
    if ! "$clang_format" --dry-run --Werror "$file" >/dev/null 2>&1; then
        unformatted+=("$file")
        diff -u "$file" <("$clang_format" "$file") | head -n 40 || true
    fi
done
if [ ${#unformatted[@]} -gt 0 ]; then
    echo "Not formatted (run clang-format -i on them): ${unformatted[*]}" >&2
    failed+=(clang-format)
fi

# Our sources in the database, relative to the repository; build folders hold
# only generated ones.
mapfile -t sources < <(
    grep -oE '"file": *"[^"]*"' "$build/compile_commands.json" |
        sed -E 's/^"file": *"(.*)"$/\1/; s#^'"$PWD"'/##; s#^'"$(pwd -P)"'/##' |
        grep -E "$own_re" | grep -E '\.cpp$' | sort -u
)
[ ${#sources[@]} -gt 0 ] || { echo "check-3-static: no sources in the database" >&2; exit 2; }

step "clang-tidy (${#sources[@]} files)"
# Biggest first, so that no long file is left running alone at the end.
# A file's report is printed whole, and only when it has findings.
# shellcheck disable=SC2016
if ! stat -c '%s %n' -- "${sources[@]}" | sort -rn | cut -d ' ' -f 2- |
    xargs -P "$jobs" -I{} sh -c '
    out=$("$0" --quiet -p "$1" "$2" 2>&1) || { printf "%s\n" "$out"; exit 1; }
' "$clang_tidy" "$build" {}; then
    failed+=(clang-tidy)
fi

step cppcheck
# moc checks that its output meets the Qt it came from; cppcheck reads no Qt
# header, so it is given the revision the generated files expect.
moc_revision=$(grep -rhoE 'Q_MOC_OUTPUT_REVISION != [0-9]+' "$build" \
    --include='*.moc' --include='moc_*.cpp' 2>/dev/null | head -n 1 | grep -oE '[0-9]+$' || true)
# shellcheck disable=SC2054 # commas inside --enable's value
cppcheck_args=(
    --std=c++20 --library=qt --quiet -j "$jobs"
    --enable=warning,style,performance,portability --error-exitcode=1 --inline-suppr
    --suppress=missingIncludeSystem
    # Raw loops that fold bits or stop at the first match read plainer than
    # std::accumulate or std::find_if.
    --suppress=useStlAlgorithm
    # Google Benchmark's State is iterated through non-const begin()/end(),
    # which cppcheck cannot see without the library's headers.
    '--suppress=constParameterCallback:bench/*'
    # Generated code.
    "--suppress=*:$build/*"
    # A QtTest macro that qt.cfg does not know.
    -DQTEST_SET_MAIN_SOURCE_PATH=
    --template='{file}:{line}:{column}: {severity}: {message} [{id}]'
)
[ -z "$moc_revision" ] || cppcheck_args+=("-DQ_MOC_OUTPUT_REVISION=$moc_revision")
cppcheck_failed=0
cppcheck "${cppcheck_args[@]}" --project="$build/compile_commands.json" -i "$build" ||
    cppcheck_failed=1
mapfile -t extra < <(git ls-files -- 'fuzz/*.cpp' 'bench/*.cpp' |
    grep -vxF -f <(printf '%s\n' "${sources[@]}") || true)
if [ ${#extra[@]} -gt 0 ]; then
    cppcheck "${cppcheck_args[@]}" -I . "${extra[@]}" || cppcheck_failed=1
fi
[ "$cppcheck_failed" = 0 ] || failed+=(cppcheck)
step ""

if [ ${#failed[@]} -gt 0 ]; then
    echo "check-3-static: findings from ${failed[*]}" >&2
    exit 1
fi
echo "No finding."
