#!/usr/bin/env bash
# Checks that the README's performance table is the one bench/table.py writes
# from bench/runs/. Validates the desktop entry and the AppStream metainfo,
# builds the Debian package in build-package as the README says, and checks it
# as Debian would:
# lintian with no error or warning, an AppStream catalog composed from it that
# keeps its English and Japanese descriptions whole, hardening in the binary.
# Then installs it, reads its manual pages in English and Japanese, starts the
# installed program without a display (one line, status 1) and on a private X
# server (Xvfb): its main window must appear as "Pocheta", the help must open
# from the installed help file when the working folder has none, and the
# program must end cleanly from its own menu.
# The machine is left as it was found: a pocheta installed before is saved
# first (dpkg-repack) and put back at its version however the check ends, and
# checked to be back. Where none was installed, a stand-in pocheta of an older
# version is installed first, so that putting back is tested on every run, and
# removed at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=scripts/lib.sh
. scripts/lib.sh

scripts/deps.sh build test package
jobs=$(nproc)
build="build-package"
app_id=org.pocheta.Pocheta
help_file=/usr/share/pocheta/Pocheta.hlp

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
fi
apt_get() {
    "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get -o DPkg::Lock::Timeout=120 -q "$@"
}

echo "Checking the README's performance table against bench/runs/"
report=$(python3 -m unittest discover -q -s bench -p 'test_*.py' 2>&1) ||
    fail "bench/table.py's own test: $report"
python3 bench/table.py --check

# desktop-file-validate and appstreamcli both pass warnings with status 0.
echo "Validating the desktop entry and the metainfo"
report=$(desktop-file-validate "data/$app_id.desktop" 2>&1) || fail "desktop entry: $report"
[ -z "$report" ] || fail "desktop entry: $report"
report=$(appstreamcli validate --no-net "data/$app_id.metainfo.xml" 2>&1) ||
    fail "metainfo: $report"
if grep -qE '^[EW]:' <<<"$report"; then
    fail "metainfo: $report"
fi

echo "Building the package"
# Debian's package knows no page address: its QR code holds the share text.
configure_build "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
    -DPOCHETA_DEBIAN_HARDENING=ON -DPOCHETA_PAGE_URL=
