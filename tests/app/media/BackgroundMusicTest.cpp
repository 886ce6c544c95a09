/*
 * Checks a playlist that starts a new song whenever the last one ends, choosing the next index at
 * random but never the same twice running while there is a choice. The songs come from the
 * catalogue's Song list, so a test that wants another list writes it before loading the scene.
 * Order and timing are read from the mixer's Started and Ended events.
 */
#include <gtest/gtest.h>

#include "app/media/SoundPack.h"
#include "media/AudioManager.h"
#include "media/BackgroundMusic.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace brondel {
namespace {

using platform::AudioEventKind;

class BackgroundMusicTest : public testing::SoundFixture {
protected:
    // Creates a new object on each call, which is how a test obtains a second instance.
    BackgroundMusic& AddMusic() { return engine().CreateObject("BackgroundMusic").AddComponent<BackgroundMusic>(); }
};

TEST_F(BackgroundMusicTest, TwoSongsAlternateStrictlyStartingWithTheSecond) {
    LoadScene("Sound");
    const double start = Now();
    AddMusic();
    Advance(10.0);

    const auto started = Events(AudioEventKind::Started);
    // Starts fall near 0, 1.5, 2.5, 4, 5, 6.5, 7.5 and 9 s, so ten seconds hold at least seven
    // even with up to a frame lost at each change.
    ASSERT_GE(started.size(), 7u);
    // With two songs, ruling out the last one leaves a single choice, so the random pick becomes
    // strict alternation.
    for (size_t i = 0; i < started.size(); ++i) EXPECT_EQ(started[i].clipName, i % 2 == 0 ? "songB" : "songA") << "song " << i;
    // songB is 1.5 s and songA 1 s; each song starts within a frame of the last one's end.
    EXPECT_DOUBLE_EQ(started[0].time, start);
    const auto ended = Events(AudioEventKind::Ended);
    // The last song may still be playing and have no Ended event, hence both bounds.
    for (size_t i = 0; i + 1 < started.size() && i < ended.size(); ++i) {
        EXPECT_EQ(ended[i].clipName, started[i].clipName);
        EXPECT_GE(started[i + 1].time, ended[i].time);
        EXPECT_LT(started[i + 1].time - ended[i].time, 1.0 / 60 + 1e-9);
    }
}

TEST_F(BackgroundMusicTest, RandomNumbersNeverRepeatAndOneChoiceIsAlwaysReturned) {
    LoadScene("Sound");
    BackgroundMusic& music = AddMusic();
    int last = music.generateRandomNumber(0, 5);
    // The upper bound is exclusive: (0, 5) yields 0 to 4. Independent draws would repeat about one
    // time in five, so 200 rounds would expose a missing rule.
    for (int i = 0; i < 200; ++i) {
        const int next = music.generateRandomNumber(0, 5);
        ASSERT_GE(next, 0);
        ASSERT_LT(next, 5);
        ASSERT_NE(next, last);
        last = next;
    }
    EXPECT_EQ(music.generateRandomNumber(0, 1), 0);
    EXPECT_EQ(music.generateRandomNumber(0, 1), 0) << "a single song is played again rather than waited on forever";
    // An empty range returns its lower bound.
    EXPECT_EQ(music.generateRandomNumber(3, 3), 3);
}

TEST_F(BackgroundMusicTest, ASingleSongRepeatsAndNoSongsIsSilent) {
    m_pack.WriteCatalogue("BackgroundMusic", {{"Song", {"music/songA.wav"}}});
    LoadScene("Sound");
    AddMusic();
    // songA lasts 1 s, so it starts near 0, 1, 2 and 3 s: four starts.
    Advance(3.5);
    EXPECT_EQ(ClipsStarted(), (std::vector<std::string>{"songA", "songA", "songA", "songA"}));

    Restart();
    // After the restart the content folder has to be set again before a scene loads from it.
    engine().services().contentFolder = m_pack.Folder();
    m_pack.WriteCatalogue("BackgroundMusic", {{"Song", nlohmann::json::array()}});
    LoadScene("Sound");
    AddMusic();
    Advance(1.0);
    EXPECT_TRUE(ClipsStarted().empty());
}

TEST_F(BackgroundMusicTest, ALaterInstanceRemovesItselfAndTheFirstSurvivesSceneLoads) {
    LoadScene("Sound");
    BackgroundMusic& first = AddMusic();
    AddMusic();
    // Gives the second instance a frame in which to disappear before the objects are counted.
    Frames(1);
    EXPECT_EQ(BackgroundMusic::instance(), &first);
    EXPECT_EQ(engine().FindObjectsOfType<BackgroundMusic>().size(), 1u);
    EXPECT_EQ(ClipsStarted().size(), 1u);

    LoadScene("Other");
    // songB ends at 1.5 s, so two seconds reach the second start.
    Advance(2.0);
    EXPECT_EQ(BackgroundMusic::instance(), &first);
    EXPECT_EQ(ClipsStarted().size(), 2u) << "the playlist goes on after the scene change";
}

TEST_F(BackgroundMusicTest, WithMusicOffTheSongsRunMuted) {
    LoadScene("Sound");
    User().SetMusic(false);
    BackgroundMusic& music = AddMusic();
    Advance(2.0);
    EXPECT_EQ(ClipsStarted().size(), 2u);
    EXPECT_TRUE(Mixer().TakeLevel().IsSilent());
    // No AudioManager was created here; the static call still reaches the playlist's source.
    AudioManager::OnMusicSettingChanged(true);
    EXPECT_FALSE(music.AudioCompunent->Mute());
    Advance(0.2);
    EXPECT_FALSE(Mixer().TakeLevel().IsSilent());
}

TEST_F(BackgroundMusicTest, AMissingSongListIsLogged) {
    // The key is "Songs" instead of "Song", so the list counts as absent.
    m_pack.WriteCatalogue("BackgroundMusic", {{"Songs", {"music/songA.wav"}}});
    LoadScene("Sound");
    AddMusic();
    Frames(2);
    EXPECT_TRUE(ClipsStarted().empty());
    EXPECT_TRUE(log().Contains("[BackgroundMusic] The catalogue has no Song list"));
}

}  // namespace
}  // namespace brondel
