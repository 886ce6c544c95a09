#!/usr/bin/env python3
"""Checks the include rules that keep the layers apart (docs/architecture.md, "Layers"):

- the engine layer (src/platform/) includes nothing of the app;
- the engine layer's folders form no cycle. core, time, routine and tween count as one
  folder, the frame's kernel: the engine owns the clock and the schedulers, and they name
  its objects. A backend folder (<area>/sqlite/, <area>/sdl/, ...) counts apart from its
  area: it may lean on any folder, and only its own area and the hosts choose it;
- the base layer (src/ui/ but the hub, src/framework/) includes nothing of the features,
  nor of ads/ and data/;
- no feature folder includes another feature's screen header (a header declaring a class
  derived from UIBase, ScreenBase or PopupBase);
- only the hub's folder (src/ui/) and the scene builders (src/scenes/) include ui/HUD.h;
- a feature folder includes nothing of ads/ but the face of ad placement (ads/AdSlots.h:
  the slots a screen declares, the ad moments of AdGate) and the analytics: the ad
  managers, loaders and native rows are placed for the screens, never called by them.

Tests and benchmarks may reach anything. Prints each broken rule with the file and line
that breaks it and exits 1; exits 0 when the tree keeps every rule.

Usage: check_layers.py [ROOT]   (ROOT defaults to the repository holding this script)
"""
import os
import re
import sys
from collections import defaultdict

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)
CLASS = re.compile(r'\b(?:class|struct)\s+(\w+)\s*(?:final\s*)?:\s*([^{;]+)\{')
BASE = re.compile(r'(?:public|protected|private)?\s*(?:virtual\s+)?([\w:]+)(?:<[^>]*>)?')
SCREEN_ROOTS = {"UIBase", "ScreenBase", "PopupBase"}
# Folders of src/ that hold one feature each; games/ holds three. ads/ and data/ are the
# faces every screen may call (ads, analytics, the user's record), not features.
FEATURES = ["calls", "chat", "home", "media", "schedule",
            "games/alphabet", "games/guess", "games/letter"]
KERNEL = {"core", "time", "routine", "tween"}
BACKENDS = {"curl", "desktop", "fake", "ffmpeg", "file", "indicator", "jsonl", "memory", "null", "recording",
            "scripted", "sdl", "simulated", "software", "sqlite", "synthetic", "sysfs", "v4l2", "web"}
BASE_DIRS = ("src/ui/", "src/framework/")
BASE_EXEMPT = ("src/ui/HUD.h", "src/ui/HUD.cpp")
APP_FOLDERS = FEATURES + ["ads", "data", "games"]
HUB_HEADER = "ui/HUD.h"
ADS_FACES = ("ads/AdSlots.h", "ads/AnalyticsManager.h")
HUB_ALLOWED = ("src/ui/", "src/scenes/")
SOURCE_DIRS = ("src", "apps")


def sources(root):
    for top in SOURCE_DIRS:
        for folder, _, names in os.walk(os.path.join(root, top)):
            for name in sorted(names):
                if name.endswith((".h", ".hpp", ".cpp", ".cc")):
                    path = os.path.join(folder, name)
                    yield os.path.relpath(path, root).replace(os.sep, "/")


def read(root, path):
    with open(os.path.join(root, path), encoding="utf-8", errors="replace") as handle:
        return handle.read()


def includes(text):
    for match in INCLUDE.finditer(text):
        line = text.count("\n", 0, match.start()) + 1
        yield line, match.group(1)


def feature_of(path):
    """The feature folder of a path relative to src/ ("chat/ChatUI.h" -> "chat")."""
    for feature in sorted(FEATURES, key=len, reverse=True):
        if path.startswith(feature + "/"):
            return feature
    return None


def screen_headers(root, files):
    """Headers under src/ that declare a screen: a class derived, at any depth, from a root."""
    bases = {}
    declared = defaultdict(set)
    for path in files:
        if not (path.startswith("src/") and path.endswith(".h")):
            continue
        for match in CLASS.finditer(read(root, path)):
            names = [BASE.match(part.strip()).group(1).split("::")[-1]
                     for part in match.group(2).split(",") if part.strip()]
            bases[match.group(1)] = names
            declared[path].add(match.group(1))

    memo = {}

    def is_screen(name, seen=()):
        if name in SCREEN_ROOTS:
            return True
        if name in memo:
            return memo[name]
        if name in seen:
            return False
        memo[name] = any(is_screen(base, seen + (name,)) for base in bases.get(name, []))
        return memo[name]

    return {path[len("src/"):] for path, names in declared.items()
            if any(is_screen(name) for name in names if name not in SCREEN_ROOTS)}