cmake --build "$build" -j "$jobs" --target pocheta
rm -f "$build"/pocheta_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
debs=("$build"/pocheta_*.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
    fail "expected one pocheta_*.deb in $build"
fi
version=$(sed -n 's/^set(POCHETA_VERSION \(.*\))$/\1/p' core/Core.cmake)
[ "$(dpkg-deb -f "${debs[0]}" Version)" = "$version" ] || fail "package version is not $version"
depends=$(dpkg-deb -f "${debs[0]}" Depends)
for package in fonts-ipafont-gothic qt6-qpa-plugins qt6-translations-l10n; do
    grep -qE "(^|, )$package(,|$)" <<<"$depends" || fail "package does not depend on $package"
done
# The QR code encoder, through the shared library's own package.
grep -qE '(^|, )libqrcodegencpp1( \(|,|$)' <<<"$depends" ||
    fail "package does not depend on libqrcodegencpp1: $depends"

# installed_version <package>: its version, or nothing when it is not installed.
installed_version() {
    local status
    status=$(dpkg-query -W -f='${Status} ${Version}' "$1" 2>/dev/null) || return 0
    sed -n 's/^install ok installed //p' <<<"$status"
}

session_dir
chmod 755 "$work"
mkdir "$work/saved"

# What was there before this check. Without a pocheta of the user's, a
# stand-in takes its place: a package of an older version with one file of its
# own, put back and checked exactly as the user's copy would be.
before=$(installed_version pocheta)
stand_in=
if [ -z "$before" ]; then
    stand_in=0~stand-in
    mkdir -p "$work/stand-in/DEBIAN" "$work/stand-in/usr/share/doc/pocheta"
    printf '%s\n' "Package: pocheta" "Version: $stand_in" "Architecture: all" \
        "Maintainer: Pocheta developers <pocheta@example.org>" \
        "Description: stand-in for the package check" \
        " It is installed before the package check and removed after it." \
        >"$work/stand-in/DEBIAN/control"
    echo "$stand_in" >"$work/stand-in/usr/share/doc/pocheta/stand-in"
    dpkg-deb --root-owner-group -b "$work/stand-in" "$work/stand-in.deb" >/dev/null
    echo "Installing a stand-in pocheta $stand_in, to be put back afterwards"
    apt_get install -y "$work/stand-in.deb" >/dev/null
    before=$stand_in
fi
auto=$(apt-mark showauto pocheta)
owned_before=$(dpkg-query -L pocheta | sort)
echo "Saving the installed pocheta $before"
# dpkg-repack builds the package back from the files dpkg has installed.
(cd "$work/saved" && "${sudo_cmd[@]}" dpkg-repack pocheta >/dev/null)
saved=("$work/saved"/pocheta_*.deb)
[ -f "${saved[0]}" ] || fail "dpkg-repack saved no package"

# put_back: installs the saved copy again, with its automatic mark, and, for
# the stand-in, removes it afterwards.
# shellcheck disable=SC2317 # called by the session's clean-up
put_back() {
    [ -z "${put_back_done:-}" ] || return 0
    echo "Putting back pocheta $before"
    apt_get install -y --allow-downgrades "${saved[0]}" >/dev/null || return 1
    [ -z "$auto" ] || "${sudo_cmd[@]}" apt-mark auto pocheta >/dev/null
    if [ -n "$stand_in" ]; then
        [ "$(installed_version pocheta)" = "$stand_in" ] &&
            [ "$(cat /usr/share/doc/pocheta/stand-in)" = "$stand_in" ] || return 1
        apt_get purge -y pocheta >/dev/null || return 1
    fi
    put_back_done=1
}
# After the program and the X server have stopped.
at_exit put_back

echo "Checking the package with lintian"
# Informational tags are shown, not failed on.
report=$(lintian --display-info "${debs[0]}" 2>/dev/null) || fail "lintian failed: $report"
[ -z "$report" ] || echo "$report"
if grep -qE '^[EW]:' <<<"$report"; then
    fail "lintian reports errors or warnings"
fi

echo "Composing the AppStream catalog of the package"
dpkg-deb -x "${debs[0]}" "$work/root"
appstreamcli compose --no-net --origin=pocheta --prefix=/usr --result-root="$work/catalog" \
    --hints-dir="$work/catalog/hints" "$work/root" >"$work/compose.log" 2>&1 ||
    fail "appstreamcli compose: $(cat "$work/compose.log")"
/usr/bin/python3 scripts/appstream-catalog.py "data/$app_id.metainfo.xml" \
    "$work/catalog/usr/share/swcatalog/xml/pocheta.xml.gz" "$work/catalog/hints/pocheta.hints.yaml" ||
    fail "the composed catalog lost part of its description"

echo "Checking the hardening of the packaged binary"
binary="$work/root/usr/bin/pocheta"
readelf -d "$binary" | grep -qE '\(FLAGS\).*BIND_NOW' || fail "pocheta is not linked with BIND_NOW"
readelf -lW "$binary" | grep -q GNU_RELRO || fail "pocheta has no RELRO segment"
symbols=$(readelf --dyn-syms -W "$binary")
grep -qE ' __[a-z_]+_chk@' <<<"$symbols" || fail "pocheta calls no fortified functions"
grep -q ' __stack_chk_fail@' <<<"$symbols" || fail "pocheta is built without the stack protector"
if readelf -SW "$binary" | grep -qE ' \.(symtab|comment|debug_[a-z]+) '; then
    fail "pocheta is not stripped"
fi

echo "Installing ${debs[0]}"
# --reinstall: a copy left by an interrupted run must not hide this build.
apt_get install -y --reinstall "./${debs[0]}" >/dev/null

for path in /usr/bin/pocheta "$help_file" \
    "/usr/share/applications/$app_id.desktop" "/usr/share/metainfo/$app_id.metainfo.xml" \
    "/usr/share/icons/hicolor/scalable/apps/$app_id.svg"; do
    [ -f "$path" ] || fail "$path is not installed"
done
for size in 16x16 32x32 48x48 64x64 128x128 256x256; do
    [ -f "/usr/share/icons/hicolor/$size/apps/$app_id.png" ] || fail "$size icon is not installed"
done
[ -x /usr/bin/pocheta ] || fail "/usr/bin/pocheta is not executable"
cmp -s help/Pocheta.hlp "$help_file" || fail "$help_file differs from help/Pocheta.hlp"
# Debian policy allows no run path in an installed program.
if readelf -d /usr/bin/pocheta | grep -qE 'R(UN)?PATH'; then
    fail "/usr/bin/pocheta carries a run path"
fi
[ ! -e /usr/bin/Pocheta.hlp ] || fail "a help file beside /usr/bin/pocheta would hide the data folder"

echo "Reading the manual pages"
[ "$(man -w pocheta)" = /usr/share/man/man1/pocheta.1.gz ] || fail "man finds $(man -w pocheta)"
# A private copy of the Japanese locale, so that the check needs no system-wide one.
mkdir "$work/locale"
localedef -i ja_JP -f UTF-8 "$work/locale/ja_JP.UTF-8" 2>/dev/null ||
    [ -e "$work/locale/ja_JP.UTF-8/LC_CTYPE" ] || fail "cannot build the ja_JP.UTF-8 locale"
for lang in C.UTF-8 ja_JP.UTF-8; do
    page=$(env LOCPATH="$work/locale" LC_ALL= LANG="$lang" MANWIDTH=80 man pocheta 2>&1) ||
        fail "man pocheta ($lang): $page"
    case $lang in
    ja_*) grep -q 'pocheta - 役割に応じて負担に重みをつける割り勘計算機' <<<"$page" ||
        fail "LANG=$lang man pocheta shows no Japanese page: $page" ;;
    *) grep -q 'pocheta - split a bill' <<<"$page" ||
        fail "man pocheta shows no English page: $page" ;;
    esac
    grep -qF "$help_file" <<<"$page" || fail "the $lang manual page does not name $help_file"
    # groff's own complaints, as lintian would see them.
    warnings=$(env LOCPATH="$work/locale" LC_ALL= LANG="$lang" MANWIDTH=80 \
        man --warnings -E UTF-8 pocheta 2>&1 >/dev/null) || true
    [ -z "$warnings" ] || fail "the $lang manual page has formatting problems: $warnings"
