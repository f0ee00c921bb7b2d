#!/usr/bin/env python3
"""The speed benchmark: start-up, `decide`, `play` and the decision times.

    python3 benchmarks/measure.py [startup|decide|play|decisions|all|network]
        [--build DIR] [--pairs N] [--cpu C] [--positions DIR]
        [--sim PATH] [--game PATH] [--clicks N] [--seeds N]

Builds nothing: build the programs first,

    cmake --build build -j2 --target velkor velkor-sim velkor-bare-window \\
        velkor-decision-times

The machine may be shared, so every figure comes from short runs taken in
pairs, one after the other, on one core (--cpu), and the ratios within pairs
count more than the times themselves. The benchmark pins itself to that core
and starts each program directly, so the programs inherit the core and every
figure is the program's own: no helper process runs between the two.

startup   the game against the bare Qt window of benchmarks/bare_window, in
          alternating order: wall time from the launch to the first window
          on the screen (under Xvfb, else offscreen), the CPU time until
          then, and the resident memory one second later.
decide    `velkor-sim decide` on tests/data/position.json against
          `velkor-sim --help`: CPU time of the process (its own rusage) and
          its wall time from the launch to its end.
play      `velkor-sim play`, 300 games of four computers, World, medium,
          airborne assaults off: games per CPU-second and per second.
network   (not part of all; needs the test build's velkor-net-player, built
          with `--target velkor-net-player velkor-network-benchmark`)
          benchmarks/network_play.cpp: a click on an own country at a
          guest's window until its army label shows the new number, the same
          click at one machine, and the bytes a four-power game's host sends
          each remote machine per round. Not pinned: host and guest are two
          processes, as they are two machines.
decisions every position of a folder written by `velkor-sim play
          --positions` (made afresh when none is given) decided again: the
          worst and typical times of each kind of decision, and whether each
          decision is still the one written beside it.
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
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent


def pin(cpu):
    """Pins this process to one core; the programs it starts inherit it."""
    if hasattr(os, "sched_setaffinity"):
        os.sched_setaffinity(0, {cpu})


def child_run(cmd, **kw):
    """Runs cmd to its end; returns its CPU seconds (the rusage of that one
    process), its wall seconds from the launch to its end, and its stdout."""
    start = time.perf_counter()
    proc = subprocess.Popen(cmd, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, **kw)
    out = proc.stdout.read()
    _, status, usage = os.wait4(proc.pid, 0)
    wall = time.perf_counter() - start
    proc.returncode = os.waitstatus_to_exitcode(status)
    if proc.returncode != 0:
        raise SystemExit(f"{' '.join(map(str, cmd))} ended with status {proc.returncode}")
    return usage.ru_utime + usage.ru_stime, wall, out.decode()


# ---- start-up ----

class Display:
    """A private Xvfb for the start-up pairs, or the offscreen platform."""

    def __enter__(self):
        self.proc = None
        self.env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
        if not shutil.which("Xvfb"):
            return self
        for n in range(91, 120):
            if not Path(f"/tmp/.X11-unix/X{n}").exists() and not Path(f"/tmp/.X{n}-lock").exists():
                break
        self.proc = subprocess.Popen(["Xvfb", f":{n}", "-screen", "0", "1024x768x24",
                                      "-nolisten", "tcp"],
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for _ in range(100):
            if Path(f"/tmp/.X11-unix/X{n}").exists():
                break
            time.sleep(0.05)
        self.env = dict(os.environ, DISPLAY=f":{n}", QT_QPA_PLATFORM="xcb")
        self.env.pop("WAYLAND_DISPLAY", None)
        return self

    def __exit__(self, *_):
        if self.proc:
            self.proc.terminate()
            self.proc.wait()


FIRST = re.compile(r"first window at ([0-9.]+) s, CPU ([0-9.]+) s")


def first_window(cmd, env):
    """Launches cmd; returns (ms to its first window, CPU ms until then,
    MiB resident one second later)."""
    start = time.time()
    proc = subprocess.Popen(cmd, env=env, stdout=subprocess.DEVNULL,
                            stderr=subprocess.PIPE, text=True)
    try:
        for line in proc.stderr:
            m = FIRST.search(line)
            if m:
                break
        else:
            raise SystemExit(f"{cmd[0]} ended before its first window")
        wall = (float(m.group(1)) - start) * 1000
        cpu_ms = float(m.group(2)) * 1000
        time.sleep(1)
        rss = 0.0
        for line in Path(f"/proc/{proc.pid}/status").read_text().splitlines():
            if line.startswith("VmRSS:"):
                rss = int(line.split()[1]) / 1024
        return wall, cpu_ms, rss
    finally:
        proc.kill()
        proc.wait()


def startup(args):
    game = args.game or str(Path(args.build) / "velkor")
    bare = str(Path(args.build) / "velkor-bare-window")
    with Display() as display, tempfile.TemporaryDirectory() as home:
        env = dict(display.env, XDG_DATA_HOME=home,
                   QT_LOGGING_RULES="velkor.startup.info=true")
        first_window([game], env)  # the first start fills the play folder
        first_window([bare], env)
        rows = {"game": [], "bare": []}
        for i in range(args.pairs):
            order = ["game", "bare"] if i % 2 == 0 else ["bare", "game"]
            for which in order:
                rows[which].append(first_window([game if which == "game" else bare], env))
    med = {k: [statistics.median(r[i] for r in v) for i in range(3)] for k, v in rows.items()}
    ratio = [statistics.median(g[i] / b[i] for g, b in zip(rows["game"], rows["bare"]))
             for i in range(3)]
    print(json.dumps({
        "measure": "startup", "pairs": args.pairs,
        "display": "Xvfb" if shutil.which("Xvfb") else "offscreen",
        "gameMs": round(med["game"][0], 1), "gameCpuMs": round(med["game"][1], 1),
        "gameRssMiB": round(med["game"][2], 1),
        "bareMs": round(med["bare"][0], 1), "bareCpuMs": round(med["bare"][1], 1),
        "bareRssMiB": round(med["bare"][2], 1),
        "ratio": round(ratio[0], 2), "cpuRatio": round(ratio[1], 2),
        "rssRatio": round(ratio[2], 2)}))


# ---- decide ----

def decide(args):
    sim = args.sim or str(Path(args.build) / "velkor-sim")
    position = str(ROOT / "tests" / "data" / "position.json")
    data = str(ROOT / "data")
    cpu = {"decide": [], "help": []}
    wall = {"decide": [], "help": []}
    for i in range(args.pairs * 3):
        order = ["decide", "help"] if i % 2 == 0 else ["help", "decide"]
        for which in order:
            cmd = [sim, "decide", "deploy", position, "--data", data] if which == "decide" \
                else [sim, "--help"]
            c, w, _ = child_run(cmd)
            cpu[which].append(c * 1000)
            wall[which].append(w * 1000)

    def ratio(runs):
        return round(statistics.median(a / b for a, b in zip(runs["decide"], runs["help"])), 2)

    print(json.dumps({"measure": "decide", "runs": len(cpu["decide"]),
                      "decideCpuMs": round(statistics.median(cpu["decide"]), 2),
                      "helpCpuMs": round(statistics.median(cpu["help"]), 2),
                      "ratio": ratio(cpu),
                      "decideWallMs": round(statistics.median(wall["decide"]), 2),
                      "helpWallMs": round(statistics.median(wall["help"]), 2),
                      "wallRatio": ratio(wall)}))


# ---- play ----

PLAY = ["play", "--games", "300", "--scenario", "1", "--powers", "4", "--level", "2",
        "--airborne", "0", "--humans", "0", "--seed", "1"]


def play(args):
    sim = args.sim or str(Path(args.build) / "velkor-sim")
    rates, wallRates = [], []
    for _ in range(3):
        cpu, wall, _ = child_run([sim] + PLAY + ["--data", str(ROOT / "data")],
                                 cwd=tempfile.gettempdir())
        rates.append(300 / cpu)
        wallRates.append(300 / wall)
    print(json.dumps({"measure": "play", "games": 300,
                      "gamesPerCpuSecond": round(statistics.median(rates), 1),
                      "runs": [round(r, 1) for r in rates],
                      "gamesPerSecond": round(statistics.median(wallRates), 1)}))


# ---- decisions ----

def decisions(args):
    sim = args.sim or str(Path(args.build) / "velkor-sim")
    timer = str(Path(args.build) / "velkor-decision-times")
    with tempfile.TemporaryDirectory() as made:
        folder = args.positions
        if not folder:
            folder = made
            data = str(ROOT / "data")
            # Real games: four computers on the World map, and three hard
            # ones with airborne assaults in Europe, whose games run longest.
            for extra in (["--games", "16", "--scenario", "1", "--powers", "4", "--level", "2",
                           "--airborne", "0", "--seed", "1"],
                          ["--games", "4", "--scenario", "2", "--powers", "3", "--level", "3",
                           "--airborne", "1", "--seed", "500"]):
                child_run([sim, "play", "--humans", "0", "--data", data, "--positions",
                           folder] + extra, cwd=made)
        out = subprocess.run([timer, str(ROOT / "data"), folder, "48"],
                             capture_output=True, text=True)
        sys.stderr.write(out.stderr)
        for line in out.stdout.splitlines():
            print(json.dumps(dict(measure="decisions", **json.loads(line))))
        if out.returncode != 0:
            raise SystemExit("some decisions came out differently")


# ---- network ----

def network(args):
    build = Path(args.build)
    out = subprocess.run([str(build / "velkor-network-benchmark"),
                          "--player", str(build / "velkor-net-player"),
                          "--data", str(ROOT / "data"),
                          "--clicks", str(args.clicks), "--seeds", str(args.seeds)],
                         env=dict(os.environ, QT_QPA_PLATFORM="offscreen"),
                         cwd=tempfile.gettempdir(), capture_output=True, text=True)
    sys.stdout.write(out.stdout)
    if out.returncode != 0:
        sys.stderr.write(out.stderr)
        raise SystemExit("some clicks showed nothing within five seconds")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("what", nargs="?", default="all",
                        choices=["startup", "decide", "play", "decisions", "all", "network"])
    parser.add_argument("--build", default=str(ROOT / "build"))
    parser.add_argument("--pairs", type=int, default=11)
    parser.add_argument("--cpu", type=int, default=(os.cpu_count() or 1) - 1)
    parser.add_argument("--positions", help="a folder of position files")
    parser.add_argument("--sim", help="the velkor-sim to measure (default: the build's)")
    parser.add_argument("--game", help="the velkor to measure (default: the build's)")
    parser.add_argument("--clicks", type=int, default=300, help="network: clicks timed each way")
    parser.add_argument("--seeds", type=int, default=5, help="network: games of each kind")
    args = parser.parse_args()
    if args.what == "network":
        network(args)
        return
    pin(args.cpu)
    for what in ["startup", "decide", "play", "decisions"]:
        if args.what in (what, "all"):
            globals()[what](args)


if __name__ == "__main__":
    main()
