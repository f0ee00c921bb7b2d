#!/usr/bin/env python3
"""Build the game's binary map files from the readable sources in data/maps.

    python3 tools/make_maps.py           write data/VELKOR01.BIN .. VELKOR04.BIN
    python3 tools/make_maps.py --check   exit 1 unless the files in data/ keep
                                         every rule of the format and are
                                         exactly what the sources produce
    python3 tools/make_maps.py --check --data DIR
                                         exit 1 unless the files in DIR keep
                                         every rule of the format

Every rule a reader relies on is enforced here before a file is written.
The game checks the files against the same rules of the format at every
start (core/map_files.cpp) and refuses a damaged one.
"""

import argparse
import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
SOURCE_DIR = ROOT / "data" / "maps"
OUTPUT_DIR = ROOT / "data"

COUNTRY_COUNT = 42
NEIGHBOUR_SLOTS = 13
RECORD_SIZE = NEIGHBOUR_SLOTS + 2
MAX_PAIRS = 170  # size of the pair table the game allocates

# Continents are fixed number ranges, the same in both scenarios.
RANGES = [(1, 9), (10, 13), (14, 20), (21, 26), (27, 38), (39, 42)]

WORLD_NAMES = [
    "Alaska", "N.W. Territories", "Greenland", "Alberta", "Ontario",
    "Quebec", "Western USA", "Eastern USA", "Mexico", "Venezuela", "Peru",
    "Brazil", "Argentine", "Iceland", "United Kingdom", "France", "Germany",
    "Scandinavia", "Russia", "Italy", "Egypt", "Algeria", "Kenya", "Congo",
    "South Africa", "Madagascar", "Middle East", "West Asia", "Ural",
    "Siberia", "Jakutia", "Irkutsk", "Kamschatka", "Mongolia", "Japan",
    "China", "India", "Thailand", "Indonesia", "New Guinea",
    "West Australia", "Queensland",
]

EUROPE_NAMES = [
    "Iceland", "Ireland", "England", "Netherlands", "Belgium", "Luxembourg",
    "France", "Switzerland", "Monaco", "Andorra", "Spain", "Portugal",
    "Gibraltar", "Norway", "Sweden", "Finland", "Denmark", "Germany",
    "Austria", "Liechtenstein", "Sardinia", "Italy", "San Marino",
    "Vatican City", "Sicily", "Malta", "Russia", "Estonia", "Latvia",
    "Lithuania", "Poland", "Ukraine", "Czechia", "Slovakia", "Hungary",
    "Romania", "Croatia", "Serbia", "Bulgaria", "Albania", "Greece",
    "Turkey",
]

# The computer opponent's gateway tables, per range (same order as RANGES):
# (outside country, inside countries it borders). The opponent hard-codes
# them, so the maps must have exactly these borders between continents and
# no others; the opponent code and this list have to be changed together.
WORLD_GATEWAYS = [
    [(10, [9]), (14, [3]), (33, [1])],
    [(9, [10]), (22, [12])],
    [(3, [14]), (21, [20]), (22, [16, 20]), (27, [19, 20]), (28, [19]),
     (29, [19])],
    [(12, [22]), (16, [22]), (20, [21, 22]), (27, [21, 23])],
    [(1, [33]), (19, [27, 28, 29]), (20, [27]), (21, [27]), (23, [27]),
     (39, [38])],
    [(38, [39])],
]

