/*
 * Drives a ScriptRunner one line at a time against a small live scene, and checks both the effects
 * on the app and the exact error texts. The base fixture builds a canvas, a panel and a button,
 * plus a probe component that records the input reaching the app. A command hands back an empty
 * optional when it worked and a message when it failed. The host's step callback runs one engine
 * frame, so the frame count shows whether a refused command ran anything. A second fixture swaps
 * in a runner whose host also has a permission prompt.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/automation/ObjectFinder.h"
#include "platform/automation/ScriptRunner.h"
#include "platform/device/desktop/DesktopDeviceBridge.h"
#include "platform/input/Input.h"
#include "platform/render/SystemOverlay.h"
#include "platform/storage/Files.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

// Records the touches of finger 0 that it sees each frame.
class TouchProbe : public Component {
    DECLARE_COMPONENT("Test.TouchProbe")
public:
    // Gets one entry per touch per frame, so a gesture may leave more than two entries. The tests
    // therefore read front() and back() rather than fixed indexes.
    std::vector<std::pair<TouchPhase, Vector2>> seen;
    // Latches to true, so a test can still see the key press after the frames of the command have
    // passed.
    bool backPressed = false;
    // Joins the input of successive frames, so text spread over several frames still reads as one
    // string.
    std::string typed;

protected:
    void Update() override {
        Input& input = Input::Of(engine());
        for (const Touch& t : input.touches()) seen.emplace_back(t.phase, t.position);
        backPressed = backPressed || input.GetKeyDown(KeyCode::Escape);
        typed += input.inputString();
    }
};

class ScriptRunnerTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        LoadScene();
        GameObject& canvas = engine().CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        RectOf(canvas);
        m_panel = &Child(canvas, "HomeUI", {1080, 1920});
        m_group = &m_panel->AddComponent<CanvasGroup>();
        GameObject& button = Child(*m_panel, "btnVideoCall", {200, 100}, {100, -300});
        // The tag is part of the stored text, and `expect text` compares against it in full, tag
        // included.
        button.AddComponent<Text>().text = "Call <sprite=0>";
        m_probe = &engine().CreateObject("Probe").AddComponent<TouchProbe>();
        // This host sets no permission or screenshot callbacks, which is why those commands answer
        // below that the host lacks them.
        ScriptHost host;
        host.engine = &engine();
        host.step = [this] { Frames(1); };
        host.setOnline = [this](bool online) { m_online = online; };
        m_runner = std::make_unique<ScriptRunner>(host);
    }
    // The parent must already belong to a scene, because the child is created through
    // parent.scene(). The position is an offset from the parent's centre, with y upwards.
    GameObject& Child(GameObject& parent, const char* name, Vector2 size, Vector2 position = {}) {
        GameObject& object = parent.scene().CreateObject(name, &parent);
        RectOf(object).sizeDelta = size;
        RectOf(object).anchoredPosition = position;
        return object;
    }
    // An empty result means success, so ASSERT_FALSE(Run(...)) reads as "no error".
    std::optional<std::string> Run(const std::string& line) { return m_runner->RunLine(line); }

    GameObject* m_panel = nullptr;
    CanvasGroup* m_group = nullptr;
    TouchProbe* m_probe = nullptr;
    // Empty until a script calls the host, which tells "set to false" apart from "never called".
    std::optional<bool> m_online;
    std::unique_ptr<ScriptRunner> m_runner;
};

TEST_F(ScriptRunnerTest, TapLandsAtTheCentreOfTheObjectAsDownThenUp) {
    ASSERT_FALSE(Run("tap HomeUI/btnVideoCall"));
    ASSERT_GE(m_probe->seen.size(), 2u);
    EXPECT_EQ(m_probe->seen.front().first, TouchPhase::Began);
    EXPECT_EQ(m_probe->seen.back().first, TouchPhase::Ended);
    // (540 + 100, 960 - 300): y grows upwards.
    EXPECT_EQ(m_probe->seen.front().second, (Vector2{640, 660}));

    // Cleared so that front() is the drag's own first touch and not the one left by the tap.
    m_probe->seen.clear();
    // The offset counts from the object's centre, so the finger ends at (640 + 0, 660 + 200) =
    // (640, 860). The last number is the duration in seconds.
    ASSERT_FALSE(Run("drag btnVideoCall 0 200 0.1"));
    EXPECT_EQ(m_probe->seen.front().second, (Vector2{640, 660}));
    EXPECT_EQ(m_probe->seen.back().second, (Vector2{640, 860}));

    ASSERT_FALSE(Run("back"));
    EXPECT_TRUE(m_probe->backPressed);
    // The quotes keep the space inside one argument.
    ASSERT_FALSE(Run("type \"hello there\""));
    EXPECT_EQ(m_probe->typed, "hello there");
    ASSERT_FALSE(Run("online false"));
    EXPECT_EQ(m_online, false);
}

TEST_F(ScriptRunnerTest, VisibilityFollowsActivityAndGroupOpacity) {
    EXPECT_FALSE(Run("expect visible HomeUI/btnVideoCall"));
    // A suffix must end at a name boundary.
    EXPECT_EQ(Run("expect visible UI/btnVideoCall"), "no object at 'UI/btnVideoCall'");

    // Half opacity already counts as hidden: `expect visible` reports an error, `expect hidden`
    // passes, and a tap is refused with the reason.
    m_group->alpha = 0.5f;
    EXPECT_TRUE(Run("expect visible btnVideoCall"));
    EXPECT_FALSE(Run("expect hidden btnVideoCall"));
    EXPECT_EQ(Run("tap btnVideoCall"), "'btnVideoCall' is not visible (1 found: faded out)");

    // Opacity is restored first, so that the inactive panel alone is what hides the button in the
    // next check.
    m_group->alpha = 1;
    m_panel->SetActive(false);
    EXPECT_FALSE(Run("expect hidden HomeUI/btnVideoCall"));
    // A path that matches nothing counts as hidden, while `expect visible` reports it as an error.
    EXPECT_FALSE(Run("expect hidden Nothing/Here"));
}

TEST_F(ScriptRunnerTest, ExpectationsReportWhatTheySaw) {
    // These four entries are what the pref, log and file rows of the table look up. The stored
    // type matters too, since a mismatch is reported as "1 (int)".
    settings().SetInt("first_call", 1);
    settings().SetString("vd", "[]");
    log().Info("Scene 'ShowVideo' (build index 1) loaded");
    ASSERT_TRUE(platform::files::WriteAllAtomic(dataFolder() / "events.jsonl", "{\"name\":\"mode_play\"}\n"));
    struct Case {
        const char* line;
        // Empty when the line must succeed, otherwise the whole message, compared for equality.
        std::optional<std::string> error;
    };
    // Text must match in full, so "Call" fails against the tagged label, while log and file checks
    // accept a part of the content. Escaped quotes in a quoted argument reach the check as plain
    // quotes. Blank and comment lines succeed. `permission maybe` gets the usage message although
    // this host has no prompt, so the argument is checked before the host is asked.
    const Case cases[] = {
        {"expect text btnVideoCall \"Call <sprite=0>\"", std::nullopt},
        {"expect text btnVideoCall \"Call\"", "text of 'btnVideoCall' is \"Call <sprite=0>\""},
        {"expect pref first_call 1", std::nullopt},
        {"expect pref first_call 2", "pref 'first_call' is 1 (int)"},
        {"expect pref vd []", std::nullopt},
        {"expect pref missing 0", "pref 'missing' is absent"},
        {"expect log \"Scene 'ShowVideo'\"", std::nullopt},
        {"expect file events.jsonl \"\\\"name\\\":\\\"mode_play\\\"\"", std::nullopt},
        {"expect file events.jsonl level_play", "'events.jsonl' does not contain \"level_play\""},
        {"expect file other.jsonl mode_play", "no file 'other.jsonl' in the data folder"},
        {"expect file ../events.jsonl mode_play", "'../events.jsonl' is not a name inside the data folder"},
        {"   # a comment", std::nullopt},
        {"", std::nullopt},
        {"wait -1", "cannot wait a negative time"},
        {"frames 1.5", "frames takes a whole, non-negative count"},
        {"wait soon", "'soon' is not a number"},
        {"expect text btnVideoCall \"open", "unclosed quote"},
        {"release", "no finger is down"},
        {"permission allow", "this host has no permission prompt"},
        {"permission maybe", "usage: permission allow|deny"},
        {"jump", "unknown command 'jump'"},
        {"screenshot a.png", "this host cannot take screenshots"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(Run(c.line), c.error);
    }
}

TEST_F(ScriptRunnerTest, ScriptStopsAtTheFirstFailureWithItsLine) {
    std::istringstream script("frames 2\nexpect visible btnVideoCall\nexpect hidden btnVideoCall\nframes 100\n");
    const auto failure = m_runner->Run(script);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->line, 3);
    EXPECT_EQ(failure->command, "expect hidden btnVideoCall");
    EXPECT_EQ(engine().Time().frameCount, 2);
}

// Numbers that cannot become a frame count or a position are refused before anything
// runs, instead of being cast to an integer they do not fit.
TEST_F(ScriptRunnerTest, NumbersOutOfRangeAreRefusedAndRunNoFrame) {
    struct Case {
        const char* line;
        const char* message;
    };
    // 1e308 is a finite double and meets the limit, while inf and nan are turned down as numbers.
    // 1e19 is whole and positive, so it passes the check that stops 1.5, yet it is above the
    // largest 64-bit signed integer, about 9.2e18. In the last two rows the offsets are fine and
    // the duration alone is wrong.
    const Case cases[] = {
        {"wait 1e308", "cannot wait longer than 3600 seconds in one line"},
        {"wait inf", "'inf' is not a number"},
        {"wait nan", "'nan' is not a number"},
        {"frames 1e19", "cannot run more than 216000 frames in one line"},
        {"drag HomeUI/btnVideoCall 1e300 0", "a drag moves at most 100000 units each way"},
        {"drag HomeUI/btnVideoCall 0 -1e300", "a drag moves at most 100000 units each way"},
        {"drag HomeUI/btnVideoCall 10 10 1e300", "a drag lasts 0 to 60 seconds"},
        {"drag HomeUI/btnVideoCall 10 10 -1", "a drag lasts 0 to 60 seconds"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(Run(c.line), c.message);
    }
    EXPECT_EQ(engine().Time().frameCount, 0);
    EXPECT_TRUE(m_probe->seen.empty());
}

// A script file that is not a short text fails with a message instead of passing.
TEST_F(ScriptRunnerTest, AScriptThatCannotBeReadOrIsNotTextFails) {
    const std::filesystem::path binary = dataFolder() / "binary.txt";
    // The length is given because the text holds a zero byte: 9 characters for "frames 1\n" plus 3
    // bytes make 12. Without it the string would end before the zero. The temporary stream closes
    // at the end of the statement, so the file is complete before it is run.
    std::ofstream(binary, std::ios::binary) << std::string("frames 1\n\0\x01\x02", 12);
    const std::filesystem::path huge = dataFolder() / "huge.txt";
    // 2 << 20 is 2097152 bytes, twice the limit of 1048576.
    std::ofstream(huge) << std::string(2u << 20, '#');
    struct Case {
        const char* name;
        std::filesystem::path file;
        std::string message;
    };
    // /dev/zero has no end, so it has to be refused by its type; reading it to the end would never
    // return.
    const Case cases[] = {
        {"folder", dataFolder(), "cannot read the script " + dataFolder().string() + ": it is a folder, not a file"},
        {"endless device", "/dev/zero", "cannot read the script /dev/zero: it is not a regular file"},
        {"missing", dataFolder() / "none.txt",
         "cannot read the script " + (dataFolder() / "none.txt").string() + ": the file does not exist"},
        {"binary", binary, "the script " + binary.string() + " is not text"},
        {"too long", huge, "cannot read the script " + huge.string() + ": it is larger than the limit of 1048576 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto failure = m_runner->RunFile(c.file);
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->message, c.message);
    }
    EXPECT_EQ(engine().Time().frameCount, 0);
}

// The host's system overlay answers `permission`, and while its prompt is open the app
// under it cannot be touched.
class ScriptPermissionTest : public ScriptRunnerTest {
protected:
    // Keeps the scene of the base fixture but replaces its runner. The new host has the two
    // permission callbacks and no setOnline.
    void SetUp() override {
        ScriptRunnerTest::SetUp();
        ScriptHost host;
        host.engine = &engine();
        host.step = [this] { Frames(1); };
        host.permissionPrompt = [this] { return m_overlay.promptQuestion(); };
        host.answerPermission = [this](PermissionAnswer answer) { return m_overlay.Answer(answer); };
        m_runner = std::make_unique<ScriptRunner>(host);
    }
    // The third callback, for a refusal for good, is left empty, so such an answer would add
    // nothing to m_answers.
    void Request(const char* permission) {
        m_device.RequestUserPermission(permission, {[this](const std::string& p) { m_answers.push_back("granted " + p); },
                                                    [this](const std::string& p) { m_answers.push_back("denied " + p); },
                                                    {}});
    }

    // Must be declared before m_overlay, which is constructed from it. The product name given here
    // turns up in the question of the prompt.
    DesktopDeviceBridge m_device{log(), {.identity = {.productName = "Brondel"}}};
    SystemOverlay m_overlay{m_device, {1080, 1920}};
    std::vector<std::string> m_answers;
};

TEST_F(ScriptPermissionTest, AnswersTheOpenPromptAndFailsClearlyWithoutOne) {
    EXPECT_EQ(Run("permission allow"), "no permission prompt is open");

    Request("android.permission.CAMERA");
    const std::string covered =
        "the permission prompt \"Allow Brondel to take pictures and record video?\" covers the screen; answer it with "
        "`permission allow|deny`";
    EXPECT_EQ(Run("tap HomeUI/btnVideoCall"), covered);
    EXPECT_EQ(Run("drag HomeUI/btnVideoCall 0 100"), covered);
    EXPECT_TRUE(m_probe->seen.empty()) << "the app under the prompt got nothing";

    const int64_t before = engine().Time().frameCount;
    ASSERT_EQ(Run("permission allow"), std::nullopt);
    EXPECT_EQ(m_answers, std::vector<std::string>{"granted android.permission.CAMERA"});
    EXPECT_GT(engine().Time().frameCount, before) << "the app gets a frame to take the answer";
    EXPECT_EQ(Run("tap HomeUI/btnVideoCall"), std::nullopt);

    // A different permission is needed here, because the camera is granted by now and asking for
    // it would open no prompt.
    Request("android.permission.RECORD_AUDIO");
    ASSERT_EQ(Run("permission deny"), std::nullopt);
    EXPECT_EQ(m_answers.back(), "denied android.permission.RECORD_AUDIO");
    EXPECT_EQ(Run("permission deny"), "no permission prompt is open");

    // The back key dismisses the prompt as a refusal and never reaches the app.
    Request("android.permission.POST_NOTIFICATIONS");
    ASSERT_EQ(Run("back"), std::nullopt);
    // The entry comes from the plain denied callback, so the back key refuses this once and not
    // for good.
    EXPECT_EQ(m_answers.back(), "denied android.permission.POST_NOTIFICATIONS");
    EXPECT_FALSE(m_probe->backPressed);
}

}  // namespace
