#!/usr/bin/env bash
# Installs the Debian packages that are missing for the given purposes:
#   build  compiler, CMake, Ninja, Qt 6 and the Japanese font
#   test   + Xvfb tools, openbox, clang with libFuzzer, static checkers, desktop file validators
#   bench  + Google Benchmark
set -euo pipefail

packages=(g++ cmake ninja-build pkg-config qt6-base-dev qt6-base-dev-tools fonts-ipafont-gothic
          libgl-dev)
for purpose in "$@"; do
    case "$purpose" in
    build) ;;
    test)
        packages+=(clang libclang-rt-14-dev clang-tidy clang-format cppcheck
                   desktop-file-utils appstream xvfb xauth dpkg-dev file
                   xdotool x11-utils strace
                   openbox) ;;
    bench)
        packages+=(libbenchmark-dev xvfb time libx11-dev libxdamage-dev) ;;
    *) echo "deps.sh: unknown purpose '$purpose'" >&2; exit 2 ;;
    esac
done

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
if ! "${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y --no-install-recommends "${missing[@]}"; then
    "${sudo_cmd[@]}" apt-get update
    "${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y --no-install-recommends "${missing[@]}"
fi
