#!/usr/bin/env bash
# The windows where users are: a private X server with a window manager
# (openbox), Japanese and comma locales, light and dark desktop themes.
#   tst_desktop   at scale 1 and 2, with the window manager's frames, and the
#                 dialogs on two monitors side by side
#   tst_help      the help window beside its owner, frames counted
#   tst_locale    the presses under de_DE.UTF-8 and ja_JP.UTF-8 on X
#   tst_contrast  every visible text against its background, under the GTK
#                 platform theme with Adwaita and Adwaita dark, and a dark qt6ct scheme
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=scripts/lib.sh
. scripts/lib.sh

scripts/deps.sh build locales desktop
build_targets build tst_desktop tst_locale tst_contrast tst_help

session_dir
start_xvfb "$work" 1280x1024x24

# Title bars in a 12-point bold face (16 pixels), as on desktops with larger
# fonts, where a narrow box cuts its caption.
sed -e '/place="ActiveWindow"/,/<\/font>/ s#<size>[0-9]*</size>#<size>12</size>#' \
    -e '/place="InactiveWindow"/,/<\/font>/ s#<size>[0-9]*</size>#<size>12</size>#' \
    /etc/xdg/openbox/rc.xml >"$work/rc.xml"
export POCHETA_TITLE_FONT_PIXELS=16
start_openbox "$work" --config-file "$work/rc.xml"

dark_qt6ct_config "$work/config"

failed=0
run() {
    echo "--- $*"
    # Each test bounds its own waits; the limit here only stops a hung X server.
    if ! timeout 600 env -u QT_QPA_PLATFORMTHEME QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 \
        POCHETA_WINDOW_MANAGER=openbox "$@"; then
        failed=1
    fi
}
run build/tests/tst_desktop
run QT_SCALE_FACTOR=2 build/tests/tst_desktop
run build/tests/tst_help placementCountsTheFrames
run LC_ALL=de_DE.UTF-8 POCHETA_EXPECT_DECIMAL_POINT=, build/tests/tst_locale
run LC_ALL=ja_JP.UTF-8 POCHETA_EXPECT_DECIMAL_POINT=. build/tests/tst_locale
run QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita POCHETA_EXPECT_THEME=light build/tests/tst_contrast
run QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark POCHETA_EXPECT_THEME=dark \
    build/tests/tst_contrast
run QT_QPA_PLATFORMTHEME=qt6ct XDG_CONFIG_HOME="$work/config" POCHETA_EXPECT_THEME=dark \
    build/tests/tst_contrast

# Two monitors side by side on one X server, as RandR monitors (which openbox
# reads through Xinerama; Xvfb's own +xinerama lays its screens over each other).
mkdir -p "$work/two"
start_xvfb "$work/two" 2560x1024x24
xrandr --setmonitor left 1280/338x1024/270+0+0 screen >/dev/null
xrandr --setmonitor right 1280/338x1024/270+1280+0 none >/dev/null
start_openbox "$work/two" --config-file "$work/rc.xml"
run build/tests/tst_desktop dialogsOnTheMainWindowsScreen centredWithItsFrame
exit $failed
