/*
 * Checks how screens take over from each other. Open brings a screen to the front and fades it in
 * over the old one; when that fade ends, the new screen takes input, the screen recorded in the
 * shared ScreenTrail is closed and the new one is recorded in its place. Tests count frames of
 * 1/60 s to look just before and just after that moment, and interrupt the fade by reopening,
 * closing or destroying a screen. The rest covers the back key, event wiring and a missing canvas
 * group.
 */
#include <gtest/gtest.h>

#include <functional>

#include "ads/AdsManager.h"
#include "framework/EventDispatcherExtension.h"
#include "platform/core/Engine.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Slider.h"
#include "scenes/FeatureWiring.h"
#include "support/EngineFixture.h"
#include "ui/Navigator.h"
#include "ui/UIBase.h"

namespace brondel {
namespace {

class TestScreen : public UIBase {
    DECLARE_COMPONENT("Tests.Screen")
public:
    int added = 0;
    // Points to a counter in the test, since the screen itself is gone by the time the count is
    // read.
    int* removed = nullptr;
    void AddEvent() override { ++added; }
    void RemoveEvent() override {
        if (removed) ++*removed;
    }
};

// A hub that only counts the ways home it was asked for.
class HomeCounter : public Navigator {
public:
    // Stays attached for as long as the object lives. It must go before the engine, which the
    // destructor still uses.
    explicit HomeCounter(platform::Engine& engine) : m_engine(engine) { Attach(engine, this); }
    ~HomeCounter() override { Detach(m_engine, this); }
    void OpenHome() override { ++homes; }
    int homes = 0;

private:
    platform::Engine& m_engine;
};

class UIBaseTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        LoadScene();
        LinkFeatures(engine());
        hub = &engine().CreateObject("HUD");
        a = MakeScreen("A");
        b = MakeScreen("B");
        c = MakeScreen("C");
    }
    // The screen starts hidden and takes no input, like a closed one. As children of one hub, the
    // screens are stacked in their sibling order.
    TestScreen* MakeScreen(const std::string& name) {
        platform::GameObject& object = engine().Scenes().ActiveScene()->CreateObject(name, hub);
        auto& group = object.AddComponent<platform::CanvasGroup>();
        group.alpha = 0.0f;
        group.blocksRaycasts = false;
        auto& screen = object.AddComponent<TestScreen>();
        screen.Group = group.SelfRef<platform::CanvasGroup>();
        return &screen;
    }
    static float Alpha(TestScreen* s) { return s->Group->alpha; }
    static bool TakesInput(TestScreen* s) { return s->Group->blocksRaycasts; }
    UIBase* Old() { return ScreenTrail::Of(engine()).old.Get(); }

    platform::GameObject* hub = nullptr;
    TestScreen* a = nullptr;
    TestScreen* b = nullptr;
    TestScreen* c = nullptr;
};

// The 0.3 s fade-in ends with frame 18. Input passes from A to B in that same frame, so there is
// no gap in which neither screen answers.
TEST_F(UIBaseTest, TheOldScreenStaysUnderTheNewOneUntilItsFadeInEnds) {
    a->Open();
    Advance(UIBase::activeTime);
    ASSERT_EQ(Old(), a);
    ASSERT_TRUE(TakesInput(a));

    b->Open();
    EXPECT_EQ(&hub->GetChild(hub->childCount() - 1), &b->gameObject());  // brought to the front
    Frames(17);
    EXPECT_FALSE(TakesInput(b));
    EXPECT_LT(Alpha(b), 1.0f);
    EXPECT_EQ(Alpha(a), 1.0f);
    EXPECT_TRUE(TakesInput(a));
    EXPECT_EQ(Old(), a);

    Frames(1);  // 0.3 s: B is fully shown and takes input; A only now starts to go
    EXPECT_EQ(Alpha(b), 1.0f);
    EXPECT_TRUE(TakesInput(b));
    EXPECT_FALSE(TakesInput(a));
    EXPECT_GT(Alpha(a), 0.9f);
    EXPECT_EQ(Old(), b);

    Advance(UIBase::activeTime);
    EXPECT_EQ(Alpha(a), 0.0f);
    EXPECT_TRUE(a->gameObject().activeSelf());  // hidden, never deactivated
    EXPECT_EQ(Alpha(b), 1.0f);
}

TEST_F(UIBaseTest, AnOpenedScreensSlidersAnswer) {
    // As the scenes build their screens: hidden and inert until opened.
    a->Group->interactable = false;
    auto& slider = engine().Scenes().ActiveScene()->CreateObject("Scrub", &a->gameObject()).AddComponent<platform::Slider>();
    // The slider itself is not switched off; the group above it decides, and Open makes that group
    // interactable again.
    EXPECT_FALSE(slider.IsInteractable());
    a->Open();
    Advance(UIBase::activeTime);
    EXPECT_TRUE(slider.IsInteractable());
}

