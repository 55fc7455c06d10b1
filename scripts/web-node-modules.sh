#!/usr/bin/env bash
# Installs web/node_modules as web/package-lock.json pins it (npm ci, no browser
# download), unless the last install was of the same lock file. One install at a
# time: the static checks and the web build run side by side in test.sh, and npm ci
# empties the folder first. Called by the web tree's site target and the static step.
set -euo pipefail
cd "$(dirname "$0")/.."
stamp=web/node_modules/.installed-lock
mkdir -p build-web
exec 9>build-web/npm.lock
flock 9
if ! cmp -s web/package-lock.json "$stamp"; then
    (cd web && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
    cp web/package-lock.json "$stamp"
fi
# The build's mark that the packages are there, newer than the lock file it follows.
touch web/node_modules/.package-lock.json
