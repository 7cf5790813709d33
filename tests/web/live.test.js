// tests/web/live.test.js -- the browser edition on its real backend in headless chromium: start screen,
// intro, tribute keys, change-over, section change, scrolling, tune tab, quit, sound and the console
'use strict';
const assert = require('assert');
const {spawnSync} = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const test = require('node:test');
const {launch, collectErrors, accessibilityViolations} = require('../browser/chromium');
const {decodePng, grabFrame, placement} = require('./frame');
const {serve} = require('./serve');

const [site, nativeReplay] = process.argv.slice(2);

// The desktop's replay tool, for the frames and button rectangles the live page must match.
function native(script) {
    const work = fs.mkdtempSync(path.join(os.tmpdir(), 'quorvane-web-live-'));
    fs.writeFileSync(path.join(work, 'x.replay'), script);
    const r = spawnSync(nativeReplay, ['x.replay'], {cwd: work, encoding: 'utf8'});
    const frames = {};
    for (const f of fs.readdirSync(work).filter((f) => f.endsWith('.ppm'))) {
        const data = fs.readFileSync(path.join(work, f));
        const rgb = data.subarray(data.indexOf('255\n') + 4);
        frames[f] = (x, y) => [...rgb.subarray(3 * (x + 800 * y), 3 * (x + 800 * y) + 3)];
    }
    fs.rmSync(work, {recursive: true, force: true});
    const state = Object.fromEntries(r.stdout.split('\n').filter(Boolean).map((l) => l.split('=')));
    return {state, frames};
}

