/*
 * Keeps the user's choice of ring tone and supplies the clip for a call. The choice is one string
 * in the settings store, written only by Choose and ChooseOwnFile. chosen turns that string into
 * an id that can be used now, and ClipOf turns an id and a look into a clip, with the look tones
 * as the fallback. The pack's tones are read once, on first use, through SoundCatalogue; the
 * user's own file is decoded when first needed and kept together with its path.
 */
#include "media/Ringtones.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "media/SoundCatalogue.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/media/audio/AudioSystem.h"
#include "platform/storage/Files.h"
#include "platform/storage/SettingsStore.h"

namespace brondel {

namespace {

constexpr const char* kLookToneName = "Each call's own tone";
constexpr const char* kOwnName = "My own sound";

// The user's file keeps its extension when it is a plain one, as some decoders look at it.
std::string OwnFileName(const std::filesystem::path& source) {
    std::string extension = source.extension().string();
    // The extension includes its dot, so one to five letters or digits pass: "tune.mp3" becomes
    // "ringtone_own.mp3", while "tune.b-c" or a name without an extension becomes
    // "ringtone_own.sound".
    const bool plain = extension.size() >= 2 && extension.size() <= 6 &&
                       std::all_of(extension.begin() + 1, extension.end(), [](unsigned char c) { return std::isalnum(c); });
    return "ringtone_own" + (plain ? extension : std::string(".sound"));
}

// A single sample beyond 0.001 in either direction is enough. A clip without samples counts as
// silent.
bool HasSound(const platform::AudioClip& clip) {
    const auto samples = clip.Samples();
    return std::any_of(samples.begin(), samples.end(), [](float sample) { return std::fabs(sample) > 1e-3f; });
}

}  // namespace

Ringtones& Ringtones::Of(platform::Engine& engine) {
    struct Slot {
        std::unique_ptr<Ringtones> ringtones;
    };
    Slot& slot = engine.State<Slot>();
    // The constructor needs the engine, so the slot holds a pointer that the first call fills;
    // later calls for that engine get the same object.
    if (!slot.ringtones) slot.ringtones = std::make_unique<Ringtones>(engine);
    return *slot.ringtones;
}

void Ringtones::LoadPack() {
    if (m_loaded) return;
    // Set before the reading, so a pack that fails to load is not tried again and its errors are
    // not logged on each call.
    m_loaded = true;
    const SoundCatalogue catalogue(m_engine, "Ringtones");
    const std::optional<nlohmann::json> json = catalogue.Read("Ringtones");
    if (!json) return;
    if (const auto looks = json->find("looks"); looks != json->end() && looks->is_array()) {
        // A clip that fails to load is still added, as null, because the index is the look's
        // number. If looks[1] is lost, look 2 still finds its own tone at index 2.
        for (size_t i = 0; i < looks->size(); ++i) m_lookTones.push_back(catalogue.Clip((*looks)[i], fmt::format("looks[{}]", i)));
    }
    const auto tones = json->find("tones");
    if (tones == json->end() || !tones->is_array()) return;
    for (const nlohmann::json& tone : *tones) {
        const std::string id = tone.is_object() ? tone.value("id", "") : "";
        // The reserved ids are refused because a pack tone called "look", "own" or "own:x" could
        // not be told apart from the other stored values.
        if (id.empty() || id == kLookTone || id == kOwn || id.starts_with(kOwnPrefix)) {
            m_engine.Log().Error("[Ringtones] The tone {} has no usable id; it is left out.", tone.dump());
            continue;
        }
        // A tone without a "clip" gives a null value here, which Clip logs and answers with null.
        // Unlike a look's tone, such a tone is dropped, since it is found by id and not by
        // position.
        platform::AudioClipPtr clip = catalogue.Clip(tone.value("clip", nlohmann::json()), id);
        if (!clip) continue;
        m_tones.push_back({id, tone.value("name", id), std::move(clip)});
    }
}

std::optional<std::filesystem::path> Ringtones::OwnFile() {
    const std::string stored = m_engine.services().settings->GetString(kKey);
    if (!stored.starts_with(kOwnPrefix)) return std::nullopt;
    const std::string name = stored.substr(std::string_view(kOwnPrefix).size());
    // A stored name is joined to the data folder only when it cannot leave it.
    if (!platform::files::IsSafeFileName(name)) return std::nullopt;
    return m_engine.services().dataFolder / kFolder / name;
}

std::vector<Ringtones::Choice> Ringtones::Choices() {
    LoadPack();
    std::vector<Choice> choices{{kLookTone, kLookToneName}};
    for (const PackTone& tone : m_tones) choices.push_back({tone.id, tone.nameKey});
    if (OwnFile()) choices.push_back({kOwn, kOwnName});
    return choices;
}

std::string Ringtones::chosen() {
    LoadPack();
    std::string stored = m_engine.services().settings->GetString(kKey);
    if (stored.empty() || stored == kLookTone) return kLookTone;
    if (stored.starts_with(kOwnPrefix)) {
        if (const auto file = OwnFile(); file && platform::files::Exists(*file)) return kOwn;
    } else if (std::any_of(m_tones.begin(), m_tones.end(), [&](const PackTone& tone) { return tone.id == stored; })) {
        return stored;
    }
    // Settings screens and calls may ask often, so the warning comes once for a stored value and
    // again only when a different one fails.
    if (m_reported != stored) {
        m_reported = stored;
        m_engine.Log().Warning("[Ringtones] The stored ringtone \"{}\" is not there; calls ring with each look's own tone", stored);
    }
    return kLookTone;
}

std::string Ringtones::chosenNameKey() {
    const std::string id = chosen();
    // The short name: it sits beside the row's own label in settings.
    if (id == kLookTone) return "Default";
    for (const Choice& choice : Choices())
        if (choice.id == id) return choice.nameKey;
    return kLookToneName;
}

bool Ringtones::Choose(const std::string& id) {
    LoadPack();
    // kOwn fails this test, as LoadPack lets no pack tone use that id. Storing another id also
    // takes the user's own sound out of Choices, because OwnFile reads the same setting.
    const bool known = id == kLookTone || std::any_of(m_tones.begin(), m_tones.end(), [&](const PackTone& tone) { return tone.id == id; });
    if (!known) {
        m_engine.Log().Error("[Ringtones] There is no ringtone \"{}\"; the choice stays", id);
        return false;
    }
    platform::SettingsStore& settings = *m_engine.services().settings;
    settings.SetString(kKey, id);
    settings.Save();
    m_engine.Log().Info("[Ringtones] Calls now ring with {}", id);
    return true;
}

// The checks run first, the copy next and the setting last, so each failing return leaves the
// stored choice untouched.
bool Ringtones::ChooseOwnFile(const std::filesystem::path& file, std::string& messageKey) {
    platform::Logger& log = m_engine.Log();
    const std::optional<std::uint64_t> size = platform::files::RegularFileSize(file);
    if (!size) {
        log.Warning("[Ringtones] {} is not a file; the ringtone stays", file.string());
        messageKey = "This file cannot be found";
        return false;
    }
    // The limit is 16 << 20, or 16,777,216 bytes; a file of exactly that size still passes.
    if (*size > kMaxOwnFileBytes) {
        log.Warning("[Ringtones] {} is {} bytes, more than a ringtone may be; the ringtone stays", file.string(), *size);
        messageKey = "This file is too large for a ringtone";
        return false;
    }
    // Decoded before anything is kept: the loader says in its own line what is wrong with it.
    platform::AudioClipPtr clip = platform::AudioSystem::Of(m_engine).Loader().Load(file, "ringtone_own");
    if (!clip) {
        messageKey = "This file cannot be played as a ringtone";
        return false;
    }
    if (!HasSound(*clip)) {
        log.Warning("[Ringtones] {} holds only silence; the ringtone stays", file.string());
        messageKey = "This file has no sound to ring with";
        return false;
    }
    // The file's own bytes are copied, not the decoded samples, so the copy needs the decoder
    // again after a restart.
    const platform::files::FileRead read = platform::files::ReadFile(file, kMaxOwnFileBytes);
    const std::filesystem::path folder = m_engine.services().dataFolder / kFolder;
    const std::string name = OwnFileName(file);
    std::error_code error;
    // The error is not looked at, since a folder that could not be made shows up as a failed write
    // below.
    std::filesystem::create_directories(folder, error);
    if (!read.bytes || !platform::files::WriteAllAtomic(folder / name, *read.bytes)) {
        log.Error("[Ringtones] {} could not be copied into {}; the ringtone stays", file.string(), folder.string());
        messageKey = "The sound could not be saved";
        return false;
    }
    // Fetched before the setting changes, because OwnFile derives its path from the setting.
    const std::optional<std::filesystem::path> previous = OwnFile();
    platform::SettingsStore& settings = *m_engine.services().settings;
    settings.SetString(kKey, std::string(kOwnPrefix) + name);
    settings.Save();
    // The copy of an earlier file under another name goes only once the new one is kept.
    if (previous && previous->filename() != name) platform::files::Delete(*previous);
    // The cached clip is replaced here as well: a new file may get the same name as the old one,
    // and ClipOf, which compares paths only, would go on playing the old sound.
    m_ownPath = folder / name;
    m_ownClip = std::move(clip);
    log.Info("[Ringtones] Calls now ring with the user's sound {} ({:.1f} s)", file.string(), m_ownClip->Length());
    messageKey.clear();
    return true;
}

platform::AudioClipPtr Ringtones::ClipOf(const std::string& id, int look) {
    LoadPack();
    if (id == kOwn) {
        const std::optional<std::filesystem::path> file = OwnFile();
        if (!file) return nullptr;
        // A failed load leaves the clip null, so the next call tries again. This call then falls
        // through to the look's tone.
        if (!m_ownClip || m_ownPath != *file) {
            m_ownPath = *file;
            m_ownClip = platform::AudioSystem::Of(m_engine).Loader().Load(*file, "ringtone_own");
        }
        if (m_ownClip) return m_ownClip;
    }
    for (const PackTone& tone : m_tones)
        if (tone.id == id) return tone.clip;
    // A look out of range, or one whose clip did not load, gets the first look's tone: with three
    // tones, look 5 rings with entry 0.
    if (look >= 0 && static_cast<size_t>(look) < m_lookTones.size() && m_lookTones[static_cast<size_t>(look)])
        return m_lookTones[static_cast<size_t>(look)];
    return m_lookTones.empty() ? nullptr : m_lookTones.front();
}

platform::AudioClipPtr Ringtones::ClipFor(int look) { return ClipOf(chosen(), look); }

}  // namespace brondel
