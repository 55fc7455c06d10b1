#!/usr/bin/env bash
# Static checks of our own sources, each finding an error:
#   1. clang-format: every tracked .cpp/.h matches .clang-format
#   2. clang-tidy:   .clang-tidy on every tracked .cpp, each with its command from one of
#                    three compile databases: the suite's build (build/), a tree with the
#                    fuzzers and benchmarks (clang, configured only) and the web edition's
#                    native tree (configured, its moc run), both in build-static/; the headers
#                    they include through .clang-tidy's HeaderFilterRegex
#   3. cppcheck:     the same sources and the headers they include
#   4. ESLint:       (web/node_modules installed first, as web/package-lock.json pins it)
#                    web/eslint.config.js over every .js/.cjs/.mjs below web/: ESLint's
#                    recommended rules, each file in its module form with the globals of
#                    where it runs, and the page's own scripts against its oldest browsers
#                    (web/package.json's "browserslist") with eslint-plugin-compat
#   5. shellcheck:   every tracked *.sh and every tracked file whose first line runs sh
#                    or bash, following the files they source
#   6. flake8:       every tracked .py, with .flake8 (pycodestyle and pyflakes)
#   7. coverage:     the tracked sources of each language (git ls-files; C++ *.cpp *.h,
#                    JavaScript *.js *.cjs *.mjs, shell as in 5, Python *.py), less the list of
#                    generated and third-party files below, against the files each of its
#                    tools was given (ESLint's own report of what it linted; for a header,
#                    an include from a checked source, and the filter's match): a source
#                    that a tool did not see is named, and the step fails
# Generated code (ui_*.h, moc, qrc, the version header, all inside the build folders) is
# not tracked, so not checked. Runs every step and fails at the end when any found something.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=scripts/lib.sh
. scripts/lib.sh

# BUILD_DIR: another configured tree to take the suite's database from.
build=${BUILD_DIR:-build}
static=${build}-static
jobs=$(nproc)
python=/usr/bin/python3

# Tracked files that are generated or someone else's, so not ours to lint, each with
# its reason. None at present.
not_ours=()

# The 14 series is Debian 12's; its findings are the ones this code is kept clean of.
pick() { command -v "$1-14" || command -v "$1" || true; }
clang_format=$(pick clang-format)
clang_tidy=$(pick clang-tidy)
for tool in "$clang_format" "$clang_tidy" "$(command -v cppcheck || true)" \
    "$(command -v shellcheck || true)" "$(command -v clang++ || true)" \
    "$(command -v npm || true)"; do
    if [ -z "$tool" ]; then
        echo "check-3-static: clang-format, clang-tidy, cppcheck, clang++, shellcheck and npm" \
            "are needed (scripts/deps.sh test)" >&2
        exit 2
    fi
done
"$python" -m flake8 --version >/dev/null 2>&1 ||
    { echo "check-3-static: flake8 is needed (scripts/deps.sh test)" >&2; exit 2; }

session_dir
given() { printf '%s\n' "${@:2}" >>"$work/given-$1"; }

# The sources by language: what the coverage step holds each tool's input against.
ours() { git ls-files -- "$@" | grep -vxF -f <(printf '%s\n' "" "${not_ours[@]}") || true; }
mapfile -t cxx < <(ours '*.cpp' '*.h')
mapfile -t javascript < <(ours '*.js' '*.cjs' '*.mjs')
mapfile -t python_files < <(ours '*.py')
mapfile -t shell < <(
    ours '*.sh'
    # A script without the suffix says what runs it in its first line.
    while IFS= read -r file; do
        head -n 1 -- "$file" 2>/dev/null | grep -qE '^#!.*[/ ](ba)?sh( |$)' && printf '%s\n' "$file"
    done < <(ours | grep -v '\.sh$')
)

# The sources only parse once the generated headers exist, so a missing database
# means a full build; after test.sh's build this is a quick no-op. The two other
# trees need no generated header but the web tree's moc file: configuring writes
# their databases.
if [ ! -f "$build/compile_commands.json" ]; then
    configure_build "$build" -DCMAKE_EXPORT_COMPILE_COMMANDS=ON
