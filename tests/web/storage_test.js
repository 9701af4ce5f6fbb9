// The page's copies of the save to IndexedDB (Module.tidecatchStorage in src/web/pre.js),
// with Emscripten's FS.syncfs replaced by one whose copies the test finishes by hand, and
// timers the test runs itself: a copy asked for while one runs is made after it, a refused
// copy is made again later, and settled() is true only once the last state asked for has
// been copied.
//
// Usage: node storage_test.js PRE_JS
'use strict';
const assert = require('assert');
const fs = require('fs');
const vm = require('vm');

const preJs = fs.readFileSync(process.argv[2], 'utf8');

// A fresh page: pre.js run against a fake runtime. copies holds the callbacks of the copies
// under way; timers the retries waiting.
function page() {
  const copies = [];
  const timers = [];
  const warnings = [];
  const sandbox = {
    Module: {},
    FS: {syncfs: (populate, done) => copies.push(done)},
    console: {warn: (text) => warnings.push(text), log: () => {}},
    setTimeout: (fn, ms) => {
      timers.push({fn, ms});
      return timers.length;
    },
    clearTimeout: (id) => {
      if (timers[id - 1]) timers[id - 1].fn = null;
    },
  };
  vm.runInNewContext(preJs, sandbox);
  const storage = sandbox.Module.tidecatchStorage;
  storage.mounted = true;
  return {
    storage, copies, warnings,
    // Finishes the oldest copy under way, refused when `error` is given.
    finish(error) {
      assert.ok(copies.length > 0, 'no copy is under way');
      copies.shift()(error);
    },
    // Runs the retry that waits, if any; its delay.
    runTimer() {
      const timer = timers.filter((t) => t.fn).shift();
      if (!timer) return null;
      const fn = timer.fn;
      timer.fn = null;
      fn();
      return timer.ms;
    },
  };
}

const cases = [
  ['a copy that works settles', (p) => {
    p.storage.sync();
    assert.strictEqual(p.storage.settled(), false);
    p.finish();
    assert.strictEqual(p.storage.settled(), true);
    assert.strictEqual(p.copies.length, 0);
  }],
  ['saves asked for while a copy runs are served by one more copy after it', (p) => {
    p.storage.sync();
    p.storage.sync();
    p.storage.sync();
    assert.strictEqual(p.copies.length, 1, 'copies run one at a time');
    p.finish();
    assert.strictEqual(p.storage.settled(), false, 'the later saves are not copied yet');
    assert.strictEqual(p.copies.length, 1, 'the later saves got no copy');
    p.finish();
    assert.strictEqual(p.storage.settled(), true);
    assert.strictEqual(p.copies.length, 0, 'one copy serves all the later saves');
  }],
  ['a refused copy is made again later, without another save', (p) => {
    p.storage.sync();
    p.finish('QuotaExceededError');
    assert.strictEqual(p.storage.settled(), false);
    assert.strictEqual(p.warnings.length, 1);
    assert.strictEqual(p.runTimer(), 1000);
    p.finish('QuotaExceededError');
    assert.strictEqual(p.runTimer(), 2000, 'the retries slow down');
    assert.strictEqual(p.warnings.length, 1, 'the failure is said once');
    p.finish();
    assert.strictEqual(p.storage.settled(), true);
    assert.strictEqual(p.runTimer(), null, 'a retry is left after a copy that worked');
  }],
  ['a save after a refused copy copies at once and the retry goes', (p) => {
    p.storage.sync();
    p.finish('AbortError');
    p.storage.sync();
    assert.strictEqual(p.copies.length, 1);
    p.finish();
    assert.strictEqual(p.storage.settled(), true);
    assert.strictEqual(p.runTimer(), null, 'the retry still waits');
  }],
  ['a copy refused while a save waits is followed by that save\'s copy', (p) => {
    p.storage.sync();
    p.storage.sync();
    p.finish('AbortError');
    assert.strictEqual(p.copies.length, 1);
    p.finish();
    assert.strictEqual(p.storage.settled(), true);
    assert.strictEqual(p.runTimer(), null);
  }],
  ['without IndexedDB nothing is copied and nothing settles', (p) => {
    p.storage.mounted = false;
    p.storage.sync();
    assert.strictEqual(p.copies.length, 0);
    assert.strictEqual(p.storage.settled(), false);
  }],
];

let failed = 0;
for (const [name, body] of cases) {
  try {
    body(page());
    console.log('ok   ' + name);
  } catch (e) {
    failed++;
    console.log('FAIL ' + name + '\n     ' + String(e && e.stack || e).split('\n').join('\n     '));
  }
}
console.log(cases.length - failed + ' passed, ' + failed + ' failed');
process.exit(failed ? 1 : 0);
