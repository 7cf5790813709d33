// tests/web/page.test.js -- the browser edition's page around the magazine: what starts it and what only
// moves the focus, links, "Start again", the wheel beside the frame, full screen, and touch on a phone
// held either way, each checked against the desktop's replay tool
'use strict';
const assert = require('assert');
const {spawnSync} = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const test = require('node:test');
const {launch, collectErrors} = require('../browser/chromium');
const {grabFrame, placement} = require('./frame');
const {serve} = require('./serve');

const [site, nativeReplay] = process.argv.slice(2);
const edition = fs.readdirSync(site).find((f) => /^quorvane-\d+\.html$/.test(f));

// The desktop's replay tool: the printed state and each shot as pixel(x, y) -> [r, g, b].
function native(script) {
    const work = fs.mkdtempSync(path.join(os.tmpdir(), 'quorvane-web-page-'));
    fs.writeFileSync(path.join(work, 'x.replay'), script);
    const r = spawnSync(nativeReplay, ['x.replay'], {cwd: work, encoding: 'utf8'});
    const frames = {};
    for (const f of fs.readdirSync(work).filter((f) => f.endsWith('.ppm'))) {
        const data = fs.readFileSync(path.join(work, f));
        const rgb = data.subarray(data.indexOf('255\n') + 4);
        frames[f] = (x, y) => [...rgb.subarray(3 * (x + 800 * y), 3 * (x + 800 * y) + 3)];
    }
    fs.rmSync(work, {recursive: true, force: true});
    const state = Object.fromEntries(r.stdout.split('\n').filter((l) => l.includes('=')).map((l) => l.split('=')));
    return {state, frames};
}

function differences(a, b, [x0, y0, x1, y1]) {
    let n = 0;
    for (let y = y0; y <= y1; ++y)
        for (let x = x0; x <= x1; ++x)
            n += a(x, y).join() === b(x, y).join() ? 0 : 1;
    return n;
}

// A page of the site, loaded up to its start prompt, with helpers over its canvas.
async function open(browser, url, viewport) {
    const page = await browser.newPage();
    if (viewport)
        await page.setViewport(viewport);
    const errors = collectErrors(page);
    await page.goto(url);
    await page.waitForFunction(() => /to start/.test(document.getElementById('start-prompt').textContent),
        {timeout: 60000});
    const frames = () => page.evaluate(() => window.quorvane.framesShown || 0);
    const waitFrames = async (n) => {
        const until = (await frames()) + n;
        await page.waitForFunction((u) => window.quorvane.framesShown >= u, {timeout: 120000}, until);
    };
    const grab = () => grabFrame(page);
    const box = () => placement(page);
    const started = () => page.evaluate(() => document.getElementById('start').hidden);
    return {page, errors, frames, waitFrames, grab, box, started};
}

// Whole CSS pixels near frame pixel (x, y), and the frame pixel the page makes of them, as it does.
function place(where, x, y) {
    const [cx, cy] = where.toPage(x, y).map(Math.round);
    const [fx, fy] = where.toFrame(cx, cy);
    return {cx, cy, fx, fy};
}

