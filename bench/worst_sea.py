#!/usr/bin/env python3
"""The game's frame times, memory and start-up in a real window, side by side with their
baselines measured in the same run.

Run it under an X server with Mesa's software GL (xvfb-run gives one), pinned to the cores
the game may use:

    xvfb-run -a -s "-screen 0 1280x800x24" bench/worst_sea.py --build build/release \\
        --cores 4,5 [--baseline OLD_BINARY] [--parts startup,memory,sea,whole] \\
        [--memory-minutes 10] [--whole-seconds 120] [--repeat 3]

Parts:
  sea      each of the five formations (and the free-coins dialog over the sea), reached by
           a seed and a shooter script and made reproducible by the fixed step: the game run
           as it draws, and run with --draw-all (every pixel as asked: the picture before the
           fill was saved) as its baseline. Per part of the run: frame times at present
           (median, 99th percentile, maximum), busy milliseconds of a frame, screens of fill
           and quads per frame, and the share of frames whose work exceeds 16.7 ms.
  whole    the first --whole-seconds of a run from a fresh save with the shooter, timed from
           outside (bench/probe/FrameProbe) for the game and for --baseline, an older build.
  memory   peak resident memory of a --memory-minutes windowed run of the game (and of
           --baseline) against the minimal SDL program that opens the same window, plus the
           pictures the run decoded, plus 20 MB.
  startup  seconds to the first presented frame and to the first frame of the play scene
           (the first with 50 quads or more), for the minimal SDL program, the game and
           --baseline; the median of --repeat runs.

The shooter clicks across the sea every 0.2 s once the login reward a first run opens is
closed; it counts from the play scene's entry (--from-play). The machine may be shared:
every figure is given with its baseline from the same run, and as a ratio to it.
"""
import argparse
import json
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile

FORMATIONS = ["helix", "rank", "circle", "scatter", "ellipse"]
DURATIONS = {"helix": 70, "rank": 60, "circle": 40, "scatter": 20, "ellipse": 30}
FORMATION_START = 257.0  # play seconds: the switch at 240 s, 2 s of cross-fade, 15 s of wait
FREE_COINS_AT = 121.0    # the first timed level's 120 s are up: its button opens the dialog
BUDGET_MS = 1000.0 / 60


def shooter(path, until, free_coins=False):
    lines = ["1.0 click 838 432"]
    t, i = 1.5, 0
    while t < until:
        if not (free_coins and FREE_COINS_AT - 2 <= t):
            lines.append(f"{t:.2f} click {120 + (i * 97) % 720} {120 + (i * 53) % 300}")
        i += 1
        t = 1.5 + i * 0.2
    if free_coins:
        lines.append(f"{FREE_COINS_AT:.2f} click 390 478")
    with open(path, "w") as f:
        f.write("\n".join(sorted(lines, key=lambda l: float(l.split()[0]))) + "\n")


def shift_script(path, out):
    """The older build counts script times from the start: shifted by its loading time,
    about 1.5 s in a window, the script shoots at the same sea."""
    with open(path) as src, open(out, "w") as dst:
        for line in src:
            t, rest = line.split(" ", 1)
            dst.write(f"{float(t) + 1.5:.2f} {rest}")


class Runner:
    def __init__(self, args, work):
        self.args = args
        self.work = work
        self.game = os.path.join(args.build, "tidecatch")
        self.minimal = os.path.join(args.build, "bench", "bench_MinimalSdl")
        self.probe = os.path.join(args.build, "bench", "libframe_probe.so")
        self.runs = 0

    def run(self, argv, env=None, timeout=None):
        full = ["taskset", "-c", self.args.cores] + argv
        e = dict(os.environ, SDL_AUDIODRIVER="dummy")
        e.update(env or {})
        self.runs += 1
        return subprocess.run(full, env=e, capture_output=True, text=True, timeout=timeout)

    def data_dir(self, name):
        d = os.path.join(self.work, f"data-{name}-{self.runs}")
        shutil.rmtree(d, ignore_errors=True)
        return d

    def headless_formation(self, seed, script):
        dump = os.path.join(self.work, "dump.json")
        self.run([self.game, "--headless", "--from-play", "--seconds", "262", "--seed",
                  str(seed), "--data-dir", self.data_dir("find"), "--script", script,
                  "--dump", dump])
        return json.load(open(dump))["formation"]


