// tests/browser/text_edition_print.test.js -- the text edition on paper: chromium's PDF, read back
// with poppler's pdftotext and pdftoppm:   node text_edition_print.test.js PAGE.html QUORVANE_REPLAY
'use strict';
const assert = require('assert');
const {execFileSync} = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const {pathToFileURL} = require('url');
const {describe, it, before, after} = require('node:test');
const {launch, accessibilityViolations} = require('./chromium');

const [htmlPath, replay] = process.argv.slice(2);
const pageUrl = pathToFileURL(path.resolve(htmlPath || '')).href;

// WCAG's contrast of two sRGB colours.
function contrast(a, b) {
    const lum = (c) => {
        const [r, g, bl] = c.map((v) => {
            const s = v / 255;
            return s <= 0.03928 ? s / 12.92 : ((s + 0.055) / 1.055) ** 2.4;
        });
        return 0.2126 * r + 0.7152 * g + 0.0722 * bl;
    };
    const [x, y] = [lum(a), lum(b)].sort((p, q) => q - p);
    return (x + 0.05) / (y + 0.05);
}

// The share of ink on the pages: 1 - mean grey level of pdftoppm's rendering, over all pages.
function inkCoverage(pdf, dir) {
    execFileSync('pdftoppm', ['-r', '30', '-gray', pdf, path.join(dir, 'page')]);
    let ink = 0, pixels = 0;
    for (const name of fs.readdirSync(dir).filter((f) => f.endsWith('.pgm'))) {
        const data = fs.readFileSync(path.join(dir, name));
        // P5 header: magic, width, height, maxval, each followed by white space
        let at = 0;
        const fields = [];
        while (fields.length < 4) {
            while (/\s/.test(String.fromCharCode(data[at])))
                ++at;
            let start = at;
            while (!/\s/.test(String.fromCharCode(data[at])))
                ++at;
            fields.push(data.toString('latin1', start, at));
        }
        const body = data.subarray(at + 1);
        for (const v of body)
            ink += 255 - v;
        pixels += body.length;
    }
    return ink / 255 / pixels;
}

describe('the text edition in print', () => {
    let browser, page, dir, pdf, text, tribute, captions;

    before(async () => {
        dir = fs.mkdtempSync(path.join(os.tmpdir(), 'quorvane-print-'));
        execFileSync(replay, ['--dump', dir]);
        const intro = fs.readFileSync(path.join(dir, 'intro.txt'), 'latin1').split('\n');
        tribute = intro.slice(6, 11).filter((l) => /[A-Za-z]{4}/.test(l));
        captions = fs.readFileSync(path.join(dir, 'captions.txt'), 'latin1').split('\n').filter((l) => l);
        browser = await launch();
        page = await browser.newPage();
        await page.setViewport({width: 1280, height: 900});
        await page.goto(pageUrl, {waitUntil: 'load'});
        await page.evaluate(() => document.fonts.ready);
        pdf = path.join(dir, 'edition.pdf');
        fs.writeFileSync(pdf, await page.pdf({format: 'A4', printBackground: true}));
        text = execFileSync('pdftotext', ['-layout', pdf, '-'], {maxBuffer: 64 << 20}).toString('utf8');
        await page.emulateMediaType('print');
    });
    after(async () => {
        if (browser)
            await browser.close();
        if (dir)
            fs.rmSync(dir, {recursive: true, force: true});
    });

    it('puts little ink on white paper and every text in a colour of at least 4.5:1 on white', async () => {
        const ink = inkCoverage(pdf, dir);
        assert.ok(ink <= 0.10, `ink covers ${(100 * ink).toFixed(1)} % of the pages`);
        const weak = await page.evaluate(() => {
            const out = new Map();
            const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
            for (let node = walker.nextNode(); node; node = walker.nextNode()) {
                const el = node.parentElement;
                if (!node.data.trim() || el.getClientRects().length === 0)
                    continue;
                const style = getComputedStyle(el);
                if (style.visibility === 'hidden')
                    continue;
                const c = style.color.match(/[\d.]+/g).map(Number);
                if (c.length === 4 && c[3] === 0)
                    continue;  // the shades' characters: their cells are drawn as fills
                out.set(style.color, el.className || el.tagName);
            }
            return [...out.entries()];
        });
        const low = weak.map(([colour, where]) => [colour, where, contrast(colour.match(/[\d.]+/g).slice(0, 3).map(Number), [255, 255, 255])])
                        .filter(([, , ratio]) => ratio < 4.5);
        assert.deepStrictEqual(low, []);
        const grounds = await page.evaluate(() => ['html', 'body', '.page', '.intro', '.scroll'].map(
            (sel) => getComputedStyle(document.querySelector(sel)).backgroundColor));
        for (const g of grounds)
            assert.ok(g === 'rgb(255, 255, 255)' || g === 'rgba(0, 0, 0, 0)', `a ground of ${g}`);
    });

    it('prints the tribute texts and no buttons, with each section on a page of its own', () => {
        for (const line of tribute)
            assert.ok(text.includes(line.trim()), `the tribute line "${line.trim()}"`);
        assert.ok(!text.includes('Copy this section'), 'a copy button is printed');
        assert.ok(!text.includes('Back to contents'), 'a link back to the contents is printed');
        const pages = text.split('\f');
        const firsts = pages.map((p) => (p.split('\n').find((l) => l.trim()) || '').trim());
        for (const caption of captions)
            assert.ok(firsts.includes(caption), `"${caption}" does not start a page`);
    });

    it('breaks no box and no table row across two pages and repeats table headers', () => {
        const pages = text.split('\f');
        pages.forEach((p, i) => {
            const count = (re) => (p.match(re) || []).length;
            assert.strictEqual(count(/┌/g), count(/└/g), `page ${i + 1}: ┌ and └`);
            assert.strictEqual(count(/╔/g), count(/╚/g), `page ${i + 1}: ╔ and ╚`);
        });
        // A release row never comes first on a page: a list that goes on shows its header again.
        const header = /^\s*DATE\s+TYPE\s+TITLE\s+EVENT\s+PLACE\s+PTS\s*$/, row = /^\s*\d{4}-\d\d\s+\S.*\s(\d+(st|nd|rd|th)|-)\s+([\d,]+|-)\s*$/;
        let lists = 0;
        pages.forEach((p, i) => {
            const lines = p.split('\n');
            const h = lines.findIndex((l) => header.test(l)), r = lines.findIndex((l) => row.test(l));
            lists += h >= 0;
            assert.ok(r < 0 || (h >= 0 && h < r), `page ${i + 1} starts with a release row: ${lines[r]}`);
        });
        assert.ok(lists > 0, 'the release lists are printed');
    });

    it('has no serious or critical accessibility findings in print', async () => {
        const found = await accessibilityViolations(page);
        assert.deepStrictEqual(found.map((v) => `${v.id}: ${v.nodes.length} × ${v.nodes[0].target}`), []);
    });
});
