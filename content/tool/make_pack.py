#!/usr/bin/env python3
"""Builds the sample content pack from the catalogues, the string tables and the look book.

The catalogues name every file of the pack; this tool reads them, works out what each
file shows from the entry that names it, and draws, synthesizes or encodes it. Clips the
app downloads (character clips without a built-in clip, alphabet clips by file name) go
to video-host/, the folder the app uses as its default video host.

    make_pack.py --out DIR [--source DIR] [--jobs N] [--stamp FILE]
"""

import argparse
import hashlib
import json
import multiprocessing
import os
import shutil
import sys
import time
import zlib

# The tool runs from the source tree, which the build must not write into.
sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

try:
    import numpy as np
    from PIL import ImageFilter
    import audio
    import draw
    import guess
    import icons
    import game_icons
    import letter_art
    import pseudo
    import video
except ImportError as error:  # pragma: no cover - depends on the machine
    sys.exit("make_pack: missing Python module (%s); install python3-pil and python3-numpy" % error)

VIDEO_HOST = "video-host"
GENERATED_DIRS = ["pictures", "clips", "sounds", "music", VIDEO_HOST, "catalogues", "strings"]


class PackError(Exception):
    pass


def CheckRelative(path, what):
    """Catalogue paths stay inside the pack: relative, no '..', forward slashes."""
    if not isinstance(path, str) or not path:
        raise PackError("%s: expected a file path, got %r" % (what, path))
    if path.startswith("/") or "\\" in path or ".." in path.split("/"):
        raise PackError("%s: path %r leaves the pack" % (what, path))
    return path


def CheckPlainName(name, what):
    """Names joined to the video host's address and to the download folder: one plain
    file name, so a download can never land outside that folder."""
    if not isinstance(name, str) or not name or "/" in name or "\\" in name or name in (".", ".."):
        raise PackError("%s: %r is not a plain file name" % (what, name))
    return name


def BlurredPath(path):
    """Where the blurred copy of a picture goes: beside it, with "_blur" before the extension."""
    stem, ext = os.path.splitext(path)
    return stem + "_blur" + ext


class Plan:
    """The files to make, each with the recipe that makes it. A path named twice must be
    named for the same thing."""

    def __init__(self):
        self.jobs = {}

    def Add(self, path, kind, *params, cost=1):
        CheckRelative(path, kind)
        job = (kind, path) + tuple(params)
        old = self.jobs.get(path)
        if old is not None and old[1] != job:
            raise PackError("%s is named for two different things: %r and %r" % (path, old[1], job))
        self.jobs[path] = (cost, job)

    def Has(self, path):
        return path in self.jobs

    def Ordered(self):
        # Longest first, so that the last jobs to finish are short ones.
        return [job for cost, job in sorted(self.jobs.values(), key=lambda cj: (-cj[0], cj[1][1]))]


def LoadJson(path):
    try:
        with open(path, encoding="utf-8") as f:
            return json.load(f)
    except (OSError, ValueError) as error:
        raise PackError("cannot read %s: %s" % (path, error))


def LoadCatalogues(source):
    folder = os.path.join(source, "catalogues")
    cats = {}
    for name in sorted(os.listdir(folder)):
        if name.endswith(".json"):
            cats[name[:-5]] = LoadJson(os.path.join(folder, name))
    return cats


def Need(cats, name):
    if name not in cats:
        raise PackError("catalogue %s.json is missing" % name)
    return cats[name]


def LoadStrings(source, locales, codes):
    """The entries of the string tables of the given language codes."""
    files = {loc["code"]: loc["file"] for loc in locales["locales"]}
    tables = {}
    for code in codes:
        path = os.path.join(source, files.get(code, "strings/%s.json" % code))
        tables[code] = LoadJson(path).get("entries", {})
    return tables


def AlphabetVoices(catName, catalogue, mode, index, cover, looks, strings):
    """What each sound track of a level's clip says, in the catalogue's track order: the
    level's word from that language's string table (the entry named as the cover's file, as
    the player's label), in that language's sentence, with its voice."""
    key = os.path.splitext(os.path.basename(cover))[0]
    entry = looks["alphabet"][mode][index]
    voices = []
    for code in catalogue.get("voiceTracks") or ["en"]:
        look = looks["alphabet"].get("voices", {}).get(code)
        if look is None:
            raise PackError("%s: no alphabet voice for %r in looks.json" % (catName, code))
        text = strings.get(code, {}).get(key)
        if not text:
            raise PackError("%s: the %s string table has no %r for level %s" % (catName, code, key, index))
        if mode == "abc_lore":
            letter, _, word = text.partition(" · ")
            if not word:
                letter, word = entry[0], text
        else:
            letter, word = "", text
        spelled = ". ".join(ch for ch in word.upper() if ch.isalpha())
        line = look[mode].format(letter=letter, word=word.lower(), spelled=spelled)
        voices.append((code, line))
    return tuple(voices)


