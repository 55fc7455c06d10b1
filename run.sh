#!/usr/bin/env bash
# Installs what is missing, builds the program (and nothing else) and starts it.
set -euo pipefail
cd "$(dirname "$0")"
# shellcheck source=scripts/lib.sh
. scripts/lib.sh

# Said before anything is built; a display that is set but cannot be opened
# is reported by the program itself.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "run.sh: no display (DISPLAY and WAYLAND_DISPLAY are unset); run it from a desktop session, or under Xvfb with: xvfb-run -a ./run.sh" >&2
    exit 1
fi

scripts/deps.sh build
build_targets build pocheta
exec build/pocheta
