#!/usr/bin/env bash
# The web edition (build-web/):
#   1. builds the site (scripts/web.sh build: the web tree's CMake target "site")
#      and the native driver of the core, and
#      runs the wire library's own tests (web/test/tst_wire.cpp) natively;
#   2. differential test: the native core and the WebAssembly core, run under Node,
#      answer the same 20,000 random sheets, 20,000 random decimal texts, the fuzz
#      corpora, every role change, the facts and the role lists byte for byte alike:
#      the native answer as the wire library (web/wire/) writes it, the WebAssembly
#      one asked through the page's core.js (a press's fields by name) and, where it
#      is JSON, parsed as the page parses it and written back;
#   3. the page's pure modules under Node's own test runner (web/test/sheet.test.mjs:
#      the sheet, its link and the tab's saved copy; web/test/stamp_worker.test.js:
#      the service worker's file list and version; web/test/qr.test.mjs: what the
#      QR code holds, read back from its drawing by zbarimg), no browser;
#   4. the page in Debian's Chromium, driven by playwright-core from npm (no
#      browser is downloaded): web/test/browser.test.js (the window's behaviour)
#      and web/test/phone.test.js (touch, screen readers with axe-core, the help
#      page with html-validate, shared links, the QR code read off the screen by zbarimg,
#      updates under three host cache policies);
#   5. the QR code encoder that goes into the page (lean-qr's ES module entry, the one
#      the page's import bundles) checked against the oldest browsers the page supports
#      (the "browserslist" entry of web/package.json) by eslint-plugin-compat, as the
#      page's own scripts are in the static step;
#   6. the page in a Chromium window on Xvfb with openbox, worked by real X keys from
#      xdotool through the browser's own address bar (web/test/keys.test.js);
#      SCREENSHOT_DIR, if set, receives a picture of the screen;
#   7. the same table of flows in each engine a phone runs, one engine after another
#      (web/test/engines.test.js): Chromium through playwright-core, Debian's Firefox
#      ESR through puppeteer-core over WebDriver BiDi, and WebKitGTK's MiniBrowser
#      through WebKitWebDriver and selenium-webdriver on Xvfb with openbox.
# The benchmark (web/test/bench.js) is not run here: it times, it does not test. ESLint,
# with the browser floor of web/package.json's "browserslist", runs with the other
# linters in scripts/check-3-static.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=scripts/lib.sh
. scripts/lib.sh

scripts/deps.sh build web desktop
# The site, with the npm packages of the page's bundler and of the tests as
# web/package-lock.json pins them (web/CMakeLists.txt installs them).
scripts/web.sh build

out="build-web"
configure_web native -DCMAKE_BUILD_TYPE=Release
cmake --build "$out/native"
ctest --test-dir "$out/native" --output-on-failure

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

echo "Unit test: the page's sheet and link, the service worker's stamp and the QR code, under Node"
(cd web && node --test --test-reporter=spec test/sheet.test.mjs test/stamp_worker.test.js test/qr.test.mjs)

echo "Browser test: headless Chromium"
(cd web && node --test --test-reporter=spec test/browser.test.js test/phone.test.js)

echo "Browser floor: the QR code encoder against the browserslist of web/package.json"
(cd web && npx --no-install eslint node_modules/lean-qr/index.mjs)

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
