// tests/browser/text_edition.test.js -- the text edition in chromium against what the program carries:
//   node text_edition.test.js PAGE.html QUORVANE_REPLAY CONTENT_DIR
'use strict';
const assert = require('assert');
const {execFileSync} = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const {pathToFileURL} = require('url');
const {describe, it, before, after} = require('node:test');
const {launch, collectErrors, accessibilityViolations} = require('./chromium');

const [htmlPath, replay, contentDir] = process.argv.slice(2);
const pageUrl = pathToFileURL(path.resolve(htmlPath || '')).href;

const ColourTags = ['<WHITE>', '<RED>', '<GREEN>', '<BLUE>', '<GREY>', '<YELLOW>', '<PURPLE>', '<CYAN>'];
const HeadingTag = /^<H([1-9]|1[0-3])>$/;
// The reader's tints of the font's full stroke (252, 254, 252), codes 1..8.
const TintFactors = [[1, 1, 1], [1, 0.7, 0.7], [0.7, 1, 0.7], [0.7, 0.7, 1], [0.7, 0.7, 0.7], [1, 1, 0.7],
                     [1, 0.7, 1], [0.7, 1, 1]];
const Stroke = [252, 254, 252];

function tint(code) {
    const [r, g, b] = TintFactors[code - 1].map((k, i) => Math.round(Stroke[i] * k));
    return `rgb(${r}, ${g}, ${b})`;
}

function slug(caption) {
    return caption.toLowerCase().replace(/[^a-z0-9]+/g, '-').replace(/^-+|-+$/g, '');
}

// What the program carries, from its own dump: each section's page lines up to "<END>", in UTF-8.
function issuePages() {
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'quorvane-edition-'));
    try {
        execFileSync(replay, ['--dump', dir]);
        const pages = [];
        for (let n = 1; n <= 13; ++n) {
            const lines = fs.readFileSync(path.join(dir, `section-${String(n).padStart(2, '0')}.utf8.txt`), 'utf8')
                              .split('\n');
            pages.push(lines.slice(0, lines.indexOf('<END>')));
        }
        return pages;
    } finally {
        fs.rmSync(dir, {recursive: true, force: true});
    }
}

// The program's own code page 437 table, for the dump's byte texts.
function cp437() {
    const source = fs.readFileSync(path.join(contentDir, '..', 'tools', 'issuec', 'cp437_table.cpp'), 'utf8');
    const table = source.slice(source.indexOf('{', source.indexOf('Cp437CodePoints'))).match(/0x[0-9A-Fa-f]+/g).slice(0, 256);
    assert.strictEqual(table.length, 256);
    // Below 128 only the tab between a tune's title and composer occurs among the controls.
    return (bytes) => [...bytes].map((b) => String.fromCodePoint(b < 128 ? b : Number(table[b]))).join('');
}

// The dump's other texts: the intro's, the scroller's and the tunes', as start-up leaves them.
function issueTexts() {
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'quorvane-edition-'));
    try {
        execFileSync(replay, ['--dump', dir]);
        const decode = cp437();
        const read = (name) => fs.readFileSync(path.join(dir, name), 'latin1').split('\n').map(
            (line) => decode(Buffer.from(line, 'latin1')));
        return {intro: read('intro.txt'), scroll: read('scroll.txt')[0], tunes: read('tunes.txt').filter((l) => l)};
    } finally {
        fs.rmSync(dir, {recursive: true, force: true});
    }
}

function issueCaptions() {
    const text = fs.readFileSync(path.join(contentDir, 'issue.txt'), 'utf8').split('\n');
    const start = text.indexOf('[captions]') + 1;
    return text.slice(start).filter((l) => l && !l.startsWith('#')).slice(0, 13);
}

// The page's text lines with the colour in force at each: tag lines carry no text.
function shownLines(page) {
    const lines = [];
    let colour = 1;
    for (const line of page) {
        const c = ColourTags.indexOf(line);
        if (c >= 0)
            colour = c + 1;
        else if (!HeadingTag.test(line))
            lines.push({text: line, colour});
    }
    return lines;
}

