#!/usr/bin/env python3
"""Writes a TLE catalogue of element sets with valid checksums.

usage: make_catalogue.py OUTPUT [COUNT]   (COUNT defaults to 100000)

The sets are in the three-line form (a name line, then lines 1 and 2), as
catalogues are published; the epochs are spread over every year from 1957 to
2056, every day of the year and the whole day. The catalogue is the same on
every run (fixed seed).
"""
import random
import sys


def checksum(line):
    """Sum of the digits of the first 68 columns, '-' counting 1, modulo 10."""
    total = 0
    for c in line[:68]:
        if c.isdigit():
            total += int(c)
        elif c == '-':
            total += 1
    return str(total % 10)


def is_leap(year):
    return year % 4 == 0 and (year % 100 != 0 or year % 400 == 0)


def element_set(rng, index):
    number = index % 100000
    year = rng.randint(1957, 2056)
    day = rng.randint(1, 366 if is_leap(year) else 365)
    fraction = rng.randrange(100000000)
    epoch = '%02d%03d.%08d' % (year % 100, day, fraction)
    designator = '%02d%03d%-3s' % (year % 100, rng.randint(1, 999),
                                   rng.choice(['A', 'B', 'C', 'AB', 'DE']))
    line1 = ('1 %05dU %-8s %s %s%s  00000-0 %s%05d-%d 0 %4d'
             % (number, designator, epoch, rng.choice([' ', '-']),
                '.%08d' % rng.randrange(100000), rng.choice([' ', '-']),
                rng.randrange(100000), rng.randint(1, 9),
                rng.randint(1, 9999)))
    line2 = ('2 %05d %8.4f %8.4f %07d %8.4f %8.4f %11.8f%5d'
             % (number, rng.uniform(0, 180), rng.uniform(0, 360),
                rng.randrange(10000000), rng.uniform(0, 360),
                rng.uniform(0, 360), rng.uniform(1, 16.5),
                rng.randrange(100000)))
    assert len(line1) == 68 and len(line2) == 68, (line1, line2)
    name = 'OBJECT %d' % index
    return '%s\n%s%s\n%s%s\n' % (name, line1, checksum(line1), line2,
                                 checksum(line2))


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__.strip().splitlines()[2])
    count = int(sys.argv[2]) if len(sys.argv) == 3 else 100000
    rng = random.Random(20120107)
    with open(sys.argv[1], 'w', newline='\n') as out:
        for index in range(1, count + 1):
            out.write(element_set(rng, index))


if __name__ == '__main__':
    main()