test('the live page runs the magazine from start screen to closing screen', async () => {
    const buttons = native('frames 1\nstate ' + [2, 11, 12, 16].map((n) =>
        ['X', 'Y', 'Width', 'Height'].map((f) => `ButtonTable[${n}].${f}`).join(' ')).join(' ') + '\n').state;
    const centre = (n) => [+buttons[`ButtonTable[${n}].X`] + (+buttons[`ButtonTable[${n}].Width`] >> 1),
        +buttons[`ButtonTable[${n}].Y`] + (+buttons[`ButtonTable[${n}].Height`] >> 1)];
    // What the caption and the tune title look like after section 2 and tune 2 are chosen.
    const [sx, sy] = centre(2), [tx, ty] = centre(16);
    const want = native(`frames 2\nkey down escape\nframes 1\nkey up escape\nmouse ${sx} ${sy}\nbutton down\nframes 1\n` +
        `button up\nframes 20\nmouse ${tx} ${ty}\nbutton down\nframes 1\nbutton up\nframes 5\nshot after.ppm\n` +
        'frames 1\n').frames['after.ppm'];
    const introWant = native('frames 1\nshot intro.ppm\nframes 1\n').frames['intro.ppm'];
    const readerWant = native('frames 2\nkey down escape\nframes 1\nkey up escape\nframes 3\nshot r.ppm\nframes 1\n')
        .frames['r.ppm'];

    const server = await serve(site);
    const browser = await launch({width: 1000, height: 700});
    try {
        const page = await browser.newPage();
        const errors = collectErrors(page);
        await page.goto(server.url);
        await page.waitForFunction(() => document.getElementById('start-prompt').textContent.startsWith('Click'),
            {timeout: 60000});
        assert.strictEqual(await page.evaluate(() => window.quorvane.framesShown), undefined, 'drawn before the start');
        assert.deepStrictEqual((await accessibilityViolations(page)).map((v) => v.id), []);
        // The text edition, when the site has one, is linked from the start screen.
        const edition = fs.readdirSync(site).find((f) => /^quorvane-\d+\.html$/.test(f));
        const link = await page.evaluate(() => {
            const p = document.getElementById('text-edition');
            return p.hidden ? null : p.querySelector('a').getAttribute('href');
        });
        assert.strictEqual(link, edition || null, 'the link to the text edition');

        const frames = () => page.evaluate(() => window.quorvane.framesShown);
        // Generous: a loaded machine may give a headless page few animation frames.
        const waitFrames = async (n) => {
            const until = (await frames()) + n;
            await page.waitForFunction((u) => window.quorvane.framesShown >= u, {timeout: 120000}, until);
        };
        // The frame as drawn (before it is scaled onto the canvas), pixel(x, y) -> [r, g, b].
        const grab = () => grabFrame(page);
        const same = (a, b, x0, y0, x1, y1) => {
            for (let y = y0; y <= y1; ++y)
                for (let x = x0; x <= x1; ++x)
                    if (a(x, y).join() !== b(x, y).join())
                        return false;
            return true;
        };
        let where = null;  // the frame's place in the window, once it is drawn
        const toPage = (x, y) => where.toPage(x, y);
        const click = async (x, y) => {
            await page.mouse.move(...toPage(x, y));
            await page.mouse.down();
            await waitFrames(2);
            await page.mouse.up();
        };
        const sound = () => page.evaluate(() => window.quorvaneSound.level());

        // A click starts the magazine; being the gesture, it does not also leave the intro.
        await page.mouse.click(500, 350);
        await waitFrames(90);
        assert.ok(await page.evaluate(() => document.getElementById('start').hidden));
        where = await placement(page);
        const intro = await grab(0, 0, 800, 600);
        for (let y = 390; y < 451; ++y)
            if (y < 411 || y >= 430)
                assert.deepStrictEqual(intro(5, y), introWant(5, y), `raster band row ${y}`);
        let barRows = 0;
        for (let y = 40; y < 260; ++y) {
            const green = ([r, g, b]) => g > r + 60 && g > b + 60;
            barRows += green(intro(60, y)) || green(intro(740, y)) ? 1 : 0;
        }
        assert.ok(barRows >= 10, `the green bar shows in ${barRows} rows`);
        // The screenshot: the canvas as it is, pixel for pixel, black beside the frame.
        const shot = decodePng(await page.screenshot({type: 'png'}));
        assert.deepStrictEqual(shot(5, 350), [0, 0, 0], 'black beside the frame');
        for (const y of [400, 440]) {
            const [px, py] = toPage(5, y).map(Math.floor);
            const canvas = await page.evaluate((x, y) => Array.from(document.getElementById('screen')
                .getContext('2d').getImageData(x, y, 1, 1).data.slice(0, 3)), px, py);
            assert.deepStrictEqual(shot(px, py), canvas, `band row ${y} in the screenshot`);
        }
        assert.ok((await sound()) > 0.002, 'the SID tune sounds in the intro');

        // J, Q and V together switch the intro's texts (line 2 stands still until then).
        const line = async () => grab(0, 370, 800, 16);
        const before = await line();
        await waitFrames(10);
        assert.ok(same(before, await line(), 0, 370, 799, 385), 'line 2 keeps still');
        for (const k of ['KeyJ', 'KeyQ', 'KeyV'])
            await page.keyboard.down(k);
        await waitFrames(5);
        for (const k of ['KeyJ', 'KeyQ', 'KeyV'])
            await page.keyboard.up(k);
        await waitFrames(5);
        assert.ok(!same(before, await line(), 0, 370, 799, 385), 'the tribute texts show');

        // Escape, pressed and released within one task, so before the next frame (the press must
        // still be seen): the reader, with a tracker tune.
        await page.evaluate(() => {
            for (const type of ['keydown', 'keyup'])
                window.dispatchEvent(new KeyboardEvent(type, {code: 'Escape', key: 'Escape'}));
        });
        await waitFrames(60);
        assert.ok(same(await grab(0, 0, 800, 600), readerWant, 266, 40, 511, 85), 'the reader with section 1');
        assert.ok((await sound()) > 0.002, 'a tracker tune sounds after the change-over');

        // A section button: the caption changes at once and the blinds run over the page.
        const page1 = await grab(24, 169, 729, 387);
        await click(sx, sy);
        await waitFrames(10);
        const closing = await grab(0, 0, 800, 600);
        assert.ok(same(closing, want, 266, 74, 511, 85), 'the caption of section 2');
        let blindRows = 0;
        for (let y = 169; y < 556; ++y) {
            let flat = true;
            for (let x = 24; x < 753 && flat; ++x)
                flat = closing(x, y).join() === closing(24, y).join();
            blindRows += flat ? 1 : 0;
        }
        assert.ok(blindRows >= 8, `the blinds cover ${blindRows} rows`);
        await waitFrames(120);
        assert.ok(!same(page1, await grab(24, 169, 729, 387), 24, 169, 752, 555), 'a new page');

        // The wheel and Down move the scrollbar's thumb.
        const strip = () => grab(760, 150, 30, 400);
        const thumb0 = await strip();
        await page.mouse.move(...toPage(400, 350));
        for (let i = 0; i < 5; ++i) {
            await page.mouse.wheel({deltaY: 100});
            await waitFrames(2);
        }
        await waitFrames(10);
        const thumb1 = await strip();
        assert.ok(!same(thumb0, thumb1, 760, 150, 789, 549), 'the wheel scrolls');
        await page.keyboard.down('ArrowDown');
        await waitFrames(60);
        await page.keyboard.up('ArrowDown');
        await waitFrames(5);
        assert.ok(!same(thumb1, await strip(), 760, 150, 789, 549), 'Down scrolls');
        // End, then Shift+Space back up a page; the browser must not act on either.
        const thumb2 = await strip();
        await page.keyboard.press('End');
        await waitFrames(5);
        const thumb3 = await strip();
        assert.ok(!same(thumb2, thumb3, 760, 150, 789, 549), 'End scrolls');
        // A frame apart: Shift let go in the same frame as Space's press would be up by then.
        await page.keyboard.down('Shift');
        await waitFrames(2);
        await page.keyboard.press('Space');
        await waitFrames(2);
        await page.keyboard.up('Shift');
        await waitFrames(5);
        assert.ok(!same(thumb3, await strip(), 760, 150, 789, 549), 'Shift+Space scrolls');
        assert.strictEqual(await page.evaluate(() => [scrollX, scrollY].join()), '0,0', 'the page stays put');

        // A flood of wheel messages between two frames, a key's release among them: none is lost, so
        // Down goes up again and the page stands still.
        await page.evaluate(() => window.dispatchEvent(new KeyboardEvent('keydown', {code: 'ArrowDown', key: 'ArrowDown'})));
        await waitFrames(5);
        await page.evaluate(() => {
            const wheel = () => new WheelEvent('wheel', {deltaY: -100, bubbles: true, cancelable: true});
            const canvas = document.getElementById('screen');
            for (let i = 0; i < 100; ++i)
                canvas.dispatchEvent(wheel());
            window.dispatchEvent(new KeyboardEvent('keyup', {code: 'ArrowDown', key: 'ArrowDown'}));
            for (let i = 0; i < 100; ++i)
                canvas.dispatchEvent(wheel());
        });
        await waitFrames(5);
        const flooded = await strip();
        await waitFrames(20);
        assert.ok(same(flooded, await strip(), 760, 150, 789, 549), 'Down released behind a wheel flood');

        // Left and Right set the bottom scroller's speed, -1 (a pixel a frame to the left) at the start:
        // Right twice makes it +1, Left four times -3. The speed is read from the band's shift between
        // two frames, each grabbed with the number of the frame it shows.
        const band = () => page.evaluate(() => ({
            frame: window.quorvane.framesShown,
            rgba: Array.from(window.quorvane.frame().subarray(4 * 800 * 569, 4 * 800 * 581)),
        }));
        const shiftOf = (a, b) => {
            let best = null, bestSame = -1, tie = false;
            for (let s = -40; s <= 40; ++s) {
                let alike = 0;
                for (let y = 0; y < 12; ++y)
                    for (let x = 70; x < 710; ++x) {
                        const i = 4 * (x + 800 * y), j = 4 * (x + s + 800 * y);
                        alike += a[i] === b[j] && a[i + 1] === b[j + 1] && a[i + 2] === b[j + 2] ? 1 : 0;
                    }
                tie = alike === bestSame ? true : alike > bestSame ? false : tie;
                if (alike > bestSame)
                    [best, bestSame] = [s, alike];
            }
            return tie ? null : best;
        };
        const scrollerSpeed = async () => {
            for (let attempt = 0; attempt < 10; ++attempt) {
                const a = await band();
                let b = await band();
                while (b.frame === a.frame)
                    b = await band();
                const shift = shiftOf(a.rgba, b.rgba);
                // A blank band or frames too far apart tell nothing: look again.
                if (shift !== null && b.frame - a.frame <= 8)
                    return shift / (b.frame - a.frame);
                await waitFrames(30);
            }
            return null;
        };
        const tap = async (code, times) => {
            for (let i = 0; i < times; ++i) {
                await page.keyboard.down(code);
                await waitFrames(2);
                await page.keyboard.up(code);
                await waitFrames(2);
            }
        };
        assert.strictEqual(await scrollerSpeed(), -1, 'the scroller at its first speed');
        await tap('ArrowRight', 2);
        assert.strictEqual(await scrollerSpeed(), 1, 'Right twice');
        await tap('ArrowLeft', 4);
        assert.strictEqual(await scrollerSpeed(), -3, 'Left four times');

        // A tune tab: the status window names tune 2.
        await click(tx, ty);
        await waitFrames(5);
        assert.ok(same(await grab(0, 0, 800, 600), want, 266, 101, 511, 112), 'the title of tune 2');

        // The canvas gets only the rows that changed: after a lost context, a page shown again, a new
        // size or full screen the whole frame comes again. The canvas is painted over first, as a lost
        // context leaves it blank.
        for (const [target, type] of [['canvas', 'contextrestored'], ['document', 'visibilitychange'],
            ['window', 'resize'], ['document', 'fullscreenchange']]) {
            await page.evaluate((target, type) => {
                const canvas = document.getElementById('screen');
                const context = canvas.getContext('2d');
                context.fillStyle = '#ff00ff';
                context.fillRect(0, 0, 800, 600);
                ({canvas, document, window})[target].dispatchEvent(new Event(type));
            }, target, type);
            await waitFrames(3);
            const painted = await page.evaluate(() => {
                const d = document.getElementById('screen').getContext('2d').getImageData(0, 0, 800, 600).data;
                let n = 0;
                for (let i = 0; i < d.length; i += 4)
                    n += d[i] === 255 && d[i + 1] === 0 && d[i + 2] === 255 ? 1 : 0;
                return n;
            });
            assert.strictEqual(painted, 0, `after ${type}, ${painted} pixels of the canvas were not drawn again`);
        }

        // The sound button: silence, as on the desktop, where it stops the tune. Clicked once the music
        // buttons' 15-frame cooldown after the tab has run out, else the click is rightly ignored.
        await waitFrames(15);
        await click(...centre(11));
        await waitFrames(40);
        assert.ok((await sound()) < 1e-4, 'the sound button silences the tune');

        // The quit button, clicked at once (down and up before the next frame; the press must still
        // reach a frame of its own): the closing screen, with a way to start again.
        await page.mouse.click(...toPage(...centre(12)));
        await page.waitForFunction(() => !document.getElementById('closing').hidden, {timeout: 10000});
        assert.strictEqual(await page.evaluate(() => window.quorvaneTiming.status), 0);
        assert.ok(await page.$('#again'));
        assert.deepStrictEqual(errors, []);
    } finally {
        await browser.close();
        server.close();
    }
});
