#!/usr/bin/env bash
# The program with the users' own tools where Qt's offscreen platform cannot
# stand in for them:
#   tst_help         the help window with large text (scale 1.5) on a 1280 x 900
#                    screen under openbox: inside the usable area, frame included
#   tst_inputmethod  a real Japanese input method, fcitx5 with mozc switched on, on
#                    the same X server; mozc refuses to run as root, so when run as
#                    root the input method and the test run as the unprivileged user
#                    nobody, with a home, a D-Bus session and a copy of the test
#                    binary of their own in a private scratch folder (the checkout
#                    may sit in a home only its owner can enter, and stays closed)
#   tst_wayland      the weston compositor (its X11 back end on its own Xvfb, so that
#                    xdotool moves a real pointer through it): as the program starts,
#                    through weston's XWayland, and on Wayland itself
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=scripts/lib.sh
. scripts/lib.sh

scripts/deps.sh build locales inputmethod wayland
build_targets build pocheta tst_help tst_inputmethod tst_wayland

session_dir
chmod 755 "$work"

failed=0
run() {
    echo "--- $*"
    # Each test bounds its own waits; the limit here only stops a hung server.
    if ! timeout 300 "$@"; then
        failed=1
    fi
}

# A short screen with a window manager: large text and the input method.
mkdir -p "$work/x"
start_xvfb "$work/x" 1280x900x24
start_openbox "$work/x"
run env -u QT_QPA_PLATFORMTHEME QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=1.5 LC_ALL=C.UTF-8 \
    POCHETA_WINDOW_MANAGER=openbox build/tests/tst_help fitsTheScreenWithItsFrame placement

# The input method's user: root itself where the check runs as another user.
home="$work/home"
mkdir -p "$home/.config/fcitx5" "$work/runtime"
# mozc_server outlives fcitx5 and the user's D-Bus session; whatever still
# runs with this home is stopped with the session.
# shellcheck disable=SC2317 # called by the session's clean-up
stop_home_processes() {
    local environ pid
    for environ in /proc/[0-9]*/environ; do
        pid=${environ#/proc/}
        pid=${pid%/environ}
        if grep -qzxF -- "HOME=$home" "$environ" 2>/dev/null; then
            stop_pid "$pid"
        fi
    done
}
at_exit stop_home_processes
# keyboard-us, then mozc: switching the input method on picks mozc.
cat >"$home/.config/fcitx5/profile" <<'PROFILE'
[Groups/0]
Name=Default
Default Layout=us
DefaultIM=mozc

[Groups/0/Items/0]
Name=keyboard-us
Layout=

[Groups/0/Items/1]
Name=mozc
Layout=

[GroupOrder]
0=Default
PROFILE
as_user=()
test_binary="$PWD/build/tests/tst_inputmethod"
if [ "$(id -u)" -eq 0 ]; then
    # nobody gets its own copy rather than a way into the checkout; the test
    # reads nothing else of it.
    mkdir "$work/bin"
    cp build/tests/tst_inputmethod "$work/bin/"
    test_binary="$work/bin/tst_inputmethod"
    chown -R nobody "$home" "$work/runtime" "$work/bin"
    chmod 700 "$home" "$work/bin"
    as_user=(runuser -u nobody --)
fi
chmod 700 "$work/runtime"
# Inside the user's D-Bus session: fcitx5, once it owns its bus name, then the test.
# shellcheck disable=SC2016 # expanded by the session's own shell
session='
fcitx5 --disable=wayland,waylandim >"$HOME/fcitx5.log" 2>&1 &
fcitx=$!
for _ in $(seq 100); do
    dbus-send --session --print-reply --dest=org.freedesktop.DBus / \
        org.freedesktop.DBus.NameHasOwner string:org.fcitx.Fcitx5 2>/dev/null | grep -q true && break
    sleep 0.1
done
status=0
"$@" || status=$?
kill $fcitx
[ $status -eq 0 ] || tail -20 "$HOME/fcitx5.log"
exit $status'
run "${as_user[@]}" env -i -C "$home" PATH=/usr/bin:/bin DISPLAY="$DISPLAY" HOME="$home" \
    XDG_RUNTIME_DIR="$work/runtime" LANG=ja_JP.UTF-8 QT_QPA_PLATFORM=xcb QT_IM_MODULE=fcitx \
    dbus-run-session -- bash -c "$session" session "$test_binary"

# weston on its own Xvfb, with XWayland for the X clients of its session.
# weston's X11 back end moves its pointer by the X pointer's motion, and takes
# its place only when the pointer enters weston's window: the screen is taller
# than weston's output, so that the test can enter it from the strip below.
mkdir -p "$work/w" "$work/w/runtime"
chmod 700 "$work/w/runtime"
start_xvfb "$work/w" 1280x960x24
outer=$DISPLAY
# weston gives XWayland the first display number without a lock file
# (/tmp/.X<n>-lock), and Debian 12's weston takes it even when another X
# server already listens there on its abstract socket. Xvfb started with
# -displayfd, as ours are, writes no lock file, and inside a container or a
# chroot a server outside may hold the abstract socket alone; the program would
# then open its windows on that server instead. So every display number in
# use gets a lock file, held by this check, while weston chooses.
in_use=$({
    sed -n 's|.*@/tmp/\.X11-unix/X\([0-9]*\)$|\1|p' /proc/net/unix
    find /tmp/.X11-unix -maxdepth 1 -name 'X[0-9]*' -printf '%f\n' 2>/dev/null | cut -c2- || true
} | sort -un)
for n in $in_use; do
    if (set -C && printf '%10d\n' "$$" >"/tmp/.X$n-lock") 2>/dev/null; then
        at_exit rm -f "/tmp/.X$n-lock"
    fi
done
socket="pocheta-$$"
XDG_RUNTIME_DIR="$work/w/runtime" weston --backend=x11-backend.so --socket="$socket" \
    --width=1280 --height=900 --idle-time=0 --xwayland --log="$work/w/weston.log" \
    >/dev/null 2>&1 &
track_pid "$!"
xwayland=
for _ in $(seq 100); do
    xwayland=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$work/w/weston.log" 2>/dev/null || true)
    [ -n "$xwayland" ] && [ -S "$work/w/runtime/$socket" ] && break
    sleep 0.1
done
if [ -z "$xwayland" ]; then
    echo "weston did not start: $(cat "$work/w/weston.log")" >&2
    exit 1
fi
if grep -qx "${xwayland#:}" <<<"$in_use"; then
    echo "weston's XWayland took display $xwayland, where another X server listens" >&2
    exit 1
fi
wayland=(env -u QT_QPA_PLATFORM -u QT_QPA_PLATFORMTHEME XDG_RUNTIME_DIR="$work/w/runtime"
         WAYLAND_DISPLAY="$socket" XDG_SESSION_TYPE=wayland DISPLAY="$xwayland"
         POCHETA_OUTER_DISPLAY="$outer" LC_ALL=C.UTF-8)
run "${wayland[@]}" build/tests/tst_wayland
run "${wayland[@]}" QT_QPA_PLATFORM=wayland build/tests/tst_wayland
exit $failed
