/*
 * Works the settings and language popups over home in the full app, checking that a switch changes
 * the stored value, its own look and whatever is running at the time. Effects are read from
 * recorders: the torch's requests, the device's vibration entries, the mixer's events and the list
 * of planned notifications. Two tests restart the engine and load the app again to show what comes
 * back from storage. The language tests read a translated label on home, so they also prove that a
 * choice reaches screens outside the popup.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "app/calls/CallAppFixture.h"
#include "home/LanguageItem.h"
#include "home/PopUpLanguage.h"
#include "home/PopUpSettings.h"
#include "media/FlashManager.h"
#include "media/SoundManager.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/media/TorchService.h"
#include "platform/media/audio/AudioSystem.h"
#include "platform/media/synthetic/RecordingTorch.h"
#include "platform/services/LocalNotifications.h"
#include "platform/services/Localization.h"
#include "platform/ui/Text.h"
#include "ui/FeatureLinks.h"

namespace brondel {
namespace {

class SettingsPopupsTest : public testing::CallAppFixture {
protected:
    void SetUp() override {
        // The recording torch is in place before the base set-up, so the app never runs with
        // another one in this test.
        platform::TorchService::Of(engine()).torch = &torch;
        CallAppFixture::SetUp();
        // A fatal failure in the base set-up ends only that function, so it is checked here before
        // time is advanced on an app that did not start.
        if (::testing::Test::HasFatalFailure()) return;
        Advance(1.0);  // the stored language is applied a second after the scene starts
    }
    PopUpSettings& Settings() { return *Hub().PopUpSettings; }
    PopUpLanguage& Language() { return *Hub().popUpLanguage; }
    // Child 0 is the "on" picture and child 1 the "off" one. Both are checked, so a switch that
    // shows both or neither counts as neither on nor off.
    static bool LooksOn(const platform::Ref<ButtonBase>& button) {
        platform::GameObject& object = button->gameObject();
        return object.GetChild(0).activeSelf() && !object.GetChild(1).activeSelf();
    }
    static bool LooksOff(const platform::Ref<ButtonBase>& button) {
        platform::GameObject& object = button->gameObject();
        return !object.GetChild(0).activeSelf() && object.GetChild(1).activeSelf();
    }
    // Names the clips started since the events were last cleared, in the order the mixer recorded
    // them.
    std::vector<std::string> Started() {
        std::vector<std::string> clips;
        for (const auto& event : platform::AudioSystem::Of(engine()).Mixer().Events())
            if (event.kind == platform::AudioEventKind::Started) clips.push_back(event.clipName);
        return clips;
    }
    // Finds a row by its language id and not by its place in the list; null if no row has that id.
    LanguageItem* Row(int id) {
        for (LanguageItem* row : engine().FindObjectsOfType<LanguageItem>())
            if (row->idLanguage == id) return row;
        return nullptr;
    }
    std::string HomeCallLabel() { return Home()->btnVideoCall->gameObject().GetComponentInChildren<platform::Text>()->text; }

    platform::RecordingTorch torch;
};

TEST_F(SettingsPopupsTest, EachSwitchShowsTheStoredValueFlipsItOnAPressAndKeepsItAfterARestart) {
    // Pointers to members let one loop handle all four switches. They are applied to Settings()
    // and User() at each use, which keeps them valid after the restart, when those objects are new
    // ones.
    struct Case {
        const char* name;
        platform::Ref<ButtonBase> PopUpSettings::*button;
        bool (DataUser::*stored)() const;
    };
    const Case cases[] = {
        {"vibration", &PopUpSettings::btnVibration, &DataUser::HasVibration},
        {"notification", &PopUpSettings::btnNotification, &DataUser::HasNotification},
        {"flash", &PopUpSettings::btnFlash, &DataUser::HasFlash},
        {"sound", &PopUpSettings::btnSound, &DataUser::HasSound},
    };
    Tap(Home()->btnSetting);
    ASSERT_TRUE(Shown(Settings()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All four settings start switched on, so the single tap below always turns one off.
        EXPECT_TRUE((User().*c.stored)());
        EXPECT_TRUE(LooksOn(Settings().*c.button));
        Tap(Settings().*c.button);
        EXPECT_FALSE((User().*c.stored)());
        EXPECT_TRUE(LooksOff(Settings().*c.button));
    }
    // Only the vibration goes back on; the popup stays over home throughout.
    Tap(Settings().btnVibration);
    EXPECT_TRUE(Shown(Settings()));
    EXPECT_EQ(Hub().current.Get(), static_cast<UIBase*>(Home()));

    Restart();
    // The restarted engine has new services, so the content folder must be set again before the
    // loading scene needs it.
    engine().services().contentFolder = BRONDEL_CONTENT_PACK_DIR;
    LoadScene("Loading");
    Advance(7.0);
    EXPECT_TRUE(User().HasVibration());
    Tap(Home()->btnSetting);
    EXPECT_TRUE(LooksOn(Settings().btnVibration));
    // One switch was left on and three off. A reset to the defaults would turn all four on, so
    // this mixed state can only come from storage.
    for (const Case& c : cases) {
        if (c.button == &PopUpSettings::btnVibration) continue;
        SCOPED_TRACE(c.name);
        EXPECT_FALSE((User().*c.stored)());
        EXPECT_TRUE(LooksOff(Settings().*c.button));
    }
}

TEST_F(SettingsPopupsTest, TheCrossAndATapBesideTheCardHideThePopupAtOnceATapOnTheCardDoesNot) {
    platform::Input& input = platform::Input::Of(engine());
    // Sends a raw pointer press at a screen point instead of tapping a chosen button, so the popup
    // itself decides what was hit. Down and up fall in different frames.
    const auto tapAt = [&](platform::Vector2 point) {
        input.InjectPointerDown(0, point);
        Frames(1);
        input.InjectPointerUp(0, point);
        Frames(2);
    };
    // The middle of btnOff lies under the card, so a tap there must be taken by the card.
    const platform::Vector2 centre = platform::RectOf(Settings().btnOff->gameObject()).position();
    // Straight above the centre at 97 % of the screen height, for example 1940 on a screen 2000
    // high, where btnOff is no longer covered.
    const platform::Vector2 aboveTheCard{centre.x, static_cast<float>(engine().services().screen->height) * 0.97f};

    Tap(Home()->btnSetting);
    tapAt(centre);
    EXPECT_TRUE(Shown(Settings()));
    tapAt(aboveTheCard);
    EXPECT_EQ(Settings().Group->alpha, 0.0f);
    EXPECT_FALSE(Settings().Group->blocksRaycasts);
    Tap(Home()->btnSetting);
    Tap(Settings().btnClose);
    EXPECT_EQ(Settings().Group->alpha, 0.0f);
}

TEST_F(SettingsPopupsTest, SoundOffStopsTheRingAtOnceAndSilencesEveryLaterEffect) {
    SoundManager::Instance()->PlaySound(ButtonType::ring);
    // The ring must be running first, or the check after the switch would pass without anything
    // having been stopped.
    ASSERT_TRUE(SoundManager::Instance()->audio->IsPlaying());
    Tap(Home()->btnSetting);
    Tap(Settings().btnSound);
    EXPECT_FALSE(SoundManager::Instance()->audio->IsPlaying());
    // Cleared only after the switch is off, so that the ring and the sounds of the first taps are
    // not counted. Three more taps and a direct request to ring must then start no clip.
    platform::AudioSystem::Of(engine()).Mixer().ClearEvents();
    Tap(Settings().btnVibration);
    Tap(Settings().btnClose);
    Tap(Home()->btnSpam);
    SoundManager::Instance()->PlaySound(ButtonType::ring);
    EXPECT_EQ(Started(), std::vector<std::string>{});
}

TEST_F(SettingsPopupsTest, VibrationAndFlashOffEndWhatRunsAndKeepARingingCallStill) {
    // With grant and record both present, no camera prompt stands in the way of the steps below.
    device().permissions().Grant(kCamera);
    settings().SetInt(kCamera, 0);
    // Flash and vibration are started by hand so that each switch has something to end.
    FlashManager::Instance()->PressFlash(true);
    device().Vibrate(std::chrono::milliseconds(1000));
    ASSERT_TRUE(torch.IsOn());
    Tap(Home()->btnSetting);
    Tap(Settings().btnVibration);
    EXPECT_EQ(Count("cancel-vibration"), 1);
    Tap(Settings().btnFlash);
    EXPECT_FALSE(torch.IsOn());
    Tap(Settings().btnClose);

    // Both counts are taken after the switches were used, since turning things off can add entries
    // of its own. From here on nothing may be added.
    const size_t torchRequests = torch.Requests().size();
    const int vibrations = Count("vibrate ");
    Hub().OpenOtherCharacterScene();
    Advance(0.5);
    RingFromList();
    // Leaves the call ringing for several seconds, so that an effect that starts late or repeats
    // would be recorded.
    Advance(6.0);
    ASSERT_TRUE(Shown(Ringing()));
    EXPECT_EQ(torch.Requests().size(), torchRequests);
    EXPECT_EQ(Count("vibrate "), vibrations);
}

TEST_F(SettingsPopupsTest, NotificationsOffClearsTheReminderScheduleAndOnPlansTheMonthAgain) {
    platform::LocalNotifications& notifications = platform::LocalNotifications::Of(engine());
    // The number depends on how much of the month is left, so the test compares with what it found
    // and not with a fixed count.
    const size_t planned = notifications.Scheduled().size();
    ASSERT_GT(planned, 0u) << "a first start plans the rest of the month";
    Tap(Home()->btnSetting);
    Tap(Settings().btnNotification);
    EXPECT_TRUE(notifications.Scheduled().empty());
    Tap(Settings().btnNotification);
    EXPECT_EQ(notifications.Scheduled().size(), planned);
}

TEST_F(SettingsPopupsTest, TheLanguageRowClosesTheSettingsBeforeTheLanguagePopupShows) {
    Tap(Home()->btnSetting);
    Tap(Settings().btnLanguage);
    // Checked straight after the tap: the settings are already gone, with no time given for a
    // fade.
    EXPECT_EQ(Settings().Group->alpha, 0.0f);
    EXPECT_TRUE(Shown(Language()));
    // A later sibling is drawn over an earlier one, so the language popup ends up on top.
    EXPECT_GT(Language().gameObject().GetSiblingIndex(), Settings().gameObject().GetSiblingIndex());
}

TEST_F(SettingsPopupsTest, TappingALanguageMovesTheMarkTranslatesAtOnceAndLastsAfterARestart) {
    platform::Localization& localization = platform::Localization::Of(engine());
    // The test uses ids 0 to 2, where 1 is "fr" and 2 is "es", so at least three locales must
    // exist.
    ASSERT_GE(localization.AvailableLocales().size(), 3u);
    EXPECT_EQ(HomeCallLabel(), "Video call");
    Tap(Home()->btnLanguage);
    ASSERT_TRUE(Shown(Language()));
    ASSERT_TRUE(Row(0) && Row(1) && Row(2));
    EXPECT_TRUE(Row(0)->isSelected);
    Tap(Row(1)->btnLanguage);
    EXPECT_TRUE(Row(1)->isSelected);
    EXPECT_FALSE(Row(0)->isSelected);
    EXPECT_TRUE(Row(1)->imgSelect->activeSelf());
    EXPECT_FALSE(Row(0)->imgSelect->activeSelf());
    EXPECT_EQ(localization.SelectedLocale()->code, "fr");
    EXPECT_EQ(HomeCallLabel(), "Appel vidéo");
    EXPECT_EQ(User().GetLanguageId(), 1);
    EXPECT_TRUE(Shown(Language())) << "a choice leaves the popup open";

    // The selected row again: nothing is applied, so a locale changed behind the popup's
    // back stays as it is.
    localization.SelectLocaleAt(2);
    Tap(Row(1)->btnLanguage);
    EXPECT_EQ(localization.SelectedLocale()->code, "es");
    EXPECT_EQ(User().GetLanguageId(), 1);

    Restart();
    engine().services().contentFolder = BRONDEL_CONTENT_PACK_DIR;
    LoadScene("Loading");
    Advance(7.0);
    platform::Localization::Of(engine()).SelectLocaleAt(0);  // the service's own start language
    Advance(1.0);
    // The line above put the service back on its first language, so French can only return because
    // the stored id 1 was applied again.
    EXPECT_EQ(platform::Localization::Of(engine()).SelectedLocale()->code, "fr");
    EXPECT_EQ(HomeCallLabel(), "Appel vidéo");
    EXPECT_TRUE(Row(1)->isSelected);
}

// The pack's pseudo-language shows where texts are cut or hard-coded; it is for checks, so
// the popup offers only the real languages.
TEST_F(SettingsPopupsTest, ThePseudoLanguageIsSelectableByCodeButNotOffered) {
    platform::Localization& localization = platform::Localization::Of(engine());
    std::vector<int> offered;
    for (LanguageItem* row : engine().FindObjectsOfType<LanguageItem>()) offered.push_back(row->idLanguage);
    // The rows are sorted because only the set of ids matters, not the order in which they are
    // found.
    std::sort(offered.begin(), offered.end());
    EXPECT_EQ(offered, (std::vector<int>{0, 1, 2}));
    ASSERT_TRUE(localization.SelectLocale("xx"));
    const std::string label = HomeCallLabel();
    // The brackets mark both ends of the text, so a missing one would mean it was cut. They are
    // single bytes and can be compared as characters, while the accented letters take several
    // bytes and are searched for as a whole string.
    EXPECT_EQ(label.front(), '[') << label;
    EXPECT_EQ(label.back(), ']') << label;
    EXPECT_NE(label.find("Víðéö çáļļ"), std::string::npos) << label;
}

TEST_F(SettingsPopupsTest, AStoredLanguageOutsideTheListFallsBackToTheFirstLanguage) {
    User().SetLanguageID(9);
    // The locale is moved to index 2 first, so that ending on index 0 is a visible change. The
    // stored 9 lies outside 0 to 2 and is itself replaced by 0.
    platform::Localization::Of(engine()).SelectLocaleAt(2);
    Language().ChangeLanguage(User().GetLanguageId());
    EXPECT_EQ(platform::Localization::Of(engine()).SelectedLocaleIndex(), 0);
    EXPECT_EQ(User().GetLanguageId(), 0);
    EXPECT_EQ(log().Count("Language id 9 is not one of the"), 1u);
}

TEST_F(SettingsPopupsTest, BothCloseButtonsOfTheLanguagePopupPassAnAdBreakFirst) {
    std::vector<std::string> placements;
    std::function<void()> pending;
    // This hook records the placement and holds the continuation back instead of running it, which
    // lets the test look at the popup in the middle of the break. It captures locals by reference
    // and so must not be called after the test ends.
    FeatureLinks::Of(engine()).adBreak = [&](std::function<void()> then, const std::string& placement) {
        placements.push_back(placement);
        pending = std::move(then);
    };
    for (auto control : {&PopUpLanguage::btnClose, &PopUpLanguage::btnCloseX}) {
        Tap(Home()->btnLanguage);
        Tap(Language().*control);
        EXPECT_TRUE(Shown(Language())) << "still up while the break runs";
        ASSERT_TRUE(pending);
        // The exchange empties pending before the continuation runs. On the second pass the
        // assertion above can therefore hold only if the other button asked for a break of its
        // own.
        std::exchange(pending, nullptr)();
        EXPECT_EQ(Language().Group->alpha, 0.0f);
    }
    EXPECT_EQ(placements, (std::vector<std::string>{"close_lang", "close_lang"}));
}

}  // namespace
}  // namespace brondel
