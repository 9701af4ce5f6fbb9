#!/usr/bin/env node
// Serves a built web page (scripts/web's output) on http://127.0.0.1:PORT/ for a local try
// and for the browser tests: static files only, gzip when the browser asks for it, nothing
// outside the folder. Usage: node scripts/web-serve.js DIR [PORT]  (PORT 0 picks a free one;
// the first line printed is the page's address).
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');
const zlib = require('zlib');

const root = path.resolve(process.argv[2] || 'build-web');
const port = Number(process.argv[3] || 8080);
const types = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.wasm': 'application/wasm',
    '.data': 'application/octet-stream',
    '.png': 'image/png',
    '.ico': 'image/x-icon',
};
// Compressed once per file and kept while the file is unchanged.
const gzipped = new Map();

function send(res, code, text) {
    res.writeHead(code, {'Content-Type': 'text/plain; charset=utf-8'});
    res.end(text + '\n');
}

const server = http.createServer((req, res) => {
    if (req.method !== 'GET' && req.method !== 'HEAD')
        return send(res, 405, 'GET only');
    let name;
    try {
        name = decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname);
    } catch (e) {
        return send(res, 400, 'bad address');
    }
    if (name.endsWith('/'))
        name += 'index.html';
    const file = path.join(root, path.normalize(name));
    if (file !== root && !file.startsWith(root + path.sep))
        return send(res, 403, 'outside the page');
    fs.stat(file, (error, stat) => {
        // Hidden files and folders (the build's own, beside the page) are not part of it.
        const hidden =
            path.relative(root, file).split(path.sep).some((part) => part.startsWith('.'));
        if (error || !stat.isFile() || hidden) {
            return send(res, 404, 'not found: ' + name);
        }
        const headers = {
            'Content-Type': types[path.extname(file)] || 'application/octet-stream',
            'Cache-Control': 'no-cache',
            'Last-Modified': stat.mtime.toUTCString(),
        };
        const wantsGzip = /\bgzip\b/.test(req.headers['accept-encoding'] || '');
        if (!wantsGzip) {
            headers['Content-Length'] = stat.size;
            res.writeHead(200, headers);
            if (req.method === 'HEAD')
                return res.end();
            return fs.createReadStream(file).pipe(res);
        }
        const key = file + ':' + stat.mtimeMs + ':' + stat.size;
        let body = gzipped.get(key);
        if (!body) {
            body = zlib.gzipSync(fs.readFileSync(file), {level: 9});
            gzipped.set(key, body);
        }
        headers['Content-Encoding'] = 'gzip';
        headers['Content-Length'] = body.length;
        headers['Vary'] = 'Accept-Encoding';
        res.writeHead(200, headers);
        res.end(req.method === 'HEAD' ? undefined : body);
    });
});

server.listen(port, '127.0.0.1', () => {
    console.log('http://127.0.0.1:' + server.address().port + '/');
    console.error('Serving ' + root + ' (Ctrl+C stops)');
});
