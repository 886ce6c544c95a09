#!/usr/bin/env python3
"""Each include rule of scripts/check_layers.py fails on a small tree that breaks it and
passes on the same tree kept in order; the repository itself keeps every rule."""
import os
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "scripts"))
import check_layers  # noqa: E402

# A tree that keeps every rule: a screen in home, a chat screen that moves through the
# navigator and asks the ads face, the ads and scenes that place the ads, the hub, and
# engine folders in layers.
GOOD = {
    "src/ui/UIBase.h": "class UIBase {};\n",
    "src/ui/Navigator.h": "class Navigator {};\n",
    "src/ui/HUD.h": '#include "home/HomeUI.h"\nclass HUD {};\n',
    "src/home/HomeUI.h": '#include "ui/UIBase.h"\nclass HomeUI : public UIBase {};\n',
    "src/home/HomeRow.h": "class HomeRow {};\n",
    "src/chat/ChatUI.cpp": '#include "ui/Navigator.h"\n#include "home/HomeRow.h"\n#include "ads/AdSlots.h"\n',
    "src/ads/AdSlots.cpp": '#include "ads/AdsManager.h"\n',
    "src/scenes/AdPlaces.cpp": '#include "ads/ScreenAds.h"\n#include "ads/NativeAdsAdLoader.h"\n',
    "src/scenes/Build.cpp": '#include "ui/HUD.h"\n',
    "src/platform/core/Engine.h": '#include "platform/tween/Tween.h"\n',
    "src/platform/tween/Tween.h": '#include "platform/core/Ref.h"\n',
    "src/platform/core/Ref.h": "",
    "src/platform/ui/Text.h": '#include "platform/core/Ref.h"\n',
    "src/platform/render/Draw.cpp": '#include "platform/ui/Text.h"\n',
    "src/platform/storage/Store.h": "",
    "src/platform/storage/sqlite/Sqlite.cpp": '#include "platform/core/Ref.h"\n',
    "src/platform/core/Engine.cpp": '#include "platform/storage/Store.h"\n',
    "tests/app/HudTest.cpp": '#include "ui/HUD.h"\n',
}

CASES = [
    ("the engine includes an app header",
     {"src/platform/ui/Text.h": '#include "home/HomeUI.h"\n'}, "the engine layer includes the app header"),
    ("two engine folders include each other",
     {"src/platform/ui/Text.h": '#include "platform/render/Font.h"\n', "src/platform/render/Font.h": ""},
     "include each other in a cycle"),
    ("a cycle through three engine folders",
     {"src/platform/storage/Store.h": '#include "platform/net/Web.h"\n',
      "src/platform/net/Web.h": '#include "platform/core/Ref.h"\n'},
     "include each other in a cycle"),
    ("a feature includes another feature's screen",
     {"src/chat/ChatUI.cpp": '#include "home/HomeUI.h"\n'}, "the chat feature includes the home screen"),
    ("a screen two bases down counts as a screen",
     {"src/home/PopUpX.h": '#include "home/HomeUI.h"\nclass PopUpX : public HomeUI {};\n',
      "src/games/guess/Guess.cpp": '#include "home/PopUpX.h"\n'},
     "the games/guess feature includes the home screen"),
    ("a feature includes the hub",
     {"src/chat/ChatUI.cpp": '#include "ui/HUD.h"\n'}, "only ui/ and scenes/ may include the hub"),
    ("the app's host includes the hub",
     {"apps/brondel/Commands.cpp": '#include "ui/HUD.h"\n'}, "only ui/ and scenes/ may include the hub"),
    ("a feature calls the ads manager",
     {"src/chat/ChatUI.cpp": '#include "ads/AdsManager.h"\n'}, "the chat feature includes the ad manager 'ads/AdsManager.h'"),
    ("a game fills its own native rows",
     {"src/games/alphabet/Levels.cpp": '#include "ads/CharacterItemNativeAds.h"\n'},
     "the games/alphabet feature includes the ad manager"),
    ("the base layer includes a feature",
     {"src/ui/controls/Anim.cpp": '#include "media/Sound.h"\n'}, "the base layer includes 'media/Sound.h'"),
]


def write(root, files):
    for path, text in files.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as handle:
            handle.write(text)


class CheckLayersTest(unittest.TestCase):
    def problems(self, changes):
        with tempfile.TemporaryDirectory() as root:
            write(root, {**GOOD, **changes})
            return check_layers.check(root)

    def test_a_tree_in_order_passes(self):
        self.assertEqual(self.problems({}), [])

    def test_each_broken_rule_is_reported_with_its_file(self):
        for name, changes, expected in CASES:
            with self.subTest(name):
                problems = self.problems(changes)
                self.assertEqual(len(problems), 1, problems)
                self.assertIn(expected, problems[0])

    def test_the_repository_keeps_every_rule(self):
        self.assertEqual(check_layers.check(ROOT), [])


if __name__ == "__main__":
    unittest.main()