// C opens while A is still recorded, yet it closes B, because the screen to close is looked up
// when the fade ends. B's fade ends at frame 18 and C's, begun 5 frames later, at frame 23.
TEST_F(UIBaseTest, ScreensOpenedWithinOneFadeEachCloseTheOneRecordedWhenTheirFadeEnds) {
    a->Open();
    Advance(UIBase::activeTime);
    b->Open();
    Frames(5);
    c->Open();
    Frames(13);  // B's fade-in ends: A goes, B is recorded
    EXPECT_EQ(Old(), b);
    EXPECT_FALSE(TakesInput(a));
    EXPECT_TRUE(TakesInput(b));
    EXPECT_FALSE(TakesInput(c));
    Frames(5);  // C's fade-in ends: B goes
    EXPECT_EQ(Old(), c);
    EXPECT_FALSE(TakesInput(b));
    EXPECT_TRUE(TakesInput(c));
    Advance(1.0);
    EXPECT_EQ(Alpha(a), 0.0f);
    EXPECT_EQ(Alpha(b), 0.0f);
    EXPECT_EQ(Alpha(c), 1.0f);
}

TEST_F(UIBaseTest, ReopeningOrClosingDuringAFadeInStopsItAndTheScreenShownBeforeStays) {
    struct Case {
        const char* name;
        std::function<void(TestScreen& old, TestScreen& opening)> interrupt;
    };
    const Case cases[] = {
        {"the old screen opened again", [](TestScreen& old, TestScreen&) { old.Open(); }},
        {"the new screen closed", [](TestScreen&, TestScreen& opening) { opening.Close(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both are closed first, as the case before leaves A open and recorded.
        a->Close();
        b->Close();
        Advance(1.0);
        a->Open();
        Advance(UIBase::activeTime);
        b->Open();
        Frames(6);
        c.interrupt(*a, *b);
        Advance(2.0);
        EXPECT_EQ(Alpha(a), 1.0f);
        EXPECT_TRUE(TakesInput(a));
        EXPECT_EQ(Alpha(b), 0.0f);
        EXPECT_FALSE(TakesInput(b));
        EXPECT_EQ(Old(), a);
    }
}

// When this fade ends, the recorded screen is the very one that was opened, and closing it as the
// old one would hide it.
TEST_F(UIBaseTest, ReopeningTheRecordedScreenKeepsItShown) {
    a->Open();
    Advance(UIBase::activeTime);
    a->Open();
    Advance(1.0);
    EXPECT_EQ(Alpha(a), 1.0f);
    EXPECT_TRUE(TakesInput(a));
    EXPECT_EQ(Old(), a);
}

// The step at the end of the fade, which would close A and record B, must not run for a destroyed
// screen.
TEST_F(UIBaseTest, AScreenDestroyedDuringItsFadeNeitherClosesTheOldOneNorIsRecorded) {
    a->Open();
    Advance(UIBase::activeTime);
    b->Open();
    Frames(3);
    engine().Destroy(b->gameObject());
    Advance(1.0);
    EXPECT_EQ(Old(), a);
    EXPECT_EQ(Alpha(a), 1.0f);
    EXPECT_TRUE(TakesInput(a));
}

TEST_F(UIBaseTest, BackKeyPassesTheAdBreakThenGoesHomeAndShowsTheBottomBar) {
    auto& ads = engine().CreateObject("AdsManager").AddComponent<AdsManager>();
    HomeCounter navigator(engine());
    int& homes = navigator.homes;
    int bars = 0;
    // The listener lasts as long as its subscription, so it is kept in a variable to the end of
    // the test.
    platform::Subscription shown = RegisterListener(*a, EventID::ShowBottmNav, [&](const std::any&) { ++bars; });
    a->Open();
    Advance(UIBase::activeTime);

    a->PhysicalBack();  // grace period: no ad, so everything happens at once
    EXPECT_EQ(homes, 1);
    EXPECT_EQ(bars, 1);
    EXPECT_FALSE(TakesInput(a));
    EXPECT_EQ(AdsManager::Static().forceAdsPosition, "back");

    engine().Destroy(ads.gameObject());
    Frames(1);
    a->PhysicalBack();  // no ad manager at all: still home
    EXPECT_EQ(homes, 2);
    EXPECT_EQ(bars, 2);
}

// The fixture's object named HUD is a plain parent, and no HomeCounter is attached here. The way
// home therefore ends in the log, while the event for the bottom bar is still posted.
TEST_F(UIBaseTest, BackKeyWithoutAHubLogsAndStillShowsTheBottomBar) {
    int bars = 0;
    platform::Subscription shown = RegisterListener(*a, EventID::ShowBottmNav, [&](const std::any&) { ++bars; });
    a->PhysicalBack();
    EXPECT_TRUE(log().Contains("No screen hub to open the home screen"));
    EXPECT_EQ(bars, 1);
}

TEST_F(UIBaseTest, EventsAreWiredOnceAtStartAndUnwiredOnDestroy) {
    int removed = 0;
    a->removed = &removed;
    // Several frames, so that wiring repeated on each frame would show in the count.
    Frames(3);
    EXPECT_EQ(a->added, 1);
    engine().Destroy(a->gameObject());
    Frames(1);
    EXPECT_EQ(removed, 1);
}

// Group is left unset here. Neither call touches the trail, so the recorded screen stays null.
TEST_F(UIBaseTest, AScreenWithoutAGroupLogsInsteadOfOpening) {
    auto& bare = engine().CreateObject("Bare").AddComponent<TestScreen>();
    bare.Open();
    bare.Close();
    Advance(1.0);
    EXPECT_TRUE(log().Contains("Screen Bare has no canvas group and cannot open"));
    EXPECT_TRUE(log().Contains("Screen Bare has no canvas group and cannot close"));
    EXPECT_EQ(Old(), nullptr);
}

}  // namespace
}  // namespace brondel