done

echo "Starting the installed program without a display"
for display in unset ":$((900 + RANDOM % 100))"; do
    display_env=(-u DISPLAY)
    if [ "$display" != unset ]; then
        [ ! -e "/tmp/.X11-unix/X${display#:}" ] || continue
        display_env=(DISPLAY="$display")
    fi
    status=0
    env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "${display_env[@]}" \
        timeout 30 /usr/bin/pocheta >"$work/out" 2>"$work/err" || status=$?
    [ "$status" -eq 1 ] || fail "DISPLAY $display: pocheta ended with status $status: $(cat "$work/err")"
    [ ! -s "$work/out" ] || fail "DISPLAY $display: pocheta wrote to its output: $(cat "$work/out")"
    # Our one line first, then the toolkit's own reason (the plugin it could not load).
    if ! head -n 1 "$work/err" | grep -q 'デスクトップ.*desktop session'; then
        fail "DISPLAY $display: pocheta did not say first, in one line, why: $(cat "$work/err")"
    fi
    grep -q 'xcb' "$work/err" || fail "DISPLAY $display: pocheta hid the toolkit's reason: $(cat "$work/err")"
done
echo "No display: $(cat "$work/err")"

echo "Running the installed program on Xvfb"
start_xvfb "$work" || fail "no X server"

