// tests/web/frame.js -- the live page's frame as the magazine drew it (before scaling), where a frame pixel
// lies in the window, and PNG files decoded, for the browser edition's tests
'use strict';
const zlib = require('zlib');

// An 8-bit RGB or RGBA PNG as chromium writes them, decoded: {width, height, pixel(x, y) -> [r, g, b]}.
function decodePng(png) {
    const width = png.readUInt32BE(16), height = png.readUInt32BE(20), type = png[25];
    const channels = type === 6 ? 4 : 3;
    const parts = [];
    for (let at = 8; at < png.length;) {
        const size = png.readUInt32BE(at), kind = png.toString('ascii', at + 4, at + 8);
        if (kind === 'IDAT')
            parts.push(png.subarray(at + 8, at + 8 + size));
        at += 12 + size;
    }
    const raw = zlib.inflateSync(Buffer.concat(parts));
    const stride = width * channels, out = Buffer.alloc(stride * height);
    for (let y = 0; y < height; ++y) {
        const filter = raw[y * (stride + 1)];
        for (let i = 0; i < stride; ++i) {
            const v = raw[y * (stride + 1) + 1 + i];
            const a = i >= channels ? out[y * stride + i - channels] : 0;
            const b = y > 0 ? out[(y - 1) * stride + i] : 0;
            const c = i >= channels && y > 0 ? out[(y - 1) * stride + i - channels] : 0;
            const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
            const paeth = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
            out[y * stride + i] = (v + [0, a, b, (a + b) >> 1, paeth][filter]) & 255;
        }
    }
    const pixel = (x, y) => [...out.subarray(y * stride + x * channels, y * stride + x * channels + 3)];
    return Object.assign(pixel, {width, height, channels, data: out});
}

// pixel(x, y) -> [r, g, b] of the last frame handed to the canvas.
async function grabFrame(page) {
    const data = await page.evaluate(() => Array.from(window.quorvane.frame()));
    return (x, y) => data.slice(4 * (x + 800 * y), 4 * (x + 800 * y) + 3);
}

// The frame's place on the canvas (device pixels) and the canvas's in the window (CSS pixels).
async function placement(page) {
    const p = await page.evaluate(() => {
        const canvas = document.getElementById('screen');
        const r = canvas.getBoundingClientRect();
        return {...window.quorvane.placed, canvasWidth: canvas.width, canvasHeight: canvas.height,
            left: r.left, top: r.top, cssWidth: r.width, cssHeight: r.height};
    });
    const css = (device, from, pixels, size) => from + device * size / pixels;
    return {
        ...p,
        // The centre of frame pixel (x, y), in CSS pixels.
        toPage: (x, y) => [css(p.x + (x + 0.5) * p.width / 800, p.left, p.canvasWidth, p.cssWidth),
            css(p.y + (y + 0.5) * p.height / 600, p.top, p.canvasHeight, p.cssHeight)],
        // The frame pixel the page takes a pointer at whole CSS pixels (cx, cy) to be on, as it does.
        toFrame: (cx, cy) => {
            const dx = Math.floor((cx - p.left) * p.canvasWidth / p.cssWidth);
            const dy = Math.floor((cy - p.top) * p.canvasHeight / p.cssHeight);
            const u = Math.floor(((2 * (dx - p.x) + 1) * 800) / (2 * p.width));
            const v = Math.floor(((2 * (dy - p.y) + 1) * 600) / (2 * p.height));
            return [dx < p.x ? 0 : Math.min(799, u), dy < p.y ? 0 : Math.min(599, v)];
        },
    };
}

module.exports = {decodePng, grabFrame, placement};
