// Serves a folder on localhost, gzip-compressed where the browser accepts it, as a
// plain static host would. Usage: node serve.js <folder> [port]; port 0 picks a free
// one. Prints "serving http://127.0.0.1:<port>/" once it listens.
// The tests also serve with the caching headers of other hosts (options.cache):
//   'no-cache'  Cache-Control: no-cache (the default)
//   'max-age'   Cache-Control: max-age=600
//   'heuristic' Last-Modified alone, as python's server or a default nginx sends it
// and switch the folder served (server.root) from one build to the next.
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');
const zlib = require('zlib');

const types = {
  '.html': 'text/html; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json',
  '.json': 'application/json',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
};

const cacheControl = { 'no-cache': 'no-cache', 'max-age': 'max-age=600', heuristic: null };

function serve(root, port, host = '127.0.0.1', options = {}) {
  const policy = options.cache || 'no-cache';
  if (!(policy in cacheControl)) throw new Error('unknown cache policy ' + policy);
  const compressed = new Map();
  const server = http.createServer((request, response) => {
    const root = server.root;
    let name;
    try {
      name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    } catch {
      // A broken escape (/%E3) is the client's fault: it is told so, and the server goes on.
      response.writeHead(400, { 'Content-Type': 'text/plain' });
      response.end('bad request');
      return;
    }
    if (name.endsWith('/')) name += 'index.html';
    const file = path.join(root, path.normalize(name));
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404, { 'Content-Type': 'text/plain' });
      response.end('not found');
      return;
    }
    const modified = fs.statSync(file).mtime;
    const headers = {
      'Content-Type': types[path.extname(file)] || 'application/octet-stream',
      'Last-Modified': modified.toUTCString(),
    };
    if (cacheControl[policy]) headers['Cache-Control'] = cacheControl[policy];
    const since = Date.parse(request.headers['if-modified-since'] || '');
    if (since >= Math.floor(modified.getTime() / 1000) * 1000) {
      response.writeHead(304, headers);
      response.end();
      return;
    }
    let body = fs.readFileSync(file);
    const type = headers['Content-Type'];
    if (/\bgzip\b/.test(request.headers['accept-encoding'] || '') && !type.startsWith('image/png')) {
      // Kept while the file holds the same bytes: a rebuilt file is compressed anew.
      let kept = compressed.get(file);
      if (!kept || !kept.source.equals(body)) {
        kept = { source: body, gzip: zlib.gzipSync(body, { level: 9 }) };
        compressed.set(file, kept);
      }
      body = kept.gzip;
      headers['Content-Encoding'] = 'gzip';
      headers['Vary'] = 'Accept-Encoding';
    }
    headers['Content-Length'] = body.length;
    server.bytesSent += body.length;
    response.writeHead(200, headers);
    response.end(request.method === 'HEAD' ? undefined : body);
  });
  server.root = path.resolve(root);
  server.bytesSent = 0; // response bodies as sent, compressed where they were
  return new Promise((resolve) => server.listen(port, host, () => resolve(server)));
}

module.exports = { serve };

if (require.main === module) {
  const [folder, port = '8000'] = process.argv.slice(2);
  serve(folder, Number(port)).then((server) => {
    console.log(`serving http://127.0.0.1:${server.address().port}/`);
  });
}
