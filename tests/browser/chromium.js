// tests/browser/chromium.js -- Debian's chromium, headless, for the browser tests
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

function isExecutable(file) {
    try {
        fs.accessSync(file, fs.constants.X_OK);
        return fs.statSync(file).isFile();
    } catch {
        return false;
    }
}

// $CHROMIUM when set, else the first chromium on PATH; nothing is ever downloaded.
function findChromium() {
    const named = process.env.CHROMIUM;
    if (named) {
        if (!isExecutable(named))
            throw new Error(`CHROMIUM=${named} is not an executable file`);
        return named;
    }
    for (const dir of (process.env.PATH || '').split(path.delimiter)) {
        for (const name of ['chromium', 'chromium-browser']) {
            const file = path.join(dir || '.', name);
            if (isExecutable(file))
                return file;
        }
    }
    throw new Error('no chromium on PATH: install Debian\'s chromium package or set CHROMIUM to the browser');
}

function chromiumArgs(userDataDir) {
    const args = [
        '--headless=new',
        '--disable-gpu',
        '--disable-quic',
        '--no-first-run',
        '--disable-background-networking',
        '--disable-component-update',
        '--disable-sync',
        `--user-data-dir=${userDataDir}`,
    ];
    // Chromium refuses to start its sandbox as root.
    if (process.getuid?.() === 0)
        args.push('--no-sandbox');
    return args;
}

// A fresh profile in a temporary folder, removed again when the browser goes away.
async function launch({width = 1280, height = 800, args = []} = {}) {
    const userDataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'quorvane-chromium-'));
    const remove = () => fs.rmSync(userDataDir, {recursive: true, force: true});
    let browser;
    try {
        browser = await puppeteer.launch({
            executablePath: findChromium(),
            ignoreDefaultArgs: true,
            pipe: true,
            args: [...chromiumArgs(userDataDir), ...args, 'about:blank'],
            defaultViewport: {width, height},
        });
    } catch (e) {
        remove();
        throw e;
    }
    // After the process is gone: on 'disconnected' it may still be writing the profile.
    browser.process().once('exit', remove);
    return browser;
}

// Console errors, failed requests and uncaught exceptions of a page, collected as they happen.
function collectErrors(page) {
    const errors = [];
    page.on('console', (m) => {
        if (m.type() === 'error')
            errors.push(`console: ${m.text()}`);
    });
    page.on('pageerror', (e) => errors.push(`exception: ${e.message}`));
    page.on('requestfailed', (r) => errors.push(`request failed: ${r.url()}`));
    return errors;
}

// axe-core run inside the page (evaluated, so a page's Content-Security-Policy does not block it);
// returns the violations whose impact is one of `impacts`.
async function accessibilityViolations(page, impacts = ['serious', 'critical']) {
    const source = fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');
    await page.evaluate(source);
    const result = await page.evaluate(() => window.axe.run(document));
    return result.violations.filter((v) => impacts.includes(v.impact));
}

module.exports = {findChromium, chromiumArgs, launch, collectErrors, accessibilityViolations};
