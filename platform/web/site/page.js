// platform/web/site/page.js -- starts the magazine after a gesture (browsers allow sound only then), shows
// the closing screen at its end, and runs replay scripts for ?replay=NAME
'use strict';

const FrameBytes = 800 * 600 * 4;

function loadScript(src) {
    return new Promise((resolve, reject) => {
        const s = document.createElement('script');
        s.src = src;
        s.onload = resolve;
        s.onerror = () => reject(new Error(`cannot load ${src}`));
        document.head.appendChild(s);
    });
}

async function fetchBytes(name) {
    const r = await fetch(name);
    if (!r.ok)
        throw new Error(`${name}: ${r.status} ${r.statusText}`);
    if (r.redirected)  // a folder, sent on to its index
        throw new Error(`${name} is a folder`);
    return new Uint8Array(await r.arrayBuffer());
}

// The SID tune's recording, compressed, and where it loops (in samples of its own rate). An offline
// context decodes it, so no gesture is needed; the buffer then plays in the page's live context.
async function loadSid() {
    const [bytes, info] = await Promise.all([fetchBytes('intro-sid.ogg'),
        fetch('intro-sid.json').then((r) => r.json())]);
    const buffer = await new OfflineAudioContext(1, 1, info.rate).decodeAudioData(bytes.buffer);
    return {buffer, loopStart: info.loopStart / info.rate, loopEnd: info.loopEnd / info.rate};
}

// One output for both players, with an analyser the tests read the level from.
function makeSound() {
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context)
        return null;
    let context;
    try {
        context = new Context({sampleRate: 44100});
    } catch {
        context = new Context();
    }
    const analyser = context.createAnalyser();
    analyser.fftSize = 2048;
    analyser.connect(context.destination);
    const probe = new Float32Array(analyser.fftSize);
    return {
        context,
        output: analyser,
        sid: null,
        level() {
            analyser.getFloatTimeDomainData(probe);
            let sum = 0;
            for (const v of probe)
                sum += v * v;
            return Math.sqrt(sum / probe.length);
        },
        close() {
            context.close();
        },
    };
}

// The service worker keeps the site's files (a page from file:// or another insecure origin has none).
function keepOffline() {
    if (!('serviceWorker' in navigator) || !window.isSecureContext)
        return;
    window.quorvaneOffline = navigator.serviceWorker.register('sw.js').then(() => navigator.serviceWorker.ready)
        .catch((e) => console.warn(`the magazine cannot be kept for reading offline: ${e.message}`));
}

