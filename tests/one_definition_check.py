#!/usr/bin/env python3
"""Fails when two translation units of one program define one name.

The linker does not catch every clash: a function defined inline in a
header (a weak symbol) and again out of line in another file (a strong one)
links without a word, and which body runs depends on the linker; two strong
definitions in different static libraries link too, the first archive
winning. This reads the symbols each object file defines (nm) and reports:

- a name defined strongly in two object files;
- a name defined strongly in one object file and weakly in another.

Weak definitions in several files are the normal case of inline functions
and templates, and are not reported.

usage: one_definition_check.py OBJECT_OR_ARCHIVE...
"""
import collections
import subprocess
import sys

# nm's letters for defined symbols of external linkage.
STRONG = set("TDBRG")  # text, data, bss, read-only, small data
WEAK = set("WVu")  # weak function or object, unique global


def defined_symbols(paths):
    """Yields (object, mangled name, letter) for every external definition."""
    out = subprocess.run(
        ["nm", "--defined-only", "--print-file-name", *paths],
        check=True,
        capture_output=True,
        text=True,
    ).stdout
    for line in out.splitlines():
        # "lib.a:member.o:0000000000000000 T name" or "file.o:0000 T name"
        where, _, rest = line.rpartition(":")
        fields = rest.split(maxsplit=2)
        if len(fields) != 3:
            continue
        _, letter, name = fields
        if letter in STRONG or letter in WEAK:
            yield where, name, letter


def clashes(symbols):
    """Maps each clashing name to its definitions, [(object, letter)]."""
    by_name = collections.defaultdict(list)
    for where, name, letter in symbols:
        by_name[name].append((where, letter))
    found = {}
    for name, places in by_name.items():
        strong = sum(1 for _, letter in places if letter in STRONG)
        if strong >= 2 or (strong == 1 and len(places) > 1):
            found[name] = places
    return found


def demangled(names):
    out = subprocess.run(
        ["c++filt"], input="\n".join(names), check=True,
        capture_output=True, text=True,
    ).stdout
    return out.splitlines()


def main(paths):
    if not paths:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    found = clashes(defined_symbols(paths))
    if not found:
        return 0
    names = sorted(found)
    for name, readable in zip(names, demangled(names)):
        print(f"defined in more than one translation unit: {readable}")
        for where, letter in sorted(found[name]):
            kind = "strong" if letter in STRONG else "weak (inline)"
            print(f"  {kind}: {where}")
    return 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