def platform_node(path):
    """The folder a path under platform/ counts for ("ui/Text.h" -> "ui", "storage/sqlite/X.cpp"
    -> "storage/backends"), or None for a file at the top of platform/."""
    parts = path.split("/")[:-1]
    if not parts:
        return None
    area = "kernel" if parts[0] in KERNEL else parts[0]
    return (area, any(part in BACKENDS for part in parts[1:]))


def platform_cycles(edges):
    """Strongly connected groups of more than one folder (Tarjan)."""
    index, low, stack, on_stack, groups = {}, {}, [], set(), []
    counter = [0]

    def visit(node):
        index[node] = low[node] = counter[0]
        counter[0] += 1
        stack.append(node)
        on_stack.add(node)
        for target in sorted(edges.get(node, ())):
            if target not in index:
                visit(target)
                low[node] = min(low[node], low[target])
            elif target in on_stack:
                low[node] = min(low[node], index[target])
        if low[node] == index[node]:
            group = []
            while True:
                top = stack.pop()
                on_stack.discard(top)
                group.append(top)
                if top == node:
                    break
            if len(group) > 1:
                groups.append(sorted(group))

    for node in sorted(edges):
        if node not in index:
            visit(node)
    return groups


def check(root):
    files = list(sources(root))
    screens = screen_headers(root, files)
    problems = []
    folder_edges = defaultdict(set)
    edge_example = {}
    for path in files:
        text = read(root, path)
        in_platform = path.startswith("src/platform/")
        own_feature = feature_of(path[len("src/"):]) if path.startswith("src/") else None
        for line, target in includes(text):
            where = f"{path}:{line}"
            if in_platform:
                if not target.startswith("platform/"):
                    problems.append(f"{where}: the engine layer includes the app header '{target}'")
                    continue
                source = platform_node(path[len("src/platform/"):])
                destination = platform_node(target[len("platform/"):])
                # Inside one area its parts and backends may lean on each other.
                if source and destination and source[0] != destination[0]:
                    source_folder = source[0] + ("/backends" if source[1] else "")
                    target_folder = destination[0] + ("/backends" if destination[1] else "")
                    folder_edges[source_folder].add(target_folder)
                    edge_example.setdefault((source_folder, target_folder), where)
            if path.startswith(BASE_DIRS) and path not in BASE_EXEMPT and \
                    any(target.startswith(folder + "/") for folder in APP_FOLDERS):
                problems.append(f"{where}: the base layer includes '{target}'; reach the feature through "
                                "a link it declares (ui/FeatureLinks, ui/Navigator)")
            if target == HUB_HEADER and not path.startswith(HUB_ALLOWED):
                problems.append(f"{where}: only ui/ and scenes/ may include the hub ({HUB_HEADER}); "
                                "features move through ui/Navigator.h")
            if own_feature and target.startswith("ads/") and target not in ADS_FACES:
                problems.append(f"{where}: the {own_feature} feature includes the ad manager '{target}'; "
                                "declare the screen's AdSlots or ask AdGate (ads/AdSlots.h)")
            target_feature = feature_of(target)
            if own_feature and target_feature and target_feature != own_feature and target in screens:
                problems.append(f"{where}: the {own_feature} feature includes the {target_feature} screen "
                                f"'{target}'; move through ui/Navigator.h")
    for group in platform_cycles(folder_edges):
        links = []
        for source in group:
            for target in sorted(folder_edges[source]):
                if target in group:
                    links.append(f"{source} -> {target} ({edge_example[(source, target)]})")
        problems.append("the engine layer's folders " + ", ".join(group) + " include each other in a cycle:\n    "
                        + "\n    ".join(links))
    return problems


def main(argv):
    root = argv[1] if len(argv) > 1 else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    problems = check(root)
    for problem in problems:
        print(problem)
    if problems:
        print(f"{len(problems)} include rule(s) broken")
        return 1
    print("include rules kept")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