def MakePlan(cats, looks, locales, strings):
    plan = Plan()
    characters = Need(cats, "ScaryCharacterAsset")["dataList"]
    castSize = len(characters)
    lookOf = looks["characters"]

    def Look(index, what):
        if str(index) not in lookOf:
            raise PackError("%s: no look for character %s in looks.json" % (what, index))
        return index

    for c in characters:
        i = Look(c["index"], "character " + c["nameCharacter"])
        plan.Add(c["icon"], "icon", i)
        plan.Add(c["ImageCharacter"], "image", i, c["nameCharacter"])
        for clip in c["clip"]:
            plan.Add(clip, "callclip", i, cost=10)
        if not c["clip"]:
            name = CheckPlainName(c["nameVideo"], "nameVideo of " + c["nameCharacter"]) + ".mp4"
            plan.Add(VIDEO_HOST + "/" + name, "callclip", i, cost=10)

    for conv in Need(cats, "CharAsset")["dataList"]:
        if conv.get("avatar"):
            plan.Add(conv["avatar"], "icon", Look(conv["index"], "conversation " + conv["name"]))

    for s in Need(cats, "SelfieAsset")["dataList"]:
        plan.Add(s["selfieImage"], "selfie", Look(s["index"] % castSize, "selfie %s" % s["index"]))
        # The chat shows a locked picture as its own blurred copy.
        plan.Add(BlurredPath(s["selfieImage"]), "selfieblur", Look(s["index"] % castSize, "selfie %s" % s["index"]),
                 s["selfieImage"])

    guess.Plan(plan, Need(cats, "GuessAsset"), looks, VIDEO_HOST, CheckPlainName)

    for catName in ("VideoAsset", "VideoAssetWords"):
        if catName not in cats:
            continue
        for v in cats[catName]["dataList"]:
            if v["index"] < 0:
                continue  # A placeholder row that the level list fills with an ad.
            mode = v["gameMode"]
            entries = looks["alphabet"].get(mode)
            if entries is None or v["index"] >= len(entries):
                raise PackError("%s: no alphabet entry for %s level %s in looks.json" % (catName, mode, v["index"]))
            plan.Add(v["coverImage"], "cover", mode, v["index"])
            voices = AlphabetVoices(catName, cats[catName], mode, v["index"], v["coverImage"], looks, strings)
            if v.get("AlfabitClips"):
                plan.Add(v["AlfabitClips"], "alphaclip", mode, v["index"], voices, cost=8)
            hosted = VIDEO_HOST + "/" + CheckPlainName(v["youtubeURL"], "youtubeURL")
            plan.Add(hosted, "alphaclip", mode, v["index"], voices, cost=8)

    for b in Need(cats, "LetterBorder")["Data"]:
        if b["id"] not in looks["borders"]:
            raise PackError("no border style %r in looks.json" % b["id"])
        plan.Add(b["letterBoderSprite"], "border", b["id"])
        plan.Add(b["icon"], "bordericon", b["id"])

    for e in Need(cats, "CustomEnvelope")["data"]:
        if e["id"] not in looks["envelopes"]:
            raise PackError("no envelope colour %r in looks.json" % e["id"])
        plan.Add(e["envelopeSprite"], "envelope", e["id"], False)
        plan.Add(e["flyEnvelopeSprite"], "envelope", e["id"], True)

    sm = Need(cats, "SoundManager")
    for field in ("click", "endCall", "message", "ring", "sendMessage", "longEndCall", "wrongAns", "rightAns",
                  "conffeti"):
        plan.Add(sm[field], "effect", field)
    for k, path in enumerate(sm["typingList"]):
        plan.Add(path, "effect", "typing_%d" % (k % 3 + 1))

    tones = Need(cats, "Ringtones")
    for look, path in enumerate(tones["looks"]):
        plan.Add(path, "effect", "ring" if look == 0 else "ring_look_%d" % look)
    for tone in tones["tones"]:
        plan.Add(tone["clip"], "effect", "ringtone_" + tone["id"])

    for pair in Need(cats, "AudioAsset")["audioDataSet"]:
        if pair["audioType"] == "BG_MUSIC":
            plan.Add(pair["audioClip"], "song", cost=4)
        else:
            plan.Add(pair["audioClip"], "effect", pair["audioType"])
    for song in Need(cats, "BackgroundMusic")["Song"]:
        plan.Add(song, "song", cost=4)

    for name in icons.RECIPES:
        plan.Add(icons.Path(name), "uiicon", name)
    for name in game_icons.RECIPES:
        plan.Add(game_icons.Path(name), "gameicon", name)
    for name in letter_art.RECIPES:
        plan.Add(letter_art.Path(name), "letterart", name)

    for k, loc in enumerate(locales["locales"]):
        if loc.get("flag"):
            plan.Add(loc["flag"], "flag", loc["code"], k)
    return plan


