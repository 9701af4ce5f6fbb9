#!/usr/bin/env bash
# The real binary killed with SIGKILL at 50 random moments of scripted headless play
# (fixed seeds): after each kill both stores pass SQLite's integrity check, the next start
# is clean and finds the coins that were saved, and those are the coins the game had at
# some moment of the last flush interval (two of them while the last write may still be
# under way) before the kill. A collected timed free-coin stage is either saved with its
# coins or not at all.
# Arguments: the game binary and the source folder.
set -euo pipefail
bin="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 - "$bin" "$work" <<'PY'
import json, os, random, re, signal, sqlite3, subprocess, sys, time

bin, work = sys.argv[1], sys.argv[2]
KILLS = 50
SAVE_DELAY = 2.0
# Seconds of game time: the frame that wrote the last log line may be a step older than
# the kill, and the last write handed to the disk may still be under way.
SLACK = 0.5
rng = random.Random(2026)

def fail(message):
    print("FAIL:", message, file=sys.stderr)
    sys.exit(1)

# Shots all over the sea for the whole run; the login reward a first run opens (it has
# landed 1.7 s in) is closed with its close button.
script = os.path.join(work, "shots.txt")
with open(script, "w") as f:
    f.write("1.92 click 838 432\n")
    for i in range(2400):
        f.write(f"{1 + i * 0.05:.2f} click {120 + (i * 97) % 720} {150 + (i * 53) % 300}\n")

def run_args(data, seconds, extra=()):
    return [bin, "--headless", "--seconds", str(seconds), "--seed", "7", "--data-dir", data,
            "--script", script, "--verbose", *extra]

COINS = re.compile(r"^GameData: (\d+) coins \([+-]\d+\) at ([\d.]+) s$")

def coin_history(log_path):
    history = []
    with open(log_path, errors="replace") as f:
        for line in f:
            m = COINS.match(line.strip())
            if m:
                history.append((float(m.group(2)), int(m.group(1))))
    return history

def stored(path, key, default):
    db = sqlite3.connect(path)
    try:
        tables = db.execute("select count(*) from sqlite_master").fetchone()[0]
        if tables == 0:
            return default  # killed while the file was being made: a new store
        row = db.execute("select value from settings where key=?", (key,)).fetchone()
    finally:
        db.close()
    return default if row is None else row[0]

def integrity(path):
    db = sqlite3.connect(path)
    try:
        return db.execute("pragma integrity_check").fetchone()[0]
    finally:
        db.close()

# How long 12 s of play (six flush intervals) take on this machine: the kills fall within them.
start = time.monotonic()
subprocess.run(run_args(os.path.join(work, "reference"), 12), stdout=subprocess.DEVNULL,
               stderr=subprocess.DEVNULL, check=True)
duration = time.monotonic() - start

worst = 0
killed_at = []
for attempt in range(2 * KILLS):
    if len(killed_at) == KILLS:
        break
    kill = attempt
    data = os.path.join(work, f"kill{kill}")
    log_path = os.path.join(work, f"kill{kill}.log")
    with open(log_path, "w") as log:
        game = subprocess.Popen(run_args(data, 600), stdout=subprocess.DEVNULL, stderr=log)
        time.sleep(rng.uniform(0.02, 1.0) * duration)
        game.send_signal(signal.SIGKILL)
        game.wait()
    if game.returncode != -signal.SIGKILL:
        continue  # the run ended before the kill; only real kills count
    for name in ("tidecatch.sqlite", "analytics.sqlite"):
        path = os.path.join(data, name)
        if os.path.exists(path) and integrity(path) != "ok":
            fail(f"kill {kill}: {name} fails its integrity check")
    settings = os.path.join(data, "tidecatch.sqlite")
    saved = stored(settings, "m_score", 1000) if os.path.exists(settings) else 1000
    history = coin_history(log_path)
    end = history[-1][0] if history else 0.0
    at_kill = history[-1][1] if history else 1000
    # The coins held at each moment of the window before the kill.
    window_start = end - 2 * SAVE_DELAY - SLACK
    held = {c for t, c in history if t >= window_start}
    before = [c for t, c in history if t < window_start]
    held.add(before[-1] if before else 1000)
    if saved not in held:
        fail(f"kill {kill} at {end:.2f} s: saved {saved}, not a balance of the last "
             f"{2 * SAVE_DELAY + SLACK:.1f} s (at the kill {at_kill})")
    worst = max(worst, abs(at_kill - saved))
    killed_at.append(end)

    # The next start is clean and plays on with the saved coins.
    dump = os.path.join(work, f"next{kill}.json")
    after = subprocess.run([bin, "--headless", "--seconds", "0.1", "--data-dir", data,
                            "--dump", dump], stdout=subprocess.DEVNULL,
                           stderr=subprocess.PIPE, text=True)
    if after.returncode != 0:
        fail(f"kill {kill}: the next start exited {after.returncode}: {after.stderr[-300:]}")
    for word in ("damaged", "moved it to", "cannot"):
        if word in after.stderr:
            fail(f"kill {kill}: the next start says '{word}': {after.stderr[-300:]}")
    if json.load(open(dump))["coins"] != saved:
        fail(f"kill {kill}: the next start has other coins than the {saved} saved")

