#!/usr/bin/env bash
# Walks the built program over the screen-reader bus (AT-SPI), from outside
# the process, as Orca does: a private X server with a window manager, a
# private D-Bus session that starts the accessibility bus on demand, and
# tests/atspi_walk.py driving the program with real key presses.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=scripts/lib.sh
. scripts/lib.sh

scripts/deps.sh build a11y

echo "Building the program"
build_targets build pocheta
[ -x build/pocheta ] || fail "build/pocheta was not built"

session_dir
start_xvfb "$work" || fail "no X server"
start_openbox "$work" || fail "no window manager"

# The session bus, the accessibility bus and the program live only as long as
# the walk; Qt registers on the bus even though no desktop asked for it.
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export LC_ALL=C.UTF-8
unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS
if ! timeout 300 dbus-run-session -- /usr/bin/python3 tests/atspi_walk.py build/pocheta \
    2> >(grep -v -e 'Failed to set fd limit' -e 'Activating service' \
        -e 'Successfully activated' -e 'SpiRegistry daemon' >&2); then
    fail "the walk over the accessibility bus failed (see above)"
fi
