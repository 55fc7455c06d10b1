#!/usr/bin/env bash
# Listens to the Orca screen reader while tests/orca_speech.py works the built
# program, then tests/orca_web.py the web page in Chromium, with real keys:
# Orca 43 speaking through speech-dispatcher and espeak-ng into an ALSA null
# sink, on a private X server with a window manager, in a private D-Bus session
# with the accessibility bus, with its own home folder. What Orca speaks is
# read from its debug output, kept as build/orca-debug.log and
# build-web/orca-debug.log.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh build orca web
# shellcheck source=scripts/lib.sh
. scripts/lib.sh

echo "Building the program and the site"
build_targets build pocheta
[ -x build/pocheta ] || fail "build/pocheta was not built"
scripts/web.sh build

session_dir
start_xvfb "$work" || fail "no X server"
start_openbox "$work" || fail "no window manager"

# A home of its own: Orca's settings, speech-dispatcher's configuration and
# the sound card, a null sink, since speech-dispatcher holds Orca up when it
# cannot play.
home="$work/home"
mkdir -p "$home/.config/speech-dispatcher"
mkdir -m 700 "$work/runtime"
echo 'pcm.!default { type null }' >"$home/.asoundrc"
cat >"$home/.config/speech-dispatcher/speechd.conf" <<'EOF'
AudioOutputMethod "alsa"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
EOF
export HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" \
    XDG_CACHE_HOME="$home/.cache" XDG_RUNTIME_DIR="$work/runtime"
export LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8 QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS

# Started here rather than by Orca: listing espeak-ng's voices takes longer on
# a busy machine than Orca waits for its speech server.
speech-dispatcher --run-single --timeout 0 >"$work/speech-dispatcher.log" 2>&1 &
speech_pid=$!
track_pid "$speech_pid"
for _ in $(seq 600); do
    [ -S "$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock" ] && break
    kill -0 "$speech_pid" 2>/dev/null || break
    sleep 0.1
done
[ -S "$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock" ] ||
    fail "speech-dispatcher did not start: $(tail -5 "$work/speech-dispatcher.log")"

# Besides the bus's start-up chatter, Qt's bridge complains each time Orca asks
# after a context menu that has closed, or answers a key later than Qt waits.
if ! timeout 300 dbus-run-session -- /usr/bin/python3 tests/orca_speech.py build/pocheta \
    build/orca-debug.log 2> >(grep -v -e 'Failed to set fd limit' -e 'Activating service' \
        -e 'Successfully activated' -e 'SpiRegistry daemon' -e 'Accessible invalid' \
        -e 'keyEventError' -e 'no queued key' >&2); then
    fail "Orca did not say what it should (see above; its debug output is build/orca-debug.log)"
fi

# The page: Chromium's own messages about the system bus, which this session
# lacks, stay in the test's scratch folder.
if ! timeout 300 dbus-run-session -- /usr/bin/python3 tests/orca_web.py build-web/site \
    build-web/orca-debug.log 2> >(grep -v -e 'Failed to set fd limit' -e 'Activating service' \
        -e 'Successfully activated' -e 'SpiRegistry daemon' >&2); then
    fail "Orca did not say what it should on the web page (see above; its debug output is build-web/orca-debug.log)"
fi
