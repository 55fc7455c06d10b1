#!/usr/bin/env bash
# Installs the Debian packages that are missing for the given purposes:
#   build  compiler, CMake, Ninja, Qt 6, the QR code encoder and the Japanese font
#   screen + a virtual X screen (Xvfb) for ./run.sh on a machine without a display
#   test   + Xvfb tools, openbox, clang with libFuzzer, static checkers (clang-tidy, clang-format,
#            cppcheck, shellcheck, flake8, Node and npm for ESLint, the benchmarks' libraries
#            for their headers), desktop file validators, zbarimg and ImageMagick's import to
#            read the QR code off the screen, lintian, the AppStream composer, man, the locale
#            tools, Python and dpkg-repack (which saves a pocheta installed before, to put it
#            back) for the package check
#   package + the Debian package tools (dpkg-buildflags, dpkg-shlibdeps)
#   bench  + Google Benchmark, and Xvfb with its X tools for the start-up bench
#   web    + emscripten, Node and npm, Chromium, Firefox ESR and WebKitGTK's WebDriver with
#            Xvfb and openbox (the web edition and its tests in the three engines), and
#            zbar-tools, whose zbarimg reads the page's QR codes as a phone's camera does
#   a11y   + Xvfb, a window manager, xdotool, D-Bus and the screen-reader bus with its Python client
#   orca   + the a11y tools and the Orca screen reader speaking through speech-dispatcher and espeak-ng
#   locales  + the locales the window tests run under (de_DE.UTF-8, ja_JP.UTF-8), generated
#   desktop  + a real X session: Xvfb with xrandr for two monitors, openbox, the GTK
#              platform theme with Adwaita dark, qt6ct, xdotool and ImageMagick for screenshots
#   inputmethod  + a Japanese input method (fcitx5 with mozc and its Qt 6 front end) on Xvfb with openbox
#                  with its own D-Bus session, xdotool for the keys
#   wayland  + the weston compositor and Qt's Wayland platform, on Xvfb for real pointer input,
#              xdotool and ImageMagick to look at what weston shows
set -euo pipefail

packages=(g++ cmake ninja-build pkg-config qt6-base-dev qt6-base-dev-tools fonts-ipafont-gothic
          libgl-dev qt6-translations-l10n libqrcodegencpp-dev)
locales=()
for purpose in "$@"; do
    case "$purpose" in
    build) ;;
    screen)
        packages+=(xvfb xauth x11-utils) ;;
    package)
        packages+=(dpkg-dev file) ;;
    test)
        packages+=(clang libclang-rt-14-dev clang-tidy clang-format cppcheck
                   shellcheck python3-flake8 nodejs
                   desktop-file-utils appstream xvfb xauth dpkg-dev file
                   xdotool x11-utils strace zbar-tools imagemagick
                   lintian appstream-compose man-db locales openbox dpkg-repack python3
                   libbenchmark-dev libx11-dev libxdamage-dev)
        # ESLint comes through npm: Debian's, unless a Node of another origin brought its own.
        command -v npm >/dev/null || packages+=(npm) ;;
    a11y)
        packages+=(xvfb xauth openbox x11-utils xdotool dbus-daemon at-spi2-core python3-pyatspi) ;;
    orca)
        packages+=(xvfb xauth openbox x11-utils xdotool dbus-daemon at-spi2-core python3-pyatspi
                   orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng) ;;
    bench)
        packages+=(libbenchmark-dev xvfb x11-utils time libx11-dev libxdamage-dev) ;;
    web)
        packages+=(emscripten node-acorn nodejs chromium firefox-esr webkit2gtk-driver
                   xvfb xauth openbox x11-utils python3 zbar-tools)
        # Debian's npm, unless a Node of another origin brought its own. The npm
        # tools of web/package.json are pinned to versions that run on Debian 12's
        # Node 18.19 with npm 9 (eslint 9, selenium-webdriver 4.27; a newer one
        # would need Node 20).
        command -v npm >/dev/null || packages+=(npm) ;;
    locales)
        packages+=(locales)
        locales+=(de_DE.UTF-8 ja_JP.UTF-8) ;;
    desktop)
        packages+=(xvfb xauth openbox xdotool x11-utils x11-xserver-utils imagemagick
                   qt6-gtk-platformtheme gnome-themes-extra qt6ct zbar-tools) ;;
    inputmethod)
        packages+=(xvfb xauth openbox xdotool x11-utils dbus-daemon fcitx5 fcitx5-mozc
                   fcitx5-frontend-qt6) ;;
    wayland)
        packages+=(xvfb xauth xdotool x11-utils imagemagick weston xwayland qt6-wayland) ;;
    *) echo "deps.sh: unknown purpose '$purpose'" >&2; exit 2 ;;
    esac
done

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    if ! "${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y --no-install-recommends "${missing[@]}"; then
        "${sudo_cmd[@]}" apt-get update
        "${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y --no-install-recommends "${missing[@]}"
    fi
fi

# The X servers' socket folder, as systemd-tmpfiles makes it at boot (x11.conf):
# where something made it without the sticky, world-writable mode, an X server
# (Xvfb, weston's XWayland) started by a user other than root cannot listen.
if [[ " ${packages[*]} " == *" xvfb "* ]] && [ -d /tmp/.X11-unix ] &&
    [ "$(stat -c %a /tmp/.X11-unix)" != 1777 ]; then
    echo "Setting /tmp/.X11-unix to mode 1777, as the system makes it at boot"
    "${sudo_cmd[@]}" chmod 1777 /tmp/.X11-unix
fi

# Generates the locales that are not there yet ("de_DE.UTF-8" is listed as "de_DE.utf8").
to_generate=()
for l in ${locales[@]+"${locales[@]}"}; do
    listed="${l%.UTF-8}.utf8"
    locale -a 2>/dev/null | grep -qx "$listed" || to_generate+=("$l")
done
if [ ${#to_generate[@]} -gt 0 ]; then
    echo "Generating locales: ${to_generate[*]}"
    for l in "${to_generate[@]}"; do
        if grep -q "^# *$l UTF-8" /etc/locale.gen; then
            "${sudo_cmd[@]}" sed -i "s/^# *$l UTF-8/$l UTF-8/" /etc/locale.gen
        elif ! grep -q "^$l UTF-8" /etc/locale.gen; then
            echo "$l UTF-8" | "${sudo_cmd[@]}" tee -a /etc/locale.gen >/dev/null
        fi
    done
    "${sudo_cmd[@]}" locale-gen
fi
