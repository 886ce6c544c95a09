/*
 * Pins down how two simulated device bridges behave towards the app: permission prompts,
 * vibration, toasts, links, intents and the keyboard. The permission tests are typed and run
 * against both bridges, so a rule added there must hold for each. A request stays pending until
 * AnswerPermission settles it, and the callbacks run inside that call. The recording bridge is
 * checked through its journal. The desktop one is checked through log lines, through serial
 * numbers that tell a host something new has happened, and through a file that carries permission
 * answers to the next run.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/device/desktop/DesktopDeviceBridge.h"
#include "platform/device/recording/RecordingDeviceBridge.h"
#include "platform/storage/Files.h"
#include "support/EngineFixture.h"

using namespace platform;
using namespace std::chrono_literals;

namespace {

constexpr const char* kCamera = "android.permission.CAMERA";

// The permission contract holds for both simulated backends: the test answers through
// the same calls the desktop host uses.
template <typename Bridge>
struct Backend;
template <>
struct Backend<RecordingDeviceBridge> {
    // Takes a logger it does not use, so that the fixture can call both makers in the same way.
    static std::unique_ptr<RecordingDeviceBridge> Make(Logger&) { return std::make_unique<RecordingDeviceBridge>(); }
};
template <>
struct Backend<DesktopDeviceBridge> {
    // Names no permissions file. The contract tests expect a new bridge to know of no earlier
    // answer.
    static std::unique_ptr<DesktopDeviceBridge> Make(Logger& log) { return std::make_unique<DesktopDeviceBridge>(log); }
};

template <typename Bridge>
class PermissionContractTest : public testing_support::EngineFixture {
protected:
    void SetUp() override { bridge = Backend<Bridge>::Make(log()); }
    // The order is granted, denied, denied for good. The tag is captured as a pointer, so pass a
    // literal or something else that outlives the callbacks.
    PermissionCallbacks Callbacks(const char* tag) {
        return {[this, tag](const std::string& p) { answers.push_back(std::string(tag) + " granted " + p); },
                [this, tag](const std::string& p) { answers.push_back(std::string(tag) + " denied " + p); },
                [this, tag](const std::string& p) { answers.push_back(std::string(tag) + " denied-for-good " + p); }};
    }
    std::unique_ptr<Bridge> bridge;
    std::vector<std::string> answers;
};

using Backends = ::testing::Types<RecordingDeviceBridge, DesktopDeviceBridge>;
TYPED_TEST_SUITE(PermissionContractTest, Backends);

TYPED_TEST(PermissionContractTest, ThePromptWaitsForTheUserAndOneAnswerSettlesEveryCaller) {
    // Members are reached through this-> because the fixture is a template, and its members are
    // not found by plain name in a typed test.
    auto& bridge = *this->bridge;
    EXPECT_FALSE(bridge.HasUserAuthorizedPermission(kCamera));
    bridge.RequestUserPermission(kCamera, this->Callbacks("home"));
    // A second request for the same permission joins the open prompt. A single answer then runs
    // both sets of callbacks, in the order of asking.
    bridge.RequestUserPermission(kCamera, this->Callbacks("preview"));
    EXPECT_TRUE(this->answers.empty());
    EXPECT_EQ(bridge.PendingPermissionRequest(), kCamera);

    EXPECT_TRUE(bridge.AnswerPermission(PermissionAnswer::Granted));
    EXPECT_EQ(this->answers,
              (std::vector<std::string>{"home granted android.permission.CAMERA", "preview granted android.permission.CAMERA"}));
    EXPECT_TRUE(bridge.HasUserAuthorizedPermission(kCamera));
    EXPECT_FALSE(bridge.PendingPermissionRequest());
    EXPECT_FALSE(bridge.AnswerPermission(PermissionAnswer::Denied)) << "nothing is open to answer";

    // Already granted: answered inside the call, no prompt.
    bridge.RequestUserPermission(kCamera, this->Callbacks("again"));
    EXPECT_EQ(this->answers.back(), "again granted android.permission.CAMERA");
    EXPECT_FALSE(bridge.PendingPermissionRequest());
}

TYPED_TEST(PermissionContractTest, ARefusalForGoodIsAnsweredAtOnceFromThenOn) {
    struct Case {
        const char* name;
        PermissionAnswer answer;
        const char* callback;
        // True when a second request opens a prompt again, false when it is answered inside the
        // call.
        bool promptsAgain;
    };
    const Case cases[] = {
        {"denied once", PermissionAnswer::Denied, "first denied android.permission.CAMERA", true},
        {"denied for good", PermissionAnswer::DeniedAndDontAskAgain, "first denied-for-good android.permission.CAMERA", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh bridge for each case, otherwise the answer of the previous case would decide
        // this one.
        this->bridge = Backend<TypeParam>::Make(this->log());
        this->answers.clear();
        auto& bridge = *this->bridge;
        bridge.RequestUserPermission(kCamera, this->Callbacks("first"));
        bridge.AnswerPermission(c.answer);
        EXPECT_EQ(this->answers, (std::vector<std::string>{c.callback}));
        EXPECT_FALSE(bridge.HasUserAuthorizedPermission(kCamera));

        bridge.RequestUserPermission(kCamera, this->Callbacks("second"));
        EXPECT_EQ(bridge.PendingPermissionRequest().has_value(), c.promptsAgain);
        if (!c.promptsAgain) {
            EXPECT_EQ(this->answers.back(), "second denied-for-good android.permission.CAMERA");
        }
    }
}

TYPED_TEST(PermissionContractTest, ACallbackMayAskAgainAndARequestWithoutCallbacksIsPolled) {
    auto& bridge = *this->bridge;
    int denials = 0;
    PermissionCallbacks retry;
    // Runs inside AnswerPermission. The bridge must be finished with the old request before it
    // calls back, or the new request made here would be lost; the pending check below shows that
    // it stays open.
    retry.denied = [&](const std::string& p) {
        ++denials;
        bridge.RequestUserPermission(p);  // the camera preview asks again and polls
    };
    bridge.RequestUserPermission(kCamera, retry);
    bridge.AnswerPermission(PermissionAnswer::Denied);
    EXPECT_EQ(denials, 1);
    EXPECT_EQ(bridge.PendingPermissionRequest(), kCamera);
    bridge.AnswerPermission(PermissionAnswer::Granted);
    // The repeated request came without callbacks, so its outcome has to be read by asking the
    // bridge.
    EXPECT_TRUE(bridge.HasUserAuthorizedPermission(kCamera));
    EXPECT_EQ(denials, 1);
}

class RecordingDeviceBridgeTest : public testing_support::EngineFixture {};

TEST_F(RecordingDeviceBridgeTest, KeepsWhatTheAppAskedForInOrder) {
    RecordingDeviceBridge& bridge = device();
    EXPECT_EQ(bridge.applicationIdentifier(), "com.brondel.app");
    bridge.Vibrate(1000ms);
    bridge.CancelVibration();
    // The second field is the intent's data. The journal adds it after the action and leaves
    // nothing behind when it is empty.
    EXPECT_TRUE(bridge.StartActivity({"android.settings.WIFI_SETTINGS", ""}));
    bridge.OpenURL("market://details?id=" + bridge.applicationIdentifier());
    // From here on StartActivity fails. The attempt still enters the journal but is missing from
    // Intents(), which lists what was started.
    bridge.SetActivitiesAvailable(false);
    EXPECT_FALSE(bridge.StartActivity({"android.intent.action.VIEW", "content://x"}));
    bridge.ShowToast("No internet connection!");
    EXPECT_EQ(bridge.Journal(),
              (std::vector<std::string>{"vibrate 1000", "cancel-vibration", "intent android.settings.WIFI_SETTINGS",
                                        "open-url market://details?id=com.brondel.app", "intent android.intent.action.VIEW content://x",
                                        "toast No internet connection!"}));
    EXPECT_EQ(bridge.Intents().size(), 1u) << "the failed intent started nothing";
}

TEST_F(RecordingDeviceBridgeTest, TheKeyboardIsVisibleFromOpenUntilHiddenOrDismissed) {
    RecordingDeviceBridge& bridge = device();
    bridge.SetHideKeyboardInput(true);
    bridge.OpenKeyboard("Santa");
    EXPECT_TRUE(bridge.keyboardVisible());
    // The flag is separate from visibility: it was set before the keyboard opened, and opening
    // leaves it as it was.
    EXPECT_TRUE(bridge.hideKeyboardInput());
    bridge.DismissKeyboard();
    EXPECT_FALSE(bridge.keyboardVisible());
    bridge.OpenKeyboard("");
    bridge.HideKeyboard();
    EXPECT_FALSE(bridge.keyboardVisible());
}

class DesktopDeviceBridgeTest : public testing_support::EngineFixture {
protected:
    // Bridges made in one test share the same permissions file, which is how a later one sees the
    // answers given to an earlier one.
    std::unique_ptr<DesktopDeviceBridge> Make(OnScreenKeyboard keyboard = OnScreenKeyboard::None) {
        return std::make_unique<DesktopDeviceBridge>(
            log(), DesktopDeviceOptions{.identity = {.applicationIdentifier = "com.brondel.app", .productName = "Brondel"},
                                        .permissionsFile = dataFolder() / "device-permissions.json",
                                        .keyboard = keyboard});
    }
};

TEST_F(DesktopDeviceBridgeTest, LogsWhatAPhoneWouldShowAndPublishesVibrationsForTheHost) {
    auto bridge = Make();
    bridge->ShowToast("Ads not ready yet!");
    bridge->RequestUserPermission(kCamera);
    // The toast and the permission prompt before this do not count as openings, so the serial is
    // still at its starting value of 0.
    EXPECT_EQ(bridge->lastOpened().serial, 0u) << "nothing opened yet";
    bridge->StartActivity({"android.settings.WIFI_SETTINGS", ""});
    EXPECT_EQ(bridge->lastOpened().target, "android.settings.WIFI_SETTINGS");
    bridge->StartActivity({"android.intent.action.VIEW", "market://details?id=x"});
    // Action and data are joined by a space; with empty data, as above, the action stands alone.
    EXPECT_EQ(bridge->lastOpened().target, "android.intent.action.VIEW market://details?id=x");
    const uint64_t beforeUrl = bridge->lastOpened().serial;
    // The line break must not reach the log as such, or one address could look like two log lines.
    // It is replaced by '?', as the next checks show.
    bridge->OpenURL("market://details?id=" + bridge->applicationIdentifier() + "\nforged line");
    EXPECT_EQ(bridge->lastOpened().serial, beforeUrl + 1) << "each opening is new to the host";
    EXPECT_EQ(bridge->lastOpened().target, "market://details?id=com.brondel.app?forged line");
    for (const char* line : {"[toast] Ads not ready yet!", "[permission] prompt android.permission.CAMERA",
                             "[intent] android.settings.WIFI_SETTINGS", "[open-url] market://details?id=com.brondel.app?forged line"})
        EXPECT_TRUE(log().Contains(line)) << line;

    bridge->Vibrate(1000ms);
    const VibrationPulse first = bridge->vibration();
    EXPECT_EQ(first.duration, 1000ms);
    // The same length again on purpose: the duration alone could not tell the host that a second
    // pulse began, but the serial can.
    bridge->Vibrate(1000ms);
    EXPECT_EQ(bridge->vibration().serial, first.serial + 1) << "each pulse is new to the host";
    // Cancelling is published as a pulse of zero length.
    bridge->CancelVibration();
    EXPECT_EQ(bridge->vibration().duration, 0ms);
    EXPECT_TRUE(log().Contains("[vibrate] 1000 ms"));
    EXPECT_TRUE(log().Contains("[vibrate] cancel"));

    bridge->OpenKeyboard("x");
    EXPECT_FALSE(bridge->keyboardVisible()) << "the physical keyboard types; nothing covers the screen";
    // The same call on a bridge whose host draws the keyboard does report it as visible, so the
    // option decides and not the call.
    auto drawn = Make(OnScreenKeyboard::DrawnByHost);
    drawn->OpenKeyboard("x");
    EXPECT_TRUE(drawn->keyboardVisible());
    drawn->HideKeyboard();
    EXPECT_FALSE(drawn->keyboardVisible());
}

// The window hands web pages to the desktop; what has no desktop meaning (a store page, a
// phone setting) or could be read as more than one argument keeps the note.
TEST_F(DesktopDeviceBridgeTest, OnlyPlainWebAddressesGoToTheDesktopsOpener) {
    std::vector<std::string> opened;
    // Captured by reference, so changing it later makes the same opener report failure.
    bool openerWorks = true;
    DesktopDeviceBridge bridge(log(),
                               {.identity = {.applicationIdentifier = "com.brondel.app"}, .openWebAddress = [&](const std::string& url) {
                                    opened.push_back(url);
                                    return openerWorks;
                                }});
    struct Case {
        const char* url;
        bool toDesktop;
    };
    // An address takes one of two ways: it reaches the opener and leaves the serial alone, or it
    // skips the opener and raises the serial by one. A space or a line break rules out even an
    // https address.
    for (const Case& c :
         {Case{"https://play.example/store?id=1", true}, Case{"http://help.example/", true},
          Case{"market://details?id=com.brondel.app", false}, Case{"https://a.example/ --help", false},
          Case{"https://a.example/\nforged", false}, Case{"file:///etc/passwd", false}, Case{"javascript:alert(1)", false}}) {
        opened.clear();
        const uint64_t before = bridge.lastOpened().serial;
        bridge.OpenURL(c.url);
        EXPECT_EQ(opened.size(), c.toDesktop ? 1u : 0u) << c.url;
        EXPECT_EQ(bridge.lastOpened().serial, c.toDesktop ? before : before + 1) << c.url << ": the note stands in";
    }
    // The opener is still called now but returns false, so the bridge falls back to the note and
    // adds a log line naming the address.
    openerWorks = false;
    const uint64_t before = bridge.lastOpened().serial;
    bridge.OpenURL("https://help.example/");
    EXPECT_EQ(bridge.lastOpened().serial, before + 1) << "an opener that failed leaves the note";
    EXPECT_TRUE(log().Contains("the desktop could not open https://help.example/"));
}

TEST_F(DesktopDeviceBridgeTest, GrantsAndRefusalsSurviveTheNextRun) {
    {
        // The inner scope destroys this bridge before the next one is made, so the answers can
        // pass between them through the file alone.
        auto bridge = Make();
        bridge->RequestUserPermission(kCamera);
        bridge->AnswerPermission(PermissionAnswer::Granted);
        bridge->RequestUserPermission("android.permission.RECORD_AUDIO");
        bridge->AnswerPermission(PermissionAnswer::DeniedAndDontAskAgain);
    }
    auto next = Make();
    EXPECT_TRUE(next->HasUserAuthorizedPermission(kCamera));
    bool refusedAtOnce = false;
    // Names only the third callback, so the flag can be set by nothing but a refusal for good, and
    // it must be set before the call returns.
    next->RequestUserPermission("android.permission.RECORD_AUDIO",
                                {.deniedAndDontAskAgain = [&](const std::string&) { refusedAtOnce = true; }});
    EXPECT_TRUE(refusedAtOnce);
    EXPECT_FALSE(next->PendingPermissionRequest());
}

TEST_F(DesktopDeviceBridgeTest, UnreadableStoredPermissionsStartWithNothingGranted) {
    // In order: no JSON at all, a list where an object belongs, a string where a list belongs, a
    // list holding a number instead of a name, and an empty file.
    const char* contents[] = {"not json", R"(["android.permission.CAMERA"])", R"({"granted": "android.permission.CAMERA"})",
                              R"({"granted": [1], "refusedForGood": []})", ""};
    for (const char* text : contents) {
        SCOPED_TRACE(text);
        // Cleared so that the log line found below comes from this round and not from an earlier
        // one.
        log().ClearLines();
        ASSERT_TRUE(files::WriteAllAtomic(dataFolder() / "device-permissions.json", text));
        auto bridge = Make();
        EXPECT_FALSE(bridge->HasUserAuthorizedPermission(kCamera));
        EXPECT_TRUE(log().Contains("stored permission state")) << "a clear line names the bad file";
        // The next answer writes a sound file again.
        bridge->RequestUserPermission(kCamera);
        bridge->AnswerPermission(PermissionAnswer::Granted);
        // A third bridge reads the file back, which shows that the answer replaced the bad
        // content.
        EXPECT_TRUE(Make()->HasUserAuthorizedPermission(kCamera));
    }
    // Something that is not a file at all is said at the start too.
    log().ClearLines();
    // The file has to go first, since a directory cannot be created under a name that a file still
    // holds.
    std::filesystem::remove(dataFolder() / "device-permissions.json");
    std::filesystem::create_directory(dataFolder() / "device-permissions.json");
    EXPECT_FALSE(Make()->HasUserAuthorizedPermission(kCamera));
    // This message differs from the one for bad content, because here there is nothing that can be
    // read as a file.
    EXPECT_TRUE(log().Contains("cannot read the stored permission state"));
}

}  // namespace