test('only a click, a tap, Enter or Space starts; Tab and modified clicks leave the links to the reader', async () => {
    const server = await serve(site);
    const browser = await launch({width: 1000, height: 700});
    try {
        // Keys that only move the focus or belong to the browser start nothing.
        const p = await open(browser, server.url);
        for (const key of ['Control', 'Shift', 'Escape', 'KeyA', 'ArrowDown', 'Tab']) {
            await p.page.keyboard.press(key);
            await new Promise((r) => setTimeout(r, 100));
            assert.ok(!(await p.started()), `${key} started the magazine`);
        }
        if (edition) {
            // Tab (pressed last above) has reached the text edition's link.
            assert.strictEqual(await p.page.evaluate(() => document.activeElement.getAttribute('href')), edition);
            // Control+click opens it in a tab of its own and starts nothing here.
            const opened = p.page.browser().waitForTarget((t) => t.url().endsWith(edition), {timeout: 10000});
            await p.page.keyboard.down('Control');
            await p.page.click('#text-edition a');
            await p.page.keyboard.up('Control');
            await opened;
            await new Promise((r) => setTimeout(r, 200));
            assert.ok(!(await p.started()), 'Control+click on the link started the magazine');
            // Enter on the focused link follows it, as a link does.
            await p.page.focus('#text-edition a');
            await Promise.all([p.page.waitForNavigation(), p.page.keyboard.press('Enter')]);
            assert.ok(p.page.url().endsWith(edition), 'Enter on the link did not follow it');
        }
        assert.deepStrictEqual(p.errors, []);
        await p.page.close();

        for (const [what, act] of [
            ['Enter', (q) => q.page.keyboard.press('Enter')],
            ['Space', (q) => q.page.keyboard.press('Space')],
            ['a click', (q) => q.page.mouse.click(500, 350)],
        ]) {
            const q = await open(browser, server.url);
            await act(q);
            await q.waitFrames(5);
            assert.ok(await q.started(), `${what} did not start the magazine`);
            assert.deepStrictEqual(q.errors, []);
            await q.page.close();
        }
    } finally {
        await browser.close();
        server.close();
    }
});

test('"Start again" starts at once; the wheel scrolls beside the frame; F11 and the button go full screen', async () => {
    const server = await serve(site);
    const browser = await launch({width: 1280, height: 600});  // black bars 240 px wide each side
    try {
        const p = await open(browser, server.url);
        await p.page.mouse.click(640, 300);
        await p.waitFrames(10);
        const escape = () => p.page.evaluate(() => {
            for (const type of ['keydown', 'keyup'])
                window.dispatchEvent(new KeyboardEvent(type, {code: 'Escape', key: 'Escape'}));
        });
        await escape();
        await p.waitFrames(60);

        const strip = [760, 120, 790, 560];
        const before = await p.grab();
        for (let i = 0; i < 5; ++i) {
            await p.page.mouse.move(20, 300);
            await p.page.mouse.wheel({deltaY: 100});
            await p.waitFrames(2);
        }
        await p.waitFrames(10);
        assert.ok(differences(before, await p.grab(), strip) > 0, 'the wheel over the black bar did not scroll');

        for (const [what, act] of [['F11', () => p.page.keyboard.press('F11')], ['the button', () => p.page.click('#fullscreen')]]) {
            await act();
            await p.page.waitForFunction(() => document.fullscreenElement, {timeout: 5000});
            await act();
            await p.page.waitForFunction(() => !document.fullscreenElement, {timeout: 5000});
            assert.ok(!(await p.page.evaluate(() => document.getElementById('closing').hidden === false)), what);
        }

        await escape();
        await p.page.waitForFunction(() => !document.getElementById('closing').hidden, {timeout: 20000});
        await Promise.all([p.page.waitForNavigation(), p.page.click('#again')]);
        await p.page.waitForFunction(() => window.quorvane && window.quorvane.framesShown > 30, {timeout: 60000});
        assert.ok(await p.page.evaluate(() => document.getElementById('start').hidden), 'the start screen again');
        assert.strictEqual(await p.page.evaluate(() => window.quorvaneSound.context.state), 'running');
        await p.page.waitForFunction(() => window.quorvaneSound.level() > 0.002, {timeout: 10000});
        assert.deepStrictEqual(p.errors, []);
    } finally {
        await browser.close();
        server.close();
    }
});

