/*
 * Exercises the phone-system layer drawn above an app, from permission prompts and toasts to the
 * torch glyph. A test makes a request on the device bridge or the overlay, calls Update with a
 * clock value, then reads the overlay's accessors or the draw list that Build returns. Answers run
 * the other way, from the overlay through the bridge to the callbacks that came with the request.
 * Time is a plain number of seconds moved by hand, so nothing here waits for a real clock. The
 * last test sends the same draw list through the software renderer and judges pixels.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/device/desktop/DesktopDeviceBridge.h"
#include "platform/media/synthetic/RecordingTorch.h"
#include "platform/render/SystemOverlay.h"
#include "platform/render/software/SoftwareRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineFixture.h"

using namespace platform;
using namespace std::chrono_literals;

namespace {

constexpr const char* kCamera = "android.permission.CAMERA";
// Portrait, with y growing upward: the top edge is at 1920, so the tests read a larger y as higher
// on the screen.
constexpr Vector2 kScreen{1080, 1920};

// Every text the overlay would draw, in drawing order.
std::vector<std::string> Texts(const DrawList& list) {
    std::vector<std::string> texts;
    for (const DrawItem& item : list.items) {
        // Items without text, such as the dimming layer, are skipped, so the size of the result
        // counts labels and not draw items.
        if (!item.text()) continue;
        std::string text;
        for (const LaidOutLine& line : item.text()->layout->lines) {
            if (!text.empty()) text += " ";  // a wrapped line ends at a space
            for (const LaidOutPiece& piece : line.pieces) text += piece.run.text;
        }
        texts.push_back(text);
    }
    return texts;
}

// Overlay items are only moved into place, never turned or scaled.
Rect OnScreen(const DrawItem& item) {
    // Just the corner goes through toWorld; width and height are copied, which holds as long as
    // the transform is a pure move.
    const Vector2 origin = item.toWorld.Apply({item.rect.x, item.rect.y});
    return {origin.x, origin.y, item.rect.width, item.rect.height};
}

// Matches any part of a label, with case, and finds a phrase even where the label wraps, because
// Texts joins the lines first.
bool Shows(const DrawList& list, const std::string& text) {
    for (const std::string& t : Texts(list))
        if (t.find(text) != std::string::npos) return true;
    return false;
}

class SystemOverlayTest : public ::testing::Test {
protected:
    // Asks as the app does and records which callback answered.
    void RequestCamera(const std::string& permission = kCamera) {
        // The three callbacks are told apart by position: granted, denied, denied for good. They
        // write to the fixture's answers, so a test sees both which one ran and how often.
        device.RequestUserPermission(permission, {[this](const std::string&) { answers.push_back("granted"); },
                                                  [this](const std::string&) { answers.push_back("denied"); },
                                                  [this](const std::string&) { answers.push_back("denied for good"); }});
        // The clock stands still here; this Update lets the overlay pick up the new request before
        // the test looks at it.
        overlay.Update(now);
    }
    // Step(0) is useful too: it runs an Update without letting time pass.
    void Step(double seconds) {
        now += seconds;
        overlay.Update(now);
    }
    // Returns whether the overlay took the press. The move already reports the end point, so a
    // slide has left the button before the release. Move and release must go to the same side as
    // the press, or the app would see half a gesture.
    bool Click(Vector2 down, Vector2 up) {
        const bool tookDown = overlay.HandlePointer(TouchPhase::Began, down);
        const bool tookMove = overlay.HandlePointer(TouchPhase::Moved, up);
        const bool tookUp = overlay.HandlePointer(TouchPhase::Ended, up);
        EXPECT_EQ(tookDown, tookMove);
        EXPECT_EQ(tookDown, tookUp);
        return tookDown;
    }

    // The order of these three matters: members are built from top to bottom, and each of them is
    // built from the one before.
    Logger log;
    // The prompt's question calls the app by this productName.
    DesktopDeviceBridge device{log, {.identity = {.applicationIdentifier = "com.brondel.app", .productName = "Brondel"}}};
    SystemOverlay overlay{device, kScreen};
    std::vector<std::string> answers;
    // Seconds, handed to Update as an absolute time and not as a difference.
    double now = 10;
};

TEST_F(SystemOverlayTest, ThePromptShowsWhileARequestIsOpenAndGoesWithTheAnswer) {
    EXPECT_TRUE(overlay.Build().items.empty()) << "nothing to show, nothing drawn";
    EXPECT_FALSE(overlay.promptQuestion());

    RequestCamera();
    EXPECT_EQ(overlay.promptQuestion(), "Allow Brondel to take pictures and record video?");
    const DrawList shown = overlay.Build();
    // Stops the test here if the list is empty, since front() on an empty vector is undefined.
    ASSERT_FALSE(shown.items.empty());
    // The list is in drawing order, so the dimming layer has to come first to lie beneath the card
    // and its buttons.
    EXPECT_EQ(OnScreen(shown.items.front()), (Rect{0, 0, kScreen.x, kScreen.y})) << "the app behind is dimmed";
    EXPECT_LT(shown.items.front().color.a, 1.0f);
    EXPECT_TRUE(Shows(shown, "take pictures and record video?"));
    EXPECT_TRUE(Shows(shown, "Allow"));
    EXPECT_TRUE(Shows(shown, "Don't allow"));

    // Portrait phone style: both answers on the card, stacked, inside the screen.
    const Rect allow = overlay.allowButton(), deny = overlay.denyButton();
    EXPECT_GT(allow.y, deny.y) << "Allow above Don't allow";
    EXPECT_EQ(allow.width, deny.width);
    EXPECT_GT(allow.x, 0);
    EXPECT_LT(allow.x + allow.width, kScreen.x);

    // The callback runs inside Answer: the next line finds its result with no Update in between.
    EXPECT_TRUE(overlay.Answer(PermissionAnswer::Granted));
    EXPECT_EQ(answers, std::vector<std::string>{"granted"});
    EXPECT_FALSE(overlay.promptQuestion());
    EXPECT_TRUE(overlay.Build().items.empty());
    // Without a prompt the buttons are empty rectangles, so a click position has to be read while
    // the prompt is open.
    EXPECT_EQ(overlay.allowButton(), Rect{});
    EXPECT_FALSE(overlay.Answer(PermissionAnswer::Denied)) << "nothing left to answer";
}

// A permission with a phrase of its own is put in words; one without is quoted by its full name.
TEST_F(SystemOverlayTest, AnotherPermissionGetsAPlainQuestion) {
    EXPECT_EQ(PermissionQuestion("android.permission.RECORD_AUDIO", "Brondel"), "Allow Brondel to record audio?");
    EXPECT_EQ(PermissionQuestion("com.example.SOMETHING", "Brondel"), "Allow Brondel to use com.example.SOMETHING?");
}

TEST_F(SystemOverlayTest, AClickAnswersOnlyWhenItStartsAndEndsOnTheSameButton) {
    // Points are given as functions because the buttons have no place until the case's own request
    // has opened the prompt.
    struct Case {
        const char* name;
        Vector2 (*down)(const SystemOverlay&);
        Vector2 (*up)(const SystemOverlay&);
        std::vector<std::string> answers;
    };
    const auto allow = [](const SystemOverlay& o) { return o.allowButton().center(); };
    const auto deny = [](const SystemOverlay& o) { return o.denyButton().center(); };
    const auto outside = [](const SystemOverlay&) { return Vector2{20, 20}; };
    const Case cases[] = {
        {"Allow", allow, allow, {"granted"}},           {"Don't allow", deny, deny, {"denied"}},
        {"slid off Allow", allow, outside, {}},         {"from Don't allow onto Allow", deny, allow, {}},
        {"on the dimmed screen", outside, outside, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answers.clear();
        // A permission of its own, so an earlier grant does not answer it at once.
        RequestCamera(std::string("test.permission.") + c.name);
        EXPECT_TRUE(Click(c.down(overlay), c.up(overlay))) << "the prompt takes every click while open";
        EXPECT_EQ(answers, c.answers);
        // A case that expects no answer must leave the prompt open: sliding off Allow expects {},
        // so a question must still be there.
        EXPECT_EQ(overlay.promptQuestion().has_value(), c.answers.empty());
        // Closes a prompt left open so the next case starts with its own. The "denied" this adds
        // is wiped by the clear() at the top of the loop.
        if (overlay.promptQuestion()) overlay.Answer(PermissionAnswer::Denied);
    }
}

// The owner of a gesture is settled at Began and keeps it to the end, whatever opens or closes in
// between.
TEST_F(SystemOverlayTest, TheAppKeepsEveryGestureTheSystemDidNotStart) {
    EXPECT_FALSE(Click({540, 960}, {540, 1000})) << "no prompt: the app gets the click";

    // A finger already down on the app when the prompt opens stays the app's to release.
    EXPECT_FALSE(overlay.HandlePointer(TouchPhase::Began, {540, 960}));
    RequestCamera();
    // The finger is over Allow by now, yet the prompt ignores it because the press came before the
    // prompt.
    EXPECT_FALSE(overlay.HandlePointer(TouchPhase::Moved, overlay.allowButton().center()));
    EXPECT_FALSE(overlay.HandlePointer(TouchPhase::Ended, overlay.allowButton().center()));
    EXPECT_TRUE(answers.empty());

    // A press on the prompt answered elsewhere meanwhile keeps its release, which does nothing.
    EXPECT_TRUE(overlay.HandlePointer(TouchPhase::Began, overlay.allowButton().center()));
    // Read before the answer, as the button's rectangle is empty afterwards.
    const Vector2 where = overlay.allowButton().center();
    ASSERT_TRUE(overlay.Answer(PermissionAnswer::Denied));
    Step(0.016);
    // The overlay still takes this release, or the app would get the end of a press it did not see
    // begin.
    EXPECT_TRUE(overlay.HandlePointer(TouchPhase::Ended, where));
    EXPECT_EQ(answers, std::vector<std::string>{"denied"});
    EXPECT_FALSE(Click({540, 960}, {540, 960})) << "closed prompt, the app's click again";
}

TEST_F(SystemOverlayTest, ThePromptTakesTheKeysAndTheBackKeyRefusesIt) {
    EXPECT_FALSE(overlay.HandleKey(KeyCode::Escape, true)) << "no prompt: the app's back key";
    EXPECT_FALSE(overlay.HandleKey(KeyCode::M, true));
    RequestCamera();
    // Keys follow the same rule as the pointer: M went down with the app, so its release goes
    // there although a prompt is now open.
    EXPECT_FALSE(overlay.HandleKey(KeyCode::M, false)) << "held since before the prompt: the app gets its release";

    EXPECT_TRUE(overlay.HandleKey(KeyCode::Space, true));
    EXPECT_TRUE(overlay.HandleKey(KeyCode::Space, false));
    EXPECT_TRUE(answers.empty()) << "only the back key answers";
    EXPECT_TRUE(overlay.HandleKey(KeyCode::Escape, true));
    EXPECT_TRUE(answers.empty()) << "answered on release, like a button";
    EXPECT_TRUE(overlay.HandleKey(KeyCode::Escape, false));
    EXPECT_EQ(answers, std::vector<std::string>{"denied"});
    EXPECT_FALSE(overlay.promptQuestion());
    EXPECT_FALSE(overlay.HandleKey(KeyCode::Escape, true)) << "closed: the app's back key again";
}

// With the clock starting at 10, "first" shows from 10 to 12. "second" and "third" both arrive at
// 11, and "third" shows from 12 to 14.
TEST_F(SystemOverlayTest, AToastStaysTwoSecondsAndTheNextWaitsItsTurn) {
    device.ShowToast("first");
    // The toast's time starts at the Update that puts it on screen.
    Step(0);
    ASSERT_NE(overlay.toast(), nullptr);
    EXPECT_EQ(*overlay.toast(), "first");
    EXPECT_TRUE(Shows(overlay.Build(), "first"));

    Step(1.0);
    device.ShowToast("second");
    device.ShowToast("third");  // replaces "second", still waiting
    Step(0.9);
    EXPECT_EQ(*overlay.toast(), "first");
    Step(0.1);
    EXPECT_EQ(*overlay.toast(), "third") << "after two seconds the waiting toast takes its place";
    // This reaches 13.99. Counted from its request at 11, "third" would have gone at 13.
    Step(SystemOverlay::kToastSeconds - 0.01);
    EXPECT_EQ(*overlay.toast(), "third") << "its two seconds start when it reaches the screen";
    Step(0.01);
    EXPECT_EQ(overlay.toast(), nullptr);
    EXPECT_TRUE(overlay.Build().items.empty());
}

// The app learns from the bridge that the top of the screen is the system's, for as long
// as a banner is on screen, the waiting ones included.
TEST_F(SystemOverlayTest, TheBridgeSaysWhileANotificationBannerIsOnScreen) {
    EXPECT_FALSE(device.notificationBannerVisible());
    // Here the news flows from overlay to bridge: the notification is given to the overlay, and
    // the bridge reports the banner after an Update.
    overlay.ShowNotification("Brondel", "first");
    overlay.ShowNotification("Brondel", "second");
    Step(0);
    EXPECT_TRUE(device.notificationBannerVisible());
    EXPECT_EQ(overlay.banner(), "Brondel: first");
    // One Update both retires the first banner and shows the second, so the bridge's flag stays
    // true across the change.
    Step(SystemOverlay::kBannerSeconds);
    EXPECT_EQ(overlay.banner(), "Brondel: second");
    EXPECT_TRUE(device.notificationBannerVisible());
    Step(SystemOverlay::kBannerSeconds);
    EXPECT_FALSE(overlay.banner().has_value());
    EXPECT_FALSE(device.notificationBannerVisible());
}

TEST_F(SystemOverlayTest, AnOpenedIntentOrUrlLeavesANoteForTwoSeconds) {
    device.StartActivity({"android.settings.WIFI_SETTINGS", ""});
    Step(0);
    ASSERT_NE(overlay.note(), nullptr);
    EXPECT_EQ(*overlay.note(), "Would open: android.settings.WIFI_SETTINGS");
    EXPECT_TRUE(Shows(overlay.Build(), "Would open:"));

    // The second note comes at 11.5 and lasts until 13.5. Unlike a toast it does not wait, and the
    // first note's end at 12 does not cut it short.
    Step(1.5);
    device.OpenURL("market://details?id=com.brondel.app");
    Step(0);
    EXPECT_EQ(*overlay.note(), "Would open: market://details?id=com.brondel.app") << "the newest note replaces the last";
    Step(SystemOverlay::kNoteSeconds - 0.01);
    EXPECT_NE(overlay.note(), nullptr);
    Step(0.01);
    EXPECT_EQ(overlay.note(), nullptr);
}

TEST_F(SystemOverlayTest, EachNewPulseShakesOnceAndOnlyBriefly) {
    device.Vibrate(1000ms);
    // Built after the pulse, so it has to treat the pulse already on the device as old.
    SystemOverlay late(device, kScreen);
    late.Update(now);
    EXPECT_EQ(late.TakeShakeSeconds(), 0) << "a pulse from before the overlay is not replayed";

    // The fixture's overlay has not had an Update since the 1000 ms pulse, so it has nothing to
    // hand out yet.
    EXPECT_EQ(overlay.TakeShakeSeconds(), 0);
    device.Vibrate(200ms);
    Step(0.016);
    // The newest pulse sets the length: 200 ms gives 0.2, with nothing left of the earlier 1000
    // ms.
    EXPECT_DOUBLE_EQ(overlay.TakeShakeSeconds(), 0.2);
    EXPECT_EQ(overlay.TakeShakeSeconds(), 0) << "taken once";
    Step(0.016);
    EXPECT_EQ(overlay.TakeShakeSeconds(), 0) << "no new pulse, no shake";

    device.Vibrate(5000ms);
    device.CancelVibration();
    Step(0.016);
    EXPECT_DOUBLE_EQ(overlay.TakeShakeSeconds(), 0.1) << "a pulse cancelled at once still gives a short shake";
    device.Vibrate(5000ms);
    Step(0.016);
    // A 5 s pulse is cut to the longest shake allowed.
    EXPECT_DOUBLE_EQ(overlay.TakeShakeSeconds(), SystemOverlay::kLongestShakeSeconds);
}

TEST_F(SystemOverlayTest, TheTorchLightsAGlyphAtTheTopWhileOn) {
    RecordingTorch torch;
    // The overlay keeps this pointer and looks at the torch on later updates, so the torch must
    // outlive its use there.
    overlay.SetTorch(&torch);
    Step(0);
    EXPECT_TRUE(overlay.Build().items.empty());

    torch.SetOn(true);
    Step(0.016);
    EXPECT_TRUE(overlay.torchLit());
    const DrawList lit = overlay.Build();
    ASSERT_EQ(Texts(lit).size(), 1u);
    // An item's y is its lower edge, so the whole glyph lies above 1728, in the top tenth of 1920.
    for (const DrawItem& item : lit.items) EXPECT_GT(OnScreen(item).y, kScreen.y * 0.9f) << "at the top of the screen";

    torch.SetOn(false);
    Step(0.016);
    EXPECT_TRUE(overlay.Build().items.empty());
    // Detaches the torch while it still exists; as a local it is destroyed before the fixture's
    // overlay.
    overlay.SetTorch(nullptr);
    Step(0.016);
    EXPECT_FALSE(overlay.torchLit());
}

// The overlay lands in the picture the headless mode saves, on top of the app.
class SystemOverlayPictureTest : public testing_support::EngineFixture {};

TEST_F(SystemOverlayPictureTest, TheHeadlessPictureShowsThePromptOverTheDimmedApp) {
    LoadScene();
    GameObject& canvas = engine().CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    RectOf(canvas);
    GameObject& app = engine().Scenes().ActiveScene()->CreateObject("App", &canvas);
    RectOf(app).sizeDelta = kScreen;
    app.AddComponent<Image>().color = {1, 1, 1, 1};

    DesktopDeviceBridge bridge(log(), {.identity = {.productName = "Brondel"}});
    SystemOverlay overlay(bridge, kScreen);
    bridge.RequestUserPermission(kCamera);
    overlay.Update(0);
    // Same size as kScreen, so one overlay unit is one pixel and the button rectangles can be used
    // as pixel positions.
    auto renderer = CreateSoftwareRenderer(1080, 1920, dataFolder(), log());
    renderer->Render(engine(), overlay.Build());
    const Texture picture = renderer->Capture();
    const auto at = [&](Vector2 p) {
        // Overlay y counts from the bottom and picture rows from the top, so y = 30 becomes row
        // 1920 - 1 - 30 = 1889.
        const uint8_t* px = picture.Pixel(static_cast<int>(p.x), picture.height - 1 - static_cast<int>(p.y));
        return std::array<int, 3>{px[0], px[1], px[2]};
    };
    const std::array<int, 3> dimmed = at({30, 30});
    // The app alone is white, 255. A value from 65 to 127 means about a quarter to a half of its
    // light comes through.
    EXPECT_LT(dimmed[0], 128) << "the app is dimmed behind the prompt";
    EXPECT_GT(dimmed[0], 64) << "but still shows through";
    const Rect allow = overlay.allowButton();
    // A rectangle's x and y are its lower left corner, so this samples the button's face just
    // inside that corner.
    const std::array<int, 3> button = at({allow.x + 8, allow.y + 8});
    EXPECT_GT(button[2], button[0]) << "the button's blue-grey tint";
    EXPECT_GT(button[0], 180);

    overlay.Answer(PermissionAnswer::Denied);
    // Renders again with the now empty list; the dimming must not linger from the frame before.
    renderer->Render(engine(), overlay.Build());
    const Texture after = renderer->Capture();
    // Read without the flip, so this point is near the top left. The white app fills the screen,
    // so it must read 255 there as well.
    EXPECT_EQ(after.Pixel(30, 30)[0], 255) << "answered: the app shows as it is";
}

}  // namespace