# wait_window <title regex>: prints the first visible window with that title.
wait_window() {
    local id
    for _ in $(seq 150); do
        id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1) || true
        if [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        kill -0 "$app_pid" 2>/dev/null || fail "pocheta ended early: $(cat "$work/app.log"); $(x_server_state "$work")"
        sleep 0.1
    done
    fail "no window titled '$1' appeared: $(cat "$work/app.log")"
}

visible_windows() {
    xdotool search --onlyvisible --class '^pocheta$' 2>/dev/null | wc -l
}

# open_menu_item <mnemonic>: picks an item of the help menu (ヘルプ(&H)) by keyboard.
open_menu_item() {
    local before
    before=$(visible_windows)
    xdotool windowfocus --sync "$main"
    xdotool key --clearmodifiers alt+h
    # The open menu is one more visible window of the program.
    for _ in $(seq 50); do
        [ "$(visible_windows)" -gt "$before" ] && break
        sleep 0.1
    done
    xdotool key --clearmodifiers "$1"
}

# An empty working folder: the help file can only come from the data folder.
mkdir "$work/cwd"
# The file trace shows which help file the program actually read. The help
# is read on the GUI thread; following children (-f) would also follow the
# session bus that Qt may autolaunch, which outlives the program.
(cd "$work/cwd" && exec env QT_QPA_PLATFORM=xcb LANG=C.UTF-8 \
    strace -qq -e trace=%file -o "$work/trace" /usr/bin/pocheta) >"$work/app.log" 2>&1 &
app_pid=$!
track_pid "$app_pid"

main=$(wait_window '^Pocheta$')
[ "$(xdotool getwindowname "$main")" = Pocheta ] || fail "main window caption is not Pocheta"
xprop -id "$main" WM_CLASS | grep -q '"pocheta", "pocheta"' ||
    fail "WM_CLASS does not match StartupWMClass=pocheta: $(xprop -id "$main" WM_CLASS)"
window_pid=$(xprop -id "$main" _NET_WM_PID | grep -oE '[0-9]+$')
[ "$(readlink "/proc/$window_pid/exe")" = /usr/bin/pocheta ] ||
    fail "the Pocheta window does not belong to /usr/bin/pocheta"
track_pid "$window_pid"
echo "Main window 'Pocheta' is up (pid $window_pid)"

open_menu_item u # 使い方(&U)
help_window=$(wait_window '^Pocheta ヘルプ$')
# A missing file gives the same title, so the trace decides where it came from.
grep -qE "openat\(AT_FDCWD, \"$help_file\", O_RDONLY[^)]*\) = [0-9]+" "$work/trace" ||
    fail "the help was not read from $help_file: $(grep -F Pocheta.hlp "$work/trace")"
if grep -F Pocheta.hlp "$work/trace" | grep -vF "\"$help_file\"" | grep -qvE '= -1 ENOENT'; then
    fail "a help file was found elsewhere: $(grep -F Pocheta.hlp "$work/trace")"
fi
echo "Help window '$(xdotool getwindowname "$help_window")' shows $help_file"

open_menu_item x # 終了(&X)
for _ in $(seq 100); do
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$app_pid" 2>/dev/null && fail "pocheta did not end after 終了"
status=0
wait "$app_pid" || status=$?
untrack_pid "$window_pid"
untrack_pid "$app_pid"
[ "$status" -eq 0 ] || fail "pocheta ended with status $status: $(cat "$work/app.log")"
echo "pocheta ended with status 0"

# What was installed before is back, at its version, with the same files.
put_back || fail "pocheta $before was not put back"
if [ -n "$stand_in" ]; then
    [ -z "$(installed_version pocheta)" ] || fail "the stand-in pocheta was not removed"
else
    [ "$(installed_version pocheta)" = "$before" ] ||
        fail "pocheta is at $(installed_version pocheta), not at $before as before the check"
    [ "$(dpkg-query -L pocheta | sort)" = "$owned_before" ] ||
        fail "pocheta $before does not own the same files as before the check"
    [ "$(apt-mark showauto pocheta)" = "$auto" ] || fail "pocheta's automatic mark changed"
fi
echo "pocheta $before is back as it was"
echo "Package check passed."
