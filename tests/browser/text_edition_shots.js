// tests/browser/text_edition_shots.js -- screenshots of the text edition for docs/:
//   NODE_PATH=build/browser/node_modules node tests/browser/text_edition_shots.js build/quorvane-NN.html docs/text-edition
// writes top, chart and interview at 1280 and 375 pixels wide (PNG).
'use strict';
const path = require('path');
const {pathToFileURL} = require('url');
const {launch} = require('./chromium');

const Views = [
    {name: 'top', selector: null},
    {name: 'chart', selector: '#monthly-chart'},
    {name: 'interview', selector: '#monthly-interview'},
];
const Widths = [
    {width: 1280, height: 900},
    {width: 375, height: 812},
];

// Writes the screenshots of `html` into `outDir`; returns their file names.
async function takeShots(html, outDir) {
    // Without scroll bars, whose thumbs would move with every change of the page's length.
    const browser = await launch({args: ['--hide-scrollbars']});
    const files = [];
    try {
        for (const size of Widths) {
            const page = await browser.newPage();
            await page.setViewport(size);
            await page.goto(pathToFileURL(path.resolve(html)).href, {waitUntil: 'load'});
            await page.evaluate(() => document.fonts.ready);
            for (const view of Views) {
                await page.evaluate((sel) => {
                    if (sel)
                        document.querySelector(sel).scrollIntoView({block: 'start'});
                    else
                        window.scrollTo(0, 0);
                }, view.selector);
                const name = `${view.name}-${size.width}.png`;
                await page.screenshot({path: path.join(outDir, name)});
                files.push(name);
            }
            await page.close();
        }
    } finally {
        await browser.close();
    }
    return files;
}

async function main() {
    const [html, outDir] = process.argv.slice(2);
    if (!html || !outDir) {
        console.error('usage: text_edition_shots.js PAGE.html OUT_DIR');
        process.exit(2);
    }
    for (const name of await takeShots(html, outDir))
        console.log(path.join(outDir, name));
}

module.exports = {takeShots};

if (require.main === module) {
    main().catch((e) => {
        console.error(e.message);
        process.exit(1);
    });
}
