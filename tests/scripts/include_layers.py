#!/usr/bin/env python3
"""The includes of the game's code run one way: a file includes only files of
its own layer or of the layers below it. The layers, lowest first, are those
of docs/ARCHITECTURE.md ("What may include what"); a file belongs to the
first layer one of whose patterns matches its path.

    include_layers.py SOURCE_DIR

Prints every include that runs the wrong way (and every file of the logic
that no layer names) and exits 1 when there is any.
"""
import fnmatch
import re
import sys
from pathlib import Path

LAYERS = [
    # The game's record and what reads it without a person: the state, the
    # map files, the readers of bytes, the computer's decisions.
    ("record", ["core/game_state.*", "core/board_changes.*", "core/board_invariants.*", "core/map_files.*",
                "core/random.h", "core/stored_width.h", "core/file_bytes.*",
                "core/course_chart.*", "files/hall_of_fame_file.*", "files/record_file.*",
                "files/saved_game_file.*", "files/settings_file.*", "files/replace_file.*",
                "files/hosted_game_file.*", "ui/data_folder.*", "net/join_code.*", "net/link.h"]),
    ("decisions", ["opponent/opponent.h", "opponent/gateways.*", "opponent/airborne_choice.cpp",
                   "opponent/attack_choice.cpp", "opponent/continents.cpp",
                   "opponent/defence.cpp", "opponent/deployment_plan.cpp",
                   "opponent/groups.cpp", "opponent/next_attack.cpp",
                   "opponent/target_rating.cpp", "opponent/threats.cpp",
                   "opponent/transfer_plan.cpp", "opponent/work_tables.cpp"]),
    # What a person sees: the window models, whose click handlers set the
    # input fields of the record, the platform interface, and the session
    # that holds the record, the windows and the platform together. (The
    # advice sentence needs the advisor, which plays games on: a phase.)
    ("windows", ["core/session.h", "ui/advice_model.*:phases", "ui/*_model.*", "ui/controls.h", "ui/window_model.h", "ui/windows.h",
                 "ui/fonts.h", "ui/platform.h", "ui/help_windows.h", "ui/main_window_events.h",
                 "ui/konfig.h", "ui/spiel_window.h", "ui/sound.h", "ui/media_check.*",
                 "ui/input_gate.h", "net/messages.*"]),
    # The session and the phases: each changes the record and shows it.
    ("phases", ["core/*", "rules/*", "files/*", "ui/*.cpp", "ui/*.h",
                "opponent/advisor.*", "ui/scripted/*", "net/*"]),
    # The programs around the logic.
    ("front", ["ui/qt/*", "sim/*", "tests/*", "tests/qt/*", "tests/net/*", "benchmarks/*", "benchmarks/*/*",
               "fuzz/*", "tools/*"]),
]

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def layer_of(path):
    # "PATTERN:LAYER" sends the files it matches to a higher layer before a
    # broader pattern of a lower one claims them.
    for _, patterns in LAYERS:
        for p in patterns:
            pattern, _, elsewhere = p.partition(":")
            if elsewhere and fnmatch.fnmatchcase(path, pattern):
                return [name for name, _ in LAYERS].index(elsewhere)
    for rank, (_, patterns) in enumerate(LAYERS):
        if any(fnmatch.fnmatchcase(path, p) for p in patterns if ":" not in p):
            return rank
    return None


def main():
    root = Path(sys.argv[1])
    faults = []
    for folder in ("core", "rules", "opponent", "files", "net", "ui"):
        for f in sorted((root / folder).rglob("*")):
            if f.suffix not in (".cpp", ".h"):
                continue
            path = f.relative_to(root).as_posix()
            mine = layer_of(path)
            if mine is None:
                faults.append(f"{path}: in no layer")
                continue
            for target in INCLUDE.findall(f.read_text(encoding="utf-8")):
                theirs = layer_of(target)
                if theirs is not None and theirs > mine:
                    faults.append(f"{path} ({LAYERS[mine][0]}) includes {target} "
                                  f"({LAYERS[theirs][0]})")
    for fault in faults:
        print(fault)
    print(f"{len(faults)} includes run the wrong way" if faults else "every include runs one way")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
