#!/usr/bin/env bash
# Installs what is missing, builds Pocheta and starts it.
set -euo pipefail
cd "$(dirname "$0")"

scripts/deps.sh build
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "run.sh: no display (DISPLAY and WAYLAND_DISPLAY are unset); run it from a desktop session, or under Xvfb with: xvfb-run -a ./run.sh" >&2
    exit 1
fi
exec build/pocheta
