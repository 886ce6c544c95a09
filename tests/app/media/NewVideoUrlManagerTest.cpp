/*
 * Drives the preview screen's manager and its scrub-bar timer over a fake scene with one
 * catalogued clip. SetUp wires the player, spinner, button, bars and label into the two components
 * and then switches the screen on, which starts the first load. The tests step frames or simulated
 * time and read the results off the widgets, the player and the log. Most begin with one frame,
 * because the controls stay off until the prepare has completed. The manager and the timer share
 * the scrub slider, so moving it affects both playback and the label.
 */
#include <gtest/gtest.h>

#include "media/NewVideoUrlManager.h"
#include "media/ScrubBarTimer.h"
#include "platform/media/VideoPlayerComponent.h"
#include "support/EngineFixture.h"

namespace brondel {
namespace {

// The fraction is deliberate: the progress bar must end at 12.7 while the scrub bar ends at 12, so
// a round length could not tell the two apart.
constexpr double kClipSeconds = 12.7;

// The my-videos preview: a player, a spinner, a play button and the two bars, with the
// scrub label on the scrub bar.
class NewVideoUrlManagerTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        LoadScene();
        videoCatalog().Add(Recorded(), {64, 48, 30.0, kClipSeconds, 0});
        platform::GameObject& screen = engine().CreateObject("PreviewScreen");
        // The screen stays inactive while its objects are wired and is switched on as the last
        // step, so the manager and timer first become active with their references and Url in
        // place.
        screen.SetActive(false);
        player = &engine().CreateObject("VideoPlayer").AddComponent<platform::VideoPlayerComponent>();
        player->gameObject().SetParent(&screen);
        // Counts completed prepares, so that a test can tell a replay from the cache from a second
        // prepare.
        player->prepareCompleted.AddListener([this](platform::VideoPlayerComponent&) { ++prepared; }).Detach();
        loading = &engine().CreateObject("loading");
        loading->SetParent(&screen);
        button = &engine().CreateObject("playButton").AddComponent<platform::Button>();
        button->gameObject().SetParent(&screen);
        icon = &engine().CreateObject("icon").AddComponent<platform::Image>();
        icon->gameObject().SetParent(&screen);
        progress = &engine().CreateObject("progress").AddComponent<platform::Slider>();
        progress->gameObject().SetParent(&screen);
        scrub = &engine().CreateObject("scrub").AddComponent<platform::Slider>();
        scrub->gameObject().SetParent(&screen);
        label = &engine().CreateObject("label").AddComponent<platform::Text>();
        label->gameObject().SetParent(&screen);
        // A non-empty start text makes the later check for an empty label prove that something
        // cleared it.
        label->text = "placeholder";

        manager = &screen.AddComponent<NewVideoUrlManager>();
        manager->videoPlayer = player->SelfRef<platform::VideoPlayerComponent>();
        manager->Url = Recorded().string();
        manager->loading = loading->SelfRef();
        manager->playButton = button->SelfRef<platform::Button>();
        manager->m_CurrentTimerSlider = progress->SelfRef<platform::Slider>();
        manager->m_InteractiveSlider = scrub->SelfRef<platform::Slider>();
        manager->m_PlayPause_IMG = icon->SelfRef<platform::Image>();
        manager->m_PlaySprite = "play.png";
        manager->m_PauseSprite = "pause.png";
        timer = &scrub->gameObject().AddComponent<ScrubBarTimer>();
        timer->m_ScrubTime = label->SelfRef<platform::Text>();
        timer->m_ScrubBarSlider = scrub->SelfRef<platform::Slider>();
        timer->newVideoUrlManager = manager->SelfRef<NewVideoUrlManager>();
        screen.SetActive(true);
    }

    std::filesystem::path Recorded() const { return dataFolder() / "reaction_1.mp4"; }

    platform::VideoPlayerComponent* player = nullptr;
    platform::GameObject* loading = nullptr;
    platform::Button* button = nullptr;
    platform::Image* icon = nullptr;
    platform::Slider* progress = nullptr;
    platform::Slider* scrub = nullptr;
    platform::Text* label = nullptr;
    NewVideoUrlManager* manager = nullptr;
    ScrubBarTimer* timer = nullptr;
    int prepared = 0;
};

// The first three checks run before any frame, when the load has begun but is not complete. One
// frame is enough for the catalogued clip to be prepared, and after it the player must still be
// idle.
TEST_F(NewVideoUrlManagerTest, ControlsWaitForThePrepareAndPlaybackDoesNotStartByItself) {
    EXPECT_TRUE(loading->activeSelf());
    EXPECT_FALSE(button->interactable);
    EXPECT_FALSE(scrub->interactable);
    Frames(1);
    EXPECT_TRUE(log().Contains("Prepare complete"));
    EXPECT_FALSE(loading->activeSelf());
    EXPECT_TRUE(button->interactable && progress->interactable && scrub->interactable);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(label->text, "");
}