async function runLive() {
    const prompt = document.getElementById('start-prompt');
    const canvas = document.getElementById('screen');
    const loadStart = performance.now();
    const timing = (window.quorvaneTiming = {loadStart});
    const factory = loadScript('quorvane.js');
    const module = {canvas};
    module.onFrame = () => {
        if (timing.firstFrame === undefined) {
            timing.firstFrame = performance.now();
            keepOffline();  // all the magazine needs is here: kept now, the start not slowed
        }
    };
    module.onEnd = (status) => {
        timing.status = status;
        canvas.hidden = true;
        document.body.classList.remove('running');
        document.getElementById('closing').hidden = false;
        document.getElementById('again').focus();
    };
    if (touchFirst())
        for (const e of document.querySelectorAll('.keys'))
            e.hidden = !e.classList.contains('touch');
    await factory;
    const instance = await window.QuorvaneLive(module);
    window.quorvane = instance;
    // Fetched after the magazine's code, which alone the prompt waits for, so that on a slow line the
    // two do not share it; the intro waits for the tune. Without it the intro runs silent.
    const sidLoaded = loadSid().then((sid) => {
        timing.sidLoaded = performance.now();
        return sid;
    }, (e) => {
        console.error(`the intro's tune cannot be played: ${e.message}`);
        return null;
    });
    prompt.textContent = touchFirst() ? 'Tap to start.' : 'Click, or press Enter or Space, to start.';
    timing.ready = performance.now();

    // A link to a section (index.html#monthly-chart, the text edition's anchors) opens the reader on it.
    const linked = await linkedSection();
    const readerNow = document.getElementById('reader-now');
    if (window.matchMedia('(prefers-reduced-motion: reduce)').matches)
        readerNow.hidden = false;  // the reader straight away, without the intro's motion

    let started = false;
    const start = async (e, section = linked) => {
        if (started)
            return;
        started = true;
        module.startSection = section;
        if (e.clientX !== undefined)
            module.startPoint = [e.clientX, e.clientY];
        const sound = makeSound();  // within the gesture, which lets it sound
        if (sound)
            sound.context.resume();  // not awaited: after Escape it waits for another gesture
        module.sound = sound;
        window.quorvaneSound = sound;
        timing.started = performance.now();
        if (timing.sidLoaded === undefined && !section)
            prompt.textContent = 'Loading the intro\u2019s tune\u2026';
        const sid = section ? null : await sidLoaded;  // no intro, no tune to wait for
        if (sound)
            sound.sid = sid;
        document.getElementById('start').hidden = true;
        document.body.classList.add('running');
        timing.running = performance.now();
        instance.callMain([]);
    };
    // The gesture only starts the magazine: a click is over (button up) before the program listens,
    // and of a key only its release can follow, which changes nothing. A link or a button on the start
    // screen does its own work, however clicked, and Tab and the other keys only move the focus.
    window.addEventListener('click', (e) => {
        if (e.button === 0 && !e.target.closest('a, button'))
            start(e);
    });
    readerNow.querySelector('button').addEventListener('click', (e) => start(e, linked || 1));
    window.addEventListener('keydown', (e) => {
        const plain = !e.ctrlKey && !e.altKey && !e.metaKey && !e.repeat;
        if (plain && (e.key === 'Enter' || e.key === ' ') && !e.target.closest('a, button')) {
            e.preventDefault();
            start(e);
        }
    });
    if (sessionStorage.getItem(AgainKey)) {
        // "Start again": that click still lets the page sound, and the magazine starts at once.
        sessionStorage.removeItem(AgainKey);
        start({});
    }
    // A browser may still hold the sound back (after "Start again", say): any gesture wakes it.
    const wake = () => {
        if (module.sound && module.sound.context.state === 'suspended')
            module.sound.context.resume();
    };
    for (const type of ['mousedown', 'keydown', 'touchend'])
        window.addEventListener(type, wake);
    handOverTouch(canvas);
    handOverWheel(canvas);
}

const AgainKey = 'quorvane-start-again';

// The section numbered by the page's anchor in the text edition's order (sections.json), or 0.
async function linkedSection() {
    try {
        const anchor = decodeURIComponent(location.hash.slice(1));
        if (!anchor)
            return 0;
        const n = (await (await fetch('sections.json')).json()).indexOf(anchor);
        return n >= 0 ? n + 1 : 0;
    } catch {
        return 0;  // a malformed anchor, or a site without the text edition and so without anchors
    }
}

// A phone or tablet: the start screen speaks of taps.
function touchFirst() {
    return window.matchMedia('(pointer: coarse)').matches && !window.matchMedia('(pointer: fine)').matches;
}

// Touch as the mouse: the first finger down is the button down at its place, its moves the pointer's,
// lifting it the button up, so a tap is a click at once and a drag drags the text, the strip or the thumb.
// The page itself neither scrolls nor zooms under the finger, and no mouse events are made up after.
function handOverTouch(canvas) {
    let finger = null;
    const send = (type, t) => canvas.dispatchEvent(new MouseEvent(type, {bubbles: true, cancelable: true,
        clientX: t.clientX, clientY: t.clientY, button: 0, buttons: type === 'mouseup' ? 0 : 1}));
    const find = (list) => [...list].find((t) => t.identifier === finger);
    canvas.addEventListener('touchstart', (e) => {
        e.preventDefault();
        if (finger !== null)
            return;
        const t = e.changedTouches[0];
        finger = t.identifier;
        send('mousemove', t);
        send('mousedown', t);
    }, {passive: false});
    canvas.addEventListener('touchmove', (e) => {
        e.preventDefault();
        const t = find(e.changedTouches);
        if (t)
            send('mousemove', t);
    }, {passive: false});
    const lift = (e) => {
        e.preventDefault();
        const t = find(e.changedTouches);
        if (t) {
            finger = null;
            send('mouseup', t);
        }
    };
    canvas.addEventListener('touchend', lift, {passive: false});
    canvas.addEventListener('touchcancel', lift, {passive: false});
}

// The wheel anywhere in the window turns the magazine's wheel, over the black bars too.
function handOverWheel(canvas) {
    window.addEventListener('wheel', (e) => {
        e.preventDefault();
        if (e.target !== canvas && document.body.classList.contains('running'))
            canvas.dispatchEvent(new WheelEvent('wheel', {bubbles: true, cancelable: true, deltaX: e.deltaX,
                deltaY: e.deltaY, deltaMode: e.deltaMode, clientX: e.clientX, clientY: e.clientY}));
    }, {passive: false});
}

