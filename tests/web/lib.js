// What the browser test and the benchmark share: the page's server, headless Chromium
// through the DevTools protocol (puppeteer-core with the system's browser), reading the
// game's state from the page, and the pixels of a screenshot.
'use strict';
const childProcess = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const puppeteer = require('puppeteer-core');

const root = path.resolve(__dirname, '../..');

// Starts scripts/web-serve.js on a free port of 127.0.0.1; resolves to {url, stop()}.
function serve(pageDir) {
    return new Promise((resolve, reject) => {
        const server = childProcess.spawn(
            process.execPath, [path.join(root, 'scripts/web-serve.js'), pageDir, '0'],
            {stdio: ['ignore', 'pipe', 'inherit']});
        let text = '';
        server.on('error', reject);
        server.on('exit', (code) => reject(new Error('the page server stopped (' + code + ')')));
        server.stdout.on('data', (chunk) => {
            text += chunk;
            const m = /^(http:\/\/127\.0\.0\.1:\d+\/)/m.exec(text);
            if (m) {
                server.removeAllListeners('exit');
                resolve({url: m[1], stop: () => server.kill()});
            }
        });
    });
}

// Headless Chromium on SwiftShader with a fresh profile; `--no-sandbox` only as root, where
// Chromium refuses to start with its sandbox.
async function launch(options = {}) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tidecatch-chromium-'));
    const args = [
        '--headless=new',
        '--use-gl=swiftshader',
        '--enable-unsafe-swiftshader',
        '--no-first-run',
        '--disable-background-networking',
        '--disable-component-update',
        '--disable-sync',
        '--disable-quic',
        '--user-data-dir=' + profile,
        '--mute-audio',
        '--window-size=' + (options.width || 1280) + ',' + (options.height || 720),
    ];
    if (process.getuid && process.getuid() === 0)
        args.push('--no-sandbox');
    const browser = await puppeteer.launch({
        executablePath: process.env.TIDECATCH_CHROMIUM || '/usr/bin/chromium',
        args,
        headless: true,
        defaultViewport: null,
        userDataDir: profile,
        protocolTimeout: 120000,
    });
    const close = browser.close.bind(browser);
    browser.close = async () => {
        await close();
        fs.rmSync(profile, {recursive: true, force: true});
    };
    return browser;
}

// Every console line, page error and failed request of a page, for the checks at the end.
function watch(page) {
    const seen = {console: [], errors: [], failedRequests: []};
    page.on('console', (m) => seen.console.push({type: m.type(), text: m.text()}));
    page.on('pageerror', (e) => seen.errors.push(String(e && e.stack || e)));
    page.on(
        'requestfailed',
        (r) => seen.failedRequests.push(r.url() + ' ' + (r.failure() || {}).errorText));
    page.on('response', (r) => {
        if (r.status() >= 400)
            seen.failedRequests.push(r.url() + ' ' + r.status());
    });
    return seen;
}

// Polls `probe` (run in the page) until it returns something truthy; that value, or an
// error naming `what` once `seconds` have passed.
async function waitFor(page, what, probe, seconds = 60, arg = undefined) {
    try {
        const handle =
            await page.waitForFunction(probe, {timeout: seconds * 1000, polling: 100}, arg);
        return await handle.jsonValue();
    } catch (e) {
        throw new Error('waited ' + seconds + ' s for ' + what + ': ' + e.message);
    }
}

// The game's state, as the desktop's --dump writes it.
function dump(page) { return page.evaluate(() => Module.tidecatchDump()); }

// A page point (CSS pixels) for a point of the game's design space (960 x 540 units, origin
// at the bottom left), through where the canvas sits in the page.
async function designToPage(page, x, y) {
    const box = await page.evaluate(() => {
        const r = document.getElementById('canvas').getBoundingClientRect();
        return {left: r.left, top: r.top, width: r.width, height: r.height};
    });
    return {x: box.left + x * box.width / 960, y: box.top + (540 - y) * box.height / 540};
}

// A real click (the browser's own input events) at a design point.
async function clickDesign(page, x, y) {
    const p = await designToPage(page, x, y);
    await page.mouse.click(p.x, p.y);
}

// Where the login reward's close button is (design units).
const LOGIN_CLOSE = {
    x: 838,
    y: 432
};

