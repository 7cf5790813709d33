// platform/web/library.js -- the web backend's JavaScript side: canvas, the loop of animation frames, the
// end and sound. The page (site/page.js) gives Module its canvas, audio context and SID recording.
mergeInto(LibraryManager.library, {
    WebOpenCanvas: function (title) {
        const canvas = Module['canvas'];
        if (!canvas || !canvas.getContext)
            return 0;
        Module.context2d = canvas.getContext('2d', {alpha: false});
        Module['framesShown'] = 0;
        // Only changed rows are drawn: after any of these the whole frame is drawn again.
        Module.canvasLost = false;
        const lost = function () { Module.canvasLost = true; };
        canvas.addEventListener('contextlost', lost);
        canvas.addEventListener('contextrestored', lost);
        document.addEventListener('visibilitychange', lost);
        document.addEventListener('fullscreenchange', lost);
        window.addEventListener('resize', lost);
        document.title = UTF8ToString(title);
        return Module.context2d ? 1 : 0;
    },

    WebCanvasPlace: function (box) {
        const r = Module['canvas'].getBoundingClientRect();
        HEAPF64[box >> 3] = r.left;
        HEAPF64[(box >> 3) + 1] = r.top;
        HEAPF64[(box >> 3) + 2] = r.width;
        HEAPF64[(box >> 3) + 3] = r.height;
    },

    // The canvas's size in device pixels, made so when it differs (which clears it to black).
    WebCanvasSize: function (size, most) {
        const canvas = Module['canvas'];
        const r = canvas.getBoundingClientRect();
        const ratio = window.devicePixelRatio || 1;
        const w = Math.min(most, Math.max(1, Math.round(r.width * ratio)));
        const h = Math.min(most, Math.max(1, Math.round(r.height * ratio)));
        if (canvas.width !== w || canvas.height !== h) {
            canvas.width = w;
            canvas.height = h;
        }
        HEAP32[size >> 2] = w;
        HEAP32[(size >> 2) + 1] = h;
    },

    WebStartSection: function () {
        return Module['startSection'] | 0;
    },

    WebStartPoint: function (point) {
        const p = Module['startPoint'] || [0, 0];
        HEAPF64[point >> 3] = p[0];
        HEAPF64[(point >> 3) + 1] = p[1];
    },

    // The page's loop: one turn of the magazine (WebTurn) per animation frame. Hidden pages get no
    // animation frames; the turns go on without showing, at the pace the browser gives a hidden page's
    // timers. A page hidden while it waits is noticed within 100 ms. The end (WebEnd) stops the loop.
    WebRunTurns: function () {
        const next = function () {
            let done = false;
            const turn = function (shown) {
                if (done)
                    return;
                done = true;
                try {
                    Module['_WebTurn'](shown);
                } catch (e) {
                    if (e !== 'unwind')
                        throw e;
                }
                if (!Module.ended)
                    next();
            };
            if (document.hidden) {
                setTimeout(function () { turn(0); }, 16);
                return;
            }
            requestAnimationFrame(function () { turn(1); });
            const watch = function () {
                if (done)
                    return;
                if (document.hidden)
                    turn(0);
                else
                    setTimeout(watch, 100);
            };
            setTimeout(watch, 100);
        };
        next();
    },

    // The image lies over the program's memory, so the picture is not copied once more on its way;
    // it is made anew when the memory grows and its buffer changes, or the picture's size. The frame it
    // was scaled from stays readable as Module.frame() (RGBA, 800 x 600), and where it lies as
    // Module.placed (device pixels).
    WebDrawFrame: function (frame, rgba, x, y, w, h, bands, count, clear) {
        const image = Module.image;
        if (!image || image.data.buffer !== HEAPU8.buffer || Module.imageAt !== rgba || image.width !== w ||
            image.height !== h) {
            Module.image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, w * h * 4), w, h);
            Module.imageAt = rgba;
        }
        const context = Module.context2d;
        if (clear) {
            context.fillStyle = '#000';
            context.fillRect(0, 0, Module['canvas'].width, Module['canvas'].height);
        }
        for (let i = 0; i < count; ++i) {
            const at = (bands >> 2) + 2 * i;
            context.putImageData(Module.image, x, y, 0, HEAP32[at], w, HEAP32[at + 1]);
        }
        Module['frame'] = function () { return HEAPU8.slice(frame, frame + 800 * 600 * 4); };
        Module['placed'] = {x: x, y: y, width: w, height: h};
        Module['framesShown']++;
        if (Module['onFrame'])
            Module['onFrame']();
    },

    WebCanvasLost: function () {
        const lost = Module.canvasLost;
        Module.canvasLost = false;
        return lost ? 1 : 0;
    },

    WebHidePointer: function () {
        Module['canvas'].style.cursor = 'none';
    },

    // The program is over, but a page cannot end its process: it stops the sound, lets the page show
    // its closing screen and leaves the turn it was called from for good.
    WebEnd: function (status) {
        const sound = Module['sound'];
        if (sound)
            sound.close();
        Module.ended = true;
        if (Module['onEnd'])
            Module['onEnd'](status);
        throw 'unwind';
    },

    WebStartSound: function () {
        const sound = Module['sound'];
        if (!sound || Module.mixer)
            return;
        // Mixed on the page's thread when the node asks: the program's frames and the mixing take turns.
        const node = sound.context.createScriptProcessor(4096, 0, 2);
        node.onaudioprocess = function (e) {
            const left = e.outputBuffer.getChannelData(0);
            const right = e.outputBuffer.getChannelData(1);
            const n = left.length;
            const at = Module['_WebMixXm'](n) >> 1;
            for (let i = 0; i < n; ++i) {
                left[i] = HEAP16[at + 2 * i] / 32768;
                right[i] = HEAP16[at + 2 * i + 1] / 32768;
            }
        };
        node.connect(sound.output);
        Module.mixer = node;
    },

    WebSidLoad: function () {
        const sound = Module['sound'];
        if (!sound || !sound.sid)
            return;
        if (Module.sidSource)
            Module.sidSource.stop();
        const source = sound.context.createBufferSource();
        source.buffer = sound.sid.buffer;
        source.loop = true;
        source.loopStart = sound.sid.loopStart;
        source.loopEnd = sound.sid.loopEnd;
        source.connect(sound.output);
        Module.sidSource = source;
        Module.sidStarted = false;
    },

    WebSidResume: function () {
        if (Module.sidSource && !Module.sidStarted) {
            Module.sidSource.start();
            Module.sidStarted = true;
        }
    },

    WebSidStop: function () {
        if (Module.sidSource) {
            if (Module.sidStarted)
                Module.sidSource.stop();
            Module.sidSource.disconnect();
            Module.sidSource = null;
        }
    },
});
