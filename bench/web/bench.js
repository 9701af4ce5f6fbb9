// The web version's figures, in headless Chromium with SwiftShader (scripts/web bench):
//   - first paint of the loading bar, the sea (the play scene on screen) and its first fish,
//     from the start of the page's load over
//     127.0.0.1, a first visit each time (fresh profile), the median of three;
//   - what the whole page transfers, compressed as the server sends it (gzip);
//   - frames a second on the densest sea: the fish formation that takes over the sea four
//     minutes and a quarter into play, measured over 15 s;
// and, with --desktop BINARY, the desktop's frame rate over the same stretch of the same
// seeded sea, in a window under Xvfb, beside it. Writes the loading bar, the sea, a shot in
// flight and the portrait hint as pictures into --shots DIR.
//
// Usage: node bench.js PAGE_DIR [--shots DIR] [--desktop BINARY] [--quick]
//   --quick skips the formation (the frame rate is then the normal sea's).
'use strict';
const childProcess = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const lib = require('../../tests/web/lib');

const args = process.argv.slice(2);
const pageDir = args[0];
const option = (name) => {
    const i = args.indexOf(name);
    return i >= 0 ? args[i + 1] : null;
};
const shotsDir = option('--shots');
const desktop = option('--desktop');
const quick = args.includes('--quick');
// The formation comes 240 s + 15 s after the play scene is entered; the frames are counted
// once most of it is in the sea. Both runs are seeded alike, so both see the same formation.
const FORMATION_SECONDS = 255;
const FORMATION_FISH = 60;
const MEASURE_SECONDS = 8;
const SEED = 5;

const median = (xs) => xs.slice().sort((a, b) => a - b)[Math.floor(xs.length / 2)];

// One first visit: paint, first frame and sea times (ms from the start of navigation) and
// the bytes that went over the wire.
async function firstVisit(server) {
    const browser = await lib.launch();
    try {
        const page = await browser.newPage();
        // The sea: the play scene is the running scene (its background shows); then the first
        // fish swims into the list.
        await page.evaluateOnNewDocument(() => {
            window.tidecatchSeaAt = 0;
            window.tidecatchFishAt = 0;
            const poll = () => {
                try {
                    const d = window.Module && Module.tidecatchDump && Module.tidecatchDump();
                    if (d && d.background > 0 && !window.tidecatchSeaAt) {
                        window.tidecatchSeaAt = performance.now();
                    }
                    if (d && d.fish > 0) {
                        window.tidecatchFishAt = performance.now();
                        return;
                    }
                } catch (e) {
                    // the runtime is not up yet
                }
                requestAnimationFrame(poll);
            };
            requestAnimationFrame(poll);
        });
        await page.goto(server.url, {waitUntil: 'load'});
        await lib.waitFor(page, 'the sea', () => window.tidecatchFishAt > 0, 90);
        return await page.evaluate(() => {
            const paint = performance.getEntriesByName('first-contentful-paint')[0];
            const nav = performance.getEntriesByType('navigation')[0];
            const bytes = performance.getEntriesByType('resource')
                              .reduce((sum, r) => sum + r.transferSize, nav.transferSize);
            return {
                paint: paint ? paint.startTime : NaN,
                firstFrame: window.tidecatchFirstFrameAt,
                sea: window.tidecatchSeaAt,
                fish: window.tidecatchFishAt,
                bytes
            };
        });
    } finally {
        await browser.close();
    }
}

// Frames the browser ran in `seconds` (the game draws once an animation frame).
function frameRate(page, seconds) {
    return page.evaluate(
        (s) => new Promise((resolve) => {
            let frames = 0;
            const start = performance.now();
            const tick = (now) => {
                frames++;
                if (now - start < s * 1000)
                    requestAnimationFrame(tick);
                else
                    resolve(frames * 1000 / (now - start));
            };
            requestAnimationFrame(tick);
        }),
        seconds);
}

async function pictures(server) {
    fs.mkdirSync(shotsDir, {recursive: true});
    const browser = await lib.launch();
    try {
        // The loading bar, on a slow line so that it is caught half way.
        const page = await browser.newPage();
        const cdp = await page.createCDPSession();
        await cdp.send('Network.emulateNetworkConditions', {
            offline: false,
            latency: 20,
            downloadThroughput: 4 * 1024 * 1024 / 8,
            uploadThroughput: 1024 * 1024 / 8,
        });
        await page.goto(server.url);
        await lib.waitFor(
            page, 'the bar half full',
            () => parseFloat(document.getElementById('fill').style.width) >= 40, 120);
        await page.screenshot({path: path.join(shotsDir, 'web-loading.png')});
        await cdp.send('Network.emulateNetworkConditions', {
            offline: false,
            latency: 0,
            downloadThroughput: -1,
            uploadThroughput: -1,
        });
        await lib.closeFirstLogin(page, 120);
        await page.screenshot({path: path.join(shotsDir, 'web-sea.png')});
        await lib.clickDesign(page, 640, 330);
        await lib.waitFor(page, 'a bullet in flight', () => Module.tidecatchDump().bullets > 0, 10);
        await page.screenshot({path: path.join(shotsDir, 'web-shot-in-flight.png')});
        // A phone held upright.
        await page.setViewport(
            {width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 2});
        await lib.waitFor(
            page, 'the portrait hint',
            () => getComputedStyle(document.getElementById('turn')).display === 'flex', 10);
        await page.screenshot({path: path.join(shotsDir, 'web-portrait.png')});
    } finally {
        await browser.close();
    }
}

