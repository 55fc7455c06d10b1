// Writes the service worker of a built site: the list of the files it keeps and a
// version that changes with the content of every file, so a new build replaces the
// old copy. It keeps every file but the icons that only the manifest names: those
// are for installing, and the browser fetches them itself when it installs.
// Usage: node stamp_worker.js <site folder> <sw.js template>
'use strict';
const crypto = require('node:crypto');
const fs = require('node:fs');
const path = require('node:path');

function stampWorker(site, template) {
  const files = [];
  const walk = (dir) => {
    for (const entry of fs.readdirSync(dir, { withFileTypes: true })) {
      const full = path.join(dir, entry.name);
      if (entry.isDirectory()) walk(full);
      else if (path.relative(site, full) !== 'sw.js') files.push(path.relative(site, full).split(path.sep).join('/'));
    }
  };
  walk(site);
  files.sort();
  const hash = crypto.createHash('sha256');
  for (const file of files) hash.update(file + '\0').update(fs.readFileSync(path.join(site, file)));
  const version = hash.digest('hex').slice(0, 16);
  const pages = files.filter((file) => file.endsWith('.html'));
  const named = new Set(pages.flatMap((page) =>
    Array.from(fs.readFileSync(path.join(site, page), 'utf8').matchAll(/"(icons\/[^"]+)"/g), (m) => m[1])));
  const kept = files.filter((file) => !file.startsWith('icons/') || named.has(file));
  // The page is kept once, as the folder's address; a visit to index.html offline
  // falls back to it.
  const text = fs.readFileSync(template, 'utf8');
  const slots = ['@VERSION@', '/* @FILES@ */ []'];
  const missing = slots.filter((slot) => !text.includes(slot));
  if (missing.length) throw new Error(`${template} lacks ${missing.join(' and ')}`);
  const worker = text
    .replace(slots[0], version)
    .replace(slots[1], JSON.stringify(['./', ...kept.filter((file) => file !== 'index.html')]));
  fs.writeFileSync(path.join(site, 'sw.js'), worker);
  return version;
}

module.exports = { stampWorker };

if (require.main === module) {
  const [site, template] = process.argv.slice(2);
  console.log(stampWorker(site, template));
}
