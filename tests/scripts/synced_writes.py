#!/usr/bin/env python3
"""A real run of velkor-sim in a play folder of its own (--work), traced by
strace: every file it renames into place was forced onto the disk before the
rename, and the folder was forced onto the disk after it.

    synced_writes.py SIM DATA

Exit status 77 (skipped) where strace is missing or may not trace."""
import os
import re
import shutil
import subprocess
import sys
import tempfile

sim, data = sys.argv[1], sys.argv[2]
if not shutil.which("strace") or subprocess.run(
        ["strace", "-o", os.devnull, "true"], capture_output=True).returncode != 0:
    print("strace is missing or may not trace here: skipped")
    sys.exit(77)

with tempfile.TemporaryDirectory() as tmp:
    trace = os.path.join(tmp, "trace")
    work = os.path.join(tmp, "work")
    # Settings, hall of fame, records after every round and the game's end.
    subprocess.run(["strace", "-f", "-qq", "-o", trace, "-e",
                    "trace=openat,fsync,fdatasync,rename,renameat,renameat2,close",
                    sim, "play", "--games", "1", "--scenario", "1", "--powers", "2",
                    "--level", "1", "--airborne", "0", "--humans", "0", "--seed", "3",
                    "--max-rounds", "4", "--recorder", "1", "--data", data, "--work", work],
                   check=True, stdout=subprocess.DEVNULL,
                   # A leak check cannot run under a tracer; the other suites
                   # look for leaks in this program.
                   env=dict(os.environ, ASAN_OPTIONS=os.environ.get("ASAN_OPTIONS", "") +
                            ":detect_leaks=0"))
    lines = open(trace).read().splitlines()

opened = {}       # fd -> path, while open
synced = set()    # paths whose fd was synced since they were opened
folder_synced_after = []  # renames still waiting for a synced folder
renames = 0
faults = []
for line in lines:
    line = re.sub(r"^\d+\s+", "", line)
    m = re.match(r'openat\(AT_FDCWD, "([^"]*)", ([A-Z_|]+)(?:, \d+)?\) = (\d+)', line)
    if m:
        path, flags, fd = m.group(1), m.group(2), int(m.group(3))
        opened[fd] = (path, "O_DIRECTORY" in flags)
        synced.discard(path)
        continue
    m = re.match(r"f(?:data)?sync\((\d+)\)\s*= 0", line)
    if m and int(m.group(1)) in opened:
        path, is_folder = opened[int(m.group(1))]
        if is_folder:
            folder_synced_after.clear()
        else:
            synced.add(path)
        continue
    m = re.match(r'rename(?:at2?)?\((?:AT_FDCWD, )?"([^"]*)", (?:AT_FDCWD, )?"([^"]*)"', line)
    if m and m.group(1).endswith(".tmp") and line.rstrip().endswith("= 0"):
        renames += 1
        if folder_synced_after:
            faults.append("%s was renamed before the folder was synced for %s"
                          % (m.group(2), folder_synced_after[0]))
        if m.group(1) not in synced:
            faults.append("%s was renamed into place unsynced" % m.group(2))
        folder_synced_after.append(m.group(2))
        continue
    m = re.match(r"close\((\d+)\)", line)
    if m:
        opened.pop(int(m.group(1)), None)
faults += ["the folder was not synced after %s" % name for name in folder_synced_after]

if renames == 0:
    print("FAIL: no file was renamed into place; the trace holds %d lines" % len(lines))
    sys.exit(1)
if faults:
    print("FAIL:\n  " + "\n  ".join(faults[:10]))
    sys.exit(1)
print("%d files renamed into place, each synced before and its folder after" % renames)
