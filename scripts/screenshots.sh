#!/usr/bin/env bash
# Takes the README's screenshots on a virtual X server: the main window after
# the 10000-yen example, its copy menu, its QR code, the same at scale 2, the error dialog,
# the About box, the help window, the example under a dark desktop theme (GTK's
# Adwaita dark) and an open role list. Needs xvfb, x11-utils, xdotool and imagemagick;
# builds first.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=scripts/lib.sh
. scripts/lib.sh

out=docs/screenshots
mkdir -p "$out"
build_targets build pocheta

session_dir
start_xvfb "$work" 1600x1200x24

key() { xdotool key --delay 40 "$@"; sleep 0.2; }
type_text() { xdotool type --delay 40 "$1"; sleep 0.2; }
window() { xdotool search --sync --onlyvisible --name "^$1\$" | head -1; }
shoot() { sleep 0.5; import -window "$(window "$1")" "$out/$2"; echo "$out/$2"; }
# What the screen shows over the window, popups included.
shoot_screen() { sleep 0.5; import -screen -window "$(window "$1")" "$out/$2"; echo "$out/$2"; }

# The example: 部長さん, three men and two women share 10000 yen.
fill_example() {
    key ctrl+a; type_text 10000
    key Tab; for _ in $(seq 5); do key Down; done
    key Tab; for _ in $(seq 13); do key Down; done
    key Tab; for _ in $(seq 14); do key Down; done
    for _ in $(seq 11); do key Tab; done
    key ctrl+a; type_text 3
    key Tab; key ctrl+a; type_text 2
    for _ in $(seq 4); do key Tab; done
    key space
}

# Without a window manager nothing gives the focus back when a window closes.
focus_main() { xdotool windowfocus --sync "$(window Pocheta)"; sleep 0.2; }

run() {
    "$@" build/pocheta &
    app=$!
    track_pid "$app"
    focus_main
}

# Ends the program from its own menu.
quit_program() {
    focus_main
    key alt+h
    key x
    wait "$app"
    untrack_pid "$app"
}

run env
fill_example
shoot Pocheta main-window.png
# The copy command on the payment column's context menu, which reaches past
# the window's right edge.
main=$(window Pocheta)
eval "$(xdotool getwindowgeometry --shell "$main")"
xdotool mousemove --window "$main" 400 115 click 3
sleep 0.7
import -window root -crop "$((WIDTH + 64))x$HEIGHT+$X+$Y" "$out/copy-menu.png"
echo "$out/copy-menu.png"
key Escape
# The QR code of the settlement, from the button's menu by its access key.
focus_main
key shift+F10
key q
shoot "計算結果のQRコード" qr-dialog.png
key Escape
key alt+h; key a
shoot "バージョン情報" about-box.png
key Return
focus_main; key alt+h; key u
shoot "Pocheta ヘルプ" help-window.png
xdotool windowclose "$(window "Pocheta ヘルプ")" || true
# A bill with a thousands separator: the first error report.
focus_main
xdotool mousemove --window "$(window Pocheta)" 400 350 click 1 click 1 click 1
type_text "1,000"
xdotool mousemove --window "$(window Pocheta)" 68 257 click 1
shoot ERROR error-dialog.png
key Return
quit_program

run env QT_SCALE_FACTOR=2
fill_example
shoot Pocheta main-window-scale2.png
quit_program

# A dark desktop theme: the windows keep the light face their colours need.
run env QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark
fill_example
shoot Pocheta main-window-dark-theme.png
quit_program

# Row 2's open role list: every role in full, wider than its box.
run env
key Tab; key Tab; key alt+Down
for _ in $(seq 11); do key Down; done
shoot_screen Pocheta role-list.png
key Escape
quit_program
