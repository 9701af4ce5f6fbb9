// The web version in a real browser (headless Chromium, driven through the DevTools
// protocol): the page loads and shows the sea, a player closes the login reward and shoots
// ten times with real clicks, a tab sent to the background saves and the coins survive a
// reload, the page converts GB2312 exactly as the desktop does, and nothing reaches the
// console as an error.
//
// Usage: node e2e.js PAGE_DIR DESKTOP_GB2312_JSON SHOTS_DIR
'use strict';
const assert = require('assert');
const fs = require('fs');
const path = require('path');
const lib = require('./lib');

const [pageDir, tableFile, shotsDir] = process.argv.slice(2);
// A spread of sea points clear of the cannon's strip and the buttons (design units, origin
// bottom left).
const SEA_POINTS = [
  [200, 300], [320, 380], [450, 260], [600, 330], [720, 280],
  [260, 220], [380, 320], [520, 380], [660, 240], [780, 350],
];
const STARTING_COINS = 1000;

const results = [];
async function check(name, body) {
  try {
    await body();
    results.push([name, true]);
    console.log('ok   ' + name);
  } catch (e) {
    results.push([name, false]);
    console.log('FAIL ' + name + '\n     ' + String(e && e.stack || e).split('\n').join('\n     '));
    throw e;
  }
}

// The dump once the play scene is on screen with fish in the sea.
function seaIsUp(page, what) {
  return lib.waitFor(page, what, () => {
    try {
      const d = Module.tidecatchDump();
      return d && d.background > 0 && d.fish > 0 ? d : null;
    } catch (e) {
      return null;  // the runtime is not up yet
    }
  }, 90);
}

// The cannon takes the next shot once it has turned and fired (at most 0.25 s of game time).
const CANNON_READY_SECONDS = 0.4;

async function shoot(page) {
  for (const [x, y] of SEA_POINTS) {
    const before = (await lib.dump(page)).play.shots;
    await lib.clickDesign(page, x, y);
    const firedAt = await lib.waitFor(page, 'a shot at (' + x + ', ' + y + ')', (n) => {
      const d = Module.tidecatchDump();
      return d.play.shots > n ? d.time : null;
    }, 10, before);
    await lib.waitFor(page, 'the cannon to be ready again',
                      (t) => Module.tidecatchDump().time >= t, 10, firedAt + CANNON_READY_SECONDS);
  }
  // Every bullet has flown, opened its net and been settled.
  return lib.waitFor(page, 'the bullets to settle', () => {
    const d = Module.tidecatchDump();
    return d.bullets === 0 ? d : null;
  }, 30);
}

