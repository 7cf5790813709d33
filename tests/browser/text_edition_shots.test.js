// tests/browser/text_edition_shots.test.js -- the screenshots in docs/text-edition are what
// text_edition_shots.js makes of today's page:   node text_edition_shots.test.js PAGE.html DOCS_DIR
'use strict';
const assert = require('assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const {describe, it} = require('node:test');
const {takeShots} = require('./text_edition_shots');

const [htmlPath, docsDir] = process.argv.slice(2);

describe('the text edition\'s screenshots', () => {
    it('are the ones its script makes, byte for byte', async () => {
        const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'quorvane-shots-'));
        try {
            const made = await takeShots(htmlPath, dir);
            const kept = fs.readdirSync(docsDir).filter((f) => f.endsWith('.png')).sort();
            assert.deepStrictEqual(kept, [...made].sort(), 'the screenshots in the docs');
            const stale = made.filter((name) => !fs.readFileSync(path.join(dir, name)).equals(fs.readFileSync(path.join(docsDir, name))));
            assert.deepStrictEqual(stale, [], 'remake them: NODE_PATH=build/browser/node_modules node ' +
                                              'tests/browser/text_edition_shots.js build/quorvane-24.html docs/text-edition');
        } finally {
            fs.rmSync(dir, {recursive: true, force: true});
        }
    });
});