// The full-screen button and F11 (which the browser would otherwise take as its own, less full).
// The button's presses are kept from the magazine, which would take them for clicks on its frame:
// this listener runs before the program's own, which it adds to the window later.
function setUpFullScreen() {
    const button = document.getElementById('fullscreen');
    if (!document.fullscreenEnabled) {
        button.hidden = true;
        return;
    }
    const toggle = () => (document.fullscreenElement ? document.exitFullscreen() :
        document.documentElement.requestFullscreen()).catch(() => {});
    button.addEventListener('click', toggle);
    for (const type of ['mousedown', 'mouseup'])
        window.addEventListener(type, (e) => {
            if (e.target === button)
                e.stopImmediatePropagation();
        }, true);
    window.addEventListener('keydown', (e) => {
        if (e.key === 'F11' && !e.ctrlKey && !e.altKey && !e.metaKey) {
            e.preventDefault();
            toggle();
        }
    });
    document.addEventListener('fullscreenchange', () =>
        button.setAttribute('aria-pressed', document.fullscreenElement ? 'true' : 'false'));
}

// The script NAME's place in the site, when it names a file there: relative, not a folder, and not
// reaching above the site with '..'. Anything else the tool is left to find missing, as on the desktop.
function siteFile(name) {
    if (name === '' || name.startsWith('/') || name.endsWith('/'))
        return null;
    const parts = [];
    for (const part of name.split('/')) {
        if (part === '..') {
            if (parts.length === 0)
                return null;
            parts.pop();
        } else if (part !== '.' && part !== '') {
            parts.push(part);
        }
    }
    const last = name.split('/').pop();
    return last === '.' || last === '..' || parts.length === 0 ? null : parts.join('/');
}

// ?replay=NAME: the replay tool on the script NAME from this server, run with the site's folder as its
// own, its output, messages, status and shots written into the page.
async function runReplay(name) {
    document.getElementById('start').hidden = true;
    document.getElementById('screen').hidden = true;
    document.getElementById('replay').hidden = false;
    const file = siteFile(name);
    const text = file === null ? null :
        await fetchBytes(file.split('/').map(encodeURIComponent).join('/')).catch(() => null);
    await loadScript('quorvane-replay.js');
    const out = [], err = [], shots = [];
    const instance = await window.QuorvaneReplay({
        print: (line) => out.push(line),
        printErr: (line) => err.push(line),
        onShot: (shotFile, shotPath, bytes) => shots.push({file: shotFile, path: shotPath, bytes}),
    });
    const FS = instance.FS;
    FS.mkdir('/site');
    FS.chdir('/site');
    if (text) {
        FS.mkdirTree(`/site/${file.slice(0, file.lastIndexOf('/') + 1)}`);
        FS.writeFile(`/site/${file}`, text);
    }
    const status = instance.callMain([name]);
    const lines = (list) => (list.length ? list.join('\n') + '\n' : '');
    document.getElementById('replay-stdout').textContent = lines(out);
    document.getElementById('replay-stderr').textContent = lines(err);
    document.getElementById('replay-status').textContent = String(status);
    const shotsBox = document.getElementById('replay-shots');
    for (const shot of shots) {
        const img = document.createElement('img');
        img.className = 'replay-shot';
        img.dataset.file = shot.file;
        img.dataset.path = shot.path;
        img.alt = shot.file;
        const png = shot.path.endsWith('.png');
        let binary = '';
        for (let i = 0; i < shot.bytes.length; i += 0x8000)
            binary += String.fromCharCode.apply(null, shot.bytes.subarray(i, i + 0x8000));
        img.src = `data:${png ? 'image/png' : 'image/x-portable-pixmap'};base64,${btoa(binary)}`;
        shotsBox.appendChild(img);
    }
    document.body.dataset.replayDone = '1';
}

const replayName = new URLSearchParams(location.search).get('replay');
document.getElementById('again').addEventListener('click', () => {
    sessionStorage.setItem(AgainKey, '1');
    location.reload();
});
if (!replayName)
    setUpFullScreen();
(replayName ? runReplay(replayName) : runLive()).catch((e) => {
    console.error(e);
    document.getElementById('start-prompt').textContent = `The magazine cannot start here: ${e.message}`;
    if (replayName)
        document.body.dataset.replayDone = 'failed';
});
