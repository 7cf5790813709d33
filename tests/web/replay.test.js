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

// Scripts the golden ones do not cover: how a bad line and a bad state name end, beside a frame.
const Fixtures = {
    '/fixtures/bad-line.replay': 'frames 2\nshot early.png\nkey down shift\n',
    '/fixtures/bad-state.replay': 'frames 3\nstate TopLine NoSuchThing\n',
    '/fixtures/status-time.replay': 'time 23:59:58\nframes 1\nkey down escape\nframes 1\nkey up escape\n' +
        'frames 130\nshot status.png\nstate TopLine FrameCounter\ncalls\n',
};

function nativeRun(name, text) {
    const work = fs.mkdtempSync(path.join(os.tmpdir(), 'quorvane-web-replay-'));
    const script = path.join(work, name);
    fs.mkdirSync(path.dirname(script), {recursive: true});
    fs.writeFileSync(script, text);
    const r = spawnSync(nativeReplay, [name], {cwd: work, encoding: 'buffer'});
    const shots = {};
    for (const line of text.toString().split('\n')) {
        const words = line.replace(/#.*/, '').trim().split(/\s+/);
        const file = path.join(path.dirname(script), words[1] || '');
        if (words[0] === 'shot' && words.length === 2 && fs.existsSync(file))
            shots[words[1]] = fs.readFileSync(file);
    }
    fs.rmSync(work, {recursive: true, force: true});
    return {stdout: r.stdout.toString(), status: String(r.status), shots};
}

async function browserRun(page, base, name) {
    await page.goto(`${base}index.html?replay=${encodeURIComponent(name)}`);
    await page.waitForFunction(() => document.body.dataset.replayDone, {timeout: 300000});
    assert.strictEqual(await page.evaluate(() => document.body.dataset.replayDone), '1', `${name}: the page failed`);
    return page.evaluate(() => ({
        stdout: document.getElementById('replay-stdout').textContent,
        status: document.getElementById('replay-status').textContent,
        shots: [...document.querySelectorAll('img.replay-shot')].map((img) => [img.dataset.file, img.src]),
    }));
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
        for (const c of cases) {
            const want = nativeRun(c.name, c.text);
            const got = await browserRun(page, server.url, c.name);
            assert.strictEqual(got.stdout, want.stdout, `${c.name}: printed output`);
            assert.strictEqual(got.status, want.status, `${c.name}: exit status`);
            assert.deepStrictEqual(got.shots.map(([file]) => file), Object.keys(want.shots), `${c.name}: shots`);
            for (const [file, src] of got.shots) {
                const bytes = Buffer.from(src.slice(src.indexOf(',') + 1), 'base64');
                assert.ok(src.startsWith('data:image/png;base64,'), `${c.name}: ${file} is not a PNG`);
                assert.ok(bytes.equals(want.shots[file]), `${c.name}: ${file} differs from the desktop's frame`);
            }
        }
        assert.deepStrictEqual(errors, []);

        // A script the server does not have: the tool's own message and status, as for a missing file.
        const want = spawnSync(nativeReplay, ['fixtures/missing.replay'], {cwd: os.tmpdir(), encoding: 'utf8'});
        const warnings = [];
        page.on('console', (m) => warnings.push(m.text()));
        const got = await browserRun(page, server.url, 'fixtures/missing.replay');
        assert.strictEqual(got.status, String(want.status));
        assert.strictEqual(got.stdout, want.stdout);
        assert.ok(warnings.includes(want.stderr.trim()), `${warnings} has no ${want.stderr.trim()}`);
    } finally {
        await browser.close();
        server.close();
    }
});
