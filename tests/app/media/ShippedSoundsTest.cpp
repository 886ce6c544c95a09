/*
 * Loads the generated content pack and checks that its sound catalogues are complete. The three
 * audio components are created against the pack, the log is searched for complaints about loading,
 * and then effects are played and clips looked up one by one. Without a finished pack the test is
 * skipped, not failed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "media/AudioManager.h"
#include "media/BackgroundMusic.h"
#include "media/SoundManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/media/audio/AudioSystem.h"
#include "support/EngineFixture.h"

namespace brondel {
namespace {

class ShippedSoundsTest : public testing_support::EngineFixture {};

// The sample pack made by the build gives every effect and song a clip that decodes.
TEST_F(ShippedSoundsTest, EverySoundOfThePackLoads) {
#ifndef BRONDEL_CONTENT_PACK_DIR
    GTEST_SKIP() << "built without the content pack";
#else
    const std::filesystem::path pack = BRONDEL_CONTENT_PACK_DIR;
    // The marker file tells a finished pack from a folder that is absent or only partly written.
    if (!std::filesystem::exists(pack / ".pack-complete")) GTEST_SKIP() << "the content pack was not generated";
    // Has to be set before the scene and the components are created, since they read their clips
    // from this folder.
    engine().services().contentFolder = pack;
    LoadScene();
    SoundManager& sounds = engine().CreateObject("SoundManager").AddComponent<SoundManager>();
    AudioManager& audio = engine().CreateObject("AudioManager").AddComponent<AudioManager>();
    BackgroundMusic& music = engine().CreateObject("BackgroundMusic").AddComponent<BackgroundMusic>();

    // Checked before any effect is played, so these lines concern loading alone.
    for (const platform::LogLine& line : log().Lines()) EXPECT_LT(line.level, platform::LogLevel::Warning) << line.text;
    platform::AudioMixer& mixer = platform::AudioSystem::Of(engine()).Mixer();
    for (ButtonType type : kAllButtonTypes) {
        // Clearing for each type lets the count of one start belong to that type and not to the
        // previous ones.
        mixer.ClearEvents();
        sounds.PlaySound(type);
        const auto events = mixer.Events();
        EXPECT_EQ(std::count_if(events.begin(), events.end(), [](const auto& e) { return e.kind == platform::AudioEventKind::Started; }), 1)
            << ButtonTypeName(type);
    }
    // The enum is walked by number, so a value added beyond 15 needs this bound raised.
    for (int value = 1; value <= 15; ++value)
        EXPECT_NE(audio.GetClip(static_cast<SoundType>(value)), nullptr) << SoundTypeName(static_cast<SoundType>(value));
    EXPECT_EQ(music.Song.size(), 2u);
    EXPECT_TRUE(audio.musicSource->IsPlaying());
    EXPECT_TRUE(music.AudioCompunent->IsPlaying());
#endif
}

}  // namespace
}  // namespace brondel
