#!/usr/bin/env python3
"""Decides every position file of a folder again with `velkor-sim decide`
and compares the answer with the decision written beside the position.

    replay_positions.py VELKOR_SIM DATA_DIR POSITIONS_DIR
"""
import json
import subprocess
import sys
from pathlib import Path


def main():
    sim, data, folder = sys.argv[1], sys.argv[2], Path(sys.argv[3])
    files = sorted(folder.glob("*.json"))
    if not files:
        print("no position files", file=sys.stderr)
        return 1
    differ = 0
    for f in files:
        kind = json.loads(f.read_text())["decide"]
        out = subprocess.run([sim, "decide", kind, str(f), "--data", data],
                             capture_output=True, text=True, check=True)
        if json.loads(out.stdout) != json.loads(f.read_text())["decision"]:
            print(f"{f.name}: decided differently", file=sys.stderr)
            differ += 1
    print(f"{len(files)} positions, {differ} decided differently")
    return 1 if differ else 0


if __name__ == "__main__":
    sys.exit(main())
