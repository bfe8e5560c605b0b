#!/usr/bin/python3
"""Writes the leap-second lists the tests read, each as <case>/leap-seconds.list
beside this script, from real/leap-seconds.list (a copy of tzdata 2025b's
/usr/share/zoneinfo/leap-seconds.list; IERS's file, in the public domain as
its header says). Each variant's hash line is recomputed with Python's
hashlib, as the list's header describes it, unless the case is about a hash
that does not hold:

  extra         a leap second on 2026-01-01 (TAI-UTC 38 s), after liberfa
                2.0.0's last step (2017-01-01, 37 s)
  expired       as tzdata 2023a had it: updated 2023-01-09, expiring
                2023-12-28
  broken-hash   the 2017-01-01 step changed to 36 s, the hash line left as it
                was
  disagreeing   the 2017-01-01 step moved to 2016-07-01, the hash made to hold
  missing       no list (an empty folder, kept by .gitkeep)

    /usr/bin/python3 tests/data/leap-seconds/make_leap_second_lists.py
"""

import hashlib
import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))


def hash_line(lines):
    """The '#h' line of a list: SHA-1 of the digits of the '#$' and '#@'
    lines and of each data line's two numbers."""
    update = expiry = ""
    steps = ""
    for line in lines:
        if line.startswith("#$"):
            update = line[2:].strip()
        elif line.startswith("#@"):
            expiry = line[2:].strip()
        elif line.strip() and not line.startswith("#"):
            ntp, offset = line.split()[:2]
            steps += ntp + offset
    digest = hashlib.sha1((update + expiry + steps).encode()).hexdigest()
    return "#h\t" + " ".join(digest[i:i + 8] for i in range(0, 40, 8))


def write(case, lines, rehash=True):
    if rehash:
        lines = [hash_line(lines) if l.startswith("#h") else l for l in lines]
    os.makedirs(os.path.join(HERE, case), exist_ok=True)
    with open(os.path.join(HERE, case, "leap-seconds.list"), "w") as f:
        f.write("\n".join(lines) + "\n")


def replaced(lines, pattern, text):
    count = 0
    result = []
    for line in lines:
        if re.match(pattern, line):
            line = text
            count += 1
        result.append(line)
    assert count == 1, pattern
    return result


def main():
    with open(os.path.join(HERE, "real", "leap-seconds.list")) as f:
        real = f.read().split("\n")[:-1]
    assert hash_line(real) == [l for l in real if l.startswith("#h")][0]

    at_2017 = real.index("3692217600      37      # 1 Jan 2017")
    write("extra", real[:at_2017 + 1] + ["3976214400      38      # 1 Jan 2026"]
          + real[at_2017 + 1:])

    expired = replaced(real, r"#\$", "#$\t3882211200")
    expired = replaced(expired, r"#@", "#@\t3912710400")
    expired = replaced(expired, r"#\tFile expires on",
                       "#\tFile expires on 28 December 2023")
    write("expired", expired)

    write("broken-hash",
          replaced(real, r"3692217600", "3692217600      36      # 1 Jan 2017"),
          rehash=False)

    write("disagreeing",
          replaced(real, r"3692217600", "3676320000      37      # 1 Jul 2016"))

    os.makedirs(os.path.join(HERE, "missing"), exist_ok=True)
    open(os.path.join(HERE, "missing", ".gitkeep"), "w").close()


if __name__ == "__main__":
    main()
