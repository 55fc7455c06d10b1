# shellcheck shell=bash
# Sourced by the project's scripts (run from the repository's top folder):
# configuring build trees, and a scratch session (work folder, private X
# server, window manager, other processes) that is undone however the script
# ends.

# configure_build [build folder] [cmake options...]: configures the main tree
# with Ninja (build/ and RelWithDebInfo unless told otherwise: a later
# -DCMAKE_BUILD_TYPE wins), quietly. A compiler chosen through CC/CXX is
# passed as for cmake: CXX=clang++ configure_build build-fuzz.
configure_build() {
    local build=${1:-build}
    [ $# -eq 0 ] || shift
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
}

# build_targets <build folder> <target...>: configures the main tree there as
# configure_build does and builds the targets.
build_targets() {
    local build=$1
    shift
    configure_build "$build"
    cmake --build "$build" -j "$(nproc)" --target "$@"
}

# step <name>: says how long the step before took and names the next one;
# "" closes the last. Times count from when this file was read.
steps_started=$SECONDS
step() {
    [ -z "${step_name:-}" ] || echo "$step_name: $((SECONDS - step_start)) s"
    step_name=$1
    step_start=$SECONDS
    [ -z "$1" ] || printf '\n=== %s (at %d s) ===\n' "$1" "$((SECONDS - steps_started))"
}

# fail <message>: says what went wrong under the script's name and ends it
# with status 1.
fail() {
    echo "$(basename "$0" .sh): $*" >&2
    exit 1
}

# configure_web <native|wasm> [cmake options...]: configures the web edition's
# tree (web/) in build-web/<kind>, quietly: the native driver of the core, or
# the WebAssembly core through emscripten. web/CMakeLists.txt picks each
# kind's build type.
configure_web() {
    local kind=$1 cmake=(cmake)
    shift
    [ "$kind" != wasm ] || cmake=(emcmake cmake)
    "${cmake[@]}" -S web -B "build-web/$kind" -G Ninja "$@" >/dev/null
}

# The session: what a script starts is registered here and undone by one EXIT
# trap, newest first. Register from the script's own shell, not from a
# subshell ($(...), a pipeline, (...)): a subshell's registrations are lost.
# Scripts that use the session set no EXIT trap of their own.
_session_undo=()

_session_trap() {
    [ -n "${_session_trapped:-}" ] && return 0
    trap _session_end EXIT
    _session_trapped=1
}

# session_dir: makes the session's scratch folder, sets work to it, and has it
# removed last.
session_dir() {
    work=$(mktemp -d)
    at_exit rm -rf -- "$work"
}

# track_pid <pid>: the process is stopped when the session ends.
track_pid() {
    _session_trap
    _session_undo+=("stop_pid $1")
}

# untrack_pid <pid>: the script has waited for it itself (its number may be
# reused by then).
untrack_pid() {
    local i
    for i in "${!_session_undo[@]}"; do
        [ "${_session_undo[i]}" != "stop_pid $1" ] || unset '_session_undo[i]'
    done
}

# at_exit <command> [arguments...]: runs the command when the session ends.
at_exit() {
    _session_trap
    _session_undo+=("$(printf '%q ' "$@")")
}

_session_running() {
    local stat
    stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
    stat=${stat##*) }
    [ "${stat%% *}" != Z ]
}

# stop_pid <pid>: asks the process to end, gives it two seconds, then forces
# it; reaps it when it is this shell's child.
stop_pid() {
    local pid=$1 i
    kill "$pid" 2>/dev/null || return 0
    for ((i = 0; i < 40; i++)); do
        _session_running "$pid" || break
        sleep 0.05
    done
    if _session_running "$pid"; then
        kill -KILL "$pid" 2>/dev/null || true
    fi
    wait "$pid" 2>/dev/null || true
}

# The script's own exit status stays; a failing clean-up step does not stop
# the others.
_session_end() {
    local keys i
    set +e
    keys=("${!_session_undo[@]}")
    for ((i = ${#keys[@]} - 1; i >= 0; i--)); do
        eval "${_session_undo[keys[i]]}"
    done
    _session_undo=()
}

# x_takes_clients <display>: whether an X client can connect there and be
# answered (any request of the root window will do).
x_takes_clients() {
    timeout 10 xprop -display "$1" -root _NET_SUPPORTING_WM_CHECK >/dev/null
}

# start_xvfb <scratch folder> [screen]: starts Xvfb on a display number it
# picks itself, so that sessions with X servers of their own do not collide;
# exports DISPLAY and tracks the server. It must take a client before it is
# used. -noreset: by default the server resets whenever its last client leaves,
# and drops any client still connecting at that moment, so a check that polls
# with short-lived clients (xdotool, xprop) while a program connects would see
# the program fail to open the display now and then.
start_xvfb() {
    local work=$1 screen=${2:-1280x1024x24} display_fd
    command -v Xvfb >/dev/null || {
        echo "Xvfb is missing (package xvfb)" >&2
        return 1
    }
    exec {display_fd}>"$work/display"
    Xvfb -displayfd "$display_fd" -screen 0 "$screen" -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
    track_pid "$!"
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
    if ! x_takes_clients "$DISPLAY" 2>"$work/probe.log"; then
        printf 'Xvfb on %s takes no client: %s\nIt logged: %s\n' \
            "$DISPLAY" "$(cat "$work/probe.log")" "$(cat "$work/xvfb.log")" >&2
        return 1
    fi
}

# x_server_state <scratch folder>: whether the X server on $DISPLAY still
# takes clients, and what it logged; for a failure message.
x_server_state() {
    if x_takes_clients "$DISPLAY" 2>/dev/null; then
        echo "the X server on $DISPLAY takes clients"
    else
        echo "the X server on $DISPLAY takes no client; it logged: $(cat "$1/xvfb.log")"
    fi
}

# start_openbox <scratch folder> [openbox options...]: starts the openbox
# window manager on $DISPLAY and waits until it has announced itself on the
# root window; tracks it.
start_openbox() {
    local work=$1
    shift
    openbox --sm-disable "$@" >"$work/openbox.log" 2>&1 &
    track_pid "$!"
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        sleep 0.1
    done
    echo "openbox did not start: $(cat "$work/openbox.log")" >&2
    return 1
}

# web_node_modules: installs web/node_modules as web/package-lock.json pins it, one
# install at a time (scripts/web-node-modules.sh).
web_node_modules() {
    scripts/web-node-modules.sh
}

# dark_qt6ct_config DIR: a dark qt6ct scheme in DIR/qt6ct (for XDG_CONFIG_HOME=DIR),
# as a user would pick it in qt6ct's dialog.
dark_qt6ct_config() {
    mkdir -p "$1/qt6ct"
    cat >"$1/qt6ct/qt6ct.conf" <<CONF
[Appearance]
color_scheme_path=/usr/share/qt6ct/colors/darker.conf
custom_palette=true
style=Fusion
CONF
}
