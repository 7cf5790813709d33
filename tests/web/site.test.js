// tests/web/site.test.js -- the browser edition's site as it travels: the compressed copies and the server
// that sends them, the compressed intro tune and its loop seam, the start prompt before the tune is in,
// installing, and reading with the server gone after one visit
'use strict';
const assert = require('assert');
const {spawn} = require('child_process');
const fs = require('fs');
const http = require('http');
const path = require('path');
const test = require('node:test');
const zlib = require('zlib');
const {launch, collectErrors} = require('../browser/chromium');
const {serve} = require('./serve');

const [site, sidPcm, serveSite] = process.argv.slice(2);

function get(port, url, acceptEncoding) {
    return new Promise((resolve, reject) => {
        const headers = acceptEncoding === undefined ? {} : {'Accept-Encoding': acceptEncoding};
        http.get({host: '127.0.0.1', port, path: url, headers}, (res) => {
            const parts = [];
            res.on('data', (d) => parts.push(d));
            res.on('end', () => resolve({status: res.statusCode, headers: res.headers, body: Buffer.concat(parts)}));
        }).on('error', reject);
    });
}

test('scripts/serve-site sends each file as the browser takes it', async () => {
    const server = spawn(serveSite, [site, '0'], {stdio: ['ignore', 'pipe', 'inherit'],
        env: {...process.env, QUORVANE_SERVE_QUIET: '1'}});
    try {
        const port = await new Promise((resolve, reject) => {
            server.stdout.once('data', (d) => resolve(+/127\.0\.0\.1:(\d+)/.exec(d.toString())[1]));
            server.once('exit', (code) => reject(new Error(`serve-site ended with ${code}`)));
        });
        const decode = {br: zlib.brotliDecompressSync, gzip: zlib.gunzipSync, undefined: (b) => b};
        const cases = [
            // [url, Accept-Encoding, the encoding sent, Content-Type]
            ['/quorvane.wasm', 'gzip, deflate, br', 'br', 'application/wasm'],
            ['/quorvane.wasm', 'gzip', 'gzip', 'application/wasm'],
            ['/quorvane.wasm', undefined, undefined, 'application/wasm'],
            ['/quorvane.wasm', 'br;q=0, gzip;q=0.5', 'gzip', 'application/wasm'],
            ['/', 'br', 'br', 'text/html; charset=utf-8'],
            ['/page.js', 'identity', undefined, 'text/javascript'],
            ['/site.webmanifest', 'br', 'br', 'application/manifest+json'],
            ['/intro-sid.ogg', 'br, gzip', undefined, 'audio/ogg'],  // already compressed: no copies
        ];
        for (const [url, accept, encoding, type] of cases) {
            const r = await get(port, url, accept);
            const what = `${url} with Accept-Encoding ${accept}`;
            assert.strictEqual(r.status, 200, what);
            assert.strictEqual(r.headers['content-encoding'], encoding, what);
            assert.strictEqual(r.headers['content-type'], type, what);
            assert.strictEqual(+r.headers['content-length'], r.body.length, what);
            const file = path.join(site, url === '/' ? 'index.html' : url);
            assert.ok(decode[encoding](r.body).equals(fs.readFileSync(file)), `${what}: other bytes than the file's`);
        }
        // The copies are the server's business, not names of their own; nothing outside the site.
        for (const url of ['/quorvane.wasm.br', '/page.js.gz', '/no-such-file', '/../README.md'])
            assert.strictEqual((await get(port, url, 'br, gzip')).status, 404, url);
    } finally {
        server.kill();
    }
});

test('every copy beside a file is that file, compressed, and the service worker keeps the page\'s files', () => {
    const names = fs.readdirSync(site);
    for (const name of names.filter((n) => /\.(br|gz)$/.test(n))) {
        const original = fs.readFileSync(path.join(site, name.slice(0, -3)));
        const copy = fs.readFileSync(path.join(site, name));
        const unpacked = name.endsWith('.br') ? zlib.brotliDecompressSync(copy) : zlib.gunzipSync(copy);
        assert.ok(unpacked.equals(original), `${name} is not ${name.slice(0, -3)}`);
    }
    for (const name of ['quorvane.wasm', 'quorvane.js', 'index.html', 'page.js', 'sw.js'])
        for (const suffix of ['.br', '.gz'])
            assert.ok(names.includes(name + suffix), `no ${name}${suffix}`);
    const worker = fs.readFileSync(path.join(site, 'sw.js'), 'utf8');
    const kept = JSON.parse(/const Files = (.*);/.exec(worker)[1]);
    for (const name of ['index.html', 'page.js', 'page.css', 'quorvane.js', 'quorvane.wasm', 'intro-sid.ogg',
        'intro-sid.json', 'site.webmanifest'])
        assert.ok(kept.includes(name), `the service worker does not keep ${name}`);
    for (const name of kept)
        assert.ok(names.includes(name), `the service worker keeps ${name}, which the site has not`);
});

