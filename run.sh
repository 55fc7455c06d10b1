#!/usr/bin/env bash
# Installs what is missing, builds the program (and nothing else) and starts it.
# Without a display (DISPLAY and WAYLAND_DISPLAY unset) it says so in one line
# and starts the program on a virtual screen (Xvfb, installed here when
# missing), which ends with the program or with Ctrl+C.
set -euo pipefail
cd "$(dirname "$0")"
# shellcheck source=scripts/lib.sh
. scripts/lib.sh

scripts/deps.sh build
build_targets build pocheta

# A display that is set but cannot be opened is reported by the program itself.
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ] || [ -n "${QT_QPA_PLATFORM:-}" ]; then
    exec build/pocheta
fi

scripts/deps.sh screen >&2
session_dir
start_xvfb "$work"
echo "run.sh: no display (DISPLAY and WAYLAND_DISPLAY are unset): Pocheta runs on the virtual screen $DISPLAY (Xvfb) until it ends or Ctrl+C" >&2
build/pocheta &
app=$!
track_pid "$app"
status=0
wait "$app" || status=$?
untrack_pid "$app"
exit "$status"