def read_frame_log(path):
    frames = []
    for line in open(path):
        if line.startswith("#"):
            continue
        f = line.split()
        frames.append({"t": float(f[0]), "frame": float(f[1]), "busy": float(f[2]),
                       "steps": int(f[3]), "quads": int(f[4]), "fill": float(f[6]),
                       "label": f[7]})
    return frames[1:]  # the first frame has no frame before it


def read_probe_log(path):
    frames, first = [], None
    for line in open(path):
        m = re.match(r"# first present ([0-9.]+) s", line)
        if m:
            first = float(m.group(1))
        if line.startswith("#"):
            continue
        f = line.split()
        frames.append({"t": float(f[0]), "frame": float(f[1]), "busy": float(f[2]),
                       "quads": int(f[3]), "fill": float(f[4])})
    return first, frames[1:]


def percentile(values, p):
    v = sorted(values)
    return v[min(len(v) - 1, int(round(p / 100 * (len(v) - 1))))] if v else float("nan")


def summary(frames):
    if not frames:
        return None
    frame = [f["frame"] for f in frames]
    busy = [f["busy"] for f in frames]
    return {
        "frames": len(frames),
        "median": statistics.median(frame), "p99": percentile(frame, 99), "max": max(frame),
        "busy": statistics.median(busy), "busy99": percentile(busy, 99),
        "over": 100.0 * sum(b > BUDGET_MS for b in busy) / len(busy),
        "fill": statistics.median(f["fill"] for f in frames),
        "fillmax": max(f["fill"] for f in frames),
        "quads": statistics.median(f["quads"] for f in frames),
    }


def print_table(title, rows):
    print(f"\n{title}")
    print(f"  {'part':22s} {'run':9s} {'frames':>6s} {'median':>7s} {'p99':>7s} {'max':>7s} "
          f"{'busy':>6s} {'busy99':>7s} {'over%':>6s} {'fill':>5s} {'fillmax':>7s} {'quads':>6s}")
    for part, run, s in rows:
        if s is None:
            print(f"  {part:22s} {run:9s} (no frames)")
            continue
        print(f"  {part:22s} {run:9s} {s['frames']:6d} {s['median']:7.2f} {s['p99']:7.2f} "
              f"{s['max']:7.2f} {s['busy']:6.2f} {s['busy99']:7.2f} {s['over']:6.1f} "
              f"{s['fill']:5.2f} {s['fillmax']:7.2f} {s['quads']:6.0f}")


def ratio_line(part, after, before):
    if not after or not before:
        return
    def r(key):
        return after[key] / before[key] if before[key] else float("nan")
    print(f"  {part:22s} after/before: frame median {r('median'):.2f}, p99 {r('p99'):.2f}, "
          f"max {r('max'):.2f}, busy {r('busy'):.2f}, busy p99 {r('busy99'):.2f}, "
          f"fill {r('fill'):.2f}, quads {r('quads'):.2f}")


