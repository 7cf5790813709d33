// tests/web/serve.js -- a static server on 127.0.0.1 for the browser edition's tests: the site, plus
// folders and in-memory files mounted under names of their own
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');

const Types = {
    '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm',
    '.json': 'application/json', '.png': 'image/png',
};

// mounts: {'/golden/': '/path/to/tests/golden'}; files: {'/fixtures/bad.replay': 'text'}.
function serve(site, {mounts = {}, files = {}} = {}) {
    const sent = [];
    const server = http.createServer((req, res) => {
        const url = decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname);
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
        fs.readFile(file, (err, data) => {
            if (err) {
                res.writeHead(404);
                res.end();
                return;
            }
            sent.push({url, bytes: data.length});
            res.writeHead(200, {'Content-Type': Types[path.extname(file)] || 'application/octet-stream'});
            res.end(data);
        });
    });
    return new Promise((resolve) => {
        server.listen(0, '127.0.0.1', () => {
            resolve({url: `http://127.0.0.1:${server.address().port}/`, sent, close: () => server.close()});
        });
    });
}

module.exports = {serve};
