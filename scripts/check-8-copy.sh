#!/usr/bin/env bash
# The copy command's context menus on an X server with a window manager
# (openbox): the right-clicks, the menu key and Shift+F10 are sent as X input
# by xdotool, so the X11 platform's own handling of them is what is tested.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh build test
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target tst_copy

work=$(mktemp -d)
. scripts/xvfb.sh
start_xvfb "$work"
openbox >"$work/openbox.log" 2>&1 &
wm_pid=$!
trap 'kill $wm_pid $xvfb_pid 2>/dev/null || true; rm -rf "$work"' EXIT
# The window manager is up once it has announced itself on the root window.
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' || {
    echo "check-8-copy: openbox did not start: $(cat "$work/openbox.log")" >&2
    exit 1
}

QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 build/tests/tst_copy
