#pragma once

#include <filesystem>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "data/DataUser.h"
#include "platform/media/audio/AudioEvent.h"
#include "platform/media/audio/AudioMixer.h"
#include "support/EngineFixture.h"

namespace brondel::testing {

// A content pack in a temporary folder with the three sound catalogues and short tones
// made by the ffmpeg command line (48 kHz, so clip lengths are exact in the mixer).
class SoundPack {
public:
    SoundPack();
    ~SoundPack();
    SoundPack(const SoundPack&) = delete;
    SoundPack& operator=(const SoundPack&) = delete;

    const std::filesystem::path& Folder() const { return m_folder; }
    // Makes every tone named by Tone() so far, in one ffmpeg run.
    void MakeTones();
    // A tone of the given length at a pack path; returns the path for the catalogue.
    std::string Tone(const std::string& path, double seconds);
    void WriteCatalogue(const std::string& name, const nlohmann::json& json);
    // Writes pack.json naming every catalogue written.
    void WriteManifest();
    void WriteFile(const std::string& path, const std::string& text);

private:
    std::filesystem::path m_folder;
    std::map<std::string, double> m_tones;
    nlohmann::json m_catalogues = nlohmann::json::object();
};

// The catalogues of the tests: every call sound 0.5 s except the 2 s ring, letter
// effects of 0.5 s, a 3 s theme, and songs of 1 s and 1.5 s.
void WriteStandardPack(SoundPack& pack);

// An engine whose content folder is the standard generated sound pack, with the user's
// record in a scene "Sound" (DataManager and DataUser, as at start-up).
class SoundFixture : public testing_support::EngineFixture {
protected:
    SoundFixture();
    void RegisterScenes(platform::SceneManager& scenes) override;

    DataUser& User();
    platform::AudioMixer& Mixer();
    // The mixer's record of one kind of event, oldest first, main voices and one-shots.
    std::vector<platform::AudioEvent> Events(platform::AudioEventKind kind);
    std::vector<std::string> ClipsStarted();

    SoundPack m_pack;
};

}  // namespace brondel::testing
