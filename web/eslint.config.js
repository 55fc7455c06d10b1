// The page's own scripts checked against the oldest browsers the page supports (the
// "browserslist" entry in package.json): no API that one of them lacks, unless the page
// asks for it first. Run by scripts/check-7-web.sh: npx eslint site (in web/).
'use strict';
const compat = require('eslint-plugin-compat');

module.exports = [
  // The worker is a template until the build writes its file list in.
  { ignores: ['site/sw.js'] },
  {
    files: ['site/**/*.js'],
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
