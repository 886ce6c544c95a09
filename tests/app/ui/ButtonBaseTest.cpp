/*
 * Checks what the button types do with a press: scale, sound, click and their special events. A
 * test makes its buttons under one canvas, then Press and Release inject pointer events and run a
 * frame, so the event system finds the button by its position. Results are read from the
 * listeners' counters, the object's scale, the audio mixer's event record and the device journal.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/ui/HudFixture.h"
#include "games/letter/CustomInformation.h"
#include "platform/media/audio/AudioSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "ui/controls/ButtonBase.h"
#include "ui/controls/DownButton.h"
#include "ui/controls/HoldButton.h"
#include "ui/controls/ShareButton.h"
#include "ui/controls/SwitchButton.h"
#include "ui/controls/Vibration.h"

namespace brondel::testing {
namespace {

using platform::Vector2;

// Buttons on a canvas of the hub scene, pressed through the real input and event system,
// with the sample pack's sounds.
class ButtonBaseTest : public HudFixture {
protected:
    void SetUp() override {
        engine().services().contentFolder = BRONDEL_CONTENT_PACK_DIR;
        HudFixture::SetUp();
        canvas = &engine().CreateObject("Canvas");
        canvas->AddComponent<platform::Canvas>();
        platform::RectOf(*canvas);
        canvas->AddComponent<platform::GraphicRaycaster>();
    }
    // A new object sits at the canvas centre, (540, 960), so a second button lies over the first
    // unless the test moves it. The image is the graphic that the raycaster hits.
    template <typename T>
    T& Make(const char* name) {
        platform::GameObject& object = canvas->scene().CreateObject(name, canvas);
        platform::RectOf(object).sizeDelta = {300, 120};
        object.AddComponent<platform::Image>();
        return object.AddComponent<T>();
    }
    Vector2 Centre(platform::Component& c) { return platform::RectOf(c.gameObject()).position(); }
    // The injected event reaches the button with the next frame, so a press and a release each
    // need a frame of their own.
    void Press(platform::Component& c) {
        platform::Input::Of(engine()).InjectPointerDown(0, Centre(c));
        Frames(1);
    }
    void Release(platform::Component& c) {
        platform::Input::Of(engine()).InjectPointerUp(0, Centre(c));
        Frames(1);
    }
    float Scale(platform::Component& c) { return platform::RectOf(c.gameObject()).localScale.x; }
    // Reads the mixer's events from the start of the test, so clips from earlier presses are
    // included.
    std::vector<std::string> ClipsStarted() {
        std::vector<std::string> clips;
        for (const auto& e : platform::AudioSystem::Of(engine()).Mixer().Events())
            if (e.kind == platform::AudioEventKind::Started) clips.push_back(e.clipName);
        return clips;
    }

    platform::GameObject* canvas = nullptr;
    int clicks = 0;
};

// The shrink to 0.95 takes 0.1 s, which is five fixed steps of 0.02 s; the first one gives 1 -
// 0.05 * 0.2 = 0.99. Six more frames of 1/60 s see it through.
TEST_F(ButtonBaseTest, APressShrinksOnTheFixedStepAndTheReleaseRestoresAtOnce) {
    auto& button = Make<ButtonBase>("btn");
    // Detach lets the listener outlive the returned subscription, which would otherwise take it
    // away at the end of this statement.
    button.AddListener([this] { ++clicks; }).Detach();
    Frames(1);
    Press(button);
    EXPECT_NEAR(Scale(button), 1.0f - 0.05f * 0.2f, 1e-5f);  // one 0.02 s step of 0.1 s
    Frames(6);
    EXPECT_NEAR(Scale(button), 0.95f, 1e-5f);
    Release(button);
    EXPECT_EQ(Scale(button), 1.0f);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(ClipsStarted(), std::vector<std::string>{"click"});
}

// Disabling blocks the effects of a press but not its tracking: pointerDown still follows the
// pointer, so the button does not stay held.
TEST_F(ButtonBaseTest, ADisabledButtonNeitherShrinksNorSoundsNorClicksButStillReleases) {
    auto& button = Make<ButtonBase>("btn");
    button.AddListener([this] { ++clicks; }).Detach();
    button.SetState(false);
    Frames(1);
    Press(button);
    Frames(5);
    EXPECT_TRUE(button.pointerDown);
    EXPECT_EQ(Scale(button), 1.0f);
    Release(button);
    EXPECT_FALSE(button.pointerDown);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(ClipsStarted().empty());

    auto& flat = Make<ButtonBase>("flat");
    flat.clickScale = 1;
    Frames(1);
    Press(flat);
    Frames(5);
    EXPECT_EQ(Scale(flat), 1.0f);
    Release(flat);
}

// Offline, a button with the default setting plays its sound but holds the click back, while
// IgnoreInternet set to false lets the click through. The first clip is end_call because
// buttonType picks the sound and the guarded button is pressed first.
TEST_F(ButtonBaseTest, OfflineAGuardedButtonSoundsAndRaisesNothing) {
    auto& guarded = Make<ButtonBase>("guarded");
    guarded.buttonType = ButtonType::endCall;
    guarded.AddListener([this] { ++clicks; }).Detach();
    auto& open = Make<ButtonBase>("open");
    platform::RectOf(open.gameObject()).anchoredPosition = {0, 400};
    open.IgnoreInternet = false;
    int openClicks = 0;
    open.AddListener([&] { ++openClicks; }).Detach();
    reachability().Set(platform::NetworkReachability::NotReachable);
    Frames(1);

    Press(guarded);
    Release(guarded);
    Press(open);
    Release(open);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(openClicks, 1);
    EXPECT_EQ(ClipsStarted().front(), "end_call");
}

// Listeners leave in three ways here: cancelled at once, dropped when the kept subscription is
// emptied, or replaced by a new SetAction. The first one hears two of the three presses, the
// second one hears one.
TEST_F(ButtonBaseTest, AListenerLeavesWithItsSubscriptionAndSetActionReplacesThemAll) {
    auto& button = Make<ButtonBase>("btn");
    int first = 0, second = 0, third = 0;
    button.SetAction([&] { ++first; });
    platform::Subscription kept = button.AddListener([&] { ++second; });
    button.AddListener([&] { ++third; }).Cancel();
    Frames(1);
    Press(button);
    Release(button);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(third, 0);

    kept = {};
    Press(button);
    Release(button);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 1);

    button.SetAction([&] { ++third; });
    Press(button);
    Release(button);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(third, 1);
}

TEST_F(ButtonBaseTest, AHoldButtonClicksOnceUntilShownAgainAndAShareButtonOnlySounds) {
    auto& hold = Make<HoldButton>("hold");
    std::vector<std::string> events;
    hold.onHold.AddListener([&] { events.push_back("hold"); }).Detach();
    hold.onClick.AddListener([&] { events.push_back("click"); }).Detach();
    hold.onRelease.AddListener([&] { events.push_back("release"); }).Detach();
    Frames(1);
    // The second press still holds and releases but no longer clicks. Hiding and showing the
    // button arms it again, which makes two clicks in three presses.
    for (int i = 0; i < 2; ++i) {
        Press(hold);
        Release(hold);
    }
    // The release comes before the click, as the pointer goes up over the button.
    EXPECT_EQ(events, (std::vector<std::string>{"hold", "release", "click", "hold", "release"}));
    hold.gameObject().SetActive(false);
    hold.gameObject().SetActive(true);
    Press(hold);
    Release(hold);
    EXPECT_EQ(events.back(), "click");
    EXPECT_EQ(std::count(events.begin(), events.end(), "click"), 2);

    auto& share = Make<ShareButton>("share");
    platform::RectOf(share.gameObject()).anchoredPosition = {0, -400};
    share.shareMessage = "look at this";
    share.AddListener([this] { ++clicks; }).Detach();
    Frames(1);
    Press(share);
    Release(share);
    // The click uses up the message, and the added listener is not called.
    EXPECT_TRUE(share.shareMessage.empty());
    EXPECT_EQ(clicks, 0);
}

// The pointer moves from the centre (540, 960) by (120, -80), which puts the target at (660, 880).
// The target has no image, so it cannot catch the pointer in place of the handle.
TEST_F(ButtonBaseTest, ADownButtonDragsItsTargetToThePointer) {
    auto& handle = Make<DownButton>("handle");
    platform::GameObject& target = canvas->scene().CreateObject("target", canvas);
    handle.target = platform::RectOf(target).SelfRef<platform::RectTransform>();
    Frames(1);
    platform::Input& input = platform::Input::Of(engine());
    input.InjectPointerDown(0, Centre(handle));
    Frames(1);
    input.InjectPointerMove(0, Centre(handle) + Vector2{120, -80});
    Frames(2);
    EXPECT_EQ(platform::RectOf(target).position(), (Vector2{540 + 120, 960 - 80}));
    input.InjectPointerUp(0, Centre(handle) + Vector2{120, -80});
    Frames(1);
}

TEST_F(ButtonBaseTest, TheChosenSwitchLightsUpWithItsSoundAndTheOtherGreysOut) {
    auto& naughty = Make<SwitchButton>("naughtyBtn");
    auto& nice = Make<SwitchButton>("niceBtn");
    platform::Image& naughtyImage = *naughty.gameObject().GetComponent<platform::Image>();
    naughty.imgButton = naughtyImage.SelfRef<platform::Image>();
    nice.imgButton = nice.gameObject().GetComponent<platform::Image>()->SelfRef<platform::Image>();
    CustomInformation letter;
    naughty.onChosen = [&letter](bool isNaughty) { letter.naughty = isNaughty; };
    Frames(1);

    nice.OnDeselect();
    // Greyed by hand so that lighting up can be seen. The red channel is back at once, while the
    // alpha is given 0.2 s to get from 0.8 to 1.
    naughtyImage.color = {0.5f, 0.5f, 0.5f, 0.8f};
    naughty.OnSelect(true);
    EXPECT_TRUE(letter.naughty);
    EXPECT_EQ(naughtyImage.color.r, 1.0f);
    Advance(0.2);
    EXPECT_EQ(naughtyImage.color.a, 1.0f);
    EXPECT_EQ(nice.imgButton->color, (platform::Color{0.5f, 0.5f, 0.5f, 0.8f}));
    const auto clips = ClipsStarted();
    EXPECT_NE(std::find(clips.begin(), clips.end(), "click_naughty"), clips.end());
}

TEST_F(ButtonBaseTest, VibrationIsOneSecondPulseAndCancel) {
    Vibration::Vibrate(engine());
    Vibration::Cancel(engine());
    const auto& journal = device().Journal();
    // Guards the index below: with fewer than two entries the unsigned size() - 2 would wrap
    // round.
    ASSERT_GE(journal.size(), 2u);
    EXPECT_EQ(journal[journal.size() - 2], "vibrate 1000");
    EXPECT_EQ(journal.back(), "cancel-vibration");
}

}  // namespace
}  // namespace brondel::testing
