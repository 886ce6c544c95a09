#!/usr/bin/env python3
"""Checks that a generated content pack is complete and usable.

    check_pack.py PACK_DIR            check the pack, print each problem, exit 1 on any
    check_pack.py --self-test PACK    damage copies of the pack and make sure each
                                      damage is reported

What is checked: every catalogue carries every field with the right type; every file a
catalogue names exists and is of its kind (PNG pictures, WAV/OGG sounds, MP4 clips with
H.264 and AAC that ffprobe decodes); every clip the app downloads is in video-host/;
character, conversation, guess and level indexes follow the rules the app relies on;
every sound of every button type and sound type is there; every string key is in the
English table, and the locale list names existing tables.
"""

import concurrent.futures
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import wave

BUTTON_TYPES = ["Normal", "Tab", "Other", "Click", "endCall", "message", "ring", "sendMessage", "longEndCall",
                "typing", "WrongAns", "RightAns", "Conffeti"]
SOUND_TYPES = ["BG_MUSIC", "Click", "ClickNext", "ClickBack", "ContactMailBox", "Write", "CongratStep",
               "CongratFinish", "Stamp", "ClickNice", "ClickNaughty", "Bell", "FLyLetter", "DrawCircle", "EndCall"]
GAME_MODES = ["abc_lore", "words"]
GREETING = "Hello my dear <sprite=0><sprite=0><sprite=0>"
# Texts of the chat screen itself: the picture the character sends after PICTURE_CUE, the
# default replies to a text that matches no question, and the screen's labels.
PICTURE_CUE = "Look, I took a picture for you!"
CHAT_DEFAULT_REPLIES = ["Hmm, I do not know that one. Pick a question below!", "Oh! Tell me more with a question below.",
                        "Hee hee, you are funny! Try one of my questions."]
CHAT_LABELS = ["Type a message", "online", "Start again", "Pick a question below to start chatting",
               "Watch an ad to see the picture", "New message", "Reply", "Tap to close"]
CLIP_SECONDS = (2.0, 6.05)
# A character's call clip carries a short call: its line, then listening.
CALL_CLIP_SECONDS = (10.0, 20.05)

STR, INT, BOOL, PATH, OPT_PATH, PATHS = "string", "int", "bool", "path", "path or null", "list of paths"

# Catalogue name -> (list field, entry fields). Nested tables are checked separately.
SCHEMA = {
    "ScaryCharacterAsset": ("dataList", {"nameCharacter": STR, "index": INT, "isLocked": BOOL, "icon": PATH,
                                         "ImageCharacter": PATH, "clip": PATHS, "nameVideo": STR,
                                         "isClone": BOOL}),
    "CharAsset": ("dataList", {"index": INT, "avatar": PATH, "name": STR, "isLock": BOOL, "answer": dict,
                               "question": dict}),
    "PopUpMessage": ("Data", {"Id": INT, "Message": STR}),
    "SelfieAsset": ("dataList", {"index": INT, "selfieImage": PATH, "isLocked": BOOL}),
    "GuessAsset": ("content", {"index": INT, "audioClip": PATH, "videoClip": OPT_PATH, "answerImg": PATH,
                               "nameVideo": STR, "nameCharacter": STR}),
    "VideoAsset": ("dataList", {"index": INT, "gameMode": STR, "coverImage": OPT_PATH, "AlfabitClips": OPT_PATH,
                                "youtubeURL": STR, "isLock": BOOL, "isWatched": BOOL, "isPreview": BOOL}),
    "LetterBorder": ("Data", {"isLock": BOOL, "id": STR, "letterBoderSprite": PATH, "icon": PATH}),
    "CustomEnvelope": ("data", {"id": STR, "envelopeSprite": PATH, "flyEnvelopeSprite": PATH, "isLock": BOOL}),
    "AudioAsset": ("audioDataSet", {"audioType": STR, "audioClip": PATH}),
    "BackgroundMusic": ("Song", None),
}
VIDEO_CATALOGUES = {"VideoAsset": "abc_lore", "VideoAssetWords": "words"}
SOUND_MANAGER_FIELDS = ["click", "endCall", "message", "ring", "sendMessage", "longEndCall", "wrongAns",
                        "rightAns", "conffeti"]


