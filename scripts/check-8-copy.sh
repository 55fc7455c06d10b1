#!/usr/bin/env bash
# The copy command's context menus on an X server with a window manager
# (openbox): the right-clicks, the menu key and Shift+F10 are sent as X input
# by xdotool, so the X11 platform's own handling of them is what is tested.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=scripts/lib.sh
. scripts/lib.sh

scripts/deps.sh build test
build_targets build tst_copy

session_dir
start_xvfb "$work"
start_openbox "$work"

QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 build/tests/tst_copy
