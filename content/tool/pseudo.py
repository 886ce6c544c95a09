"""The pseudo-language "xx": every English string about 40 % longer, its letters accented
and its ends marked with brackets, so a screen shows at once where a text is cut, where it
does not fit and where a text is not taken from the string tables at all.

Tags (<sprite=0>, <color=...>, <b>), positional arguments ({0}) and line breaks are kept
as they are, so the strings still work where the app fills them in."""

import json
import os
import re

CODE = "xx"
NAME = "[Ƥšéüðö]"

_ACCENTS = str.maketrans(
    "abcdeghiklnorstuwyzABCDEGHIKLNORSTUWYZ",
    "áƀçðéğĥíķļñöŕšţüŵýžÅßÇÐÉĜĤÍĶĻÑÖŔŠŢÜŴÝŽ")
# Kept whole: markup and the places the app fills in.
_KEEP = re.compile(r"(<[^<>]*>|\{\d+\}|\n)")
# Extra syllables, cycled: real languages grow by words, so the padding wraps like words.
_FILLER = ["ŀöŕé", "ɱ", "íƥšü", "ɱ", "ðöļ", "öŕ", "šíţ", "áɱé", "ţ"]
_GROWTH = 0.4


def _Visible(text):
    return sum(len(part) for part in _KEEP.split(text) if part and not _KEEP.fullmatch(part))


def _Padding(count):
    """Filler words of exactly `count` characters, spaces included."""
    words, i = [], 0
    while len(" ".join(words)) < count:
        words.append(_FILLER[i % len(_FILLER)])
        i += 1
    return " ".join(words)[:count].rstrip()


def Pseudo(text):
    """The pseudo-language form of one English string."""
    if not text:
        return text
    parts = [part if _KEEP.fullmatch(part) else part.translate(_ACCENTS) for part in _KEEP.split(text) if part]
    body = "".join(parts)
    # The brackets are part of the growth; a short word grows by them alone.
    extra = int(round(_Visible(text) * _GROWTH)) - 2
    if extra >= 2:
        body += " " + _Padding(extra - 1)
    return "[" + body + "]"


def WriteTable(strings_dir):
    """Writes strings/xx.json from strings/en.json. It is not listed in locales.json: the app
    adds it after the listed languages (as any table dropped into the folder), and its
    `"listed": false` keeps it out of the language lists."""
    with open(os.path.join(strings_dir, "en.json"), encoding="utf-8") as f:
        english = json.load(f)
    table = {
        "table": english.get("table", "Tavrel"),
        "locale": CODE,
        "name": NAME,
        "listed": False,
        "entries": {key: Pseudo(value) for key, value in english.get("entries", {}).items()},
    }
    with open(os.path.join(strings_dir, CODE + ".json"), "w", encoding="utf-8") as f:
        json.dump(table, f, ensure_ascii=False, indent=2)
        f.write("\n")