async function main() {
  fs.mkdirSync(shotsDir, {recursive: true});
  const desktop = JSON.parse(fs.readFileSync(tableFile, 'utf8')).cases;
  const server = await lib.serve(pageDir);
  const browser = await lib.launch({width: 1280, height: 720});
  let seen;
  try {
    const page = await browser.newPage();
    seen = lib.watch(page);
    // A screen with a mouse and touch (set before the load: changing it reloads the page).
    await page.setViewport({width: 1280, height: 720, hasTouch: true});
    await page.goto(server.url, {waitUntil: 'load'});

    await check('the sea comes up, with the login reward over it on a first run', async () => {
      const d = await seaIsUp(page, 'the sea');
      await lib.waitFor(page, 'the login reward',
                        () => Module.tidecatchDump().dialogs.includes('LoginLayer'), 30);
      assert.strictEqual(d.coins, STARTING_COINS, 'a first run starts with 1000 coins');
      assert.ok(await page.evaluate(() => document.getElementById('loading')
                                              .classList.contains('gone')),
                'the loading panel is still over the game');
    });

    await check('the screenshot is the game, not a blank or an error page', async () => {
      const file = path.join(shotsDir, 'web-sea.png');
      const box = await page.evaluate(() => {
        const r = document.getElementById('canvas').getBoundingClientRect();
        return {x: r.left, y: r.top, width: r.width, height: r.height};
      });
      assert.ok(Math.abs(box.width / box.height - 16 / 9) < 0.01, 'the canvas is not 16:9');
      const picture = lib.decodePng(await page.screenshot({path: file, clip: box}));
      const f = lib.pictureFigures(picture);
      console.log('     sea picture: ' + JSON.stringify(f));
      assert.ok(f.colours > 1500, 'only ' + f.colours + ' colours: a blank or flat page');
      assert.ok(f.darkShare < 0.2, Math.round(f.darkShare * 100) + ' % black: nothing drawn');
      assert.ok(f.blue > f.red, 'not the sea: more red than blue');
      assert.strictEqual(await page.evaluate(
                             () => getComputedStyle(document.getElementById('failed')).display),
                         'none', 'the page shows its failure panel');
    });

    let played;
    await check('a click on its close button closes the login reward and starts the sound',
                async () => {
      await lib.clickDesign(page, lib.LOGIN_CLOSE.x, lib.LOGIN_CLOSE.y);
      await lib.waitFor(page, 'the login reward to close',
                        () => Module.tidecatchDump().dialogs.filter((n) => n !== 'FirstRunGuide').length === 0, 20);
      await lib.waitFor(page, 'Web Audio to run', () => {
        const context = Module.SDL2 && Module.SDL2.audioContext;
        return context && context.state === 'running';
      }, 10);
    });

    await check('ten clicks on the sea fire ten shots and change the coins', async () => {
      played = await shoot(page);
      await page.screenshot({path: path.join(shotsDir, 'web-shot.png')});
      const p = played.play;
      console.log('     played: ' + JSON.stringify(p) + ', coins ' + played.coins);
      assert.strictEqual(p.shots, SEA_POINTS.length);
      assert.ok(p.coins_spent >= p.shots, 'the shots were not charged');
      // (The balance may come back to 1000 when the catches pay exactly what was shot.)
      assert.strictEqual(played.coins, STARTING_COINS - p.coins_spent + p.coins_won,
                         'the coins do not add up to what was shot and caught');
    });

    await check('a finger fires one shot, and a second finger meanwhile none', async () => {
      const shots = played.play.shots;
      const shotAfter = (n) => lib.waitFor(page, 'a shot', (count) => {
        const d = Module.tidecatchDump();
        return d.play.shots > count ? d.time : null;
      }, 10, n);
      const playFor = (from, seconds) => lib.waitFor(
          page, seconds + ' s of play', (t) => Module.tidecatchDump().time >= t, 10, from + seconds);
      const a = await lib.designToPage(page, 480, 300);
      const b = await lib.designToPage(page, 700, 380);
      const first = await page.touchscreen.touchStart(a.x, a.y);
      const at = await shotAfter(shots);
      // The cannon is ready again while the first finger stays down: a second finger would
      // fire now if it counted.
      await playFor(at, CANNON_READY_SECONDS);
      const second = await page.touchscreen.touchStart(b.x, b.y);
      const now = (await lib.dump(page)).time;
      await second.end();
      await first.end();
      // Whatever the browser adds after a touch (mouse events) has arrived by then too.
      await playFor(now, 1);
      played = await lib.dump(page);
      assert.strictEqual(played.play.shots, shots + 1);
    });

    await check('a hidden tab saves what was played, and the coins survive a reload', async () => {
      // One more shot, and the player looks at another tab at once: its cost is not in the
      // save yet (coin changes are written a moment of game time later), so the tab going
      // to the background has to save it.
      const shots = played.play.shots;
      await lib.clickDesign(page, ...SEA_POINTS[0]);
      await lib.waitFor(page, 'one more shot',
                        (n) => Module.tidecatchDump().play.shots > n, 10, shots);
      const due = await page.evaluate(() => Module.tidecatchUnsaved());
      const other = await browser.newPage();  // the new tab comes to the front
      // Whichever wrote it (the hidden tab, or the game's own save just before), the hidden
      // tab holds nothing unsaved and all of it is in IndexedDB. No frame runs in a hidden
      // tab: a save the game left for later would never come.
      const kept = await lib.waitFor(page, 'the hidden tab\'s save to reach IndexedDB', () => {
        if (document.visibilityState !== 'hidden') return null;
        if (Module.tidecatchUnsaved() || !Module.tidecatchStorage.settled()) return null;
        return Module.tidecatchDump();
      }, 60);
      console.log('     hidden with ' + (due ? 'a save due' : 'everything saved') + ': coins ' +
                  kept.coins + ', level ' + kept.level + ', exp ' + kept.exp + '; storage ' +
                  JSON.stringify(await page.evaluate(() => {
                    const s = Module.tidecatchStorage;
                    return {requested: s.requested, synced: s.synced, failed: s.failed};
                  })));
      assert.strictEqual(kept.play.shots, shots + 1);
      await page.bringToFront();
      await other.close();
      // Coins and experience together: a run whose catches paid back its shots still
      // gained experience, so a save that was lost cannot pass for one that was kept.
      await page.reload({waitUntil: 'load'});
      const d = await seaIsUp(page, 'the sea after the reload');
      assert.deepStrictEqual({coins: d.coins, level: d.level, exp: d.exp},
                             {coins: kept.coins, level: kept.level, exp: kept.exp},
                             'the reloaded game has another record');
      assert.ok(d.coins !== STARTING_COINS || d.exp > 0, 'nothing was played that could be kept');
      assert.strictEqual(d.play.shots, 0, 'the reload did not start a new run');
    });

    await check('GB2312 texts convert as on the desktop, the bad ones refused alike', async () => {
      const shown = await page.evaluate((cases) => {
        const hex = (bytes) => bytes.map((b) => b.toString(16).padStart(2, '0')).join('');
        return cases.map(([input]) => {
          const text = Module.tidecatchGb2312ToUtf8(input.match(/../g).map((h) => parseInt(h, 16)));
          return text === 'gb23122utf8 error' ? null
                                              : hex(Array.from(new TextEncoder().encode(text)));
        });
      }, desktop);
      const differ = [];
      desktop.forEach(([input, expected], i) => {
        if (shown[i] !== expected) differ.push(input + ': desktop ' + expected + ', page ' + shown[i]);
      });
      const accepted = desktop.filter(([, expected]) => expected !== null).length;
      console.log('     ' + desktop.length + ' texts, ' + accepted + ' of them GB2312');
      assert.ok(accepted > 7000, 'the desktop table accepts too little to compare');
      assert.deepStrictEqual(differ.slice(0, 12), [], differ.length + ' texts differ');
    });

    await check('nothing reached the console as an error', async () => {
      const errors = seen.console.filter((m) => m.type === 'error').map((m) => m.text);
      assert.deepStrictEqual(seen.errors, [], 'uncaught errors in the page');
      assert.deepStrictEqual(errors, [], 'console errors');
      assert.deepStrictEqual(seen.failedRequests, [], 'requests that failed');
      const missing = seen.console.filter((m) => /cannot load|not found on the search paths/
                                                    .test(m.text));
      assert.deepStrictEqual(missing.map((m) => m.text), [], 'the game missed some of its files');
    });
  } finally {
    await browser.close();
    server.stop();
  }
}

// The closing line counts the checks; an error outside them counts as one more failure.
function finish(outsideError) {
  if (outsideError) console.log('FAIL ' + (outsideError.stack || outsideError));
  const passed = results.filter(([, ok]) => ok).length;
  const failed = results.length - passed + (outsideError ? 1 : 0);
  console.log(passed + ' passed, ' + failed + ' failed');
  process.exit(failed ? 1 : 0);
}

main().then(() => finish(null), (e) => {
  const inCheck = results.length && !results[results.length - 1][1];
  finish(inCheck ? null : e);
});
