// The rules for all of the page's JavaScript: ESLint's recommended set (unused and
// undefined names, unreachable code, ...) everywhere, each file parsed in its own module
// form with the globals of where it runs; and the page's own scripts checked against the
// oldest browsers the page supports (the "browserslist" entry in package.json): no API
// that one of them lacks, unless the page asks for it first.
// Run by scripts/check-3-static.sh, in web/: npx eslint <files>. The npm encoder of QR
// codes that goes into the page is held to the same browser floor, alone (it is not ours
// to lint): scripts/check-7-web.sh, in web/: npx eslint node_modules/lean-qr/index.mjs.
'use strict';
const js = require('@eslint/js');
const compat = require('eslint-plugin-compat');
const globals = require('globals');

// The files written as ES modules (import/export), besides *.mjs; every other .js file
// is CommonJS, but for the workers' classic scripts. Moving a folder to ES modules is
// a change of this list alone.
const esModules = ['site/**/*.js'];
const workers = ['site/sw.js', 'test/discard-extension/**/*.js'];

// The encoder's ES module entry, the one the page's import bundles.
const encoder = 'node_modules/lean-qr/index.mjs';

module.exports = [
  // ESLint passes over node_modules; the encoder is the one file there it reads.
  { ignores: ['!node_modules/', 'node_modules/*', '!node_modules/lean-qr/', 'node_modules/lean-qr/*', `!${encoder}`] },
  { ...js.configs.recommended, ignores: [encoder] },
  {
    files: ['**/*.js', '**/*.cjs', '**/*.mjs'],
    ignores: [encoder],
    languageOptions: {
      // The syntax of the oldest browsers: Safari 15.4 and Firefox 98 read ES2021 and
      // class fields. Node's tools could read more, but one level keeps one rule set.
      ecmaVersion: 2022,
      sourceType: 'commonjs',
    },
    rules: {
      // A caught error that is not looked at is the handler's decision, not a slip.
      'no-unused-vars': ['error', { caughtErrors: 'none' }],
    },
  },
  { files: ['**/*.mjs', ...esModules], languageOptions: { sourceType: 'module' } },
  { files: workers, languageOptions: { sourceType: 'script' } },
  // Node's own: the tools, the tests and this file.
  {
    files: ['eslint.config.*', 'tools/**', 'test/**'],
    languageOptions: { globals: { ...globals.node } },
  },
  // The tests hand functions to the browser (page.evaluate), which run in the page.
  { files: ['test/**'], languageOptions: { globals: { ...globals.browser } } },
  // The test extension's worker: a service worker with the extension API.
  {
    files: ['test/discard-extension/**'],
    languageOptions: { globals: { ...globals.serviceworker, chrome: 'readonly' } },
  },
  // The page itself runs in the browser; its worker, in a service worker.
  {
    files: ['site/**'],
    ignores: ['site/sw.js'],
    languageOptions: { globals: { ...globals.browser } },
  },
  { files: ['site/sw.js'], languageOptions: { globals: { ...globals.serviceworker } } },
  { files: [encoder], languageOptions: { sourceType: 'module', globals: { ...globals.browser } } },
  {
    files: ['site/**', encoder],
    plugins: { compat },
    // Asked for first, with setTimeout in its place where it is missing.
    settings: { polyfills: ['requestIdleCallback'] },
    rules: { 'compat/compat': 'error' },
  },
];
