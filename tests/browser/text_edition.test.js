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

// The marks of the page files: "<<< NAME" ... ">>>", with the lines between them.
function pageBlocks() {
    const dir = path.join(contentDir, 'sections');
    return fs.readdirSync(dir).filter((f) => /^\d\d-.*\.txt$/.test(f)).sort().map((f) => {
        const lines = fs.readFileSync(path.join(dir, f), 'utf8').split('\n');
        const blocks = [];
        for (const line of lines) {
            if (line.startsWith('<<< '))
                blocks.push({name: line.slice(4), lines: []});
            else if (line === '>>>')
                blocks[blocks.length - 1].closed = true;
            else if (blocks.length && !blocks[blocks.length - 1].closed)
                blocks[blocks.length - 1].lines.push(line);
        }
        return blocks;
    });
}

const slugOf = (s) => slug(s.replace(/[\u2500-\u259f]/g, ' '));
const isTag = (line) => ColourTags.includes(line) || HeadingTag.test(line);

// The lines of a generated block that the page must carry as a table's header row: a box's row above
// its first "┼" join, or a header line over a "─" rule.
function tableHeaders(block) {
    const lines = block.lines.filter((l) => !isTag(l));
    const join = lines.findIndex((l) => /^\s*├.*┼/.test(l));
    if (join > 0)
        return lines[join - 1];
    if (lines.length > 2 && /^\s*─+\s*$/.test(lines[1]) && lines[0].trim())
        return lines[0];
    return null;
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
    let browser, wide, narrow, smallest, pages, captions, blocks;

    before(async () => {
        pages = issuePages();
        captions = issueCaptions();
        blocks = pageBlocks();
        browser = await launch();
        wide = await open(browser, 1280, 900);
        narrow = await open(browser, 375, 812);
        smallest = await open(browser, 320, 640);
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

    it('makes a table with header cells and rows of every chart and stat table the pages mark', async () => {
        const want = blocks.map((b) => b.map(tableHeaders).filter((h) => h));
        assert.ok(want.flat().length > 0, 'the pages mark tables');
        for (const view of [wide, narrow]) {
            const got = await view.page.evaluate(() => [...document.querySelectorAll('main > section')].slice(0, 13).map(
                (s) => [...s.querySelectorAll('table thead tr:not(.frame)')].map((r) => r.textContent)));
            want.forEach((headers, n) => assert.deepStrictEqual(got[n], headers, `section ${n + 1}`));
            // Through the accessibility tree: a table, its column headers and its rows, in page order.
            const tree = await view.page.accessibility.snapshot({interestingOnly: false});
            const found = [];
            const walk = (node, table) => {
                if (node.role === 'table')
                    found.push(table = {columnheader: 0, row: 0});
                else if (table && (node.role === 'columnheader' || node.role === 'row'))
                    ++table[node.role];
                (node.children || []).forEach((c) => walk(c, table));
            };
            walk(tree, null);
            const all = await view.page.evaluate(() => [...document.querySelectorAll('main > section table')].map((t) => ({
                id: t.id,
                th: t.querySelectorAll('th').length,
                rows: t.querySelectorAll('tbody tr:not([aria-hidden])').length,
            })));
            all.forEach((counts, i) => {
                assert.ok(counts.th >= 2 && counts.rows > 0, `${counts.id} has ${counts.th} header cells, ${counts.rows} rows`);
                assert.deepStrictEqual(found[i], {columnheader: counts.th, row: counts.rows + 1}, counts.id);
            });
        }
    });

    it('keeps every cell of every table row inside the view at 375 and 320 pixels', async () => {
        for (const view of [narrow, smallest]) {
            const cut = await view.page.evaluate(() => {
                const width = document.documentElement.clientWidth, out = [];
                for (const row of document.querySelectorAll('main > section table tbody tr.ln')) {
                    if (row.getClientRects().length === 0)
                        continue;
                    for (const cell of row.cells) {
                        for (const r of cell.getClientRects())
                            if (r.width > 0 && (r.left < 0 || r.right > width + 0.5))
                                out.push(`${row.closest('table').id}: "${cell.textContent.trim()}" at ${r.left}..${r.right}`);
                    }
                    // nothing of the row is clipped by a box around it
                    for (let box = row.parentElement; box; box = box.parentElement)
                        if (getComputedStyle(box).overflowX !== 'visible' && box.scrollWidth > box.clientWidth + 1)
                            out.push(`${row.closest('table').id}: scrolls inside ${box.className}`);
                }
                return {out, page: document.documentElement.scrollWidth, width};
            });
            assert.deepStrictEqual(cut.out.slice(0, 5), [], `at ${cut.width} pixels`);
            assert.ok(cut.page <= cut.width, `the page is ${cut.page} pixels wide at ${cut.width}`);
        }
    });

    it('finds the words of every block-art heading and phrases across former line breaks', async () => {
        const words = blocks.flat().filter((b) => b.name.startsWith('banner ')).map((b) => b.name.split(' ').slice(2).join(' '));
        assert.ok(words.length > 0, 'the pages have block-art headings');
        // Two words either side of a break between two lines of one paragraph, from the program's pages.
        const phrases = [];
        for (const page of pages)
            for (let i = 0; i + 1 < page.length; ++i) {
                const [a, b] = [page[i], page[i + 1]];
                const prose = (l) => /^ {2}[A-Za-z][A-Za-z ,.;'-]{50,}$/.test(l) && !/ {3}/.test(l.trim());
                if (prose(a) && prose(b) && a.search(/\S/) === b.search(/\S/))
                    phrases.push(`${a.trim().split(/\s+/).slice(-2).join(' ')} ${b.trim().split(/\s+/).slice(0, 2).join(' ')}`);
            }
        assert.ok(phrases.length >= 10, 'the pages have paragraphs');
        const sample = phrases.filter((_, i) => i % Math.ceil(phrases.length / 40) === 0);
        for (const view of [wide, narrow]) {
            const missed = await view.page.evaluate((all) => all.filter((w) => {
                getSelection().removeAllRanges();
                window.scrollTo(0, 0);
                return !window.find(w, false, false, false, false, false, false);
            }), [...words, ...sample]);
            assert.deepStrictEqual(missed, [], `at ${view === wide ? 1280 : 375} pixels`);
        }
        // A screen reader hears the words, not the art.
        const heard = await wide.page.evaluate(async () => [...document.querySelectorAll('h3.banner')].map((h) => h.querySelector('.word').textContent));
        assert.deepStrictEqual(heard, words);
    });

    it('resolves an id for every chart entry, group, release list, rule and heading, each once', async () => {
        const groups = blocks.flat().filter((b) => b.name.startsWith('group ')).map((b) => `group-${slugOf(b.name.slice(6))}`);
        const lists = blocks.flat().filter((b) => b.name.startsWith('releases ')).map((b) => `releases-${slugOf(b.name.slice(8))}`);
        const rules = pages.flat().map((l) => /^\s*(\d+)\.(\d+)  \S/.exec(l)).filter((m) => m).map((m) => `rule-${m[1]}-${m[2]}`);
        assert.ok(groups.length > 0 && lists.length === groups.length && rules.length > 0);
        const found = await wide.page.evaluate(() => {
            const ids = [...document.querySelectorAll('[id]')].map((e) => e.id);
            const entries = [];
            for (const table of document.querySelectorAll('main table')) {
                const first = table.querySelector('thead th');
                if (first && first.textContent.replace(/[│║]/g, '').trim() === 'POS')
                    for (const row of table.querySelectorAll('tbody tr.ln:not([aria-hidden])'))
                        entries.push({table: table.id, place: row.cells[0].textContent.replace(/[│║]/g, '').trim(), id: row.id});
            }
            return {ids, entries, h3: [...document.querySelectorAll('h3')].filter((h) => !h.id).length};
        });
        assert.deepStrictEqual(found.ids.filter((id, i) => found.ids.indexOf(id) !== i), [], 'ids used twice');
        assert.strictEqual(found.h3, 0, 'headings without an id');
        assert.ok(found.entries.length > 0, 'the charts have entries');
        for (const e of found.entries)
            assert.match(e.id, new RegExp(`^${e.table}-${slug(e.place)}(-\\d+)?$`), `${e.table} place ${e.place}`);
        for (const id of [...groups, ...lists, ...rules, found.entries[2].id]) {
            const at = await wide.page.evaluate((id) => {
                location.hash = id;
                const target = document.querySelector(':target');
                return target ? Math.round(target.getBoundingClientRect().top) : null;
            }, id);
            assert.ok(at !== null && Math.abs(at) <= 1, `#${id} is at ${at}`);
        }
        await wide.page.evaluate(() => { history.replaceState(null, '', location.pathname); window.scrollTo(0, 0); });
    });

    it('reaches the last control from the top within 60 Tab presses at 1280 pixels and focuses only boxes that scroll', async () => {
        const fresh = await open(browser, 1280, 900), page = fresh.page;
        const last = await page.evaluate(() => {
            const all = [...document.querySelectorAll('a[href], button, summary, [tabindex]')]
                            .filter((e) => e.tabIndex >= 0 && !e.hidden && e.getClientRects().length > 0);
            all[all.length - 1].dataset.lastControl = '1';
            return all.length;
        });
        assert.ok(last > 13, 'the page has its controls');
        let presses = 0, reached = false;
        while (presses < 60 && !reached) {
            await page.keyboard.press('Tab');
            ++presses;
            reached = await page.evaluate(() => document.activeElement.dataset.lastControl === '1');
        }
        assert.ok(reached, `the last control is not reached in ${presses} presses`);
        await page.close();
        for (const view of [wide, narrow]) {
            const boxes = await view.page.evaluate(() => [...document.querySelectorAll('.wide, .tbl, .rule')].map((b) => ({
                wide: b.scrollWidth > b.clientWidth + 1 && getComputedStyle(b).overflowX === 'auto',
                focus: b.tabIndex === 0,
                named: b.getAttribute('role') !== null && (b.getAttribute('aria-label') || '').length > 0,
            })));
            assert.deepStrictEqual(boxes.filter((b) => b.wide !== b.focus || (b.focus && !b.named)), [],
                                   'boxes that take focus without scrolling, or scroll without it');
            if (view === narrow)
                assert.ok(boxes.some((b) => b.focus), 'at 375 pixels some box scrolls');
        }
    });

    it('draws ░ ▒ ▓ as the reader\'s flat shades and runs of █ without seams', async () => {
        const page = wide.page;
        const found = await page.evaluate(() => {
            const shade = (k) => [...document.querySelectorAll(`main .art b.s${k}, main .banner b.s${k}`)].find((b) => b.textContent.length >= 2);
            const out = {};
            for (const k of [0, 1, 2, 3]) {
                const b = shade(k);
                if (!b)
                    continue;
                b.scrollIntoView({block: 'center'});
                out[k] = {rect: b.getBoundingClientRect().toJSON(), fill: getComputedStyle(b).backgroundColor};
            }
            return out;
        });
        assert.ok(found[1] && found[2] && found[3], 'the art has runs of ▒, ▓ and █');
        for (const k of Object.keys(found)) {
            await page.evaluate((k) => [...document.querySelectorAll(`main .art b.s${k}, main .banner b.s${k}`)]
                                           .find((b) => b.textContent.length >= 2).scrollIntoView({block: 'center'}), k);
            const r = await page.evaluate((k) => [...document.querySelectorAll(`main .art b.s${k}, main .banner b.s${k}`)]
                                                     .find((b) => b.textContent.length >= 2).getBoundingClientRect().toJSON(), k);
            const rows = await pixels(browser, await shot(page, {x: Math.ceil(r.left) + 1, y: Math.ceil(r.top) + 1,
                                                                 width: Math.floor(r.width) - 2, height: Math.floor(r.height) - 2}));
            const want = found[k].fill.match(/\d+/g).map(Number);
            const off = rows.flat().filter((p) => p.some((v, i) => Math.abs(v - want[i]) > 2));
            assert.strictEqual(off.length, 0, `shade ${k}: ${off.length} pixels differ from ${want}, e.g. ${off[0]}`);
        }
        // two █ runs stacked in one banner: the columns where both stand, over both lines
        const s = await page.evaluate(() => {
            for (const head of document.querySelectorAll('main .banner')) {
                head.scrollIntoView({block: 'center'});
                const runs = [...head.querySelectorAll('b.s3')].map((b) => b.getBoundingClientRect());
                for (const a of runs)
                    for (const b of runs)
                        if (Math.abs(b.top - a.bottom) < 1 && b.left < a.right - 4 && a.left < b.right - 4)
                            return {x: Math.max(a.left, b.left) + 1, y: a.top + 1,
                                    width: Math.min(a.right, b.right) - Math.max(a.left, b.left) - 2, height: b.bottom - a.top - 2};
            }
            return null;
        });
        assert.ok(s, 'a banner with two stacked █ runs');
        const rows = await pixels(browser, await shot(page, {x: Math.ceil(s.x), y: Math.ceil(s.y), width: Math.floor(s.width), height: Math.floor(s.height)}));
        const darkest = Math.min(...rows.flat().map((p) => Math.max(...p)));
        assert.ok(darkest > 120, `a seam between stacked █ runs: a pixel at level ${darkest}`);
    });

    it('asks for nothing beyond itself and logs no errors', () => {
        for (const view of [wide, narrow, smallest]) {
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
