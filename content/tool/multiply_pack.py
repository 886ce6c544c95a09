#!/usr/bin/env python3
"""Makes a larger copy of a generated content pack, for measuring how the app scales.

The catalogues of characters, conversations and alphabet levels are repeated, each copy
with indices of its own and a numbered name; every copy names the same pictures and clips,
so the media folders are links to the source pack's and nothing is drawn or encoded again.

    multiply_pack.py --pack PACK --out DIR --times N
    multiply_pack.py --pack PACK --out DIR --characters COUNT   (the character catalogue alone)
"""

import argparse
import copy
import json
import os
import shutil
import sys

# Catalogues repeated by --times; --characters repeats the first alone.
CHARACTERS = "ScaryCharacterAsset"
REPEATED = [CHARACTERS, "CharAsset", "VideoAsset", "VideoAssetWords"]
# Catalogue fields holding a display name: each copy gets its number after it.
NAMES = ("nameCharacter", "name")


def Load(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def Repeat(entries, count):
    """`count` entries: the originals, then copies of them in turn, indexed on from the last."""
    if not entries:
        return entries
    out = []
    step = max(int(e.get("index", 0)) for e in entries) + 1
    for n in range(count):
        original = entries[n % len(entries)]
        round_ = n // len(entries)
        entry = copy.deepcopy(original)
        if round_:
            # A negative index is a placeholder's, never a place in a list: kept.
            if isinstance(entry.get("index"), int) and entry["index"] >= 0:
                entry["index"] = int(original["index"]) + round_ * step
            for field in NAMES:
                if isinstance(entry.get(field), str):
                    entry[field] = "%s %d" % (original[field], round_ + 1)
        out.append(entry)
    return out


def Multiply(pack, out, times=None, characters=None):
    manifest = Load(os.path.join(pack, "pack.json"))
    if os.path.isdir(out):
        shutil.rmtree(out)
    os.makedirs(out)
    # The media are shared: every folder but the catalogues is a link to the source pack's.
    for name in sorted(os.listdir(pack)):
        source = os.path.join(pack, name)
        if name in ("catalogues", "pack.json") or not (os.path.isdir(source) or name == ".pack-complete"):
            continue
        os.symlink(source, os.path.join(out, name))
    os.makedirs(os.path.join(out, "catalogues"))
    for name, rel in manifest["catalogues"].items():
        data = Load(os.path.join(pack, rel))
        repeated = [CHARACTERS] if characters is not None else (REPEATED if times and times > 1 else [])
        if name in repeated and isinstance(data.get("dataList"), list):
            entries = data["dataList"]
            data["dataList"] = Repeat(entries, characters if characters is not None else len(entries) * times)
        target = os.path.join(out, rel)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        with open(target, "w", encoding="utf-8") as f:
            json.dump(data, f, indent=1)
    with open(os.path.join(out, "pack.json"), "w", encoding="utf-8") as f:
        json.dump(manifest, f, indent=2)
        f.write("\n")


def main(argv=None):
    parser = argparse.ArgumentParser(description="Makes a multiplied copy of a content pack (media shared).")
    parser.add_argument("--pack", required=True, help="a generated pack (the folder holding pack.json)")
    parser.add_argument("--out", required=True, help="folder to write the copy into (replaced)")
    group = parser.add_mutually_exclusive_group(required=True)
    group.add_argument("--times", type=int, help="repeat characters, conversations and levels this many times")
    group.add_argument("--characters", type=int, help="this many characters, the other catalogues as they are")
    args = parser.parse_args(argv)
    count = args.times if args.times is not None else args.characters
    if count is None or count < 1:
        print("multiply_pack: the count must be at least 1", file=sys.stderr)
        return 2
    try:
        Multiply(os.path.abspath(args.pack), os.path.abspath(args.out), args.times, args.characters)
    except (OSError, ValueError, KeyError) as error:
        print("multiply_pack: %s" % error, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