EUROPE_GATEWAYS = [
    [(14, [1, 3]), (18, [4, 5, 6, 7, 8]), (10, [7]), (11, [7]), (21, [7]),
     (22, [7, 8]), (19, [8]), (20, [8])],
    [(7, [10, 11]), (21, [11])],
    [(1, [14]), (3, [14]), (28, [15, 16]), (27, [16]), (4, [18]), (5, [18]),
     (6, [18]), (7, [18]), (8, [18, 19, 20]), (31, [18]), (33, [18, 19]),
     (22, [19]), (34, [19]), (35, [19]), (37, [19])],
    [(7, [21, 22]), (11, [21]), (8, [22]), (19, [22]), (37, [22]),
     (38, [22]), (40, [22])],
    [(16, [27, 28]), (18, [31, 33]), (15, [28]), (42, [32]),
     (19, [33, 34, 35, 37]), (39, [36, 38]), (22, [37, 38]), (40, [38]),
     (41, [38])],
    [(36, [39]), (38, [39, 40, 41]), (22, [40]), (32, [42])],
]

SCENARIOS = [
    # source, neighbour file, pair file, names, gateways, borders
    ("world.txt", "VELKOR01.BIN", "VELKOR03.BIN", WORLD_NAMES,
     WORLD_GATEWAYS, 82),
    ("europe.txt", "VELKOR02.BIN", "VELKOR04.BIN", EUROPE_NAMES,
     EUROPE_GATEWAYS, 85),
]

LINE_RE = re.compile(r"^(\d+)\s+([^:]+?)\s*:(.*)$")


class MapError(Exception):
    pass


def range_of(country):
    for index, (first, last) in enumerate(RANGES):
        if first <= country <= last:
            return index
    raise MapError(f"country {country} lies in no continent range")


def gateway_borders(gateways, label):
    """Turn the per-range tables into a set of borders (low, high).

    Every gateway must be seen from both of its ranges; a one-sided entry
    would leave one continent's defence blind to it.
    """
    seen = {}
    for index, entries in enumerate(gateways):
        for outside, insides in entries:
            if range_of(outside) == index:
                raise MapError(f"{label}: gateway {outside} of range "
                               f"{RANGES[index]} lies inside that range")
            for inside in insides:
                if range_of(inside) != index:
                    raise MapError(f"{label}: gateway {outside} -> {inside}"
                                   f" leads outside range {RANGES[index]}")
                seen.setdefault(index, set()).add((outside, inside))
    borders = set()
    for index, pairs in seen.items():
        for outside, inside in pairs:
            if (inside, outside) not in seen.get(range_of(outside), set()):
                raise MapError(f"{label}: gateway {outside} -> {inside} has "
                               f"no partner {inside} -> {outside} in range "
                               f"{RANGES[range_of(outside)]}")
            borders.add((min(outside, inside), max(outside, inside)))
    return borders


def parse_source(path, names):
    """Read one source file into {country: set of neighbours}."""
    number_of = {name: k for k, name in enumerate(names, start=1)}
    neighbours = {}
    errors = []
    for line_no, raw in enumerate(path.read_text(encoding="utf-8")
                                  .splitlines(), start=1):
        line = raw.split("#", 1)[0].strip()
        if not line:
            continue
        where = f"{path.name}:{line_no}"
        match = LINE_RE.match(line)
        if not match:
            errors.append(f"{where}: expected 'number name: neighbours'")
            continue
        country, name = int(match.group(1)), match.group(2)
        if not 1 <= country <= COUNTRY_COUNT:
            errors.append(f"{where}: country number {country} out of range")
            continue
        if names[country - 1] != name:
            errors.append(f"{where}: country {country} is called "
                          f"'{names[country - 1]}', not '{name}'")
        if country in neighbours:
            errors.append(f"{where}: country {country} listed twice")
            continue
        listed = set()
        for item in match.group(3).split(","):
            item = item.strip()
            if not item:
                errors.append(f"{where}: empty neighbour name")
                continue
            other = number_of.get(item)
            if other is None:
                errors.append(f"{where}: unknown country '{item}'")
            elif other == country:
                errors.append(f"{where}: {name} borders itself")
            elif other in listed:
                errors.append(f"{where}: neighbour '{item}' listed twice")
            else:
                listed.add(other)
        neighbours[country] = listed
    for country in range(1, COUNTRY_COUNT + 1):
        if country not in neighbours:
            errors.append(f"{path.name}: country {country} "
                          f"'{names[country - 1]}' has no line")
    if errors:
        raise MapError("\n".join(errors))
    return neighbours