// Frames a second of the page on the densest sea, with the number of fish then.
async function browserRate(server) {
    const browser = await lib.launch();
    try {
        const page = await browser.newPage();
        await page.goto(server.url + '?seed=' + SEED, {waitUntil: 'load'});
        await lib.closeFirstLogin(page);
        if (!quick) {
            // Polled from here, every half second: the dump of a crowded sea is large.
            const limit = Date.now() + (FORMATION_SECONDS + 60) * 1000;
            for (;;) {
                const d = await lib.dump(page);
                if (d.matrix_mode && d.fish >= FORMATION_FISH)
                    break;
                if (Date.now() > limit)
                    throw new Error('no fish formation by ' + d.time + ' s');
                await new Promise((resolve) => setTimeout(resolve, 500));
            }
        }
        const fps = await frameRate(page, MEASURE_SECONDS);
        const d = await lib.dump(page);
        return {fps, fish: d.fish, formation: d.matrix_mode, time: d.time};
    } finally {
        await browser.close();
    }
}

// The desktop's frames in a window under Xvfb over a run of `seconds`, from its closing line.
// The login reward a first run opens is closed at 6 s, as the page's player does.
function desktopFrames(seconds, seed) {
    const data = fs.mkdtempSync(path.join(os.tmpdir(), 'tidecatch-bench-'));
    const script = path.join(data, 'close-login.txt');
    fs.writeFileSync(script, '6 click ' + lib.LOGIN_CLOSE.x + ' ' + lib.LOGIN_CLOSE.y + '\n');
    const run = childProcess.spawnSync(
        'xvfb-run',
        [
            '-a',
            '-s',
            '-screen 0 1280x720x24',
            desktop,
            '--windowed',
            '--seconds',
            String(seconds),
            '--seed',
            String(seed),
            '--data-dir',
            data,
            '--no-focus-pause',
            '--script',
            script,
        ],
        {encoding: 'utf8', timeout: (seconds + 120) * 1000});
    const out = (run.stdout || '') + (run.stderr || '');
    fs.rmSync(data, {recursive: true, force: true});
    return out;
}

function desktopRate() {
    // Two seeded runs that differ only in their last stretch: its frames over its length.
    const parse = (text) => {
        const m = /(\d+) frames in ([\d.]+) s/.exec(text);
        if (!m)
            throw new Error('no frame count in the desktop\'s output:\n' + text.slice(-2000));
        return {frames: Number(m[1]), seconds: Number(m[2])};
    };
    const end = quick ? 40 : FORMATION_SECONDS + 5 + MEASURE_SECONDS;
    const a = parse(desktopFrames(end - MEASURE_SECONDS, SEED));
    const b = parse(desktopFrames(end, SEED));
    return (b.frames - a.frames) / (b.seconds - a.seconds);
}

async function main() {
    const server = await lib.serve(pageDir);
    try {
        const visits = [];
        for (let i = 0; i < 3; i++)
            visits.push(await firstVisit(server));
        const figures = {
            firstPaintMs: median(visits.map((v) => v.paint)),
            firstFrameMs: median(visits.map((v) => v.firstFrame)),
            seaMs: median(visits.map((v) => v.sea)),
            firstFishMs: median(visits.map((v) => v.fish)),
            transferredBytes: median(visits.map((v) => v.bytes)),
        };
        console.log('loads: ' + JSON.stringify(visits));
        if (shotsDir)
            await pictures(server);
        const rate = await browserRate(server);
        figures.browserFps = rate.fps;
        figures.fishMeasured = rate.fish;
        figures.formation = rate.formation;
        if (desktop) {
            figures.desktopFps = desktopRate();
            figures.browserToDesktop = figures.browserFps / figures.desktopFps;
        }
        const f = figures;
        console.log(
            'first paint of the loading bar: ' + f.firstPaintMs.toFixed(0) + ' ms (target 1000)');
        console.log('first frame of the game:        ' + f.firstFrameMs.toFixed(0) + ' ms');
        console.log('the sea:                        ' + f.seaMs.toFixed(0) + ' ms (target 4000)');
        console.log('the first fish in it:           ' + f.firstFishMs.toFixed(0) + ' ms');
        console.log(
            'transferred (gzip):             ' + (f.transferredBytes / 1048576).toFixed(2) +
            ' MB (target 25)');
        console.log(
            'frames a second, ' + (f.formation ? 'fish formation' : 'normal sea') + ' (' +
            f.fishMeasured + ' fish): ' + f.browserFps.toFixed(1) +
            (desktop ? ', desktop ' + f.desktopFps.toFixed(1) + ' (ratio ' +
                     f.browserToDesktop.toFixed(2) + ')' :
                       ''));
        console.log(JSON.stringify(figures));
    } finally {
        server.stop();
    }
}

main().catch((e) => {
    console.error(e.stack || e);
    process.exit(1);
});
