/*
 * Runs an AudioManager inside a test engine and judges it by the mixer's recorded events, the
 * mixer's output level and the state of its sources. The first Manager() call creates the
 * component, and its initialisation starts the theme, so whatever should be in force from the
 * start has to be set before that call. Effects play on pooled sources or as one-shots, music on a
 * source of its own. The event record grows through a test, so later checks count from its
 * beginning unless it was cleared.
 */
#include <gtest/gtest.h>

#include "app/media/SoundPack.h"
#include "media/AudioManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace brondel {
namespace {

using platform::AudioEventKind;

// The manager is made lazily, which lets a test change settings or the catalogue after the scene
// loads and before initialisation.
class AudioManagerTest : public testing::SoundFixture {
protected:
    AudioManager& Manager() {
        // Only the first call creates the object and component; later calls return the same one,
        // even after a scene load.
        if (!m_manager) m_manager = &engine().CreateObject("AudioManager").AddComponent<AudioManager>();
        return *m_manager;
    }
    // Goes through Manager(), so it creates the manager when none exists yet, and it needs
    // musicSource to be set by initialisation.
    platform::AudioSourceComponent& Music() { return *Manager().musicSource; }
    // Started events of effects, leaving out the music.
    std::vector<platform::AudioEvent> EffectsStarted() {
        std::vector<platform::AudioEvent> effects;
        // The filter goes by clip name. Any clip other than "theme" counts as an effect here, even
        // when it was started through PlayMusic.
        for (const auto& event : Events(AudioEventKind::Started))
            if (event.clipName != "theme") effects.push_back(event);
        return effects;
    }
    // Null until the first Manager() call. It does not own the component, which belongs to the
    // object created in the engine.
    AudioManager* m_manager = nullptr;
};

TEST_F(AudioManagerTest, InitialisingStartsTheThemeAtHalfVolumeLooping) {
    LoadScene("Sound");
    // Called for its side effect: creating the manager is what starts the theme.
    Manager();
    EXPECT_TRUE(Manager().isInit);
    EXPECT_EQ(ClipsStarted(), std::vector<std::string>{"theme"});
    EXPECT_FLOAT_EQ(Music().Source().Volume(), 0.5f);
    // Seven seconds pass the end of the 3 s theme twice, at 3 and 6 s, so a source that did not
    // loop would have stopped and left an Ended event.
    Advance(7.0);  // the theme is 3 s
    EXPECT_TRUE(Music().IsPlaying());
    EXPECT_TRUE(Events(AudioEventKind::Ended).empty());
}

TEST_F(AudioManagerTest, TwoQuickEffectsOverlapOnTwoPooledSourcesThatAreReusedLater) {
    LoadScene("Sound");
    Manager().PlaySound(SoundType::Click);
    // One frame is far shorter than the 0.5 s Click, so Click is still sounding when Bell is
    // requested and the pool has to supply a second source.
    Frames(1);
    Manager().PlaySound(SoundType::Bell);
    Frames(6);

    const auto started = EffectsStarted();
    ASSERT_EQ(started.size(), 2u);
    EXPECT_NE(started[0].sourceId, started[1].sourceId);
    EXPECT_TRUE(Events(AudioEventKind::Stopped).empty()) << "the second effect does not cut off the first";
    EXPECT_EQ(Manager().audioSourcePool->InUseCount(), 2u);
    // soundSource follows the latest effect, so it now points at the source playing Bell rather
    // than Click.
    EXPECT_EQ(Manager().soundSource->Clip()->Name(), "Bell");

    Advance(0.6);  // both 0.5 s effects have ended
    Manager().PlaySound(SoundType::Stamp);
    Manager().PlaySound(SoundType::Write);
    const auto again = EffectsStarted();
    // The record still holds the first two effects: entries 0 and 1 are Click and Bell, entries 2
    // and 3 are Stamp and Write.
    ASSERT_EQ(again.size(), 4u);
    // Compared as sets because the order in which the pool hands its sources out again does not
    // matter.
    EXPECT_EQ(std::set<uint64_t>({again[2].sourceId, again[3].sourceId}), std::set<uint64_t>({started[0].sourceId, started[1].sourceId}))
        << "finished sources are handed out again instead of new ones";
    // In use plus idle is the size of the whole pool, so 2 means that no third source was created
    // for the four effects.
    EXPECT_EQ(Manager().audioSourcePool->InUseCount() + Manager().audioSourcePool->IdleCount(), 2u);
    size_t pooledChildren = 0;
    for (const auto& child : Manager().gameObject().children()) pooledChildren += child->name() == "Sound" ? 1 : 0;
    EXPECT_EQ(pooledChildren, 2u) << "pooled sources live under the manager";
}

TEST_F(AudioManagerTest, OneShotsPlayOnTheLastEffectSourceOrOneOfTheManagersOwn) {
    LoadScene("Sound");
    // No PlaySound came before this, so there is no effect source to borrow and the manager has to
    // use one on its own object.
    Manager().PlayOnceShot(SoundType::Click);
    Manager().PlayOnceShot(SoundType::ClickNext);
    const auto started = EffectsStarted();
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(started[0].voice, platform::AudioVoice::OneShot);
    EXPECT_EQ(started[0].sourceId, started[1].sourceId);
    EXPECT_EQ(Manager().soundSource.Get(), Manager().gameObject().GetComponent<platform::AudioSourceComponent>());
    Frames(3);
    EXPECT_TRUE(Events(AudioEventKind::Stopped).empty()) << "one-shots overlap";
}

TEST_F(AudioManagerTest, PausingTheMusicOnlyMutesItSoItKeepsItsPlace) {
    LoadScene("Sound");
    Manager();
    Advance(1.0);
    Manager().PauseMusic();
    // The result is dropped on purpose. Taking the level clears what the first, audible second
    // left behind, so the next reading covers only the muted second.
    Mixer().TakeLevel();
    Advance(1.0);
    EXPECT_TRUE(Mixer().TakeLevel().IsSilent());
    EXPECT_TRUE(Music().IsPlaying());
    Manager().UnPauseMusic();
    // One second before the pause plus one second muted gives 2.0, within a frame. That is still
    // inside the 3 s theme, so looping does not disturb the number.
    EXPECT_NEAR(Music().Time(), 2.0, 1.0 / 60) << "it resumes where it would have been, not where it was paused";
    Advance(0.5);
    EXPECT_FALSE(Mixer().TakeLevel().IsSilent());
    EXPECT_TRUE(Events(AudioEventKind::Paused).empty());
    EXPECT_TRUE(Events(AudioEventKind::Stopped).empty());
}

TEST_F(AudioManagerTest, TheMusicSettingMutesTheMusicFromTheStartAndFollowsChanges) {
    LoadScene("Sound");
    // Has to come before Manager(), because this test is about the setting that initialisation
    // finds.
    User().SetMusic(false);
    Manager();
    // Music that is switched off still runs, only muted, so switching it on later needs no
    // restart.
    EXPECT_TRUE(Music().IsPlaying());
    EXPECT_TRUE(Music().Mute()) << "a stored \"music off\" holds from the start";
    Manager().UnPauseMusic();
    EXPECT_TRUE(Music().Mute()) << "unpausing does not override the setting";
    // Starting the music anew must not clear the mute either.
    Manager().PlayMusic(SoundType::BG_MUSIC, 0.5f, true);
    EXPECT_TRUE(Music().Mute());
    Advance(0.5);
    EXPECT_TRUE(Mixer().TakeLevel().IsSilent());

    AudioManager::OnMusicSettingChanged(true);
    EXPECT_FALSE(Music().Mute());
    AudioManager::OnMusicSettingChanged(false);
    EXPECT_TRUE(Music().Mute());
    EXPECT_FALSE(Manager().isMusicOn);
}

TEST_F(AudioManagerTest, TheManagerAndItsMusicSurviveSceneLoads) {
    LoadScene("Sound");
    Manager().PlaySound(SoundType::Click);
    LoadScene("Other");
    Advance(1.0);
    // m_manager was stored before the scene changed, so equality shows that the same component
    // survived and was not replaced by a new one.
    ASSERT_EQ(AudioManager::Instance(), m_manager);
    EXPECT_TRUE(Music().IsPlaying());
    EXPECT_TRUE(Events(AudioEventKind::Stopped).empty());
    // Click lasted 0.5 s and a full second has passed, so its source is free again and Bell can
    // take it without the pool growing.
    Manager().PlaySound(SoundType::Bell);
    EXPECT_EQ(Manager().audioSourcePool->IdleCount() + Manager().audioSourcePool->InUseCount(), 1u) << "the pooled source came along";
}

TEST_F(AudioManagerTest, AMusicSettingChangeWithoutAManagerStartsNothing) {
    LoadScene("Sound");
    // The call is static and no manager exists here. Creating one in response would start the
    // theme, which the last check would catch.
    AudioManager::OnMusicSettingChanged(true);
    Frames(2);
    EXPECT_FALSE(AudioManager::HasInstance());
    EXPECT_TRUE(ClipsStarted().empty());
}

TEST_F(AudioManagerTest, WithSoundOffNoEffectPlays) {
    LoadScene("Sound");
    Manager();
    // Drops the theme's Started event, so that ClipsStarted() below lists effects only.
    Mixer().ClearEvents();
    // SetSound() without an argument flips the stored setting, so the second call further down
    // turns it on again.
    User().SetSound();  // the user's setting: off
    Manager().PlaySound(SoundType::Click);
    Manager().PlayOnceShot(SoundType::Bell);
    EXPECT_TRUE(ClipsStarted().empty());

    User().SetSound();  // on again; now the manager's own switch
    Manager().PlaySound(SoundType::Click);
    Manager().SetSound(false);
    EXPECT_FALSE(Manager().soundSource->IsPlaying()) << "the effect playing is held";
    // A request made while the switch is off is dropped: the list still holds just Click. The held
    // Click, by contrast, plays on once the switch returns.
    Manager().PlaySound(SoundType::Bell);
    EXPECT_EQ(ClipsStarted(), std::vector<std::string>{"Click"});
    Manager().SetSound(true);
    EXPECT_TRUE(Manager().soundSource->IsPlaying());
}

TEST_F(AudioManagerTest, AMissingMusicClipStopsTheMusicAndIsLogged) {
    LoadScene("Sound");
    // Removes the clip after loading, so both the music path and the effect path meet a type
    // without a clip; each logs its own message.
    Manager().audioAsset->dicClips.erase(SoundType::Bell);
    Manager().PlayMusic(SoundType::Bell, 1.0f, false);
    EXPECT_FALSE(Music().IsPlaying());
    EXPECT_TRUE(log().Contains("Miss AudioType :Bell"));
    Manager().PlaySound(SoundType::Bell);
    EXPECT_TRUE(EffectsStarted().empty());
    EXPECT_TRUE(log().Contains("No clip for SoundType Bell"));
}

TEST_F(AudioManagerTest, CallsBeforeInitialisationAreIgnored) {
    LoadScene("Sound");
    platform::GameObject& object = engine().CreateObject("AudioManager");
    // Manager() is not used here because it would initialise at once. On an inactive object the
    // component waits until SetActive(true).
    object.SetActive(false);
    auto& manager = object.AddComponent<AudioManager>();
    manager.PlaySound(SoundType::Click);
    manager.PlayOnceShot(SoundType::Click);
    manager.PlayMusic(SoundType::BG_MUSIC, 1.0f, true);
    EXPECT_EQ(manager.GetSource(), nullptr);
    EXPECT_TRUE(ClipsStarted().empty());
    object.SetActive(true);
    EXPECT_TRUE(manager.isInit);
    // Exactly one start: the calls made too early were not queued for later.
    EXPECT_EQ(ClipsStarted(), std::vector<std::string>{"theme"});
}

TEST_F(AudioManagerTest, TheFirstPairOfATypeWinsAndBadPairsAreSkippedWithALogLine) {
    // Written before the scene loads and the manager starts, so that initialisation reads this
    // list. Log messages number the pairs from 0 and count the skipped ones too, so the Write pair
    // is audioDataSet[6].
    m_pack.WriteCatalogue("AudioAsset", {{"audioDataSet",
                                          {
                                              {{"audioType", "Click"}, {"audioClip", "sounds/letter/Bell.wav"}},
                                              {{"audioType", "Click"}, {"audioClip", "sounds/letter/Click.wav"}},
                                              {{"audioType", "Stamp"}, {"audioClip", "sounds/letter/absent.wav"}},
                                              {{"audioType", "Stamp"}, {"audioClip", "sounds/letter/Stamp.wav"}},
                                              {{"audioType", "Sparkle"}, {"audioClip", "sounds/letter/Click.wav"}},
                                              {{"audioType", "Bell"}, {"audioClip", "sounds/../../outside.wav"}},
                                              {{"audioType", "Write"}, {"audioClip", "sounds/letter/Write.wav"}},
                                              {{"audioClip", "sounds/letter/Click.wav"}},
                                              "not a pair",
                                          }}});
    m_pack.WriteFile("sounds/letter/Write.wav", "RIFF but not really");
    LoadScene("Sound");
    Manager();
    // A clip is named after its file. Click therefore answers "Bell", from pair 0, and not
    // "Click", from pair 1.
    EXPECT_EQ(Manager().GetClip(SoundType::Click)->Name(), "Bell");
    EXPECT_EQ(Manager().GetClip(SoundType::Stamp)->Name(), "Stamp") << "a pair whose clip is missing does not count";
    EXPECT_EQ(Manager().GetClip(SoundType::Bell), nullptr);
    EXPECT_TRUE(log().Contains("The clip sounds/letter/absent.wav of audioDataSet[2] (Stamp) is missing"));
    EXPECT_TRUE(log().Contains("unknown SoundType \"Sparkle\""));
    EXPECT_TRUE(log().Contains("names \"sounds/../../outside.wav\", which is not a path inside the content pack"));
    EXPECT_TRUE(log().Contains("The clip sounds/letter/Write.wav of audioDataSet[6] (Write) cannot be decoded"));
    EXPECT_TRUE(log().Contains("The entry audioDataSet[7] has no audioType name"));
    EXPECT_TRUE(log().Contains("The entry audioDataSet[8] has no audioType name"));
    // The list has no pair for BG_MUSIC, so starting the theme during initialisation logs a miss.
    EXPECT_TRUE(log().Contains("Miss AudioType :BG_MUSIC"));
}

}  // namespace
}  // namespace brondel
