#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/media/audio/AudioClip.h"

namespace platform {
class Engine;
}

namespace brondel {

// The ring every call plays: each look's own tone (the default), one of the pack's further
// tones, or a sound file of the user's own, copied into the data folder. The choice is kept
// in the settings store under kKey and saved at once, so it survives a restart; a stored
// value that no longer names a tone (a pack without it, a lost file) rings each look's own
// tone, with a log line, and stays stored.
class Ringtones {
public:
    static constexpr const char* kKey = "ringtone";
    // The stored values besides a pack tone's id.
    static constexpr const char* kLookTone = "look";
    static constexpr const char* kOwnPrefix = "own:";
    // The choice's identifier of the user's own sound in Choices.
    static constexpr const char* kOwn = "own";
    // Where the user's own sound is kept, inside the data folder.
    static constexpr const char* kFolder = "ringtones";
    static constexpr std::uint64_t kMaxOwnFileBytes = 16u << 20;
    // How long a tap on a choice plays it.
    static constexpr double kPreviewSeconds = 3.0;

    struct Choice {
        std::string id;
        std::string nameKey;  // a key of the string table
    };

    static Ringtones& Of(platform::Engine& engine);
    explicit Ringtones(platform::Engine& engine) : m_engine(engine) {}

    // Each look's own tone, the pack's tones, then the user's own sound when there is one.
    std::vector<Choice> Choices();
    // The id of the choice in use: kLookTone, a pack tone's id or kOwn.
    std::string chosen();
    // The name key of the choice in use, short ("Default" for each look's own tone).
    std::string chosenNameKey();
    // Keeps a listed choice (not kOwn, which comes from a file); false for an unknown id.
    bool Choose(const std::string& id);
    // Checks a sound file (decodable, some sound in it, not too large), copies it into the data
    // folder and keeps it as the choice. On failure `messageKey` says why (a key of the string
    // table) and the old choice stays.
    bool ChooseOwnFile(const std::filesystem::path& file, std::string& messageKey);
    // The ring of a call in the given look (0, 1, 2) with the choice in use.
    platform::AudioClipPtr ClipFor(int look);
    // The clip of a choice, for a look's tone that look's (a tap plays it).
    platform::AudioClipPtr ClipOf(const std::string& id, int look);

private:
    void LoadPack();
    std::optional<std::filesystem::path> OwnFile();

    platform::Engine& m_engine;
    bool m_loaded = false;
    std::vector<platform::AudioClipPtr> m_lookTones;
    struct PackTone {
        std::string id;
        std::string nameKey;
        platform::AudioClipPtr clip;
    };
    std::vector<PackTone> m_tones;
    std::filesystem::path m_ownPath;
    platform::AudioClipPtr m_ownClip;
    std::string m_reported;
};

}  // namespace brondel
