// tests/web/replay.test.js -- the replay tool in the browser edition (index.html?replay=NAME) prints,
// ends and shoots exactly what the desktop's quorvane-replay does, for every golden script
'use strict';
const assert = require('assert');
const {spawnSync} = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const test = require('node:test');
const {launch, collectErrors} = require('../browser/chromium');
const {serve} = require('./serve');

const [site, nativeReplay, golden] = process.argv.slice(2);

// Scripts the golden ones do not cover: how a bad line and a bad state name end, beside a frame; shot
// names the shell or a URL would read otherwise, a shot into a folder that is not there.
const Fixtures = {
    '/fixtures/bad-line.replay': 'frames 2\nshot early.png\nkey down shift\n',
    '/fixtures/bad-state.replay': 'frames 3\nstate TopLine NoSuchThing\n',
    '/fixtures/status-time.replay': 'time 23:59:58\nframes 1\nkey down escape\nframes 1\nkey up escape\n' +
        'frames 130\nshot status.png\nstate TopLine FrameCounter\ncalls\n',
    '/fixtures/odd-names.replay': 'frames 1\nshot a#b.png\nshot ./dot.png\nshot .//two.ppm\nshot a%20b.png\n' +
        'shot a#b.png  # the same file again\nframes 1\n',
    '/fixtures/no-folder.replay': 'frames 1\nshot first.png\nshot newdir/x.png\nframes 1\n',
    '/fixtures/sub/deep.replay': 'frames 1\nshot ../up.png\nstate TopLine\n',
};
// Names that are no script in the site: the tool's own message and status, as the desktop's.
const NoScripts = ['fixtures/missing.replay', '../w.replay', '.', '/', 'fixtures', 'fixtures/', 'golden/..',
    '/fixtures/bad-line.replay', 'fixtures/bad-line.replay/'];

// The desktop tool in a folder of its own holding the script (when there is one); the shots are the
// files it left there, by their paths.
function nativeRun(name, text) {
    const work = fs.mkdtempSync(path.join(os.tmpdir(), 'quorvane-web-replay-'));
    const script = path.join(work, name);
    if (text !== null) {
        fs.mkdirSync(path.dirname(script), {recursive: true});
        fs.writeFileSync(script, text);
    }
    const r = spawnSync(nativeReplay, [name], {cwd: work, encoding: 'buffer'});
    const shots = {};
    for (const file of fs.readdirSync(work, {recursive: true}).map(String).sort()) {
        const full = path.join(work, file);
        if (full !== script && fs.statSync(full).isFile())
            shots[file] = fs.readFileSync(full);
    }
    fs.rmSync(work, {recursive: true, force: true});
    return {stdout: r.stdout.toString(), stderr: r.stderr.toString(), status: String(r.status), shots};
}

async function browserRun(page, base, name) {
    await page.goto(`${base}index.html?replay=${encodeURIComponent(name)}`);
    await page.waitForFunction(() => document.body.dataset.replayDone, {timeout: 300000});
    assert.strictEqual(await page.evaluate(() => document.body.dataset.replayDone), '1', `${name}: the page failed`);
    const got = await page.evaluate(() => ({
        stdout: document.getElementById('replay-stdout').textContent,
        stderr: document.getElementById('replay-stderr').textContent,
        status: document.getElementById('replay-status').textContent,
        shots: [...document.querySelectorAll('img.replay-shot')].map((img) =>
            [img.dataset.file, img.dataset.path, img.src]),
    }));
    // A file shot twice is one file on the desktop, holding the last picture.
    const files = {};
    for (const [file, shotPath, src] of got.shots) {
        assert.ok(shotPath === file || shotPath.endsWith(`/${file}`), `${name}: ${file} went to ${shotPath}`);
        const type = shotPath.endsWith('.png') ? 'image/png' : 'image/x-portable-pixmap';
        assert.ok(src.startsWith(`data:${type};base64,`), `${name}: ${file} is not sent as ${type}`);
        files[path.normalize(shotPath)] = Buffer.from(src.slice(src.indexOf(',') + 1), 'base64');
    }
    return {...got, files};
}

function same(got, want, name) {
    assert.strictEqual(got.stdout, want.stdout, `${name}: printed output`);
    assert.strictEqual(got.stderr, want.stderr, `${name}: messages`);
    assert.strictEqual(got.status, want.status, `${name}: exit status`);
    assert.deepStrictEqual(Object.keys(got.files).sort(), Object.keys(want.shots).sort(), `${name}: shots`);
    for (const [file, bytes] of Object.entries(got.files))
        assert.ok(bytes.equals(want.shots[file]), `${name}: ${file} differs from the desktop's frame`);
}

test('the browser replays every script as the desktop tool does', async () => {
    const scripts = fs.readdirSync(golden).filter((f) => f.endsWith('.replay')).sort();
    assert.ok(scripts.length >= 8, `only ${scripts.length} golden scripts`);
    const cases = scripts.map((f) => ({name: `golden/${f}`, text: fs.readFileSync(path.join(golden, f))}));
    for (const [url, text] of Object.entries(Fixtures))
        cases.push({name: url.slice(1), text: Buffer.from(text)});

    const server = await serve(site, {mounts: {'/golden/': golden}, files: Fixtures});
    const browser = await launch({width: 900, height: 700});
    try {
        const page = await browser.newPage();
        const errors = collectErrors(page);
        for (const c of cases)
            same(await browserRun(page, server.url, c.name), nativeRun(c.name, c.text), c.name);
        assert.deepStrictEqual(errors, []);
        // Here the server's 404 for a name it has not is the page's one complaint.
        for (const name of NoScripts)
            same(await browserRun(page, server.url, name), nativeRun(name, null), name);
    } finally {
        await browser.close();
        server.close();
    }
});
