// tests/web/scale.test.js -- the browser edition's canvas in device pixels holds the frame as the desktop's
// scaler places and scales it into a screen of that size (largest whole factor nearest-neighbour, the
// rest linear, black around), checked by the desktop's own screen check, and the canvas is shown as it is
'use strict';
const assert = require('assert');
const {spawnSync} = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const test = require('node:test');
const {launch, collectErrors} = require('../browser/chromium');
const {decodePng} = require('./frame');
const {serve} = require('./serve');

const [site, screenCheck] = process.argv.slice(2);

function ppm(width, height, pixel) {
    const out = Buffer.alloc(width * height * 3);
    for (let y = 0; y < height; ++y)
        for (let x = 0; x < width; ++x)
            out.set(pixel(x, y), 3 * (x + width * y));
    return Buffer.concat([Buffer.from(`P6\n${width} ${height}\n255\n`), out]);
}

const Screens = [[1280, 800, 1], [1280, 800, 2], [1920, 1080, 1], [1920, 1080, 2]];

for (const [width, height, ratio] of Screens) {
    test(`at ${width} x ${height}, ${ratio} device pixels a pixel, the canvas is the desktop's scaled frame`, async () => {
        const server = await serve(site);
        const browser = await launch({width, height});
        const work = fs.mkdtempSync(path.join(os.tmpdir(), 'quorvane-web-scale-'));
        try {
            const page = await browser.newPage();
            await page.setViewport({width, height, deviceScaleFactor: ratio});
            const errors = collectErrors(page);
            await page.goto(server.url);
            await page.waitForFunction(() => /to start/.test(document.getElementById('start-prompt').textContent),
                {timeout: 60000});
            await page.mouse.click(width >> 1, height >> 1);
            await page.waitForFunction(() => window.quorvane.framesShown > 5, {timeout: 60000});
            await page.evaluate(() => {
                for (const type of ['keydown', 'keyup'])
                    window.dispatchEvent(new KeyboardEvent(type, {code: 'Escape', key: 'Escape'}));
            });
            await page.waitForFunction(() => window.quorvane.framesShown > 80, {timeout: 60000});
            // The canvas and the frame it was made from, taken between two presents.
            const got = await page.evaluate(() => {
                const canvas = document.getElementById('screen');
                const frame = window.quorvane.frame();
                let binary = '';
                for (let i = 0; i < frame.length; i += 0x8000)
                    binary += String.fromCharCode.apply(null, frame.subarray(i, i + 0x8000));
                return {canvas: canvas.toDataURL('image/png'), frame: btoa(binary), width: canvas.width,
                    height: canvas.height};
            });
            assert.deepStrictEqual([got.width, got.height], [width * ratio, height * ratio], 'the canvas\'s size');
            const canvas = decodePng(Buffer.from(got.canvas.slice(got.canvas.indexOf(',') + 1), 'base64'));
            const frame = Buffer.from(got.frame, 'base64');
            fs.writeFileSync(path.join(work, 'grab.ppm'), ppm(canvas.width, canvas.height, canvas));
            fs.writeFileSync(path.join(work, 'shot.ppm'), ppm(800, 600, (x, y) =>
                [...frame.subarray(4 * (x + 800 * y), 4 * (x + 800 * y) + 3)]));
            const r = spawnSync(screenCheck, [path.join(work, 'grab.ppm'), path.join(work, 'shot.ppm')],
                {encoding: 'utf8'});
            assert.strictEqual(r.status, 0, `the desktop's screen check: ${r.stdout}${r.stderr}`);
            assert.match(r.stdout, / 0 differ, 0 moving, 0 bar pixels not black/);

            // Shown as it is: a screenshot in device pixels is the canvas itself, where the frame stands
            // still (the title and the page's text; the scrollers and the clock move on meanwhile).
            const shot = decodePng(await page.screenshot({type: 'png', captureBeyondViewport: false}));
            assert.deepStrictEqual([shot.width, shot.height], [canvas.width, canvas.height]);
            const placed = await page.evaluate(() => window.quorvane.placed);
            let differ = 0, compared = 0;
            for (const [y0, y1] of [[2, 36], [170, 550]])
                for (let y = Math.ceil(placed.y + y0 * placed.height / 600); y < placed.y + y1 * placed.height / 600; ++y)
                    for (let x = Math.ceil(placed.x + 24 * placed.width / 800); x < placed.x + 750 * placed.width / 800; ++x) {
                        ++compared;
                        differ += shot(x, y).join() === canvas(x, y).join() ? 0 : 1;
                    }
            assert.strictEqual(differ, 0, `the screenshot differs from the canvas in ${differ} of ${compared} pixels`);
            assert.deepStrictEqual(errors, []);
        } finally {
            fs.rmSync(work, {recursive: true, force: true});
            await browser.close();
            server.close();
        }
    });
}
