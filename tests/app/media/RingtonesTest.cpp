/*
 * Checks which ringtone sounds for a call, how the choice is stored and how the user's own file
 * becomes a tone. Tests choose through the ringtone object or the settings popup, then ring
 * through the navigator and read the clip's name from the mixer's events. The choice lives in the
 * settings and an own sound in a folder under the app's data, so both are tested across a restart.
 * Files offered as own sounds are created beside the data folder and removed by the tests
 * themselves.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/calls/CallAppFixture.h"
#include "home/PopUpRingtone.h"
#include "home/PopUpSettings.h"
#include "media/Ringtones.h"
#include "platform/device/DeviceBridge.h"
#include "platform/media/audio/AudioSystem.h"
#include "platform/storage/Files.h"
#include "support/WavFile.h"
#include "ui/Navigator.h"

namespace brondel {
namespace {

class RingtonesTest : public testing::CallAppFixture {
protected:
    Ringtones& Tones() { return Ringtones::Of(engine()); }
    platform::AudioMixer& Mixer() { return platform::AudioSystem::Of(engine()).Mixer(); }
    // The clip the last ring started with, rung as a scheduled or random call would.
    std::string RingIn(int look, bool unprompted = false) {
        // Old events are dropped first so that an earlier ring cannot be taken for this one. An
        // empty result means that no ring started.
        Mixer().ClearEvents();
        Navigator::Of(engine()).Ring({.character = 0, .look = look, .unprompted = unprompted});
        Frames(2);
        std::string clip;
        // The prefix covers the looks' own tones, such as ring_look_1, as well as the pack's, such
        // as ringtone_bell. With several matches the last one wins.
        for (const platform::AudioEvent& event : Mixer().Events())
            if (event.kind == platform::AudioEventKind::Started && event.clipName.starts_with("ring")) clip = event.clipName;
        return clip;
    }
    // Puts the file next to the data folder and prefixes it with that folder's name: for a folder
    // called d, voice.wav becomes d-voice.wav. It therefore lies outside the app's own storage, as
    // a user's file would.
    std::filesystem::path Own(const std::string& name) { return dataFolder() / ".." / (dataFolder().filename().string() + "-" + name); }
    PopUpRingtone& Popup() { return *Hub().popUpRingtone; }
    bool AnyOwnCopy() {
        // With an error code the file system calls do not throw. The folder may not exist yet, so
        // that is asked before whether it is empty.
        std::error_code error;
        return std::filesystem::exists(dataFolder() / Ringtones::kFolder, error) &&
               !std::filesystem::is_empty(dataFolder() / Ringtones::kFolder, error);
    }
};

TEST_F(RingtonesTest, EveryRingPlaysTheChosenToneAndTheChoiceSurvivesARestart) {
    struct Case {
        const char* name;
        std::string choice;
        std::vector<std::string> byLook;  // looks 0, 1, 2
    };
    settings().SetInt(platform::kCameraPermission, 0);  // the random call's permission step was passed once
    // The order matters: bell comes last and is the choice expected after the restart.
    const Case cases[] = {{"each look's own tone", Ringtones::kLookTone, {"ring", "ring_look_1", "ring_look_2"}},
                          {"a tone of the pack", "bell", {"ringtone_bell", "ringtone_bell", "ringtone_bell"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Tones().Choose(c.choice));
        for (int look = 0; look < 3; ++look) EXPECT_EQ(RingIn(look), c.byLook[static_cast<size_t>(look)]) << "look " << look;
        EXPECT_EQ(RingIn(2, true), c.byLook[2]) << "a random call";
    }
    // Kept as chosen last, also after a restart.
    Restart();
    // The test framework calls SetUp once per test, so the scene has to be built again by hand
    // after the restart.
    SetUp();
    EXPECT_EQ(settings().GetString(Ringtones::kKey), "bell");
    EXPECT_EQ(RingIn(1), "ringtone_bell");
}

TEST_F(RingtonesTest, AStoredChoiceThatNamesNoToneRingsEachLooksOwnTone) {
    // An unknown tone, an own file whose path leaves the folder, and an own file that is not
    // there. They are written straight to the settings, past the check in Choose, as a stale or
    // edited record would be.
    for (const char* stored : {"gone", "own:../../etc/passwd", "own:missing.wav"}) {
        SCOPED_TRACE(stored);
        settings().SetString(Ringtones::kKey, stored);
        EXPECT_EQ(Tones().chosen(), Ringtones::kLookTone);
        EXPECT_EQ(RingIn(1), "ring_look_1");
    }
    EXPECT_TRUE(log().Contains("is not there; calls ring with each look's own tone"));
    // Choosing an unknown tone is refused outright, whereas a stored one falls back to the looks'
    // own tones.
    EXPECT_FALSE(Tones().Choose("gone"));
}

TEST_F(RingtonesTest, AnOwnSoundIsCheckedCopiedAndKeptAndABadOneIsRefusedWithTheOldChoiceKept) {
    // A choice other than the default shows that a refusal keeps the old tone and does not reset
    // it.
    ASSERT_TRUE(Tones().Choose("chime"));
    const std::filesystem::path silent = Own("silent.wav"), text = Own("notes.wav"), good = Own("voice.wav");
    testing_support::WriteToneWav(silent, 440, 1.0, 0.0);
    // The name ends in .wav but the content is text, so the refusal has to come from reading the
    // file and not from its extension.
    platform::files::WriteAllAtomic(text, "not a sound at all");
    struct Case {
        const char* name;
        std::filesystem::path file;
        const char* message;
    };
    const Case cases[] = {{"missing", Own("nowhere.wav"), "This file cannot be found"},
                          {"a folder", dataFolder(), "This file cannot be found"},
                          {"not a sound", text, "This file cannot be played as a ringtone"},
                          {"only silence", silent, "This file has no sound to ring with"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string message;
        EXPECT_FALSE(Tones().ChooseOwnFile(c.file, message));
        EXPECT_EQ(message, c.message);
        EXPECT_EQ(Tones().chosen(), "chime");
        // A refused file must not leave a copy behind in the app's folder.
        EXPECT_FALSE(AnyOwnCopy());
    }

    testing_support::WriteToneWav(good, 660, 1.5, 0.5);
    std::string message;
    ASSERT_TRUE(Tones().ChooseOwnFile(good, message));
    EXPECT_EQ(Tones().chosen(), Ringtones::kOwn);
    EXPECT_EQ(RingIn(0), "ringtone_own");
    // The ring is the copy: the user's own file may go.
    std::filesystem::remove(good);
    Restart();
    SetUp();
    EXPECT_EQ(Tones().chosen(), Ringtones::kOwn);
    EXPECT_EQ(RingIn(2), "ringtone_own");
    std::filesystem::remove(silent);
    std::filesystem::remove(text);
}

TEST_F(RingtonesTest, TheSettingsRowLeadsToThePopupWhereATapChoosesAToneAndPlaysItForThreeSeconds) {
    Hub().OpenSettings();
    Frames(1);
    ASSERT_TRUE(Hub().PopUpSettings->btnRingtone);
    Tap(Hub().PopUpSettings->btnRingtone);
    ASSERT_TRUE(Shown(Popup().Group));
    // Looks the row up by its id at each use and returns a reference to the popup's own entry. An
    // unknown id throws, which ends the test with the id in the message.
    auto row = [&](const std::string& id) -> PopUpRingtone::Row& {
        for (PopUpRingtone::Row& r : Popup().rows)
            if (r.id == id) return r;
        throw std::runtime_error("no row " + id);
    };
    EXPECT_TRUE(row(Ringtones::kLookTone).mark->activeSelf());
    // No own sound yet: its row points to the field and the choice stays.
    Tap(row(Ringtones::kOwn).button);
    EXPECT_EQ(Popup().txtMessage->key, "Type the path of a sound file below");
    EXPECT_TRUE(row(Ringtones::kLookTone).mark->activeSelf());

    Mixer().ClearEvents();
    Tap(row("pulse").button);
    EXPECT_TRUE(row("pulse").mark->activeSelf());
    EXPECT_FALSE(row(Ringtones::kLookTone).mark->activeSelf());
    EXPECT_EQ(settings().GetString(Ringtones::kKey), "pulse");
    // Longer than the 3 s preview, so the stop falls within the recorded events.
    Advance(4.0);
    // Takes the first start and the last stop of the tone. If the stop is missing, -1 minus the
    // start is negative and the length check fails.
    double started = -1, stopped = -1;
    for (const platform::AudioEvent& event : Mixer().Events()) {
        if (event.clipName != "ringtone_pulse") continue;
        if (event.kind == platform::AudioEventKind::Started && started < 0) started = event.time;
        if (event.kind == platform::AudioEventKind::Stopped) stopped = event.time;
    }
    ASSERT_GE(started, 0);
    EXPECT_NEAR(stopped - started, Ringtones::kPreviewSeconds, 1.0 / 30);

    // A bad path typed into the field: the message shows and the tone stays.
    Popup().UseFile(Own("nowhere.wav").string());
    EXPECT_TRUE(Popup().txtMessage->gameObject().activeSelf());
    EXPECT_EQ(Popup().txtMessage->key, "This file cannot be found");
    EXPECT_EQ(Tones().chosen(), "pulse");
    const std::filesystem::path good = Own("mine.wav");
    testing_support::WriteToneWav(good, 520, 1.0, 0.5);
    Popup().UseFile(good.string());
    EXPECT_TRUE(row(Ringtones::kOwn).mark->activeSelf());
    EXPECT_EQ(Popup().txtMessage->key, "Your sound is now the ringtone");
    // The file lies outside the data folder, so the test removes it itself.
    std::filesystem::remove(good);
}

}  // namespace
}  // namespace brondel