class Report:
    def __init__(self):
        self.errors = []
        self.warnings = []

    def Error(self, text):
        self.errors.append(text)

    def Warn(self, text):
        self.warnings.append(text)


def _TypeOk(value, kind):
    if kind == INT:
        return isinstance(value, int) and not isinstance(value, bool)
    if kind == BOOL:
        return isinstance(value, bool)
    if kind == STR:
        return isinstance(value, str)
    if kind == PATH:
        return isinstance(value, str) and value != ""
    if kind == OPT_PATH:
        return value is None or (isinstance(value, str) and value != "")
    if kind == PATHS:
        return isinstance(value, list) and all(isinstance(v, str) and v for v in value)
    return isinstance(value, kind)


def _Load(path, report):
    try:
        with open(path, encoding="utf-8") as f:
            return json.load(f)
    except (OSError, ValueError) as error:
        report.Error("cannot read %s: %s" % (path, error))
        return None


class Checker:
    def __init__(self, pack):
        self.pack = pack
        self.report = Report()
        self.pictures = set()
        self.sounds = set()
        self.clips = set()
        self.voices = {}  # alphabet clip -> the languages of its sound tracks, in order
        self.keys = {}  # string key -> where it is used
        self.voicedLanguages = set()

    # Files ------------------------------------------------------------------------------

    def _Ref(self, path, kind, where):
        if path is None:
            return
        if not isinstance(path, str) or path.startswith("/") or ".." in path.split("/"):
            self.report.Error("%s: %r is not a path inside the pack" % (where, path))
            return
        {"picture": self.pictures, "sound": self.sounds, "clip": self.clips}[kind].add(path)

    def _Key(self, key, where):
        if not isinstance(key, str) or not key:
            self.report.Error("%s: empty string key" % where)
            return
        self.keys.setdefault(key, where)

    def _Plain(self, name, where):
        if not isinstance(name, str) or not name or "/" in name or "\\" in name or name in (".", ".."):
            self.report.Error("%s: %r is not a plain file name" % (where, name))
            return False
        return True

    # Catalogues -------------------------------------------------------------------------

    def _Entries(self, name, cat):
        listField, fields = SCHEMA["VideoAsset" if name in VIDEO_CATALOGUES else name]
        if not isinstance(cat, dict) or not isinstance(cat.get(listField), list):
            self.report.Error("%s: expected an object with the list %r" % (name, listField))
            return []
        entries = cat[listField]
        if fields is None:
            return entries
        good = []
        for n, e in enumerate(entries):
            ok = isinstance(e, dict)
            for field, kind in fields.items():
                if not ok:
                    break
                if field not in e:
                    self.report.Error("%s[%d]: field %r is missing" % (name, n, field))
                    ok = False
                elif not _TypeOk(e[field], kind):
                    self.report.Error("%s[%d].%s: expected %s, got %r" % (name, n, field, kind, e[field]))
                    ok = False
            if ok:
                good.append(e)
            elif not isinstance(e, dict):
                self.report.Error("%s[%d]: expected an object" % (name, n))
        return good

    def CheckCatalogues(self):
        r = self.report
        manifest = _Load(os.path.join(self.pack, "pack.json"), r)
        if manifest is None:
            return
        cats = {}
        for name, rel in manifest.get("catalogues", {}).items():
            cats[name] = _Load(os.path.join(self.pack, rel), r)
        for name in list(SCHEMA) + ["SoundManager", "VideoAssetWords"]:
            if cats.get(name) is None:
                r.Error("catalogue %s is missing from the pack" % name)
                return
        self.host = manifest.get("videoHost", "video-host/")

        chars = self._Entries("ScaryCharacterAsset", cats["ScaryCharacterAsset"])
        byIndex = {}
        downloadable = set()
        for c in chars:
            where = "character %s" % c["nameCharacter"]
            if c["index"] < 0:
                r.Error("%s: index %d is negative" % (where, c["index"]))
            if c["index"] in byIndex:
                r.Error("%s: index %d is already taken" % (where, c["index"]))
            byIndex.setdefault(c["index"], c)
            self._Ref(c["icon"], "picture", where)
            self._Ref(c["ImageCharacter"], "picture", where)
            for clip in c["clip"]:
                self._Ref(clip, "clip", where)
            if not c["clip"] and self._Plain(c["nameVideo"], where + " nameVideo"):
                self._Ref(self.host + c["nameVideo"] + ".mp4", "clip", where + " download")
                downloadable.add(c["nameVideo"])
        if len(chars) < 8:
            r.Error("only %d characters; the sample pack has at least 8" % len(chars))
        if not any(c["isLocked"] for c in chars):
            r.Error("no locked character")
        if not downloadable or all(not c["clip"] for c in chars):
            r.Error("characters must include both built-in and downloadable clips")

        charAsset = cats["CharAsset"]
        if not isinstance(charAsset.get("scaryCharacterAsset"), str):
            r.Error("CharAsset.scaryCharacterAsset: expected the path of the character catalogue")
        convs = self._Entries("CharAsset", charAsset)
        convIndex = {}
        for conv in convs:
            where = "conversation %s" % conv["name"]
            c = byIndex.get(conv["index"])
            if c is None:
                r.Error("%s: index %d is no character's" % (where, conv["index"]))
            else:
                if conv["avatar"] != c["icon"]:
                    r.Error("%s: avatar %s is not the character's icon %s" % (where, conv["avatar"], c["icon"]))
                if conv["isLock"] != c["isLocked"]:
                    r.Error("%s: isLock differs from the character's isLocked" % where)
            convIndex.setdefault(conv["index"], conv)
            self._Ref(conv["avatar"], "picture", where)
            qs = conv["question"].get("Data")
            ans = conv["answer"].get("Data")
            if not isinstance(qs, list) or not isinstance(ans, list):
                r.Error("%s: question and answer tables need a Data list" % where)
                continue
            for n, q in enumerate(qs):
                if not isinstance(q, dict) or not _TypeOk(q.get("Id"), INT) or not _TypeOk(q.get("Question"), STR):
                    r.Error("%s: question %d needs Id (int) and Question (string)" % (where, n))
                else:
                    self._Key(q["Question"], where)
            for n, a in enumerate(ans):
                if not isinstance(a, dict) or not _TypeOk(a.get("Id"), INT) or not _TypeOk(a.get("Answer"), STR):
                    r.Error("%s: answer %d needs Id (int) and Answer (string)" % (where, n))
                else:
                    self._Key(a["Answer"], where)
            if len(ans) < 5:
                r.Error("%s: %d answers; a conversation has at least 5" % (where, len(ans)))
            if len(qs) < len(ans):
                r.Error("%s: fewer questions than answers" % where)
            elif len(qs) > len(ans):
                r.Error("%s: question %d has no answer" % (where, len(ans)))
            asked = [q.get("Question") for q in qs if isinstance(q, dict)]
            for key in sorted({k for k in asked if asked.count(k) > 1}):
                # Typed text matches the first question with the key; a second one never answers.
                r.Error("%s: question %r is asked twice" % (where, key))
        for c in chars:
            if not c["isLocked"] and c["index"] not in convIndex:
                r.Error("unlocked character %s has no conversation" % c["nameCharacter"])
        unlocked = [conv["index"] for conv in convs if not conv["isLock"]]
        if not unlocked:
            r.Error("no unlocked conversation")
        elif min(unlocked) >= len(unlocked):
            # The teaser draws an index below the count of unlocked conversations until it
            # hits an unlocked one; with none there, it would never stop.
            r.Error("no unlocked conversation has an index below %d, so the teaser draw never ends" % len(unlocked))
        self._Key(GREETING, "chat greeting")
        self._Key(PICTURE_CUE, "chat picture cue")
        for key in CHAT_DEFAULT_REPLIES:
            self._Key(key, "chat default reply")
        for key in CHAT_LABELS:
            self._Key(key, "chat screen")

        teasers = self._Entries("PopUpMessage", cats["PopUpMessage"])
        if not teasers:
            r.Error("PopUpMessage has no messages")
        for t in teasers:
            self._Key(t["Message"], "chat teaser %d" % t["Id"])

        selfies = self._Entries("SelfieAsset", cats["SelfieAsset"])
        if len({s["index"] for s in selfies}) < 2:
            r.Error("SelfieAsset needs at least two pictures with different indexes")
        owners = {s["index"] for s in selfies if isinstance(s.get("index"), int)}
        for conv in self._Entries("CharAsset", cats["CharAsset"]):
            if isinstance(conv.get("index"), int) and conv["index"] not in owners:
                r.Error("SelfieAsset has no picture of character %d, whose chat sends pictures" % conv["index"])
        for s in selfies:
            self._Ref(s["selfieImage"], "picture", "selfie %d" % s["index"])
            if isinstance(s["selfieImage"], str):
                stem, ext = os.path.splitext(s["selfieImage"])
                self._Ref(stem + "_blur" + ext, "picture", "selfie %d (blurred)" % s["index"])

        guesses = self._Entries("GuessAsset", cats["GuessAsset"])
        if len(guesses) < 10:
            r.Error("GuessAsset has %d items; the sample pack has at least 10" % len(guesses))
        for g in guesses:
            where = "guess item %d" % g["index"]
            self._Ref(g["audioClip"], "sound", where)
            self._Ref(g["answerImg"], "picture", where)
            self._Key(g["nameCharacter"], where)
            if g["videoClip"]:
                self._Ref(g["videoClip"], "clip", where)
            elif self._Plain(g["nameVideo"], where):
                # Reveals that are not shipped are downloaded from the video host.
                self._Ref("video-host/" + g["nameVideo"] + ".mp4", "clip", where)

        for name, mode in VIDEO_CATALOGUES.items():
            entries = self._Entries(name, cats[name])
            expected = 0
            builtIn = hosted = 0
            voices = cats[name].get("voiceTracks", ["en"]) if isinstance(cats[name], dict) else ["en"]
            if not isinstance(voices, list) or not voices or not all(isinstance(c, str) and c for c in voices):
                r.Error("%s.voiceTracks: expected a list of language codes, got %r" % (name, voices))
                voices = ["en"]
            self.voicedLanguages.update(voices)
            for n, v in enumerate(entries):
                where = "%s[%d]" % (name, n)
                if v["gameMode"] != mode:
                    r.Error("%s: gameMode %r in the %s catalogue" % (where, v["gameMode"], mode))
                if v["index"] == -1:
                    continue
                if v["index"] != expected:
                    r.Error("%s: index %d where %d comes next" % (where, v["index"], expected))
                expected = v["index"] + 1
                if v["coverImage"] is None:
                    r.Error("%s: a level needs a cover" % where)
                self._Ref(v["coverImage"], "picture", where)
                if v["AlfabitClips"]:
                    builtIn += 1
                    self._Ref(v["AlfabitClips"], "clip", where)
                    self.voices[v["AlfabitClips"]] = voices
                if self._Plain(v["youtubeURL"], where + " youtubeURL"):
                    hosted += 1
                    self._Ref(self.host + v["youtubeURL"], "clip", where + " download")
                    self.voices[self.host + v["youtubeURL"]] = voices
            if builtIn == 0 or builtIn == expected:
                r.Error("%s: levels must include both built-in and downloadable clips" % name)

        borders = self._Entries("LetterBorder", cats["LetterBorder"])
        envelopes = self._Entries("CustomEnvelope", cats["CustomEnvelope"])
        if not borders or not envelopes:
            r.Error("letter borders and envelopes are both needed")
        for b in borders:
            self._Ref(b["letterBoderSprite"], "picture", "border " + b["id"])
            self._Ref(b["icon"], "picture", "border " + b["id"])
        for e in envelopes:
            self._Ref(e["envelopeSprite"], "picture", "envelope " + e["id"])
            self._Ref(e["flyEnvelopeSprite"], "picture", "envelope " + e["id"])

        sm = cats["SoundManager"]
        for field in SOUND_MANAGER_FIELDS:
            if not _TypeOk(sm.get(field), PATH):
                r.Error("SoundManager.%s: expected a sound path" % field)
            else:
                self._Ref(sm[field], "sound", "SoundManager." + field)
        typing = sm.get("typingList")
        if not _TypeOk(typing, PATHS) or not typing:
            r.Error("SoundManager.typingList: expected a non-empty list of sound paths")
        else:
            for p in typing:
                self._Ref(p, "sound", "SoundManager.typingList")
        byType = sm.get("byButtonType", {})
        for t in BUTTON_TYPES:
            field = byType.get(t)
            if field not in SOUND_MANAGER_FIELDS + ["typingList"]:
                r.Error("SoundManager.byButtonType: ButtonType %s has no sound" % t)

        pairs = self._Entries("AudioAsset", cats["AudioAsset"])
        types = [p["audioType"] for p in pairs]
        for t in SOUND_TYPES:
            if t not in types:
                r.Error("AudioAsset: SoundType %s has no clip" % t)
        for p in pairs:
            if p["audioType"] not in SOUND_TYPES:
                r.Error("AudioAsset: %r is no SoundType" % p["audioType"])
            self._Ref(p["audioClip"], "sound", "AudioAsset " + p["audioType"])
        songs = cats["BackgroundMusic"].get("Song")
        if not _TypeOk(songs, PATHS) or len(songs) < 2:
            r.Error("BackgroundMusic.Song: expected at least two songs")
        else:
            for s in songs:
                self._Ref(s, "sound", "BackgroundMusic")

    # Strings ----------------------------------------------------------------------------

    def CheckStrings(self):
        r = self.report
        locales = _Load(os.path.join(self.pack, "strings", "locales.json"), r)
        if locales is None:
            return
        if locales.get("table") != "Tavrel":
            r.Error("locales.json: the table is %r, not Tavrel" % locales.get("table"))
        entries = locales.get("locales", [])
        codes = [l.get("code") for l in entries]
        for code in sorted(self.voicedLanguages - set(codes)):
            r.Error("voiceTracks: %r is no language of locales.json" % code)
        if len(codes) < 3 or codes[0] != "en":
            r.Error("locales.json: English first and at least two more languages, got %r" % codes)
        if len(set(codes)) != len(codes):
            r.Error("locales.json: a locale is listed twice")
        for loc in entries:
            table = _Load(os.path.join(self.pack, loc.get("file", "")), r) if loc.get("file") else None
            if table is None:
                r.Error("locale %s: no string table" % loc.get("code"))
                continue
            if not loc.get("name"):
                r.Error("locale %s: no display name" % loc.get("code"))
            if loc.get("flag"):
                self._Ref(loc["flag"], "picture", "locale " + loc["code"])
            strings = table.get("entries", {})
            if table.get("table") != "Tavrel" or table.get("locale") != loc.get("code"):
                r.Error("%s: table or locale field does not match locales.json" % loc["file"])
            for key, where in sorted(self.keys.items()):
                if not isinstance(strings.get(key), str) or not strings[key]:
                    if loc.get("code") == "en":
                        r.Error("string key %r (%s) is missing from English" % (key, where))
                    elif where.startswith(("conversation ", "chat ")):
                        # A chat in another language must be playable to its end in that language.
                        r.Error("chat string key %r (%s) is missing from %s" % (key, where, loc["code"]))
                    else:
                        r.Warn("string key %r is not translated into %s" % (key, loc["code"]))

        self.CheckPseudoLanguage()

    def CheckPseudoLanguage(self):
        """strings/xx.json: every English string, bracketed, longer, with its tags and {N}
        kept, so a screen in it shows cut and hard-coded texts."""
        r = self.report
        path = os.path.join(self.pack, "strings", "xx.json")
        if not os.path.isfile(path):
            r.Error("strings/xx.json: no pseudo-language table")
            return
        english = _Load(os.path.join(self.pack, "strings", "en.json"), r)
        pseudo = _Load(path, r)
        if english is None or pseudo is None:
            return
        if pseudo.get("locale") != "xx" or pseudo.get("listed") is not False:
            r.Error("strings/xx.json: expected locale xx, not listed")
        marks = re.compile(r"<[^<>]*>|\{\d+\}")
        entries = pseudo.get("entries", {})
        for key, text in sorted(english.get("entries", {}).items()):
            shown = entries.get(key)
            if not isinstance(shown, str):
                r.Error("strings/xx.json: key %r is missing" % key)
            elif text and not (shown.startswith("[") and shown.endswith("]") and len(shown) > len(text)):
                r.Error("strings/xx.json: %r is not a bracketed, longer form of %r" % (shown, text))
            elif marks.findall(shown) != marks.findall(text):
                r.Error("strings/xx.json: %r lost the tags or arguments of %r" % (shown, text))

    # Media ------------------------------------------------------------------------------

    def _Exists(self, rel):
        path = os.path.join(self.pack, rel)
        if not os.path.isfile(path) or os.path.getsize(path) == 0:
            self.report.Error("%s is missing or empty" % rel)
            return None
        return path

    def CheckPicture(self, rel):
        path = self._Exists(rel)
        if path is None:
            return
        with open(path, "rb") as f:
            head = f.read(24)
        if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
            self.report.Error("%s is not a PNG picture" % rel)
            return
        w, h = int.from_bytes(head[16:20], "big"), int.from_bytes(head[20:24], "big")
        if w < 16 or h < 16:
            self.report.Error("%s is only %dx%d" % (rel, w, h))

    def CheckSound(self, rel):
        path = self._Exists(rel)
        if path is None:
            return None
        if rel.endswith(".wav"):
            try:
                with wave.open(path, "rb") as w:
                    if w.getnframes() < w.getframerate() * 0.02:
                        self.report.Error("%s is shorter than 20 ms" % rel)
            except (wave.Error, EOFError) as error:
                self.report.Error("%s is not a readable WAV file: %s" % (rel, error))
            return None
        info = self._Probe(path, count=False)
        if info is None or not any(s.get("codec_type") == "audio" for s in info.get("streams", [])):
            self.report.Error("%s has no decodable sound" % rel)

    def _Probe(self, path, count):
        cmd = ["ffprobe", "-v", "error", "-show_entries",
               "stream=codec_type,codec_name,width,height,nb_read_frames:format=format_name,duration", "-of", "json"]
        if count:
            cmd.insert(3, "-count_frames")
        try:
            out = subprocess.run(cmd + [path], capture_output=True, text=True, timeout=120)
        except (OSError, subprocess.TimeoutExpired) as error:
            return {"error": str(error)}
        if out.returncode != 0 or out.stderr.strip():
            return {"error": out.stderr.strip() or "exit %d" % out.returncode}
        try:
            return json.loads(out.stdout)
        except ValueError:
            return {"error": "unreadable ffprobe output"}

    def CheckClip(self, rel):
        path = self._Exists(rel)
        if path is None:
            return
        info = self._Probe(path, count=True)
        if "error" in info:
            self.report.Error("%s does not decode: %s" % (rel, info["error"]))
            return
        if "mp4" not in info.get("format", {}).get("format_name", ""):
            self.report.Error("%s is not an MP4 file" % rel)
        streams = info.get("streams", [])
        videoStreams = [s for s in streams if s.get("codec_type") == "video"]
        audioStreams = [s for s in streams if s.get("codec_type") == "audio"]
        if not videoStreams or videoStreams[0].get("codec_name") != "h264":
            self.report.Error("%s has no H.264 video" % rel)
        elif int(videoStreams[0].get("nb_read_frames", 0) or 0) < 10:
            self.report.Error("%s decodes to fewer than 10 frames" % rel)
        if not audioStreams or any(a.get("codec_name") != "aac" for a in audioStreams):
            self.report.Error("%s has no AAC sound" % rel)
        voices = self.voices.get(rel)
        if voices is not None and len(audioStreams) != len(voices):
            # The player picks the user's language by track position.
            self.report.Error("%s has %d sound track(s); its catalogue names %d voices (%s)" %
                              (rel, len(audioStreams), len(voices), ", ".join(voices)))
        duration = float(info.get("format", {}).get("duration", 0) or 0)
        isCall = rel.startswith("clips/characters/") or (rel.startswith("video-host/") and rel.endswith("_call.mp4"))
        bounds = CALL_CLIP_SECONDS if isCall else CLIP_SECONDS
        if not bounds[0] <= duration <= bounds[1]:
            self.report.Error("%s lasts %.2f s, outside %g to %g s" % ((rel, duration) + bounds))

    def CheckMedia(self):
        for rel in sorted(self.pictures):
            self.CheckPicture(rel)
        with concurrent.futures.ThreadPoolExecutor(max_workers=min(8, os.cpu_count() or 2)) as pool:
            list(pool.map(self.CheckSound, sorted(self.sounds)))
            list(pool.map(self.CheckClip, sorted(self.clips)))

    def Run(self):
        self.CheckCatalogues()
        self.CheckStrings()
        self.CheckMedia()
        return self.report