test('a link to a section opens the reader on it at once; with reduced motion the start screen offers the reader', async () => {
    const s = native('frames 2\nkey down escape\nframes 1\nkey up escape\nframes 3\nstate ButtonTable[2].X ' +
        'ButtonTable[2].Y\nshot one.ppm\nframes 1\n');
    const two = native(`frames 2\nkey down escape\nframes 1\nkey up escape\nframes 40\nmouse ${+s.state['ButtonTable[2].X'] + 4} ` +
        `${+s.state['ButtonTable[2].Y'] + 4}\nbutton down\nframes 1\nbutton up\nframes 60\nshot two.ppm\nframes 1\n`);
    const caption = [266, 74, 511, 85];
    const server = await serve(site);
    const browser = await launch({width: 1000, height: 700});
    try {
        for (const [url, n, want] of [['index.html#monthly-chart', 2, two.frames['two.ppm']],
            ['index.html#no-such-section', 0, null]]) {
            const p = await open(browser, server.url + url);
            assert.ok(await p.page.evaluate(() => document.getElementById('reader-now').hidden), 'offered without asking');
            await p.page.mouse.click(500, 350);
            await p.waitFrames(3);
            const sid = await p.page.evaluate(() => window.quorvaneSound.sid !== null);
            if (n) {
                assert.strictEqual(differences(await p.grab(), want, caption), 0, `${url}: the caption of section ${n}`);
                assert.ok(!sid, `${url}: the intro's tune was loaded`);
            } else {
                assert.ok(sid, `${url}: no intro`);
            }
            assert.deepStrictEqual(p.errors, []);
            await p.page.close();
        }
        const p = await open(browser, server.url);
        await p.page.emulateMediaFeatures([{name: 'prefers-reduced-motion', value: 'reduce'}]);
        await p.page.reload();
        await p.page.waitForFunction(() => /to start/.test(document.getElementById('start-prompt').textContent),
            {timeout: 60000});
        await p.page.click('#reader-now button');
        await p.waitFrames(3);
        assert.strictEqual(differences(await p.grab(), s.frames['one.ppm'], caption), 0, 'the reader on section 1');
        assert.ok(await p.page.evaluate(() => window.quorvaneSound.sid === null), 'the intro ran');
        assert.deepStrictEqual(p.errors, []);
    } finally {
        await browser.close();
        server.close();
    }
});

// The frames the desktop shows for the same steps: sections 3, 4, then 2; section 2 at its end and back
// at its top (End and Home) with the pointer where the finger left it; the thumb dragged to the strip's
// middle.
function desktopFrames(buttons, end, thumb) {
    const choose = (n) => `mouse ${buttons[n][0]} ${buttons[n][1]}\nbutton down\nframes 1\nbutton up\nframes 60\n`;
    const lead = 'frames 2\nkey down escape\nframes 1\nkey up escape\nframes 40\n';
    const sections = native(`${lead}${choose(3)}shot s3.ppm\n${choose(4)}shot s4.ppm\n${choose(2)}shot s2.ppm\n` +
        `mouse ${end[0]} ${end[1]}\nframes 60\nkey down end\nframes 1\nkey up end\nframes 30\nshot end.ppm\n` +
        'key down home\nframes 1\nkey up home\nframes 30\nshot top.ppm\nframes 1\n').frames;
    const dragged = native(`${lead}${choose(2)}frames 90\nmouse ${thumb.from[0]} ${thumb.from[1]}\nbutton down\nframes 2\n` +
        `mouse ${thumb.to[0]} ${thumb.to[1]}\nframes 2\nbutton up\nframes 30\nshot thumb.ppm\nstate TopLine\nframes 1\n`);
    return {...sections, thumb: dragged.frames['thumb.ppm'], thumbTopLine: +dragged.state.TopLine};
}

