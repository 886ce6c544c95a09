#!/usr/bin/env python3
"""The atlas's layout faults by screen: each distinct fault once, with the languages and
window sizes it shows in and the check's line from the first of them (rects in that run's
screen pixels, y down from the top left).

    python3 scripts/atlas_faults.py ATLAS_DIR > faults-by-screen.md

ATLAS_DIR as scripts/atlas.sh leaves it (LANG-WIDTHxHEIGHT/faults-*.txt). Ends with the
visits that still show faults, as tests/scenarios/atlas/pending.txt lists them."""

import collections
import os
import re
import sys

FOLDER = re.compile(r"^([a-z]+)-(\d+x\d+)$")
HEAD = re.compile(r"^== .*/([^/]+)\.txt at (.+)\.png$")
RECTS = re.compile(r"( \[-?\d+,-?\d+ \d+x\d+\])+$")
NUMBERS = re.compile(r"\d+(\.\d+)?")


def Kind(line):
    """A fault without its rects and measures, so the same fault at every size is one."""
    path, _, what = line.partition(": ")
    what = RECTS.sub("", what)
    what = re.sub(r'"[^"]*"', '"…"', what)
    return path, NUMBERS.sub("#", what)


def main(argv):
    if len(argv) != 2:
        sys.exit(__doc__)
    root = argv[1]
    faults = collections.OrderedDict()  # screen -> kind -> [(combo, line)]
    visits = collections.defaultdict(set)  # screen -> combos with a fault
    all_combos, all_screens = set(), set()
    for name in sorted(os.listdir(root)):
        match = FOLDER.match(name)
        if not match:
            continue
        combo = "%s %s" % (match.group(1), match.group(2))
        all_combos.add(combo)
        folder = os.path.join(root, name)
        for report in sorted(os.listdir(folder)):
            if report.endswith(".png"):
                all_screens.add(report[:-4])
            if not (report.startswith("faults-") and report.endswith(".txt")):
                continue
            screen = tour = None
            with open(os.path.join(folder, report), encoding="utf-8") as f:
                for line in f:
                    line = line.rstrip("\n")
                    head = HEAD.match(line)
                    if head:
                        tour, screen = head.group(1), head.group(2)
                        continue
                    if line.startswith("  ") and screen:
                        visits[screen].add(combo)
                        kinds = faults.setdefault(screen, collections.OrderedDict())
                        kinds.setdefault(Kind(line.strip()), []).append((combo, line.strip()))
    total = sum(len(k) for k in faults.values())
    print("# Layout faults of the screen atlas by screen (%d distinct faults on %d screens)\n" % (total, len(faults)))
    for screen, kinds in sorted(faults.items()):
        print("## %s\n" % screen)
        for (_, _), seen in kinds.items():
            combos = sorted({c for c, _ in seen})
            where = "everywhere" if set(combos) == all_combos else ", ".join(combos)
            print("- [%s] %s" % (where, seen[0][1]))
        print()
    print("## Clean screens (every language and size)\n")
    for screen in sorted(all_screens - set(visits)):
        print("- " + screen)
    print("\n## Pending (for tests/scenarios/atlas/pending.txt)\n")
    languages = sorted({c.split()[0] for c in all_combos})
    sizes = sorted({c.split()[1] for c in all_combos})
    for screen in sorted(visits):
        seen = visits[screen]
        if seen == all_combos:
            print("%s * *" % screen)
            continue
        for language in languages:
            mine = {c for c in seen if c.startswith(language + " ")}
            if len(mine) == len(sizes):
                print("%s %s *" % (screen, language))
            else:
                for combo in sorted(mine):
                    print("%s %s" % (screen, combo))

if __name__ == "__main__":
    main(sys.argv)
