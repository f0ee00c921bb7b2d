#!/usr/bin/env python3
"""The human seat's win rate against 1, 2 and 3 computers at each level.

    python3 tools/level_table.py [--sim build/velkor-sim] [--games 1000]
                                 [--airborne 1] [--seed 1] [--policy computer]
    python3 tools/level_table.py --advisor [--games 200] [--advisor-playouts N]
                                 [--cache FILE]

Plays every cell (scenario x computers x level) with `velkor-sim play`, one
game after another in one process at a time, and prints a Markdown table of
the human seat's wins with 95 % Wilson intervals. Every cell uses the same
seeds, so the cells differ only in what the line-up and the level change.
Progress goes to stderr; the table to stdout.

With --advisor it plays three computers in both scenarios at easy and hard,
with airborne assaults on and off, once with the computer policy and once
with the advisor, and prints both side by side. --cache keeps every finished
cell's summary (one JSON line each) so that an interrupted run goes on where
it stopped.
"""

import argparse
import json
import math
import subprocess
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
LEVELS = {1: "easy", 2: "medium", 3: "hard"}
SCENARIOS = {1: "World", 2: "Europe"}


def wilson(wins, games, z=1.96):
    """The 95 % Wilson score interval of wins / games, as fractions."""
    if games == 0:
        return 0.0, 1.0
    p = wins / games
    centre = p + z * z / (2 * games)
    spread = z * math.sqrt(p * (1 - p) / games + z * z / (4 * games * games))
    scale = 1 + z * z / games
    return max(0.0, (centre - spread) / scale), min(1.0, (centre + spread) / scale)


def play(args, scenario, computers, level, airborne=None, policy=None):
    airborne = args.airborne if airborne is None else airborne
    policy = args.policy if policy is None else policy
    command = [
        str(args.sim), "play",
        "--games", str(args.games),
        "--scenario", str(scenario),
        "--powers", str(computers + 1),
        "--level", str(level),
        "--airborne", str(airborne),
        "--humans", "1",
        "--human-policy", policy,
        "--seed", str(args.seed),
        "--data", str(args.data),
    ]
    if policy == "advisor":
        command += ["--advisor-playouts", str(args.advisor_playouts)]
    key = " ".join(command[1:])
    cache = {}
    if args.cache and args.cache.exists():
        for line in args.cache.read_text().splitlines():
            entry = json.loads(line)
            cache[entry["command"]] = entry["summary"]
    if key in cache:
        return cache[key]
    out = subprocess.run(command, check=True, capture_output=True, text=True).stdout
    summary = json.loads(out.strip().splitlines()[-1])
    if summary.get("games") != args.games:
        sys.exit(f"level_table: unexpected summary from {' '.join(command)}: {summary}")
    if args.cache:
        with args.cache.open("a") as f:
            f.write(json.dumps({"command": key, "summary": summary}) + "\n")
    return summary


def cell_text(summary):
    wins, games = summary["winsByKind"]["human"], summary["games"]
    low, high = wilson(wins, games)
    return f"{100 * wins / games:.1f} % ({100 * low:.1f}–{100 * high:.1f})"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--sim", type=Path, default=ROOT / "build" / "velkor-sim")
    parser.add_argument("--data", type=Path, default=ROOT / "data")
    parser.add_argument("--games", type=int, default=1000)
    parser.add_argument("--airborne", type=int, choices=(0, 1), default=1)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--policy", choices=("plain", "computer", "advisor"),
                        default="computer")
    parser.add_argument("--advisor", action="store_true",
                        help="the computer policy and the advisor side by side")
    parser.add_argument("--advisor-playouts", type=int, default=240)
    parser.add_argument("--cache", type=Path)
    args = parser.parse_args()
    if args.advisor:
        advisor_table(args)
        return

    rows = []
    for scenario in SCENARIOS:
        for computers in (1, 2, 3):
            cells, capped = [], []
            for level in LEVELS:
                summary = play(args, scenario, computers, level)
                print(f"{SCENARIOS[scenario]}, {computers} computer(s), {LEVELS[level]}: "
                      f"{json.dumps(summary)}", file=sys.stderr, flush=True)
                cells.append(cell_text(summary))
                capped.append(f"{100 * summary['roundCapShare']:.1f}")
            rows.append((SCENARIOS[scenario], computers, cells, capped))

    print(f"Human seat's wins ({args.policy} policy, airborne {args.airborne}, "
          f"{args.games} games per cell, seeds {args.seed}..{args.seed + args.games - 1}); "
          "95 % Wilson interval in brackets:")
    print()
    print("| Scenario | Computers | easy | medium | hard | games at the round cap (e/m/h, %) |")
    print("|---|---|---|---|---|---|")
    for scenario, computers, cells, capped in rows:
        print(f"| {scenario} | {computers} | {' | '.join(cells)} | {' / '.join(capped)} |")


def advisor_table(args):
    rows = []
    for airborne in (1, 0):
        for scenario in SCENARIOS:
            for level in (1, 3):
                cells = []
                for policy in ("computer", "advisor"):
                    summary = play(args, scenario, 3, level, airborne, policy)
                    print(f"{SCENARIOS[scenario]}, airborne {airborne}, {LEVELS[level]}, "
                          f"{policy}: {json.dumps(summary)}", file=sys.stderr, flush=True)
                    cells.append(summary)
                rows.append((SCENARIOS[scenario], airborne, LEVELS[level], cells))

    print(f"Human seat's wins against three computers (computer policy and advisor with "
          f"{args.advisor_playouts} look-ahead games per decision, {args.games} games per "
          f"cell, seeds {args.seed}..{args.seed + args.games - 1}); 95 % Wilson interval in "
          "brackets:")
    print()
    print("| Scenario | Airborne | Level | computer policy | advisor | advisor / computer |")
    print("|---|---|---|---|---|---|")
    for scenario, airborne, level, (computer, advisor) in rows:
        a, c = advisor["winsByKind"]["human"], computer["winsByKind"]["human"]
        ratio = f"{a / c:.2f}" if c else "–"
        print(f"| {scenario} | {'on' if airborne else 'off'} | {level} | {cell_text(computer)} | "
              f"{cell_text(advisor)} | {ratio} |")


if __name__ == "__main__":
    main()
