// tests/browser/launcher.test.js -- the shared chromium launcher finds, starts and cleans up the browser
'use strict';
const assert = require('assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const test = require('node:test');
const {findChromium, chromiumArgs, launch, collectErrors, accessibilityViolations} = require('./chromium');

test('CHROMIUM names the browser and a bad name is refused', () => {
    const saved = process.env.CHROMIUM;
    try {
        const file = path.join(os.tmpdir(), `quorvane-not-a-browser-${process.pid}`);
        fs.writeFileSync(file, '', {mode: 0o644});
        process.env.CHROMIUM = file;
        assert.throws(findChromium, /not an executable/);
        fs.chmodSync(file, 0o755);
        assert.strictEqual(findChromium(), file);
        fs.rmSync(file);
    } finally {
        if (saved === undefined)
            delete process.env.CHROMIUM;
        else
            process.env.CHROMIUM = saved;
    }
});

test('no sandbox switch unless root, and the profile is the one given', () => {
    const args = chromiumArgs('/tmp/profile');
    assert.ok(args.includes('--headless=new'));
    assert.ok(args.includes('--user-data-dir=/tmp/profile'));
    assert.strictEqual(args.includes('--no-sandbox'), process.getuid() === 0);
});

test('a page runs, its errors and accessibility faults are reported, the profile goes away', async () => {
    const browser = await launch({width: 640, height: 480});
    const profile = (browser.process().spawnargs.find((a) => a.startsWith('--user-data-dir=')) || '').slice(16);
    try {
        assert.ok(fs.existsSync(profile));
        const page = await browser.newPage();
        const errors = collectErrors(page);
        const html = '<!doctype html><html><body><img src="data:image/gif;base64,R0lGODlhAQABAAAAACw="><script>console.error("boom")</script></body></html>';
        await page.goto(`data:text/html,${encodeURIComponent(html)}`);
        assert.deepStrictEqual(await page.evaluate(() => [innerWidth, innerHeight]), [640, 480]);
        assert.deepStrictEqual(errors, ['console: boom']);
        const ids = (await accessibilityViolations(page)).map((v) => v.id);
        assert.ok(ids.includes('image-alt'), `found ${ids}`);
        assert.ok(ids.includes('html-has-lang'), `found ${ids}`);
    } finally {
        await browser.close();
    }
    assert.ok(!fs.existsSync(profile));
});