def check_map(neighbours, names, gateways, expected_borders, label):
    errors = []
    for country, listed in neighbours.items():
        for other in listed:
            if country not in neighbours[other]:
                errors.append(f"{label}: {names[country - 1]} lists "
                              f"{names[other - 1]}, but not the other way "
                              f"round")
        if len(listed) > NEIGHBOUR_SLOTS:
            errors.append(f"{label}: {names[country - 1]} has {len(listed)}"
                          f" neighbours, a record holds {NEIGHBOUR_SLOTS}")
    if errors:
        raise MapError("\n".join(errors))

    borders = {(a, b) for a, listed in neighbours.items()
               for b in listed if a < b}
    if len(borders) != expected_borders:
        errors.append(f"{label}: {len(borders)} borders, expected "
                      f"{expected_borders}")

    crossing = {(a, b) for a, b in borders if range_of(a) != range_of(b)}
    wanted = gateway_borders(gateways, label)
    for a, b in sorted(crossing - wanted):
        errors.append(f"{label}: {names[a - 1]} - {names[b - 1]} crosses "
                      f"continents but is no gateway")
    for a, b in sorted(wanted - crossing):
        errors.append(f"{label}: gateway {names[a - 1]} - {names[b - 1]} "
                      f"is missing")

    reached = {1}
    frontier = [1]
    while frontier:
        for other in neighbours[frontier.pop()]:
            if other not in reached:
                reached.add(other)
                frontier.append(other)
    for country in range(1, COUNTRY_COUNT + 1):
        if country not in reached:
            errors.append(f"{label}: {names[country - 1]} cannot be reached"
                          f" from {names[0]}")
    if errors:
        raise MapError("\n".join(errors))
    return borders, crossing


def encode(neighbours):
    """Return (neighbour file bytes, pair file bytes)."""
    records = bytearray()
    pairs = bytearray()
    count = 0
    for country in range(1, COUNTRY_COUNT + 1):
        listed = sorted(neighbours[country])
        first = count + 1
        for other in listed:
            pairs += bytes((country, other))
            count += 1
        slots = listed + [0] * (NEIGHBOUR_SLOTS - len(listed))
        records += bytes(slots + [first, count])
    if count > MAX_PAIRS:
        raise MapError(f"{count} pairs, the game holds at most {MAX_PAIRS}")
    return bytes(records), bytes(pairs)