if len(killed_at) < KILLS:
    fail(f"only {len(killed_at)} runs were killed before they ended")
print(f"kills: {len(killed_at)}, at {min(killed_at):.1f} to {max(killed_at):.1f} s of play; "
      f"worst coins lost or given back: {worst}")

# A collected timed stage is saved with its coins: killed at any moment after the
# collection, the store holds both or neither. The record starts with today's first stage
# done counting, so that its 200 coins can be collected at once, and today's login reward
# taken.
def record_with_a_stage_to_collect(data):
    os.makedirs(data)
    db = sqlite3.connect(os.path.join(data, "tidecatch.sqlite"))
    db.executescript("""
        CREATE TABLE meta(key TEXT PRIMARY KEY NOT NULL, value NOT NULL);
        CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value);
        INSERT INTO meta VALUES('format', 1);""")
    rows = [("Key_Time_Lv_Time", "int", int(time.strftime("%Y%m%d"))),
            ("Key_Cur_Time_Lv", "int", 0), ("Key_Cur_Time_Lv_Time", "float", 0.0),
            ("Key_CurTimeLvStatus", "int", 0), ("m_score", "int", 1000),
            # today's login reward taken: no dialog over the sea
            ("Player_Login_Time", "int", int(time.time() // 86400)),
            ("Player_Login_Day", "int", 1), ("Player_Is_GetAward", "bool", 1)]
    db.executemany("INSERT INTO settings VALUES(?, ?, ?)", rows)
    db.commit()
    db.close()

collect = os.path.join(work, "collect.txt")
with open(collect, "w") as f:
    f.write("2 click 390 478\n4 click 385 150\n")
cases = {"none": 0, "both": 0}
for kill in range(6):
    data = os.path.join(work, f"collect{kill}")
    record_with_a_stage_to_collect(data)
    log_path = os.path.join(work, f"collect{kill}.log")
    args = [bin, "--headless", "--seconds", "400", "--seed", "5", "--data-dir", data,
            "--script", collect, "--verbose"]
    with open(log_path, "w") as log:
        game = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=log)
        # Until the coins are paid, then a moment more.
        deadline = time.monotonic() + 60
        while "1200 coins (+200)" not in open(log_path, errors="replace").read():
            if time.monotonic() > deadline or game.poll() is not None:
                fail("the timed stage was not collected")
            time.sleep(0.001)
        time.sleep(rng.uniform(0, 0.1))
        game.send_signal(signal.SIGKILL)
        game.wait()
    settings = os.path.join(data, "tidecatch.sqlite")
    stage = stored(settings, "Key_Cur_Time_Lv", 0)
    coins = stored(settings, "m_score", 1000)
    if (stage, coins) == (1, 1200):
        cases["both"] += 1
    elif (stage, coins) == (0, 1000):
        cases["none"] += 1
    else:
        fail(f"collect kill {kill}: stage {stage} saved with {coins} coins")
if cases["both"] == 0:
    fail("no kill after the collection found it saved")
print(f"timed stage: killed after collecting {sum(cases.values())} times, saved with its "
      f"coins {cases['both']}, before its write {cases['none']}, never apart")
PY
echo "kill test ok"
