#!/usr/bin/env bash
# Installs what is missing, builds and runs every test:
#   1. the test suite (ctest, Qt's offscreen platform)
#   2. the same suite built with AddressSanitizer and UndefinedBehaviorSanitizer
#   3. the fuzz targets, side by side for a bounded time (FUZZ_SECONDS, default 60)
#   4. static checks: clang-format, clang-tidy, cppcheck, ESLint, shellcheck, flake8, and
#      that they see every tracked source (alongside the steps after it, reported at the end)
#   5. the desktop files, the Debian package and its installed program (a pocheta installed
#      before is put back), the README's performance table against bench/runs/
#   6. the window tests on Xvfb with openbox: frames, keys, locales, light and dark themes
#   7. the program walked over the screen-reader bus (AT-SPI)
#   8. the web edition: the WebAssembly core against the native one, the page in Chromium
#   9. the copy command's context menus with real X input
#  10. the users' own tools: large text on a short screen, a Japanese input method (fcitx5 with
#      mozc), the weston compositor through XWayland and on Wayland itself
#  11. what the Orca screen reader speaks while real keys work the program
# POCHETA_QUICK=1 runs step 1 alone.
set -euo pipefail
cd "$(dirname "$0")"
# shellcheck source=scripts/lib.sh
. scripts/lib.sh
export QT_QPA_PLATFORM=offscreen

jobs=$(nproc)

started=$SECONDS

if [ "${POCHETA_QUICK:-0}" = 1 ]; then
    scripts/deps.sh build locales
else
    scripts/deps.sh build test locales
fi

step "Build and test"
configure_build build
cmake --build build -j "$jobs"
ctest --test-dir build -j "$jobs" --output-on-failure

[ "${POCHETA_QUICK:-0}" = 1 ] && exit 0

# The steps after the suite, by name, in the order above. The static checks
# only read the suite's build: they start now and run alongside the others,
# niced, in the time those spend waiting on windows, browsers and speech, and
# report at the end.
alongside=(
    "static checks:scripts/check-3-static.sh"
)
steps=(
    "sanitizers:scripts/check-1-sanitize.sh"
    "fuzzing:scripts/check-2-fuzz.sh"
    "package:scripts/check-4-package.sh"
    "desktop:scripts/check-5-desktop.sh"
    "screen reader:scripts/check-6-atspi.sh"
    "web edition:scripts/check-7-web.sh"
    "copy menus:scripts/check-8-copy.sh"
    "input method and Wayland:scripts/check-9-input-wayland.sh"
    "Orca speech:scripts/check-10-orca.sh"
)
# A check script that no step names would silently never run.
for script in scripts/check-*.sh; do
    case " ${steps[*]} ${alongside[*]} " in
    *":$script "*) ;;
    *) echo "test.sh: $script is not in the list of steps" >&2; exit 1 ;;
    esac
done

# A step left running when the run stops goes with it, its children too.
stop_group() { kill -- "-$1" 2>/dev/null || true; }
pids=()
logs=()
for entry in "${alongside[@]}"; do
    step "${entry%%:*} (${entry#*:}) starts, to report at the end"
    logs+=("$(mktemp)")
    # Its own session, so that it can be stopped whole. Where the kernel
    # schedules sessions as groups (autogroup), niceness counts only inside a
    # group, so the group itself is niced as well.
    # shellcheck disable=SC2016 # $0 is expanded by the inner shell
    setsid -w sh -c 'echo 19 >/proc/self/autogroup 2>/dev/null; exec nice -n 15 "$0"' \
        "${entry#*:}" >"${logs[-1]}" 2>&1 &
    pids+=($!)
    at_exit stop_group "${pids[-1]}"
    at_exit rm -f "${logs[-1]}"
done

for entry in "${steps[@]}"; do
    step "${entry%%:*} (${entry#*:})"
    "${entry#*:}"
done

for i in "${!alongside[@]}"; do
    entry=${alongside[$i]}
    step "${entry%%:*} (${entry#*:})"
    status=0
    wait "${pids[$i]}" || status=$?
    cat "${logs[$i]}"
    [ "$status" -eq 0 ] || exit "$status"
done
echo
echo "All checks passed in $((SECONDS - started)) s."
