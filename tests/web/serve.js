// tests/web/serve.js -- a static server on 127.0.0.1 for the browser edition's tests: the site (sending a
// file's .br or .gz copy when the browser takes that encoding, as scripts/serve-site does), plus folders
// and in-memory files mounted under names of their own
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');

const Types = {
    '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm',
    '.json': 'application/json', '.png': 'image/png', '.ogg': 'audio/ogg',
    '.webmanifest': 'application/manifest+json',
};
const Encodings = [['br', '.br'], ['gzip', '.gz']];

// mounts: {'/golden/': '/path/to/tests/golden'}; files: {'/fixtures/bad.replay': 'text'};
// hold(url): a promise to wait for before answering, or nothing. sent lists what went out: the URL, the
// file's bytes and the bytes sent (fewer when compressed).
function serve(site, {mounts = {}, files = {}, hold = () => null} = {}) {
    const sent = [];
    const server = http.createServer(async (req, res) => {
        const url = decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname);
        await hold(url);
        let file = null;
        if (url in files) {
            res.writeHead(200, {'Content-Type': Types[path.extname(url)] || 'text/plain'});
            res.end(files[url]);
            return;
        }
        for (const [prefix, dir] of Object.entries(mounts))
            if (url.startsWith(prefix))
                file = path.join(dir, url.slice(prefix.length));
        if (file === null)
            file = path.join(site, url === '/' ? 'index.html' : url);
        const accepted = (req.headers['accept-encoding'] || '').split(',').map((e) => e.trim().split(';')[0]);
        const headers = {'Content-Type': Types[path.extname(file)] || 'application/octet-stream',
            'Vary': 'Accept-Encoding'};
        let from = file;
        for (const [name, suffix] of Encodings)
            if (accepted.includes(name) && fs.existsSync(file + suffix)) {
                from = file + suffix;
                headers['Content-Encoding'] = name;
                break;
            }
        fs.readFile(from, (err, data) => {
            if (err) {
                res.writeHead(404);
                res.end();
                return;
            }
            // Asked again (the service worker's copies): unchanged since, so nothing is sent twice.
            const modified = new Date(Math.floor(fs.statSync(from).mtimeMs / 1000) * 1000);
            headers['Last-Modified'] = modified.toUTCString();
            headers['Cache-Control'] = 'no-cache';
            const since = Date.parse(req.headers['if-modified-since'] || '');
            if (since >= modified.getTime()) {
                res.writeHead(304, {'Vary': 'Accept-Encoding'});
                res.end();
                return;
            }
            sent.push({url, bytes: from === file ? data.length : fs.statSync(file).size, sentBytes: data.length});
            res.writeHead(200, headers);
            res.end(data);
        });
    });
    return new Promise((resolve) => {
        server.listen(0, '127.0.0.1', () => {
            resolve({url: `http://127.0.0.1:${server.address().port}/`, sent, close: () => {
                server.close();
                server.closeAllConnections();
            }});
        });
    });
}

module.exports = {serve};
