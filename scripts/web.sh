#!/usr/bin/env bash
# The web edition.
#   scripts/web.sh build          builds the site into build-web/site/
#   scripts/web.sh serve [PORT]   builds it and serves it on http://127.0.0.1:PORT/ (8000)
# The site is plain files: copy build-web/site/ to any static host.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=scripts/lib.sh
. scripts/lib.sh

command=${1:-build}
case "$command" in
build | serve) ;;
*) echo "usage: scripts/web.sh build | serve [PORT]" >&2; exit 2 ;;
esac

scripts/deps.sh web

# Debian's emscripten runs its JavaScript tools with the system's Node modules
# (acorn); its system libraries come prebuilt in its own cache.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

out="build-web"
site=$out/site
# The web tree's default target builds the core and, from it, the site (its target
# "site", web/CMakeLists.txt): the page with its scripts, style and core inside, the
# help page, the icons and the service worker, with the page's npm packages as
# web/package-lock.json pins them.
configure_web wasm -DPOCHETA_SITE_DIR="$PWD/$site"
cmake --build "$out/wasm"
echo "web.sh: site in $site ($(du -sk "$site" | cut -f1) KB)"

if [ "$command" = serve ]; then
    exec node web/tools/serve.js "$site" "${2:-8000}"
fi