# ---------------------------------------------------------------------------------------
# Workers

_context = {}


def _Init(context):
    _context.update(context)


def _Rng(path):
    # Each file gets its own stream, so the result does not depend on job order.
    return np.random.default_rng([_context["seed"], zlib.crc32(path.encode())])


def _Save(img, path):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    tmp = path + ".part.png"
    img.save(tmp, optimize=True)
    os.replace(tmp, path)


def _SaveSound(samples, path):
    if path.endswith(".wav"):
        audio.WriteWav(path, samples)
        return
    import subprocess
    import tempfile
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with tempfile.TemporaryDirectory(prefix="sound-") as tmp:
        wav = os.path.join(tmp, "in.wav")
        audio.WriteWav(wav, samples)
        part = path + ".part" + os.path.splitext(path)[1]
        codec = {".ogg": ["-c:a", "libvorbis", "-q:a", "3"], ".m4a": ["-c:a", "aac", "-b:a", "96k"]}
        ext = os.path.splitext(path)[1]
        if ext not in codec:
            raise PackError("%s: sounds are .wav, .ogg or .m4a" % path)
        cmd = ["ffmpeg", "-nostdin", "-y", "-v", "error", "-i", wav] + codec[ext] + \
              ["-ar", "44100", "-ac", "2", "-map_metadata", "-1", "-fflags", "+bitexact", "-flags:a", "+bitexact", part]
        result = subprocess.run(cmd, capture_output=True, text=True)
        if result.returncode != 0:
            raise RuntimeError("ffmpeg failed for %s: %s" % (path, result.stderr.strip()))
        os.replace(part, path)


def RunJob(job):
    kind, rel = job[0], job[1]
    params = job[2:]
    out = os.path.join(_context["out"], rel)
    looks = _context["looks"]
    rng = _Rng(rel)
    started = time.time()
    try:
        if kind.startswith("guess:"):
            guess.Run(kind, out, params, looks, rng, _Save, _SaveSound)
            return (rel, None, time.time() - started)
        if kind in ("icon", "image", "selfie", "selfieblur", "callclip"):
            look = looks["characters"][str(params[0])]
        if kind == "icon":
            _Save(draw.CharacterIcon(look, 256, rng), out)
        elif kind == "image":
            _Save(draw.Bust(look, 540, 960, 400, rng, params[1]), out)
        elif kind == "selfie":
            _Save(draw.Selfie(look, 540, 720, rng), out)
        elif kind == "selfieblur":
            # The same draw as the sharp picture (same seed), then blurred.
            sharp = draw.Selfie(look, 540, 720, _Rng(params[1]))
            _Save(sharp.filter(ImageFilter.GaussianBlur(28)), out)
        elif kind == "callclip":
            video.CallClip(out, look, look["callLine"], rng)
        elif kind == "cover":
            mode, index = params
            entry = looks["alphabet"][mode][index]
            big = entry[0] if mode == "abc_lore" else entry
            _Save(draw.AlphabetCover(mode, index, big, 360, 270, rng), out)
        elif kind == "alphaclip":
            mode, index, voices = params
            spoken = [(looks["alphabet"]["voices"][code], line) for code, line in voices]
            video.AlphabetClip(out, mode, index, looks["alphabet"][mode][index], spoken, rng)
        elif kind == "border":
            _Save(draw.LetterBorderPicture(looks["borders"][params[0]], 600, 800, 64), out)
        elif kind == "bordericon":
            _Save(draw.LetterBorderIcon(looks["borders"][params[0]], 160), out)
        elif kind == "envelope":
            eid, flying = params
            w, h = (240, 160) if flying else (480, 320)
            _Save(draw.Envelope(looks["envelopes"][eid], w, h, flying, rng), out)
        elif kind == "effect":
            _SaveSound(audio.Effect(params[0], rng), out)
        elif kind == "song":
            recipe = looks.get("songs", {}).get(rel, {"key": 60, "tempo": 100, "mood": "major"})
            _SaveSound(audio.Tune(recipe["key"], recipe["tempo"], recipe["mood"], recipe.get("seconds", 20.0), rng), out)
        elif kind == "uiicon":
            _Save(icons.Make(params[0]), out)
        elif kind == "gameicon":
            _Save(game_icons.Make(params[0]), out)
        elif kind == "letterart":
            _Save(letter_art.Make(params[0]), out)
        elif kind == "flag":
            _Save(draw.LocaleBadge(params[0], 96, 64, params[1]), out)
        else:
            raise PackError("no recipe for " + kind)
    except Exception as error:
        return (rel, "%s: %s" % (type(error).__name__, error), 0.0)
    return (rel, None, time.time() - started)


