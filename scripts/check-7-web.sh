#!/usr/bin/env bash
# The web edition (build-web/):
#   1. builds the site (scripts/web.sh build) and the native driver of the core;
#   2. differential test: the native core and the WebAssembly core, run under Node,
#      answer the same 20,000 random sheets, 20,000 random decimal texts and the
#      fuzz corpora byte for byte alike: each answer is the binding's own JSON, the
#      native one written by the same code (web/wire/), the WebAssembly one asked
#      through the page's core.js with the press's fields by name;
#   3. the page's pure modules under Node's own test runner (web/test/sheet.test.js:
#      the sheet, its link and the tab's saved copy; web/test/qr.test.js: what the QR
#      code holds, read back from its drawing by zbarimg), no browser;
#   4. the page in Debian's Chromium, driven by playwright-core from npm (no
#      browser is downloaded): web/test/browser.test.js (the window's behaviour)
#      and web/test/phone.test.js (touch, screen readers with axe-core, the help
#      page with html-validate, shared links, the QR code read off the screen by zbarimg,
#      updates under three host cache policies);
#   5. the page's scripts, and the QR code encoder that goes into it, checked against the
#      oldest browsers it supports (the "browserslist" entry of web/package.json) by
#      eslint-plugin-compat;
#   6. the page in a Chromium window on Xvfb with openbox, worked by real X keys from
#      xdotool through the browser's own address bar (web/test/keys.test.js);
#      SCREENSHOT_DIR, if set, receives a picture of the screen;
#   7. the same table of flows in each engine a phone runs, one engine after another
#      (web/test/engines.test.js): Chromium through playwright-core, Debian's Firefox
#      ESR through puppeteer-core over WebDriver BiDi, and WebKitGTK's MiniBrowser
#      through WebKitWebDriver and selenium-webdriver on Xvfb with openbox.
# The benchmark (web/test/bench.js) is not run here: it times, it does not test.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=scripts/lib.sh
. scripts/lib.sh

scripts/deps.sh build web desktop
scripts/web.sh build

out="build-web"
configure_web native -DCMAKE_BUILD_TYPE=Release
cmake --build "$out/native"

echo "Differential test: native core against the WebAssembly core"
seed=${WEB_DIFF_SEED:-20261216}
"$out/native/web_diff_native" "$out/sheets.txt" 20000 20000 "$seed" \
    fuzz/corpus/press fuzz/corpus/dec fuzz/corpus/int >"$out/native-answers.txt"
node web/test/diff_wasm.js "$out/wasm/pocheta-core.wasm" "$out/sheets.txt" >"$out/wasm-answers.txt"
sheets=$(wc -l <"$out/sheets.txt")
if ! cmp -s "$out/native-answers.txt" "$out/wasm-answers.txt"; then
    echo "check-7-web: the two cores answer differently (native <, WebAssembly >):" >&2
    diff "$out/native-answers.txt" "$out/wasm-answers.txt" | head -n 20 >&2
    exit 1
fi
[ "$sheets" -ge 40000 ] || fail "only $sheets sheets were compared"
echo "$sheets sheets: identical answers"

echo "Unit test: the page's sheet and link, under Node"
(cd web && node --test --test-reporter=spec test/sheet.test.js test/qr.test.js)

echo "Browser test: headless Chromium"
(cd web && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
(cd web && node --test --test-reporter=spec test/browser.test.js test/phone.test.js)

echo "Browser floor: the page's scripts against the browserslist of web/package.json"
(cd web && npx --no-install eslint site node_modules/lean-qr/index.js)

session_dir
start_xvfb "$work" 1024x768x24
start_openbox "$work"
echo "Browser test: a Chromium window on Xvfb with openbox, real keys"
(cd web && POCHETA_OWN_DISPLAY=1 node --test --test-reporter=spec test/keys.test.js)

# One engine at a time: the machine's cores go to the one browser at work.
for engine in chromium firefox webkit; do
    echo "Browser test: the flows in $engine"
    (cd web && POCHETA_ENGINES=$engine node --test --test-reporter=spec test/engines.test.js)
done