TEST_F(NewVideoUrlManagerTest, BarsFollowTheLengthTheScrubBarInWholeSeconds) {
    Frames(1);
    manager->OnClick_PlayPause();
    EXPECT_EQ(icon->sprite, "pause.png");
    Advance(1.0);
    EXPECT_FLOAT_EQ(progress->maxValue, 12.7f);
    EXPECT_FLOAT_EQ(scrub->maxValue, 12.0f);
    EXPECT_NEAR(progress->value(), player->time(), 0.02);  // the bar reads the time before this frame's step
    EXPECT_GT(progress->value(), 0.9f);
}

TEST_F(NewVideoUrlManagerTest, ScrubbingPausesSeeksAndTheEndOfTheDragResumes) {
    Frames(1);
    manager->Play();
    Advance(0.5);
    // Setting the value notifies the listeners at once: the pause, the icon and the label are
    // checked with no frame in between. 7.4 lies within the scrub bar's range of 12 and is
    // labelled by its whole seconds, 00:07.
    scrub->SetValue(7.4f);  // the user drags the head
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(icon->sprite, "play.png");
    EXPECT_EQ(label->text, "00:07");
    manager->ScrubBarHeadMove();
    EXPECT_NEAR(player->time(), 7.4, 1e-4);
    EXPECT_FLOAT_EQ(progress->value(), 7.4f);
    // Pausing here makes sure that the playing state checked below comes from the end of the drag.
    player->Pause();
    platform::PointerEventData drag;
    timer->OnEndDrag(drag);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(icon->sprite, "pause.png");
}

TEST_F(NewVideoUrlManagerTest, ScrubLabelShowsWholeMinutesAndSeconds) {
    struct Case {
        float seconds;
        const char* label;
    };
    // Seconds are cut, not rounded: 59.6 stays at 59 and does not become 01:00. 754.9 is 12 * 60 +
    // 34.9, hence 12:34. There is no hour field, so 3600 reads 60:00.
    const Case cases[] = {{0.0f, "00:00"}, {59.6f, "00:59"}, {61.0f, "01:01"}, {754.9f, "12:34"}, {3600.0f, "60:00"}};
    Frames(1);
    // The clip left the bar with a maximum of 12, so the range is widened to take in the largest
    // case, 3600.
    scrub->maxValue = 4000.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        scrub->SetValue(c.seconds);
        timer->OnScrubBarSliderMove();  // also for 0, where the value did not change
        EXPECT_EQ(label->text, c.label);
    }
    // A negative time is shown as zero, without a minus sign.
    EXPECT_EQ(ScrubBarTimer::FormatTime(-3.0f), "00:00");
}

TEST_F(NewVideoUrlManagerTest, EndOfTheClipRewindsTheBarsAndShowsPlay) {
    Frames(1);
    manager->Play();
    // Runs to 12.9 s, a little past the end, so the completion has been handled before the checks.
    Advance(kClipSeconds + 0.2);
    EXPECT_TRUE(log().Contains("Video complete"));
    EXPECT_EQ(icon->sprite, "play.png");
    EXPECT_FLOAT_EQ(progress->value(), 0.0f);
    EXPECT_FLOAT_EQ(scrub->value(), 0.0f);
    EXPECT_FALSE(player->isPlaying());
}

TEST_F(NewVideoUrlManagerTest, SameFileOpenedTwicePlaysTheCachedClipWithoutPreparingAgain) {
    Frames(1);
    ASSERT_EQ(prepared, 1);
    // The cache is keyed by the Url string, which is why loading again with an unchanged Url finds
    // the clip.
    ASSERT_EQ(manager->m_VideoClipsDictionary.count(manager->Url), 1u);
    manager->LoadVideo();  // the preview opens the same recording again
    EXPECT_EQ(player->source(), platform::VideoSourceMode::Clip);
    EXPECT_TRUE(player->isPrepared());
    manager->Play();
    // The frames give a second prepare the chance to show up in the counter, and let the cached
    // clip's time move off zero.
    Frames(2);
    EXPECT_EQ(prepared, 1);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_GT(player->time(), 0.0);
}

TEST_F(NewVideoUrlManagerTest, LoadOnAnInactiveObjectOnlyLogs) {
    Frames(1);
    manager->gameObject().SetActive(false);
    manager->Url = "other.mp4";
    manager->LoadVideo();
    EXPECT_TRUE(log().Contains("inactive"));
    // The refused load must leave no cache entry under the new Url either.
    EXPECT_EQ(manager->m_VideoClipsDictionary.count("other.mp4"), 0u);
}

TEST_F(NewVideoUrlManagerTest, MissingRecordingKeepsTheSpinnerAndTheControlsOff) {
    // No frame has run yet, so the load from SetUp is still pending and is stopped before the Url
    // is replaced; otherwise its completion could switch the controls on.
    manager->ForceStopVideo();
    manager->Url = (dataFolder() / "gone.mp4").string();
    manager->LoadVideo();
    // A good file is ready after one frame, so half a second without a prepare counts as a failure
    // and not as slowness.
    Advance(0.5);
    EXPECT_FALSE(player->isPrepared());
    EXPECT_TRUE(loading->activeSelf());
    EXPECT_FALSE(button->interactable);
    EXPECT_TRUE(log().Contains("gone.mp4"));
}

}  // namespace
}  // namespace brondel