fi
if ! log=$(cmake --build "$build" -j "$jobs" 2>&1); then
    printf '%s\n' "$log"
    exit 1
fi
CXX=clang++ configure_build "$static/extra" -DPOCHETA_FUZZ=ON -DPOCHETA_BENCH=ON
cmake -S web -B "$static/web" -G Ninja -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
# The web tree is only configured, but for its Qt tests' moc files, which their
# automoc targets write.
mapfile -t web_autogen < <(ninja -C "$static/web" -t targets all | sed -n 's/^\([A-Za-z0-9_]*_autogen\): phony$/\1/p')
if [ "${#web_autogen[@]}" -gt 0 ] && ! log=$(cmake --build "$static/web" --target "${web_autogen[@]}" 2>&1); then
    printf '%s\n' "$log"
    exit 1
fi

# Our entries of each database: all of the suite's, the extra tree's fuzzers and
# benchmarks, and the web tree's own (its core is the suite's). Each one's files
# are listed in $static/db/<name>/files.
databases=(main extra web)
own_database() {
    "$python" scripts/static-inputs.py database "$static/db/$1" "$2" "${3:-}" >"$static/db/$1/files"
    [ -s "$static/db/$1/files" ] ||
        { echo "check-3-static: no sources of ours in $2" >&2; exit 2; }
}
mkdir -p "$static/db/main" "$static/db/extra" "$static/db/web"
own_database main "$build/compile_commands.json"
own_database extra "$static/extra/compile_commands.json" '(fuzz|bench)/'
own_database web "$static/web/compile_commands.json" 'web/'

failed=()
step "ESLint (${#javascript[@]} files)"
# First: the web edition's check, alongside in test.sh, waits for this install
# rather than have its own empty the folder under ESLint.
web_node_modules
# Its report names every file it linted, with the findings.
(cd web && npx --no-install eslint --format json --output-file "$work/eslint.json" .) ||
    failed+=(ESLint)
if [ -f "$work/eslint.json" ]; then
    # shellcheck disable=SC2016 # JavaScript
    node -e '
        const fs = require("fs"), path = require("path");
        const [report, linted] = process.argv.slice(1);
        const names = [];
        for (const file of JSON.parse(fs.readFileSync(report, "utf8"))) {
          const name = path.relative(process.cwd(), file.filePath);
          names.push(name);
          for (const m of file.messages)
            console.log(`${name}:${m.line}:${m.column}: ${m.message} [${m.ruleId}]`);
        }
        fs.writeFileSync(linted, names.map((name) => name + "\n").join(""));
    ' "$work/eslint.json" "$work/given-ESLint"
fi

step clang-format
given clang-format "${cxx[@]}"
unformatted=()
for file in "${cxx[@]}"; do
    if ! "$clang_format" --dry-run --Werror "$file" >/dev/null 2>&1; then
        unformatted+=("$file")
        diff -u "$file" <("$clang_format" "$file") | head -n 40 || true
    fi
