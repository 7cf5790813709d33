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
    return new Uint8Array(await r.arrayBuffer());
}

// The SID tune's recording: 16-bit little-endian mono and where it loops.
function fetchSid() {
    return Promise.all([fetchBytes('intro-sid.pcm'), fetch('intro-sid.json').then((r) => r.json())]);
}

function decodeSid(context, [pcm, info]) {
    const samples = new DataView(pcm.buffer);
    const buffer = context.createBuffer(1, info.samples, info.rate);
    const data = buffer.getChannelData(0);
    for (let i = 0; i < info.samples; ++i)
        data[i] = samples.getInt16(2 * i, true) / 32768;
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

async function runLive() {
    const prompt = document.getElementById('start-prompt');
    const canvas = document.getElementById('screen');
    const loadStart = performance.now();
    const timing = (window.quorvaneTiming = {loadStart});
    const factory = loadScript('quorvane.js');
    const module = {canvas};
    module.onFrame = () => {
        if (timing.firstFrame === undefined)
            timing.firstFrame = performance.now();
    };
    module.onEnd = (status) => {
        timing.status = status;
        canvas.hidden = true;
        document.getElementById('closing').hidden = false;
        document.getElementById('again').focus();
    };
    const sidFetched = fetchSid();
    await factory;
    const instance = await window.QuorvaneLive(module);
    const sid = await sidFetched;
    window.quorvane = instance;
    prompt.textContent = 'Click or press a key to start.';
    timing.ready = performance.now();

    let started = false;
    const start = async (e) => {
        if (started)
            return;
        started = true;
        if (e.clientX !== undefined)
            module.startPoint = [e.clientX, e.clientY];
        const sound = makeSound();
        if (sound) {
            sound.sid = decodeSid(sound.context, sid);
            sound.context.resume();  // not awaited: after Escape it waits for another gesture
        }
        module.sound = sound;
        window.quorvaneSound = sound;
        document.getElementById('start').hidden = true;
        timing.started = performance.now();
        instance.callMain([]);
    };
    // The gesture only starts the magazine: a click is over (button up) before the program listens,
    // and of a key only its release can follow, which changes nothing. Escape gives no right to sound,
    // so any later gesture may still have to wake the audio.
    window.addEventListener('click', start);
    window.addEventListener('keydown', start);
    window.addEventListener('wheel', (e) => e.preventDefault(), {passive: false});
    const wake = () => {
        if (module.sound && module.sound.context.state === 'suspended')
            module.sound.context.resume();
    };
    window.addEventListener('mousedown', wake);
    window.addEventListener('keydown', wake);
}

// ?replay=NAME: the replay tool on the script NAME from this server, its output written into the page.
async function runReplay(name) {
    document.getElementById('start').hidden = true;
    document.getElementById('screen').hidden = true;
    document.getElementById('replay').hidden = false;
    const out = document.getElementById('replay-stdout');
    const statusBox = document.getElementById('replay-status');
    const shotsBox = document.getElementById('replay-shots');
    const lines = [];
    // A script the server does not have is left for the tool to find missing, as on the desktop.
    const text = await fetchBytes(name).catch(() => null);
    await loadScript('quorvane-replay.js');
    const shotNames = new Map();
    const shots = [];
    const module = {
        print: (line) => lines.push(line),
        printErr: (line) => console.warn(line),
    };
    const instance = await window.QuorvaneReplay(module);
    const FS = instance.FS;
    // As the desktop tool does: a relative shot file goes beside the script.
    const absolute = (file) => (file.startsWith('/') ? file : `/${file}`);
    const parent = (file) => file.slice(0, file.lastIndexOf('/'));
    const folder = parent(absolute(name));
    for (const line of text ? new TextDecoder().decode(text).split('\n') : []) {
        const words = line.replace(/#.*/, '').trim().split(/\s+/);
        if (words[0] === 'shot' && words.length === 2) {
            const path = words[1].startsWith('/') ? words[1] : `${folder}/${words[1]}`;
            shotNames.set(path, words[1]);
            if (parent(path))
                FS.mkdirTree(parent(path));
        }
    }
    if (folder)
        FS.mkdirTree(folder);
    if (text)
        FS.writeFile(absolute(name), text);
    // A shot is taken when the tool closes its file; a file shot twice gives two pictures.
    const close = FS.close;
    let reading = false;  // readFile closes its file too
    FS.close = (stream) => {
        close(stream);
        if (!reading && shotNames.has(stream.path)) {
            reading = true;
            shots.push({file: shotNames.get(stream.path), bytes: FS.readFile(stream.path)});
            reading = false;
        }
    };
    const status = instance.callMain([name]);
    out.textContent = lines.length ? lines.join('\n') + '\n' : '';
    statusBox.textContent = String(status);
    for (const shot of shots) {
        const img = document.createElement('img');
        img.className = 'replay-shot';
        img.dataset.file = shot.file;
        img.alt = shot.file;
        const png = shot.file.endsWith('.png');
        let binary = '';
        for (let i = 0; i < shot.bytes.length; i += 0x8000)
            binary += String.fromCharCode.apply(null, shot.bytes.subarray(i, i + 0x8000));
        img.src = `data:${png ? 'image/png' : 'image/x-portable-pixmap'};base64,${btoa(binary)}`;
        shotsBox.appendChild(img);
    }
    document.body.dataset.replayDone = '1';
}

const replayName = new URLSearchParams(location.search).get('replay');
document.getElementById('again').addEventListener('click', () => location.reload());
(replayName ? runReplay(replayName) : runLive()).catch((e) => {
    console.error(e);
    document.getElementById('start-prompt').textContent = `The magazine cannot start here: ${e.message}`;
    if (replayName)
        document.body.dataset.replayDone = 'failed';
});