def part_sea(runner):
    args, work = runner.args, runner.work
    script = os.path.join(work, "shooter.txt")
    shooter(script, FORMATION_START + 80)
    seeds = {}
    for seed in range(1, 60):
        kind = runner.headless_formation(seed, script)
        if kind and kind not in seeds:
            seeds[kind] = seed
        if len(seeds) == len(FORMATIONS):
            break
    print("\nsea: seeds that reach each formation with the shooter (found headless):",
          ", ".join(f"{k} {seeds.get(k)}" for k in FORMATIONS))
    rows, ratios = [], []
    for kind in FORMATIONS:
        if kind not in seeds:
            print(f"  no seed below 60 reaches {kind}")
            continue
        end = FORMATION_START + DURATIONS[kind] + 5
        results = {}
        for mode in ("after", "before"):
            log = os.path.join(work, f"{kind}-{mode}.log")
            extra = ["--draw-all"] if mode == "before" else []
            runner.run([runner.game, "--from-play", "--seed", str(seeds[kind]), "--data-dir",
                        runner.data_dir(kind), "--script", script, "--fast-forward",
                        str(FORMATION_START - 3), "--seconds", str(end), "--frame-log", log]
                       + extra, timeout=end + 300)
            frames = read_frame_log(log)
            results[mode] = summary([f for f in frames if f["label"].split("+")[0] == kind])
            rows.append((kind, mode, results[mode]))
        ratios.append((kind, results["after"], results["before"]))
    # The free-coins dialog over the sea.
    coins = os.path.join(work, "free-coins.txt")
    shooter(coins, FREE_COINS_AT + 40, free_coins=True)
    results = {}
    for mode in ("after", "before"):
        log = os.path.join(work, f"dialog-{mode}.log")
        extra = ["--draw-all"] if mode == "before" else []
        runner.run([runner.game, "--from-play", "--seed", "5", "--data-dir",
                    runner.data_dir("dialog"), "--script", coins, "--fast-forward",
                    str(FREE_COINS_AT - 16), "--seconds", str(FREE_COINS_AT + 30),
                    "--frame-log", log] + extra, timeout=600)
        frames = read_frame_log(log)
        results[mode] = (summary([f for f in frames if f["label"] == "sea"]),
                         summary([f for f in frames if f["label"] == "sea+GameDialogLayer"]))
        rows.append(("sea", mode, results[mode][0]))
        rows.append(("free-coins dialog", mode, results[mode][1]))
    ratios.append(("sea", results["after"][0], results["before"][0]))
    ratios.append(("free-coins dialog", results["after"][1], results["before"][1]))
    print_table("sea: frame times in ms (after: as drawn; before: --draw-all, the whole "
                "picture as asked)", rows)
    print("ratios, each against its baseline from the same run:")
    for part, after, before in ratios:
        ratio_line(part, after, before)
    goal = [(p, a["p99"], a["busy99"]) for p, a, _ in ratios if a]
    print("goal p99 <= 16.7 ms:", ", ".join(
        f"{p} {'met' if f99 <= BUDGET_MS else 'missed'} (frame p99 {f99:.1f}, busy p99 {b99:.1f})"
        for p, f99, b99 in goal))


def part_whole(runner):
    args, work = runner.args, runner.work
    script = os.path.join(work, "whole.txt")
    shooter(script, args.whole_seconds)
    old_script = os.path.join(work, "whole-old.txt")
    shift_script(script, old_script)
    programs = [("game", runner.game, ["--from-play", "--script", script])]
    if args.baseline:
        programs.append(("baseline", args.baseline, ["--script", old_script]))
    rows, results = [], {}
    for name, binary, extra in programs:
        log = os.path.join(work, f"whole-{name}.log")
        runner.run([binary, "--seed", "7", "--data-dir", runner.data_dir(name), "--seconds",
                    str(args.whole_seconds)] + extra,
                   env={"LD_PRELOAD": runner.probe, "FRAME_PROBE_LOG": log},
                   timeout=args.whole_seconds + 300)
        _, frames = read_probe_log(log)
        frames = [f for f in frames if f["quads"] >= 50]  # the play scene
        results[name] = summary(frames)
        rows.append(("whole run", name, results[name]))
    print_table(f"whole: the first {args.whole_seconds} s of a run, timed from outside "
                "(frame probe)", rows)
    if "baseline" in results:
        ratio_line("whole run", results["game"], results["baseline"])


def peak_kb(runner, argv, env=None, timeout=None):
    out = os.path.join(runner.work, "time.txt")
    runner.run(["/usr/bin/time", "-o", out, "-f", "%M"] + argv, env=env, timeout=timeout)
    return int(open(out).read().split()[-1])