// RGB of every pixel of a PNG, decoded by the browser in a page of its own.
async function pixels(browser, png) {
    const page = await browser.newPage();
    try {
        return await page.evaluate(async (b64) => {
            const img = new Image();
            img.src = `data:image/png;base64,${b64}`;
            await img.decode();
            const canvas = document.createElement('canvas');
            canvas.width = img.width;
            canvas.height = img.height;
            const ctx = canvas.getContext('2d');
            ctx.drawImage(img, 0, 0);
            const data = ctx.getImageData(0, 0, img.width, img.height).data;
            const rows = [];
            for (let y = 0; y < img.height; ++y) {
                const row = [];
                for (let x = 0; x < img.width; ++x)
                    row.push([data[4 * (y * img.width + x)], data[4 * (y * img.width + x) + 1],
                              data[4 * (y * img.width + x) + 2]]);
                rows.push(row);
            }
            return rows;
        }, Buffer.from(png).toString('base64'));
    } finally {
        await page.close();
    }
}

// A screenshot of a rectangle given in the view's coordinates (puppeteer clips in the document's).
async function shot(page, rect) {
    await page.bringToFront();
    const [sx, sy] = await page.evaluate(
        () => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(() => done([scrollX, scrollY])))));
    return page.screenshot({clip: {...rect, x: rect.x + sx, y: rect.y + sy}, captureBeyondViewport: false});
}

async function open(browser, width, height) {
    const page = await browser.newPage();
    await page.setViewport({width, height});
    const errors = collectErrors(page);
    const requests = [];
    page.on('request', (r) => requests.push(r.url()));
    await page.goto(pageUrl, {waitUntil: 'load'});
    await page.evaluate(() => document.fonts.ready);
    return {page, errors, requests};
}

