#!/usr/bin/env python3
"""Writes the seed corpora fuzz/corpus/record/ and fuzz/corpus/settings/:
files as the game writes them and a few damaged ones. Run from anywhere."""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def text(s):
    b = s.encode("cp1252")
    return struct.pack("<H", len(b)) + b


def header(count, powers, flags, names, ranks, casualties):
    out = struct.pack("<hB", count, powers - 1) + bytes(flags)
    for s in list(names) + list(ranks):
        out += text(s)
    return out + struct.pack("<4h", *casualties)


def snapshot(owner, armies):
    """owner[c], armies[c] for c = 0..41."""
    out = b""
    for c in range(42):
        row = [0, 0, 0, 0]
        row[owner[c] - 1] = armies[c]
        out += struct.pack("<4h", *row)
    return out


def record(head, shots):
    return struct.pack("<H", len(head)) + head + shots


def write(folder, name, data):
    path = os.path.join(HERE, "corpus", folder)
    os.makedirs(path, exist_ok=True)
    with open(os.path.join(path, name), "wb") as f:
        f.write(data)


NAMES = ["Corvin Malde", "Lord Hestwick", "Ivo Drabenko", "H.T. Ambrose"]

# Two powers, won in the third round: start, two round ends, the end.
owners = [1 + c % 2 for c in range(42)]
shots = snapshot(owners, [1] * 42)
shots += snapshot(owners, [2 + c % 3 for c in range(42)])
shots += snapshot(owners, [3 + c % 5 for c in range(42)])
shots += snapshot([2] * 42, [1 + c % 7 for c in range(42)])
won2 = header(4, 2, [1, 3, 1, 2], NAMES, [NAMES[1], NAMES[0], "", ""], [12, 30, 0, 0])
write("record", "two_powers_won.rec", record(won2, shots))

# Four powers, finished, one snapshot kept.
four = header(1, 4, [1, 2, 3, 4], NAMES, [NAMES[2], NAMES[0], NAMES[3], NAMES[1]],
              [1, 9999, 10000, 32767])
write("record", "four_powers_won.rec",
      record(four, snapshot([3] * 42, [32767 if c == 0 else 1 for c in range(42)])))

# Three powers, unfinished (switched off), names with Windows-1252 letters.
names3 = ["Zoë", "Ulf Ørsted", "Æthel", "nobody"]
three = header(2, 3, [4, 4, 4, 4], names3, ["", "", "Æthel", ""], [0, 0, 0, 0])
shots3 = snapshot([1 + c % 3 for c in range(42)], [1] * 42) * 2
write("record", "three_powers_unfinished.rec", record(three, shots3 + b"\x01" * 336))

# Damaged: a header naming more snapshots than the file holds, an owner above
# the number of powers, a name longer than its field, a short header, bytes
# behind the header.
write("record", "bad_count.rec", record(header(5, 2, [1, 3, 1, 2], NAMES, [""] * 4, [0] * 4), shots))
absent = header(1, 2, [1, 3, 1, 2], NAMES, [""] * 4, [0] * 4)
write("record", "bad_owner.rec", record(absent, snapshot([3] * 42, [1] * 42)))
long_name = header(1, 2, [1, 3, 1, 2], ["A" * 16] + NAMES[1:], [""] * 4, [0] * 4)
write("record", "bad_text.rec", record(long_name, shots[:336]))
write("record", "bad_short.rec", record(won2[:20], b""))
write("record", "bad_long.rec", record(won2 + b"\x00", shots))

# Settings: the defaults, the values at their ends, and damaged records.
def settings(values, names, reserved=(0, 0)):
    out = bytes(reserved) + bytes(values)
    for s in names:
        out += text(s)
    return out


default = [0, 0, 0, 1, 3, 2, 2, 1, 1, 2, 2, 2, 1, 3, 1, 2]
write("settings", "default.ini", settings(default, NAMES))
write("settings", "europe_two_humans.ini",
      settings([1, 1, 1, 2, 1, 3, 1, 0, 1, 1, 2, 2, 4, 4, 4, 4], ["Zoë", "Ulf Ørsted", "", "x" * 15]))
write("settings", "truncated.ini", settings(default, NAMES)[:25])
write("settings", "out_of_range.ini", settings([2, 9, 0, 3, 0, 4, 0, 7, 0, 3, 1, 2, 0, 5, 1, 2], NAMES))
write("settings", "long_name.ini", settings(default, ["y" * 40] + NAMES[1:], reserved=(7, 7)))
write("settings", "control_char.ini", settings(default, ["a\tb"] + NAMES[1:]))


# Network messages: a length (4 bytes), a type byte and the fields; numbers
# in seven-bit groups, signed ones zigzagged. The first byte of each file
# says whose stream it is: odd from a host, even from a guest.
def varint(n):
    out = b""
    while n >= 0x80:
        out += bytes([n & 0x7F | 0x80])
        n >>= 7
    return out + bytes([n])


def zigzag(n):
    return varint(n * 2 if n >= 0 else -n * 2 - 1)


def wtext(s):
    b = s.encode("utf-8")
    return varint(len(b)) + b


def message(kind, body):
    return struct.pack("<I", len(body) + 1) + bytes([kind]) + body


hello = message(1, struct.pack("<H", 1) + wtext("3.1"))
click = message(2, bytes([0, 0]) + struct.pack("<H", 5) + zigzag(0) + wtext("") + varint(0))
answer = message(3, bytes([1]))
write("net_message", "guest_hello_click_answer.bin", b"\x00" + hello + click + answer)
welcome = message(4, bytes([2]) + wtext("Lord Hestwick"))
prompt = message(9, bytes([8, 4, 2]) + varint(7))
# Two controls of the main window: the first with its caption (bit 1), the
# second back to the state before its last one.
controls = message(8, bytes([0]) + varint(2) + struct.pack("<H", 3) + bytes([0]) + varint(2) +
                   wtext("Attack !") + struct.pack("<H", 4) + bytes([1]))
sound = message(13, wtext("KANONE.WAV"))
write("net_message", "host_welcome_prompt_sound.bin", b"\x01" + welcome + prompt + controls + sound)
board = message(10, varint(1) + bytes([5, 2]) + zigzag(0) + zigzag(7) + zigzag(0) + zigzag(0))
facts = message(11, varint(1 << 5 | 1 << 7) + bytes([3]) + zigzag(12))
write("net_message", "host_board_facts.bin", b"\x01" + board + facts)
write("net_message", "guest_sends_host_message.bin", b"\x00" + welcome)
write("net_message", "oversized_length.bin", b"\x00" + struct.pack("<I", 1 << 20) + b"\x01")
write("net_message", "bad_utf8.bin", b"\x01" + message(13, varint(2) + b"\xc3\x28"))