def part_memory(runner):
    args, work = runner.args, runner.work
    seconds = int(args.memory_minutes * 60)
    script = os.path.join(work, "memory.txt")
    shooter(script, seconds)
    minimal = peak_kb(runner, [runner.minimal, "10"], timeout=120)
    result = runner.run(["/usr/bin/time", "-o", os.path.join(work, "time.txt"), "-f", "%M",
                         runner.game, "--from-play", "--seed", "7", "--data-dir",
                         runner.data_dir("memory"), "--script", script, "--seconds",
                         str(seconds), "--verbose"], timeout=seconds + 600)
    game = int(open(os.path.join(work, "time.txt")).read().split()[-1])
    m = re.search(r"(\d+) pictures decoded in the run, ([0-9.]+) MiB", result.stderr)
    pictures_mb = float(m.group(2)) * 1.048576 if m else float("nan")
    budget = minimal / 1000 + pictures_mb + 20
    print(f"\nmemory: peak resident memory of a {args.memory_minutes:g}-minute windowed run")
    print(f"  minimal SDL program          {minimal / 1000:7.1f} MB")
    print(f"  pictures the game decoded    {pictures_mb:7.1f} MB ({m.group(1) if m else '?'} "
          "pictures)")
    print(f"  budget (minimal + pictures + 20 MB) {budget:7.1f} MB")
    print(f"  game                         {game / 1000:7.1f} MB   game/budget {game / 1000 / budget:.3f}"
          f"   game/minimal {game / minimal:.2f}")
    if args.baseline:
        old_script = os.path.join(work, "memory-old.txt")
        shift_script(script, old_script)
        old = peak_kb(runner, [args.baseline, "--seed", "7", "--data-dir",
                               runner.data_dir("memory-old"), "--script", old_script,
                               "--seconds", str(seconds)], timeout=seconds + 600)
        print(f"  baseline build               {old / 1000:7.1f} MB   game/baseline "
              f"{game / old:.3f}   baseline/budget {old / 1000 / budget:.3f}")


def part_startup(runner):
    args, work = runner.args, runner.work
    programs = [("minimal SDL", [runner.minimal, "2"]),
                ("game", [runner.game, "--seconds", "4"])]
    if args.baseline:
        programs.append(("baseline", [args.baseline, "--seconds", "4"]))
    print(f"\nstartup: seconds from the start to the first presented frame and to the first "
          f"play-scene frame (median of {args.repeat})")
    firsts = {}
    for name, argv in programs:
        first, play = [], []
        for _ in range(args.repeat):
            log = os.path.join(work, "startup.log")
            extra = [] if name == "minimal SDL" else ["--data-dir", runner.data_dir("startup")]
            runner.run(argv + extra, env={"LD_PRELOAD": runner.probe, "FRAME_PROBE_LOG": log},
                       timeout=120)
            f0, frames = read_probe_log(log)
            first.append(f0)
            scene = [f["t"] for f in frames if f["quads"] >= 50]
            if scene and name != "minimal SDL":
                play.append(f0 + scene[0])
        firsts[name] = statistics.median(first)
        line = f"  {name:12s} first frame {firsts[name]:6.3f} s"
        if play:
            line += f"   first play-scene frame {statistics.median(play):6.3f} s"
        if name != "minimal SDL":
            line += f"   first frame / minimal's {firsts[name] / firsts['minimal SDL']:.2f}"
        print(line)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--build", default="build/release")
    parser.add_argument("--baseline", help="an older build of the game to compare with")
    parser.add_argument("--cores", default="0,1")
    parser.add_argument("--parts", default="startup,memory,sea,whole")
    parser.add_argument("--memory-minutes", type=float, default=2)
    parser.add_argument("--whole-seconds", type=int, default=120)
    parser.add_argument("--repeat", type=int, default=3)
    args = parser.parse_args()
    if not os.environ.get("DISPLAY"):
        print("worst_sea.py: no display; run it under xvfb-run", file=sys.stderr)
        return 1
    print(f"pinned to cores {args.cores}; load average before: {os.getloadavg()[0]:.1f}")
    with tempfile.TemporaryDirectory() as work:
        runner = Runner(args, work)
        parts = {"startup": part_startup, "memory": part_memory, "sea": part_sea,
                 "whole": part_whole}
        for name in args.parts.split(","):
            parts[name](runner)
            sys.stdout.flush()
    print(f"\nload average after: {os.getloadavg()[0]:.1f}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