test('the compressed tune decodes to the recording\'s length and loops on its own samples', async () => {
    const info = JSON.parse(fs.readFileSync(path.join(site, 'intro-sid.json')));
    const pcm = fs.readFileSync(sidPcm);
    let ownStep = 0;
    for (let i = 2; i < 2 * info.loopEnd; i += 2)
        ownStep = Math.max(ownStep, Math.abs(pcm.readInt16LE(i) - pcm.readInt16LE(i - 2)) / 32768);
    const server = await serve(site);
    const browser = await launch({});
    try {
        const page = await browser.newPage();
        await page.goto(server.url);
        const r = await page.evaluate(async (info) => {
            // The page's own loading, played as the page plays it: from 0.1 s before the loop's end
            // to 0.1 s after the seam.
            const sid = await loadSid();
            const decoded = sid.buffer;
            const lead = Math.round(0.1 * info.rate);
            const render = new OfflineAudioContext(1, 2 * lead, info.rate);
            const source = render.createBufferSource();
            source.buffer = decoded;
            source.loop = true;
            source.loopStart = sid.loopStart;
            source.loopEnd = sid.loopEnd;
            source.connect(render.destination);
            source.start(0, (info.loopEnd - lead) / info.rate);
            const played = (await render.startRendering()).getChannelData(0);
            const d = decoded.getChannelData(0);
            let misses = 0, seamStep = 0;
            for (let i = 0; i < 2 * lead; ++i) {
                const want = i < lead ? d[info.loopEnd - lead + i] : d[info.loopStart + i - lead];
                misses += Math.abs(played[i] - want) > 1e-6 ? 1 : 0;
                if (i > 0)
                    seamStep = Math.max(seamStep, Math.abs(played[i] - played[i - 1]));
            }
            return {rate: decoded.sampleRate, length: decoded.length, misses, seamStep};
        }, info);
        assert.strictEqual(r.rate, info.rate);
        assert.strictEqual(r.length, info.samples, 'decoded length');
        assert.strictEqual(r.misses, 0, 'samples around the seam are not the loop\'s own');
        assert.ok(r.seamStep <= ownStep, `a step of ${r.seamStep} at the seam, the tune's largest is ${ownStep}`);
    } finally {
        await browser.close();
        server.close();
    }
});

test('the start prompt comes before the tune, and the intro starts once the tune is in', async () => {
    let release;
    const tuneHeld = new Promise((resolve) => (release = resolve));
    const server = await serve(site, {hold: (url) => (url === '/intro-sid.ogg' ? tuneHeld : null)});
    const browser = await launch({width: 1000, height: 700});
    try {
        const page = await browser.newPage();
        const errors = collectErrors(page);
        await page.goto(server.url);
        await page.waitForFunction(() => document.getElementById('start-prompt').textContent.startsWith('Click'),
            {timeout: 60000});
        await page.mouse.click(500, 350);
        await page.waitForFunction(() => /tune/.test(document.getElementById('start-prompt').textContent));
        assert.strictEqual(await page.evaluate(() => window.quorvane.framesShown), undefined, 'drawn before the tune');
        release();
        await page.waitForFunction(() => window.quorvane.framesShown > 30, {timeout: 60000});
        assert.ok(await page.evaluate(() => document.getElementById('start').hidden));
        await page.waitForFunction(() => window.quorvaneSound.level() > 0.002, {timeout: 10000});
        assert.deepStrictEqual(errors, []);
    } finally {
        release();
        await browser.close();
        server.close();
    }
});

test('after one visit the site installs, and plays with the server gone', async () => {
    const server = await serve(site);
    const browser = await launch({width: 1000, height: 700});
    let closed = false;
    try {
        const page = await browser.newPage();
        const errors = collectErrors(page);
        await page.goto(server.url);
        await page.waitForFunction(() => document.getElementById('start-prompt').textContent.startsWith('Click'),
            {timeout: 60000});
        // The files are kept once the magazine runs, so as not to slow its start.
        await page.mouse.click(500, 350);
        await page.waitForFunction(() => window.quorvaneOffline, {timeout: 60000});
        await page.evaluate(() => window.quorvaneOffline);
        // Kept once the worker is active: its install has filled the cache.
        await page.waitForFunction(() => navigator.serviceWorker.controller, {timeout: 60000});
        const client = await page.target().createCDPSession();
        const {installabilityErrors} = await client.send('Page.getInstallabilityErrors');
        assert.deepStrictEqual(installabilityErrors, [], 'the site cannot be installed');

        server.close();
        closed = true;
        await page.setOfflineMode(true);
        await page.reload();
        await page.waitForFunction(() => document.getElementById('start-prompt').textContent.startsWith('Click'),
            {timeout: 60000});
        await page.mouse.click(500, 350);
        await page.waitForFunction(() => window.quorvane.framesShown > 30, {timeout: 60000});
        await page.waitForFunction(() => window.quorvaneSound.level() > 0.002, {timeout: 10000});
        const edition = fs.readdirSync(site).find((f) => /^quorvane-\d+\.html$/.test(f));
        if (edition) {
            await page.goto(`${server.url}${edition}`);
            assert.ok((await page.content()).length > 10000, 'the text edition offline');
        }
        assert.deepStrictEqual(errors, []);
    } finally {
        await browser.close();
        if (!closed)
            server.close();
    }
});
