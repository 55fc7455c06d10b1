// The page's own scripts checked against the oldest browsers the page supports (the
// "browserslist" entry in package.json): no API that one of them lacks, unless the page
// asks for it first. Run by scripts/check-7-web.sh: npx eslint site node_modules/lean-qr/index.js
// (in web/).
'use strict';
const compat = require('eslint-plugin-compat');

module.exports = [
  // The worker is a template until the build writes its file list in.
  { ignores: ['site/sw.js'] },
  // The npm encoder that goes into the page is held to the same floor.
  { ignores: ['!**/node_modules/', '**/node_modules/*', '!**/node_modules/lean-qr/'] },
  {
    files: ['site/**/*.js', 'node_modules/lean-qr/index.js'],
    plugins: { compat },
    languageOptions: {
      // The syntax of the oldest browsers: Safari 15.4 and Firefox 98 read ES2021 and class fields.
      ecmaVersion: 2022,
      sourceType: 'module',
    },
    // Asked for first, with setTimeout in its place where it is missing.
    settings: { polyfills: ['requestIdleCallback'] },
    rules: { 'compat/compat': 'error' },
  },
];