def Check(pack):
    return Checker(pack).Run()


def _Damaged(pack, tmp, name, damage):
    copy = os.path.join(tmp, name)
    shutil.copytree(pack, copy)
    damage(copy)
    return Check(copy).errors


def SelfTest(pack):
    """Each kind of damage the check exists to catch must make it fail."""
    baseline = Check(pack)
    if baseline.errors:
        print("self-test: the pack itself is not clean:\n  " + "\n  ".join(baseline.errors))
        return 1

    def DropHostedClip(root):
        host = os.path.join(root, "video-host")
        os.remove(os.path.join(host, sorted(os.listdir(host))[0]))

    def DropEnglishKey(root):
        path = os.path.join(root, "strings", "en.json")
        table = json.load(open(path, encoding="utf-8"))
        table["entries"].pop(GREETING)
        json.dump(table, open(path, "w", encoding="utf-8"))

    def TruncateClip(root):
        clips = os.path.join(root, "clips", "characters")
        path = os.path.join(clips, sorted(os.listdir(clips))[0])
        data = open(path, "rb").read()
        open(path, "wb").write(data[:len(data) // 3])

    def DropField(root):
        path = os.path.join(root, "catalogues", "GuessAsset.json")
        cat = json.load(open(path, encoding="utf-8"))
        del cat["content"][0]["answerImg"]
        json.dump(cat, open(path, "w", encoding="utf-8"))

    def DropSoundType(root):
        path = os.path.join(root, "catalogues", "AudioAsset.json")
        cat = json.load(open(path, encoding="utf-8"))
        cat["audioDataSet"] = [p for p in cat["audioDataSet"] if p["audioType"] != "Stamp"]
        json.dump(cat, open(path, "w", encoding="utf-8"))

    def DropAnswer(root):
        path = os.path.join(root, "catalogues", "CharAsset.json")
        cat = json.load(open(path, encoding="utf-8"))
        cat["dataList"][0]["answer"]["Data"].pop()
        json.dump(cat, open(path, "w", encoding="utf-8"))

    def DropFrenchChatKey(root):
        path = os.path.join(root, "strings", "fr.json")
        table = json.load(open(path, encoding="utf-8"))
        table["entries"].pop(PICTURE_CUE)
        json.dump(table, open(path, "w", encoding="utf-8"))

    def UnbracketPseudo(root):
        path = os.path.join(root, "strings", "xx.json")
        table = json.load(open(path, encoding="utf-8"))
        table["entries"][GREETING] = GREETING
        json.dump(table, open(path, "w", encoding="utf-8"))

    def OneVoiceClip(root):
        # An alphabet clip of an older pack, with one voice where the catalogue names three.
        path = os.path.join(root, "clips", "alphabet", "abc_lore_00.mp4")
        part = path + ".one.mp4"
        subprocess.run(["ffmpeg", "-nostdin", "-y", "-v", "error", "-i", path, "-map", "0:v", "-map", "0:a:0", "-c", "copy",
                        part], check=True)
        os.replace(part, path)

    cases = [("missing downloadable clip", DropHostedClip, "video-host/"),
             ("alphabet clip with one voice", OneVoiceClip, "has 1 sound track(s)"),
             ("pseudo-language string left as English", UnbracketPseudo, "not a bracketed, longer form"),
             ("question without answer", DropAnswer, "has no answer"),
             ("missing French chat key", DropFrenchChatKey, PICTURE_CUE),
             ("missing English key", DropEnglishKey, "missing from English"),
             ("truncated clip", TruncateClip, "does not decode"),
             ("missing catalogue field", DropField, "answerImg"),
             ("missing sound type", DropSoundType, "SoundType Stamp")]
    failed = 0
    with tempfile.TemporaryDirectory(prefix="pack-selftest-") as tmp:
        for name, damage, expected in cases:
            errors = _Damaged(pack, tmp, name.replace(" ", "_"), damage)
            if any(expected in e for e in errors):
                print("self-test: %s: reported" % name)
            else:
                failed += 1
                print("self-test: %s: NOT reported (errors: %r)" % (name, errors))
    print("%d passed, %d failed" % (len(cases) - failed, failed))
    return 1 if failed else 0


def main(argv):
    if len(argv) == 3 and argv[1] == "--self-test":
        return SelfTest(argv[2])
    if len(argv) != 2:
        print(__doc__)
        return 2
    report = Check(argv[1])
    for w in report.warnings:
        print("warning: " + w)
    for e in report.errors:
        print("error: " + e)
    print("check_pack: %d problems, %d warnings in %s" % (len(report.errors), len(report.warnings), argv[1]))
    return 1 if report.errors else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