describe('the text edition', () => {
    let browser, wide, narrow, pages, captions;

    before(async () => {
        pages = issuePages();
        captions = issueCaptions();
        browser = await launch();
        wide = await open(browser, 1280, 900);
        narrow = await open(browser, 375, 812);
    });
    after(async () => {
        if (browser)
            await browser.close();
    });

    it('has every section under its anchor, in order, listed in the contents', async () => {
        const found = await wide.page.evaluate(() => ({
            sections: [...document.querySelectorAll('main > section')].map((s) => ({
                id: s.id,
                heading: s.querySelector('h2').textContent,
            })),
            contents: [...document.querySelectorAll('nav ol a')].map((a) => a.getAttribute('href')),
        }));
        assert.strictEqual(captions.length, 13);
        captions.forEach((caption, i) => {
            assert.strictEqual(found.sections[i].id, slug(caption), `section ${i + 1}`);
            assert.strictEqual(found.sections[i].heading, caption, `section ${i + 1}`);
            assert.strictEqual(found.contents[i], `#${slug(caption)}`, `contents line ${i + 1}`);
        });
        assert.strictEqual(found.sections[0].id, 'editorial');
    });

    it('shows each page line for line in the colour of its tag, without the tag lines', async () => {
        const shown = await wide.page.evaluate(() => [...document.querySelectorAll('main > section')].slice(0, 13).map(
            (s) => [...s.querySelectorAll('.page .ln')].map((l) => ({text: l.textContent, colour: getComputedStyle(l).color}))));
        pages.forEach((page, n) => {
            const expected = shownLines(page);
            const got = shown[n];
            assert.strictEqual(got.length, expected.length, `section ${n + 1}: line count`);
            expected.forEach((line, i) => {
                assert.strictEqual(got[i].text, line.text, `section ${n + 1}, text line ${i + 1}`);
                if (line.text.trim() !== '')
                    assert.strictEqual(got[i].colour, tint(line.colour), `section ${n + 1}, text line ${i + 1}`);
            });
        });
        assert.strictEqual(await wide.page.evaluate(() => document.querySelectorAll('[style]').length), 0,
                           'colours come from classes, not inline styles');
    });

    it('copies a section as its plain text', async () => {
        const copied = await wide.page.evaluate(async () => {
            const got = [];
            Object.defineProperty(navigator, 'clipboard', {
                value: {writeText: (t) => (got.push(t), Promise.resolve())},
                configurable: true,
            });
            const buttons = [...document.querySelectorAll('main > section button.copy')];
            for (const b of buttons.slice(0, 13)) {
                if (b.hidden)
                    return null;
                b.click();
            }
            await new Promise((r) => setTimeout(r, 0));
            return {got, status: document.querySelector('[role=status]').textContent};
        });
        assert.ok(copied, 'the copy buttons are shown');
        pages.forEach((page, n) => {
            const expected = shownLines(page).map((l) => `${l.text}\n`).join('');
            assert.strictEqual(copied.got[n], expected, `section ${n + 1}`);
        });
        assert.match(copied.status, /copied/);
    });

    it('joins a vertical box line across three table lines with no gap', async () => {
        const box = await wide.page.evaluate(() => {
            for (const block of document.querySelectorAll('main .wide:not(.art)')) {
                const lines = [...block.querySelectorAll('.ln')];
                for (let i = 0; i + 2 < lines.length; ++i) {
                    const col = lines[i].textContent.indexOf('│');
                    if (col < 0 || [1, 2].some((d) => lines[i + d].textContent[col] !== '│'))
                        continue;
                    block.scrollIntoView({block: 'center'});
                    const rects = [0, 1, 2].map((d) => {
                        const walker = document.createTreeWalker(lines[i + d], NodeFilter.SHOW_TEXT);
                        let offset = col;
                        for (let node = walker.nextNode(); node; node = walker.nextNode()) {
                            if (offset < node.length) {
                                const range = document.createRange();
                                range.setStart(node, offset);
                                range.setEnd(node, offset + 1);
                                return range.getBoundingClientRect().toJSON();
                            }
                            offset -= node.length;
                        }
                        return null;
                    });
                    return rects;
                }
            }
            return null;
        });
        assert.ok(box, 'a table with a vertical line over three lines');
        const top = box[0].top + box[0].height / 2, bottom = box[2].top + box[2].height / 2;
        const clip = {x: Math.floor(box[0].left) - 1, y: Math.round(top), width: Math.ceil(box[0].width) + 2,
                      height: Math.round(bottom - top)};
        const rows = await pixels(browser, await shot(wide.page, clip));
        // The stroke is the column whose darkest pixel is brightest; a gap would leave it black there.
        let best = 0;
        for (let x = 0; x < clip.width; ++x)
            best = Math.max(best, Math.min(...rows.map((r) => Math.max(...r[x]))));
        assert.ok(best > 120, `the line's darkest pixel has level ${best}`);
    });

    it('draws the heading figures in their colours', async () => {
        const kinds = await wide.page.evaluate(
            () => [...new Set([...document.querySelectorAll('main .fig')].map((f) => Number(/fig-(\d+)/.exec(f.className)[1])))]);
        const bar = {7: [1, 0, 0], 8: [0, 1, 0], 9: [0, 0, 1], 10: [1, 1, 0], 11: [1, 0, 1], 12: [0, 1, 1], 13: [1, 1, 1]};
        const ramp = {2: [1, 1, 1], 3: [1, 0, 0], 4: [0, 1, 0], 5: [0, 0, 1]};
        assert.ok(kinds.length > 0, 'the issue has heading figures');
        for (const k of kinds) {
            const r = await wide.page.evaluate((sel) => {
                const f = document.querySelector(sel);
                f.scrollIntoView({block: 'center'});
                return f.getBoundingClientRect().toJSON();
            }, `main .fig-${k}`);
            const rows = await pixels(browser, await shot(wide.page,
                {x: Math.round(r.left), y: Math.round(r.top), width: Math.round(r.width), height: Math.round(r.height)}));
            // Row 6 of the reader's 12: the single-row figures' row and the bars' brightest.
            const y = Math.floor(rows.length * 6.5 / 12), mid = Math.floor(rows[0].length / 2);
            let x = mid, want;
            if (k === 1)
                want = [255, 255, 255];
            else if (ramp[k])
                want = ramp[k].map((m) => 250 * m);
            else if (k === 6)
                x = 0, want = [125, 125, 125];
            else
                want = bar[k].map((m) => 200 * m);
            const got = rows[y][x];
            assert.ok(got.every((v, i) => Math.abs(v - want[i]) <= 3), `<H${k}>: ${got} where ${want} was due`);
            // Above the figure the line is the page's black.
            assert.deepStrictEqual(rows[1][mid], [0, 0, 0], `<H${k}> stays inside its rows`);
        }
    });

    it('carries the intro\'s texts, the tunes and the scroller\'s text in its colours', async () => {
        const texts = issueTexts();
        const shown = await wide.page.evaluate(() => {
            const intros = [...document.querySelectorAll('#intro .intro')];
            const lines = (i) => [...intros[i].querySelectorAll('.il')].map((l) => l.textContent);
            const scroll = (i) => intros[i].querySelector('.iscroll').textContent;
            return {
                intro: [...lines(0), scroll(0), ...lines(1), scroll(1)],
                tunes: [...document.querySelectorAll('#tunes tbody tr')].map(
                    (r) => [...r.cells].slice(1).map((c) => c.textContent).join('\t')),
                scroll: [...document.querySelectorAll('#scroller .scroll span')].map(
                    (s) => ({text: s.textContent, colour: getComputedStyle(s).color})),
            };
        });
        // The dump has the scroll texts after the spaces the program puts in front of them.
        const intro = texts.intro.slice(0, 12);
        intro[5] = intro[5].replace(/^ {61}/, '');
        intro[11] = intro[11].replace(/^ {61}/, '');
        assert.deepStrictEqual(shown.intro, intro);
        assert.deepStrictEqual(shown.tunes, texts.tunes);
        // A brace group hides its three cells; one of the eight codes also sets the colour after it.
        const Codes = 'WRGBDYPC';
        const want = [];
        const text = texts.scroll.replace(/^ {101}/, '');
        for (let i = 0, colour = 1; i < text.length;) {
            if (text[i] === '{' && text[i + 2] === '}') {
                if (Codes.includes(text[i + 1]))
                    colour = Codes.indexOf(text[i + 1]) + 1;
                i += 3;
            } else {
                want.push(`${text[i++]}:${colour}`);
            }
        }
        const got = shown.scroll.flatMap((s) => [...s.text].map((c) => `${c}:${[1, 2, 3, 4, 5, 6, 7, 8].find((k) => tint(k) === s.colour)}`));
        assert.strictEqual(got.join(''), want.join(''));
    });

    it('reads at 375 pixels: the page never scrolls sideways, prose wraps, tables scroll in their box', async () => {
        const m = await narrow.page.evaluate(() => ({
            page: document.documentElement.scrollWidth,
            view: document.documentElement.clientWidth,
            proseOverflow: [...document.querySelectorAll('.prose')].filter((p) => p.scrollWidth > p.clientWidth + 1).length,
            scrolling: [...document.querySelectorAll('.wide')].filter((w) => w.scrollWidth > w.clientWidth).length,
        }));
        assert.ok(m.page <= m.view, `the page is ${m.page} pixels wide in a ${m.view} pixel view`);
        assert.strictEqual(m.proseOverflow, 0, 'paragraphs wider than the view');
        assert.ok(m.scrolling > 0, 'no table or art box scrolls sideways at 375 pixels');
    });

    it('asks for nothing beyond itself and logs no errors', () => {
        for (const view of [wide, narrow]) {
            assert.deepStrictEqual(view.errors, []);
            assert.deepStrictEqual(view.requests.filter((u) => u !== pageUrl && !u.startsWith('data:')), []);
        }
    });

    it('has no serious or critical accessibility findings at either width', async () => {
        for (const view of [wide, narrow]) {
            const found = await accessibilityViolations(view.page);
            assert.deepStrictEqual(found.map((v) => `${v.id}: ${v.nodes.length} × ${v.nodes[0].target}`), []);
        }
        const landmarks = await wide.page.evaluate(() => ({
            lang: document.documentElement.lang,
            h1: document.querySelectorAll('h1').length,
            main: document.querySelectorAll('main').length,
            nav: document.querySelectorAll('nav').length,
            art: [...document.querySelectorAll('.wide.art')].every((a) => a.getAttribute('role') === 'img' && a.getAttribute('aria-label')),
        }));
        assert.deepStrictEqual(landmarks, {lang: 'en', h1: 1, main: 1, nav: 1, art: true});
    });
});