for (const [width, height] of [[390, 844], [844, 390]]) {
    test(`touch on a phone at ${width} x ${height}`, async () => {
        const names = [2, 3, 4].flatMap((n) => ['X', 'Y', 'Width', 'Height'].map((f) => `ButtonTable[${n}].${f}`));
        const s = native(`frames 2\nkey down escape\nframes 1\nkey up escape\nframes 3\nstate ${names.join(' ')} ` +
            'ThumbOffset\nframes 1\n').state;
        const centre = (n) => [+s[`ButtonTable[${n}].X`] + (+s[`ButtonTable[${n}].Width`] >> 1),
            +s[`ButtonTable[${n}].Y`] + (+s[`ButtonTable[${n}].Height`] >> 1)];

        const server = await serve(site);
        const browser = await launch({width, height});
        try {
            const p = await open(browser, server.url, {width, height, hasTouch: true, isMobile: true});
            assert.strictEqual(await p.page.evaluate(() => document.getElementById('start-prompt').textContent),
                'Tap to start.');
            assert.ok(await p.page.evaluate(() => !document.querySelector('.keys.touch').hidden), 'the touch hints');
            await p.page.touchscreen.tap(width >> 1, height >> 1);
            await p.waitFrames(20);
            assert.ok(await p.started(), 'a tap did not start the magazine');
            const turn = await p.page.evaluate(() => getComputedStyle(document.getElementById('turn')).display);
            assert.strictEqual(turn, height > width ? 'block' : 'none', 'the note to turn the phone');
            const box = await p.box();
            const at = (x, y) => place(box, x, y);
            const client = await p.page.target().createCDPSession();
            const touch = async (type, points) => {
                await client.send('Input.dispatchTouchEvent', {type,
                    touchPoints: points.map((q) => ({x: q.cx, y: q.cy, id: 1}))});
            };
            const tap = async (x, y) => {
                const q = at(x, y);
                await touch('touchStart', [q]);
                await p.waitFrames(1);
                await touch('touchEnd', []);
                return q;
            };
            await tap(400, 300);  // leaves the intro
            await p.waitFrames(60);

            const end = at(400, 520);
            const thumbX = 770;
            const from = at(thumbX, 126 + +s.ThumbOffset + 5), to = at(thumbX, 340);
            const buttons = {};
            for (const n of [2, 3, 4]) {
                const q = at(...centre(n));
                buttons[n] = [q.fx, q.fy];
            }
            const want = desktopFrames(buttons, [end.fx, end.fy], {from: [from.fx, from.fy], to: [to.fx, to.fy]});
            const caption = [266, 74, 511, 85];
            for (const n of [3, 4, 2]) {
                await tap(...centre(n));
                await p.waitFrames(60);
                assert.strictEqual(differences(await p.grab(), want[`s${n}.ppm`], caption), 0, `the caption of section ${n}`);
            }
            assert.strictEqual(await p.page.evaluate(() => [scrollX, scrollY, visualViewport.scale].join()), '0,0,1',
                'the page moved or zoomed');

            // Dragging the text: held below where it began the page runs to its end, held above back to
            // its top, where the desktop's End key and its first frame have it.
            const page = [24, 169, 752, 555];
            await p.waitFrames(90);  // the blinds are over: the text takes a drag
            const hold = async (a, b, frames) => {
                await touch('touchStart', [a]);
                await p.waitFrames(1);
                await touch('touchMove', [b]);
                await p.waitFrames(frames);
                await touch('touchMove', [end]);
                await touch('touchEnd', []);
                await p.waitFrames(30);
            };
            await hold(at(400, 300), at(400, 580), 200);
            assert.strictEqual(differences(await p.grab(), want['end.ppm'], page), 0, 'dragged down to the end');
            await hold(at(400, 500), at(400, 180), 200);
            assert.strictEqual(differences(await p.grab(), want['top.ppm'], page), 0, 'dragged up to the top');

            // The thumb, dragged to the strip's middle: the page the desktop shows for the same drag.
            await touch('touchStart', [from]);
            await p.waitFrames(2);
            await touch('touchMove', [to]);
            await p.waitFrames(2);
            await touch('touchEnd', []);
            await p.waitFrames(30);
            assert.ok(want.thumbTopLine > 0, 'the desktop\'s thumb drag moved nothing');
            assert.strictEqual(differences(await p.grab(), want.thumb, page), 0, 'the thumb dragged');
            assert.deepStrictEqual(p.errors, []);
        } finally {
            await browser.close();
            server.close();
        }
    });
}
