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

# The page's encoder of QR codes (lean-qr), as web/package-lock.json pins it, with the tests' tools.
if [ ! web/node_modules/.package-lock.json -nt web/package-lock.json ]; then
    (cd web && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
fi

out="build-web"
site=$out/site
if [ ! -f "$out/wasm/build.ninja" ]; then
    configure_web wasm
fi
cmake --build "$out/wasm"

rm -rf "$site"
mkdir -p "$site/icons"
cp web/site/help.css web/site/manifest.webmanifest "$site/"
# The rows and their role lists are in the page as served, from the core's own
# lists; the page's style sheet, its scripts and the core itself are in it too.
node web/tools/make_page.js "$out/wasm/pocheta-core.wasm" web/site/index.html ui/forms/MainF.ui "$site/index.html"
for size in 32 48 64 128 256 512; do
    cp "data/icons/${size}x${size}/org.pocheta.Pocheta.png" "$site/icons/org.pocheta.Pocheta-$size.png"
done
/usr/bin/python3 web/tools/make_maskable.py data/icons/scalable/org.pocheta.Pocheta.svg \
    "$site/icons/org.pocheta.Pocheta-maskable.svg"
/usr/bin/python3 web/tools/make_help.py help/Pocheta.hlp web/help/page-topics.html "$site/help.html"

# The service worker caches every file of the site under a name that changes
# with their content, so a new build replaces the old copy.
node web/tools/stamp_worker.js "$site" web/site/sw.js >/dev/null
echo "web.sh: site in $site ($(du -sk "$site" | cut -f1) KB)"

if [ "$command" = serve ]; then
    exec node web/tools/serve.js "$site" "${2:-8000}"
fi
