#!/usr/bin/env bash
# The copy command's context menus on an X server with a window manager
# (openbox): the right-clicks, the menu key and Shift+F10 are sent as X input
# by xdotool, so the X11 platform's own handling of them is tested. Then the QR
# code beside it as a camera meets it: the dialog's window as the X server
# holds it, read back by zbarimg, under the default theme and two dark ones, and
# from a build that knows the page's address, where the code holds the link.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=scripts/lib.sh
. scripts/lib.sh

scripts/deps.sh build test desktop
build_targets build tst_copy tst_qrcode
# An address no one serves: the code only has to carry it.
page_url=https://pocheta.example/pocheta/
configure_build build-page-url -DPOCHETA_PAGE_URL="$page_url"
cmake --build build-page-url -j "$(nproc)" --target tst_qrcode

session_dir
start_xvfb "$work"
start_openbox "$work"

dark_qt6ct_config "$work/config"

failed=0
run() {
    echo "--- $*"
    if ! timeout 600 env -u QT_QPA_PLATFORMTHEME QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 "$@"; then
        failed=1
    fi
}
run build/tests/tst_copy
run build/tests/tst_qrcode
run QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark POCHETA_EXPECT_THEME=dark \
    build/tests/tst_qrcode showsTheShareText
run QT_QPA_PLATFORMTHEME=qt6ct XDG_CONFIG_HOME="$work/config" POCHETA_EXPECT_THEME=dark \
    build/tests/tst_qrcode showsTheShareText
run build-page-url/tests/tst_qrcode showsTheShareText linkOfTheSheetAsPressed
exit $failed