done
if [ ${#unformatted[@]} -gt 0 ]; then
    echo "Not formatted (run clang-format -i on them): ${unformatted[*]}" >&2
    failed+=(clang-format)
fi

mapfile -t sources < <(cat "$static"/db/*/files)
header_filter=$(sed -nE "s/^HeaderFilterRegex: *'(.*)'$/\1/p" .clang-tidy)
[ -n "$header_filter" ] || { echo "check-3-static: .clang-tidy has no HeaderFilterRegex" >&2; exit 2; }
# cppcheck reads every header of ours that a source includes; clang-tidy, those
# that its filter lets through.
mapfile -t included < <("$python" scripts/static-inputs.py headers '' "${sources[@]}")
mapfile -t headers < <("$python" scripts/static-inputs.py headers "$header_filter" "${sources[@]}")

step "clang-tidy (${#sources[@]} files)"
given clang-tidy "${sources[@]}" "${headers[@]}"
# Biggest first, so that no long file is left running alone at the end.
# A file's report is printed whole, and only when it has findings.
tidy_failed=0
for db in "${databases[@]}"; do
    # shellcheck disable=SC2016
    if ! xargs -d '\n' stat -c '%s %n' -- <"$static/db/$db/files" | sort -rn | cut -d ' ' -f 2- |
        xargs -P "$jobs" -I{} sh -c '
        out=$("$0" --quiet -p "$1" "$2" 2>&1) || { printf "%s\n" "$out"; exit 1; }
    ' "$clang_tidy" "$static/db/$db" {}; then
        tidy_failed=1
    fi
done
[ "$tidy_failed" = 0 ] || failed+=(clang-tidy)

step cppcheck
given cppcheck "${sources[@]}" "${included[@]}"
# moc checks that its output meets the Qt it came from; cppcheck reads no Qt
# header, so it is given the revision the generated files expect.
moc_revision=$(grep -rhoE 'Q_MOC_OUTPUT_REVISION != [0-9]+' "$build" \
    --include='*.moc' --include='moc_*.cpp' 2>/dev/null | head -n 1 | grep -oE '[0-9]+$' || true)
# shellcheck disable=SC2054 # commas inside --enable's value
cppcheck_args=(
    --std=c++20 --quiet -j "$jobs"
    --enable=warning,style,performance,portability --error-exitcode=1 --inline-suppr
    --suppress=missingIncludeSystem
    # Raw loops that fold bits or stop at the first match read plainer than
    # std::accumulate or std::find_if.
    --suppress=useStlAlgorithm
    # Google Benchmark's State is iterated through non-const begin()/end(),
    # which cppcheck cannot see without the library's headers.
    '--suppress=constParameterCallback:bench/*'
    # Generated code the sources include (ui_*.h, *.moc), in the build folders.
    "--suppress=*:$PWD/$build/*" "--suppress=*:$(pwd -P)/$build/*" "--suppress=*:$build/*"
    "--suppress=*:$PWD/$static/*" "--suppress=*:$(pwd -P)/$static/*" "--suppress=*:$static/*"
    --template='{file}:{line}:{column}: {severity}: {message} [{id}]'
)
# Qt's macros: every tree has Qt's tests (the web tree its wire library's).
# shellcheck disable=SC2054
qt_args=(--library=qt -DQTEST_SET_MAIN_SOURCE_PATH=)
[ -z "$moc_revision" ] || qt_args+=("-DQ_MOC_OUTPUT_REVISION=$moc_revision")
cppcheck_failed=0
for db in "${databases[@]}"; do
    args=("${cppcheck_args[@]}" "${qt_args[@]}")
    cppcheck "${args[@]}" --project="$static/db/$db/compile_commands.json" || cppcheck_failed=1
done
[ "$cppcheck_failed" = 0 ] || failed+=(cppcheck)

step "shellcheck (${#shell[@]} files)"
given shellcheck "${shell[@]}"
shellcheck --external-sources "${shell[@]}" || failed+=(shellcheck)

step "flake8 (${#python_files[@]} files)"
given flake8 "${python_files[@]}"
"$python" -m flake8 "${python_files[@]}" || failed+=(flake8)

step coverage
# Each language's sources against what every one of its tools was given.
left_out=0
cover() {
    local language=$1 tools=$2 tool missing
    shift 2
    for tool in $tools; do
        touch "$work/given-$tool"
        mapfile -t missing < <(printf '%s\n' "$@" | sort -u |
            comm -23 - <(sort -u "$work/given-$tool") | grep -v '^$' || true)
        if [ ${#missing[@]} -gt 0 ]; then
            echo "Not given to $tool ($language): ${missing[*]}" >&2
            left_out=1
        fi
    done
}
cover C++ "clang-format clang-tidy cppcheck" "${cxx[@]}"
cover JavaScript ESLint "${javascript[@]}"
cover shell shellcheck "${shell[@]}"
cover Python flake8 "${python_files[@]}"
[ "$left_out" = 0 ] || failed+=(coverage)
step ""

if [ ${#failed[@]} -gt 0 ]; then
    echo "check-3-static: findings from ${failed[*]}" >&2
    exit 1
fi
echo "No finding."
