#!/usr/bin/env python3
"""Writes the app's icon at the usual hicolor sizes, drawn by the pack's own logo recipe.

    make_app_icons.py --out DIR [--name NAME]

gives DIR/hicolor/NxN/apps/NAME.png for every size a desktop asks for.
"""
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import icons  # noqa: E402

SIZES = (16, 24, 32, 48, 64, 128, 256, 512)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--out", required=True)
    parser.add_argument("--name", default="com.brondel.app")
    args = parser.parse_args()
    for size in SIZES:
        folder = os.path.join(args.out, "hicolor", f"{size}x{size}", "apps")
        os.makedirs(folder, exist_ok=True)
        icons.Logo(size).save(os.path.join(folder, args.name + ".png"))


if __name__ == "__main__":
    main()