// Waits for the sea of a first run, with fish in it and the login reward over it, then closes
// the reward as a player does: a click on its close button.
async function closeFirstLogin(page, seconds = 90) {
    await waitFor(page, 'the sea with the login reward over it', () => {
        try {
            const d = Module.tidecatchDump();
            return d.fish > 0 && d.dialogs.includes('LoginLayer');
        } catch (e) {
            return false;  // the runtime is not up yet
        }
    }, seconds);
    await clickDesign(page, LOGIN_CLOSE.x, LOGIN_CLOSE.y);
    await waitFor(
        page, 'the login reward to close',
        () => Module.tidecatchDump().dialogs.filter((n) => n !== 'FirstRunGuide').length === 0, 20);
}

// The pixels of a PNG that Chromium wrote: {width, height, rgba}. Chromium writes 8-bit RGB
// or RGBA without interlacing; anything else is refused.
function decodePng(buffer) {
    const signature = Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]);
    if (!buffer.subarray(0, 8).equals(signature))
        throw new Error('not a PNG');
    let width = 0, height = 0, channels = 0;
    const data = [];
    for (let at = 8; at < buffer.length;) {
        const length = buffer.readUInt32BE(at);
        const type = buffer.toString('ascii', at + 4, at + 8);
        const body = buffer.subarray(at + 8, at + 8 + length);
        if (type === 'IHDR') {
            width = body.readUInt32BE(0);
            height = body.readUInt32BE(4);
            const depth = body[8], colour = body[9], interlace = body[12];
            channels = {2: 3, 6: 4}[colour];
            if (depth !== 8 || !channels || interlace)
                throw new Error('a PNG of an unexpected kind');
        } else if (type === 'IDAT') {
            data.push(body);
        }
        at += 12 + length;
    }
    const raw = zlib.inflateSync(Buffer.concat(data));
    const stride = width * channels;
    const pixels = Buffer.alloc(width * height * channels);
    for (let y = 0; y < height; y++) {
        const filter = raw[y * (stride + 1)];
        const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
        const out = pixels.subarray(y * stride, (y + 1) * stride);
        const up = y > 0 ? pixels.subarray((y - 1) * stride, y * stride) : Buffer.alloc(stride);
        for (let i = 0; i < stride; i++) {
            const a = i >= channels ? out[i - channels] : 0, b = up[i];
            const c = i >= channels ? up[i - channels] : 0;
            let v = line[i];
            if (filter === 1)
                v += a;
            else if (filter === 2)
                v += b;
            else if (filter === 3)
                v += (a + b) >> 1;
            else if (filter === 4) {
                const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b),
                      pc = Math.abs(p - c);
                v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
            }
            out[i] = v & 255;
        }
    }
    const rgba = Buffer.alloc(width * height * 4);
    for (let i = 0, j = 0; i < width * height; i++, j += channels) {
        rgba[i * 4] = pixels[j];
        rgba[i * 4 + 1] = pixels[j + 1];
        rgba[i * 4 + 2] = pixels[j + 2];
        rgba[i * 4 + 3] = channels === 4 ? pixels[j + 3] : 255;
    }
    return {width, height, rgba};
}

// What a picture holds, in figures: distinct colours (to 5 bits a channel), the mean of each
// channel, and the share of pixels that are near black.
function pictureFigures(picture) {
    const colours = new Set();
    let r = 0, g = 0, b = 0, dark = 0;
    const n = picture.width * picture.height;
    for (let i = 0; i < n; i++) {
        const pr = picture.rgba[i * 4], pg = picture.rgba[i * 4 + 1], pb = picture.rgba[i * 4 + 2];
        colours.add(((pr >> 3) << 10) | ((pg >> 3) << 5) | (pb >> 3));
        r += pr;
        g += pg;
        b += pb;
        if (pr + pg + pb < 30)
            dark++;
    }
    return {colours: colours.size, red: r / n, green: g / n, blue: b / n, darkShare: dark / n};
}

module.exports = {
    root,
    serve,
    launch,
    watch,
    waitFor,
    dump,
    designToPage,
    clickDesign,
    closeFirstLogin,
    LOGIN_CLOSE,
    decodePng,
    pictureFigures,
};