def CopyTree(src, dst):
    if os.path.isdir(dst):
        shutil.rmtree(dst)
    shutil.copytree(src, dst)


def HostedClips(folder):
    """Size and SHA-256 of every clip of the video host, so the app refuses another file."""
    clips = {}
    for name in sorted(os.listdir(folder)) if os.path.isdir(folder) else []:
        path = os.path.join(folder, name)
        if not name.endswith(".mp4") or not os.path.isfile(path):
            continue
        with open(path, "rb") as f:
            digest = hashlib.sha256(f.read()).hexdigest()
        clips[name] = {"bytes": os.path.getsize(path), "sha256": digest}
    return clips


def Build(source, out, jobs, verbose):
    cats = LoadCatalogues(source)
    looks = LoadJson(os.path.join(source, "looks.json"))
    locales = LoadJson(os.path.join(source, "strings", "locales.json"))
    voiced = set()
    for name in ("VideoAsset", "VideoAssetWords"):
        voiced.update(cats.get(name, {}).get("voiceTracks") or ["en"])
    plan = MakePlan(cats, looks, locales, LoadStrings(source, locales, sorted(voiced)))

    os.makedirs(out, exist_ok=True)
    for sub in GENERATED_DIRS:
        path = os.path.join(out, sub)
        if os.path.isdir(path):
            shutil.rmtree(path)
    CopyTree(os.path.join(source, "catalogues"), os.path.join(out, "catalogues"))
    CopyTree(os.path.join(source, "strings"), os.path.join(out, "strings"))
    pseudo.WriteTable(os.path.join(out, "strings"))

    context = {"out": out, "looks": looks, "seed": int(looks.get("seed", 1))}
    ordered = plan.Ordered()
    failures = []
    started = time.time()
    if jobs <= 1:
        _Init(context)
        results = map(RunJob, ordered)
        pool = None
    else:
        pool = multiprocessing.get_context("fork").Pool(jobs, _Init, (context,))
        results = pool.imap_unordered(RunJob, ordered)
    try:
        for rel, error, seconds in results:
            if error:
                failures.append((rel, error))
                print("make_pack: FAILED %s: %s" % (rel, error), file=sys.stderr)
            elif verbose:
                print("make_pack: %-48s %5.2fs" % (rel, seconds))
    finally:
        if pool is not None:
            pool.close()
            pool.join()
    if failures:
        raise PackError("%d of %d files could not be made" % (len(failures), len(ordered)))

    manifest = {
        "format": 1,
        "table": "Tavrel",
        "videoHost": VIDEO_HOST + "/",
        "strings": "strings/locales.json",
        "catalogues": {name: "catalogues/%s.json" % name for name in sorted(cats)},
        "files": len(ordered),
        "hostedClips": HostedClips(os.path.join(out, VIDEO_HOST)),
    }
    with open(os.path.join(out, "pack.json"), "w", encoding="utf-8") as f:
        json.dump(manifest, f, indent=2)
        f.write("\n")
    print("make_pack: %d files in %s (%.1f s, %d jobs)" % (len(ordered), out, time.time() - started, jobs))


def main(argv=None):
    parser = argparse.ArgumentParser(description="Builds the sample content pack.")
    parser.add_argument("--out", required=True, help="folder to write the pack into")
    parser.add_argument("--source", default=os.path.dirname(HERE),
                        help="folder with catalogues/, strings/ and looks.json")
    parser.add_argument("--jobs", type=int, default=min(8, os.cpu_count() or 2))
    parser.add_argument("--stamp", help="file to touch once the pack is complete")
    parser.add_argument("--verbose", action="store_true")
    args = parser.parse_args(argv)
    for tool in ("ffmpeg", "espeak-ng"):
        if shutil.which(tool) is None:
            print("make_pack: %s is not installed" % tool, file=sys.stderr)
            return 2
    try:
        if args.stamp and os.path.exists(args.stamp):
            os.remove(args.stamp)
        Build(os.path.abspath(args.source), os.path.abspath(args.out), max(1, args.jobs), args.verbose)
    except (PackError, KeyError) as error:
        print("make_pack: %s" % error, file=sys.stderr)
        return 1
    if args.stamp:
        with open(args.stamp, "w") as f:
            f.write("complete\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