def format_fault(records, pairs, pair_count):
    """The first rule of the format the two files break, as
    (file index 0 = neighbour file / 1 = pair file, text), or None."""
    if len(records) != COUNTRY_COUNT * RECORD_SIZE:
        return 0, f"it holds {len(records)} bytes instead of " \
                  f"{COUNTRY_COUNT * RECORD_SIZE}"
    rec = {k: records[(k - 1) * RECORD_SIZE:k * RECORD_SIZE]
           for k in range(1, COUNTRY_COUNT + 1)}
    borders = {}
    for k, r in rec.items():
        listed = []
        ended = False
        for slot, n in enumerate(r[:NEIGHBOUR_SLOTS], start=1):
            if n == 0:
                ended = True
                continue
            if n > COUNTRY_COUNT:
                return 0, f"country {k} names neighbour {n} in slot {slot}"
            if ended:
                return 0, f"country {k} has a gap before slot {slot}"
            if n == k:
                return 0, f"country {k} borders itself"
            if n in listed:
                return 0, f"country {k} names country {n} twice"
            listed.append(n)
        if not listed:
            return 0, f"country {k} has no neighbour"
        borders[k] = set(listed)
    for k, listed in borders.items():
        for n in sorted(listed):
            if k not in borders[n]:
                return 0, f"country {k} borders country {n} but not the " \
                          f"other way round"
    claimed = {}
    for k, r in rec.items():
        first, last = r[NEIGHBOUR_SLOTS], r[NEIGHBOUR_SLOTS + 1]
        if first < 1 or last < first or last > pair_count:
            return 0, f"country {k} has the pair range {first}..{last} " \
                      f"outside 1..{pair_count}"
        for i in range(first, last + 1):
            if i in claimed:
                return 0, f"pair {i} lies in the ranges of country " \
                          f"{claimed[i]} and country {k}"
            claimed[i] = k
    reached, frontier = {1}, [1]
    while frontier:
        for n in borders[frontier.pop()]:
            if n not in reached:
                reached.add(n)
                frontier.append(n)
    for k in range(1, COUNTRY_COUNT + 1):
        if k not in reached:
            return 0, f"country {k} cannot be reached from country 1"
    if len(pairs) != 2 * pair_count:
        return 1, f"it holds {len(pairs)} bytes instead of {2 * pair_count}"
    for i in range(1, pair_count + 1):
        a, b = pairs[2 * i - 2], pairs[2 * i - 1]
        if a not in borders or b not in borders[a]:
            return 1, f"pair {i} ({a}, {b}) is no border"
        if i in claimed and claimed[i] != a:
            return 1, f"pair {i} lies in the range of country {claimed[i]}" \
                      f" but starts in country {a}"
    return None


def check_files(folder):
    """Names and faults of the damaged map files in folder."""
    damaged = []
    for _, record_file, pair_file, _, _, borders in SCENARIOS:
        files = (folder / record_file, folder / pair_file)
        missing = [f.name for f in files if not f.is_file()]
        if missing:
            damaged += [f"{name} is missing" for name in missing]
            continue
        fault = format_fault(files[0].read_bytes()[:4096],
                             files[1].read_bytes()[:4096], 2 * borders)
        if fault:
            damaged.append(f"{files[fault[0]].name} is damaged: {fault[1]}")
    return damaged


def build(source, names, gateways, expected_borders):
    neighbours = parse_source(SOURCE_DIR / source, names)
    borders, crossing = check_map(neighbours, names, gateways,
                                  expected_borders, source)
    records, pairs = encode(neighbours)
    assert len(records) == COUNTRY_COUNT * RECORD_SIZE
    assert len(pairs) == 4 * expected_borders
    return records, pairs, len(borders), len(crossing)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true",
                        help="compare data/*.BIN with the sources instead "
                             "of writing them")
    parser.add_argument("--data", type=Path, metavar="DIR",
                        help="with --check: check only the format of the "
                             "map files in DIR")
    args = parser.parse_args()
    if args.data and not args.check:
        parser.error("--data goes with --check")

    if args.check:
        damaged = check_files(args.data or OUTPUT_DIR)
        for text in damaged:
            print(f"make_maps: {text}", file=sys.stderr)
        if damaged or args.data:
            return 1 if damaged else 0

    outputs = []
    try:
        for source, record_file, pair_file, names, gateways, total \
                in SCENARIOS:
            records, pairs, borders, crossing = build(source, names,
                                                      gateways, total)
            print(f"{source}: {borders} borders ({crossing} between "
                  f"continents), {2 * borders} pairs")
            outputs += [(record_file, records), (pair_file, pairs)]
    except MapError as error:
        print(f"make_maps: {error}", file=sys.stderr)
        return 1

    stale = []
    for name, content in outputs:
        target = OUTPUT_DIR / name
        current = target.read_bytes() if target.is_file() else None
        if args.check:
            if current != content:
                stale.append(name)
        elif current != content:
            target.write_bytes(content)
            print(f"wrote {target.relative_to(ROOT)} ({len(content)} bytes)")
    if stale:
        print("make_maps: out of date with data/maps: " + ", ".join(stale),
              file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
