/*
 * Checks that calls on the user's record change the right member, write it out before they return,
 * and answer lookups by index. The fixture seeds the content library with one character and one
 * conversation, both with index 0, and then loads the Loading scene. Each test changes the record
 * through User() and compares the result with OnDisk(), so a change held only in memory fails. The
 * last two tests follow the music flag further, first to a hook set by the test and then to a real
 * AudioManager.
 */
#include <gtest/gtest.h>

#include <functional>

#include "data/ContentLibrary.h"
#include "data/DataManager.h"
#include "data/DataUser.h"
#include "media/AudioManager.h"
#include "platform/core/GameObject.h"
#include "platform/media/audio/AudioClip.h"
#include "platform/storage/Base64.h"
#include "platform/storage/sqlite/SqliteSettingsStore.h"
#include "scenes/SceneList.h"
#include "support/EngineFixture.h"

namespace brondel {
namespace {

using nlohmann::ordered_json;

// Every change must be on disk at once: the record is read back through a second
// connection to the settings file, as the next run would read it.
class DataUserOperationsTest : public testing_support::EngineFixture {
protected:
    void RegisterScenes(platform::SceneManager& scenes) override { brondel::RegisterScenes(scenes); }
    // The tests count on index 0 being unlocked in a fresh record: unlocking character 0 must
    // leave one entry, and unlocking conversation 4 must make two.
    void SetUp() override {
        ContentLibrary& content = engine().State<ContentLibrary>();
        CharacterConfig unlocked;
        unlocked.index = 0;
        content.characters->dataList = {unlocked};
        CharConversation conversation;
        conversation.index = 0;
        content.conversations->dataList = {conversation};
        LoadScene("Loading");
    }
    DataUser& User() { return *DataManager::Instance()->GetData<DataUser>(); }
    // Opens a new store on each call, so nothing cached by the engine's own store can answer. The
    // stored value is JSON text in Base64. If it cannot be decoded the result is a null JSON
    // value, and looking up a member in it, or one that was never written, gives null, which
    // equals none of the expected values.
    ordered_json OnDisk() {
        platform::Logger quiet;
        platform::SqliteSettingsStore store(dataFolder() / "settings.sqlite3", quiet);
        auto text = platform::Base64Decode(store.GetString("Brondel.DataUser"));
        return text ? ordered_json::parse(*text) : ordered_json{};
    }
    static CharacterConfig Character(int index) {
        CharacterConfig c;
        c.index = index;
        return c;
    }
};

TEST_F(DataUserOperationsTest, EverySettingChangeIsOnDiskAtOnce) {
    struct Case {
        const char* name;
        std::function<void(DataUser&)> operation;
        const char* member;
        ordered_json expected;
    };
    // Every expected value is one operation away from a fresh record: sound starts on, so one flip
    // stores false and two store true, while spamCall starts off. SetUpUIAndTimeId takes the time
    // id first and the app id second; the different values 1 and 2 would show them swapped.
    const Case cases[] = {
        {"SetMusic(false)", [](DataUser& u) { u.SetMusic(false); }, "isMusicOn", false},
        {"SetSound flips", [](DataUser& u) { u.SetSound(); }, "isSoundOn", false},
        {"SetSound twice",
         [](DataUser& u) {
             u.SetSound();
             u.SetSound();
         },
         "isSoundOn", true},
        {"SetVibration flips", [](DataUser& u) { u.SetVibration(); }, "isVibrationOn", false},
        {"SetVibration(true) sets",
         [](DataUser& u) {
             u.SetVibration(true);
             u.SetVibration(true);
         },
         "isVibrationOn", true},
        {"SetFlash flips", [](DataUser& u) { u.SetFlash(); }, "isFlashOn", false},
        {"SetNotification flips", [](DataUser& u) { u.SetNotification(); }, "isNotification", false},
        {"SetLanguageID", [](DataUser& u) { u.SetLanguageID(2); }, "LanguageId", 2},
        {"SetFirstDownload twice stays false",
         [](DataUser& u) {
             u.SetFirstDownload();
             u.SetFirstDownload();
         },
         "isFirstDownload", false},
        {"updateCurrentGuessID", [](DataUser& u) { u.updateCurrentGuessID(5); }, "currentGuessId", 5},
        {"SetUpUIAndTimeId: app id", [](DataUser& u) { u.SetUpUIAndTimeId(1, 2); }, "currentAppId", 2},
        {"SetUpUIAndTimeId: time id", [](DataUser& u) { u.SetUpUIAndTimeId(1, 2); }, "currentTimeId", 1},
        {"TurnOffSpamCall flips", [](DataUser& u) { u.TurnOffSpamCall(); }, "spamCall", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this reset the cases would build on each other: "SetSound twice" would start
        // from the false left by "SetSound flips" and end at false instead of true.
        DataManager::Instance()->DeleteAllData();
        c.operation(User());
        EXPECT_EQ(OnDisk()[c.member], c.expected);
        // Nothing may be left waiting in the engine's store for a later flush.
        EXPECT_FALSE(settings().IsDirty());
    }
}

TEST_F(DataUserOperationsTest, AnUnlockThatFindsTheEntryChangesNothingAndStillSaves) {
    // The marker for the save: unlocking a known index adds no entry, so only this value reaching
    // the disk shows that the call saved at all.
    User().DataSave().currentGuessId = 7;  // an in-place change, written only by the next save
    User().UnlockCharacter(Character(0));
    EXPECT_EQ(OnDisk()["characterConfig"].size(), 1u);
    EXPECT_EQ(OnDisk()["currentGuessId"], 7);

    // A different marker for each call, since the 7 already on disk would pass without a new save.
    User().DataSave().currentGuessId = 8;
    CharConversation known;
    known.index = 0;
    User().UnlockConversation(known);
    EXPECT_EQ(OnDisk()["charConversation"].size(), 1u);
    EXPECT_EQ(OnDisk()["currentGuessId"], 8);

    VideoData clip;
    clip.index = 3;
    User().WatchedVideoQuillon(clip);
    // Set between the two calls: the first adds the clip, and only the second, which finds it
    // there, can have written the 9.
    User().DataSave().currentGuessId = 9;
    User().WatchedVideoQuillon(clip);
    EXPECT_EQ(OnDisk()["listVideoWatchedQuillon"].size(), 1u);
    EXPECT_EQ(OnDisk()["currentGuessId"], 9);
}

TEST_F(DataUserOperationsTest, LookupsAnswerByIndexAndTheUnlockedListIsTheRecordsOwn) {
    // Must stay a reference, because a copy would still hold one entry after the unlock below. It
    // refers to the vector itself, so it remains valid when the vector grows.
    std::vector<CharConversation>& unlocked = User().GetListCharUnlock();
    CharConversation later;
    later.index = 4;
    User().UnlockConversation(later);
    EXPECT_EQ(unlocked.size(), 2u);  // the list handed out earlier shows the new unlock
    EXPECT_TRUE(User().IsConversationUnlock(4));
    EXPECT_FALSE(User().IsConversationUnlock(5));

    const CharacterConfig known = Character(0), unknown = Character(6);
    // A hit returns the address of the argument, not of an entry in the record, so the result
    // lives only as long as the caller's own object. The video lookup below works the same way.
    EXPECT_EQ(User().GetCharacterConfig(known), &known);
    EXPECT_EQ(User().GetCharacterConfig(unknown), nullptr);
    VideoData clip;
    clip.index = 2;
    EXPECT_FALSE(User().IsVideoWatched(2));
    EXPECT_EQ(User().GetVideoQuillon(clip), nullptr);
    User().WatchedVideoQuillon(clip);
    EXPECT_TRUE(User().IsVideoWatched(2));
    EXPECT_EQ(User().GetVideoQuillon(clip), &clip);
}

TEST_F(DataUserOperationsTest, SetMusicStoresTheFlagAndTellsTheMusicAtOnce) {
    User().SetMusic(false);  // nobody listens yet: only stored
    std::vector<bool> told;
    engine().State<DataUserHooks>().setMusic = [&](bool isOn) {
        told.push_back(isOn);
        // Checked inside the hook, because after SetMusic has returned both steps are done and
        // their order can no longer be seen.
        EXPECT_EQ(OnDisk()["isMusicOn"], isOn);  // stored before the music hears of it
    };
    User().SetMusic(true);
    User().SetMusic(false);
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
    EXPECT_FALSE(User().HasMusic());
}

TEST_F(DataUserOperationsTest, InTheAppTurningMusicOffSilencesThePlayingThemeAtOnce) {
    platform::GameObject& object = engine().CreateObject("AudioManager");
    // Kept inactive until the asset is in place, since activating the object is what starts the
    // theme.
    object.SetActive(false);
    auto& manager = object.AddComponent<AudioManager>();
    manager.audioAsset = std::make_shared<AudioAsset>();
    const std::vector<float> second(48000, 0.25f);
    manager.audioAsset->audioDataSet.push_back({SoundType::BG_MUSIC, platform::AudioClip::FromMono("theme", second)});
    object.SetActive(true);
    // Both must hold first, or finding the source muted later would prove nothing about SetMusic.
    ASSERT_TRUE(manager.musicSource->IsPlaying());
    ASSERT_FALSE(manager.musicSource->Mute());

    User().SetMusic(false);  // through the hook the loading scene installs
    EXPECT_TRUE(manager.musicSource->Mute());
    EXPECT_FALSE(manager.isMusicOn);
    EXPECT_EQ(OnDisk()["isMusicOn"], false);
    User().SetMusic(true);
    EXPECT_FALSE(manager.musicSource->Mute());
}

}  // namespace
}  // namespace brondel
