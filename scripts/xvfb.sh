# Sourced by the scripts that need a private X server.
#
# start_xvfb <scratch folder> [screen]: starts Xvfb on a display number it
# picks itself, so that sessions with X servers of their own do not collide;
# exports DISPLAY and sets xvfb_pid, which the caller kills when done.
start_xvfb() {
    local work=$1 screen=${2:-1280x1024x24} display_fd
    command -v Xvfb >/dev/null || {
        echo "Xvfb is missing (package xvfb)" >&2
        return 1
    }
    exec {display_fd}>"$work/display"
    Xvfb -displayfd "$display_fd" -screen 0 "$screen" -nolisten tcp >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    exec {display_fd}>&-
    for _ in $(seq 100); do
        [ -s "$work/display" ] && break
        sleep 0.1
    done
    if [ ! -s "$work/display" ]; then
        echo "Xvfb did not start: $(cat "$work/xvfb.log")" >&2
        return 1
    fi
    DISPLAY=":$(tr -d '[:space:]' <"$work/display")"
    export DISPLAY
}

# start_openbox <scratch folder> [openbox options...]: starts the openbox
# window manager on $DISPLAY and waits until it has announced itself on the
# root window; sets wm_pid, which the caller kills when done.
start_openbox() {
    local work=$1
    shift
    openbox --sm-disable "$@" >"$work/openbox.log" 2>&1 &
    wm_pid=$!
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        sleep 0.1
    done
    echo "openbox did not start: $(cat "$work/openbox.log")" >&2
    return 1
}
