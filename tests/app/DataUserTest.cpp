/*
 * Checks the user's record from its making to its recovery: built from the content catalogues on a
 * first start, kept as one encoded settings value, read back, replaced when unreadable and
 * preserved when the store is busy. A test prepares the catalogues or a stored value first and
 * then loads the Loading scene, after which the record exists. User() gives the live record and
 * Stored() the saved one, so a difference between them shows a change that was not saved.
 * Restart() begins a new run on the same data folder.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>

#include "data/ContentLibrary.h"
#include "data/DataManager.h"
#include "data/DataUser.h"
#include "data/StoreNotices.h"
#include "platform/storage/Base64.h"
#include "platform/storage/Files.h"
#include "scenes/SceneList.h"
#include "support/EngineFixture.h"

namespace brondel {
namespace {

class DataUserTest : public testing_support::EngineFixture {
protected:
    // The qualified name matters: a plain RegisterScenes(scenes) would find this method again and
    // recurse without end.
    void RegisterScenes(platform::SceneManager& scenes) override { brondel::RegisterScenes(scenes); }

    // A small catalogue: two characters unlocked (one with a negative index), two
    // conversations (one locked), clips watched in both modes.
    void FillCatalogues() {
        // Has to run before the Loading scene is loaded, because a new record takes its lists from
        // here.
        ContentLibrary& content = engine().State<ContentLibrary>();
        // A new record leaves out index -1 although it is unlocked, and index 1 because it is
        // locked, so characters 0 and 2 remain.
        content.characters->dataList = {Character(0, false), Character(-1, false), Character(1, true), Character(2, false)};
        content.conversations->dataList = {Conversation(0, false), Conversation(1, true), Conversation(2, false)};
        // Video 0 alone is both watched and in abc_lore: video 1 fails on the mode and video 2 on
        // the watched flag.
        content.videos->dataList = {Video(0, GameMode::abc_lore, true), Video(1, GameMode::words, true),
                                    Video(2, GameMode::abc_lore, false)};
    }
    static CharacterConfig Character(int index, bool locked) {
        CharacterConfig c;
        c.index = index;
        c.isLocked = locked;
        c.nameCharacter = "C" + std::to_string(index);
        // The icon has both an id and a path so that the test of the stored form can show which of
        // them is written.
        c.icon = {7, "pictures/c.png"};
        return c;
    }
    static CharConversation Conversation(int index, bool locked) {
        CharConversation c;
        c.index = index;
        c.isLock = locked;
        c.name = "N" + std::to_string(index);
        return c;
    }
    static VideoData Video(int index, GameMode mode, bool watched) {
        VideoData v;
        v.index = index;
        v.gameMode = mode;
        v.isWatched = watched;
        return v;
    }
    // Neither pointer is checked, so call this after the Loading scene has been loaded. It looks
    // the object up on each call, which keeps it usable after a Restart().
    DataUser& User() { return *DataManager::Instance()->GetData<DataUser>(); }
    // Undoes the two layers of the stored value, Base64 and then JSON. A value that is not Base64
    // gives a null JSON; one that decodes to something other than JSON makes parse throw and fails
    // the test.
    nlohmann::ordered_json Stored() {
        auto text = platform::Base64Decode(settings().GetString("Brondel.DataUser"));
        return text ? nlohmann::ordered_json::parse(*text) : nlohmann::ordered_json{};
    }
};

TEST_F(DataUserTest, FirstStartMakesTheRecordFromTheCataloguesAndStoresItAtOnce) {
    FillCatalogues();
    LoadScene("Loading");
    DataSaveUser& record = User().DataSave();
    ASSERT_EQ(record.characterConfig.size(), 2u);
    EXPECT_EQ(record.characterConfig[0].index, 0);
    EXPECT_EQ(record.characterConfig[1].index, 2);
    ASSERT_EQ(record.charConversation.size(), 2u);
    EXPECT_EQ(record.charConversation[1].index, 2);
    ASSERT_EQ(record.listVideoWatchedQuillon.size(), 1u);
    EXPECT_EQ(record.listVideoWatchedQuillon[0].index, 0);
    // A new record starts with these five switches on, unlike a record that was loaded without
    // them.
    EXPECT_TRUE(record.isSoundOn && record.isMusicOn && record.isFlashOn && record.isVibrationOn && record.isNotification);
    // Nothing is waiting to be written, so making the record included saving it.
    EXPECT_FALSE(settings().IsDirty());
}

TEST_F(DataUserTest, StoredFormIsOneLineOfJsonInRecordOrderWithoutTheDate) {
    FillCatalogues();
    LoadScene("Loading");
    const std::string text = *platform::Base64Decode(settings().GetString("Brondel.DataUser"));
    EXPECT_EQ(text.find('\n'), std::string::npos);
    const auto json = nlohmann::ordered_json::parse(text);
    std::vector<std::string> members;
    // Iteration follows the written order because the type is ordered_json; the plain json type
    // sorts its keys and would hide a change of order.
    for (auto it = json.begin(); it != json.end(); ++it) members.push_back(it.key());
    EXPECT_EQ(members,
              (std::vector<std::string>{"startTimeString", "isVibrationOn", "isMusicOn", "isSoundOn", "isFlashOn", "isNotification",
                                        "currentAppId", "currentTimeId", "spamCall", "isFirstDownload", "LanguageId", "currentGuessId",
                                        "listVideoWatchedQuillon", "characterConfig", "charConversation"}));
    // An exact time can be expected only because the test clock starts at a fixed moment.
    EXPECT_EQ(json["startTimeString"], "1/15/2026 10:30:00 AM");
    const auto& character = json["characterConfig"][0];
    std::vector<std::string> characterMembers;
    for (auto it = character.begin(); it != character.end(); ++it) characterMembers.push_back(it.key());
    EXPECT_EQ(characterMembers,
              (std::vector<std::string>{"nameCharacter", "index", "isLocked", "icon", "ImageCharacter", "clip", "nameVideo", "isClone"}));
    // The id 7 is stored and the picture path is dropped, so a loaded record cannot supply the
    // path.
    EXPECT_EQ(character["icon"], (nlohmann::ordered_json{{"instanceID", 7}}));
    // The mode is stored as a number: giving the GameMode values other numbers would change the
    // meaning of records already saved.
    EXPECT_TRUE(json["listVideoWatchedQuillon"][0]["gameMode"].is_number());
}

TEST_F(DataUserTest, AnOlderRecordLoadsWithConstructorDefaultsForWhatItLacks) {
    // The record lacks most members, has one the app does not know ("retired") and a character
    // with nothing but an index. None of this may make it count as unreadable.
    settings().SetString("Brondel.DataUser",
                         platform::Base64Encode(R"({"isSoundOn":false,"LanguageId":2,"retired":5,"characterConfig":[{"index":4}]})"));
    LoadScene("Loading");
    DataSaveUser& record = User().DataSave();
    EXPECT_FALSE(record.isSoundOn);
    EXPECT_FALSE(record.isMusicOn);  // missing: the constructor's false, not the new-record true
    EXPECT_EQ(record.LanguageId, 2);
    ASSERT_EQ(record.characterConfig.size(), 1u);
    EXPECT_EQ(record.characterConfig[0].index, 4);
    EXPECT_TRUE(record.charConversation.empty());
}

TEST_F(DataUserTest, AnUnreadableRecordIsReplacedByANewOneWithALogLine) {
    // The first three fail at successive steps: decoding the Base64, parsing the JSON, and finding
    // an object where there is an array.
    const char* bad[] = {"@@not base64@@", "bm90IGpzb24=" /* "not json" */, "WzEsMl0=" /* "[1,2]" */, ""};
    int keptAside = 0;
    for (const char* stored : bad) {
        SCOPED_TRACE(stored);
        settings().SetString("Brondel.DataUser", stored);
        // Replacing a bad record must leave the other settings alone; this value is read back
        // below.
        settings().SetInt("unrelated", 3);
        // Saved before the restart, so that the next run meets the bad value in the store.
        settings().Save();
        Restart();
        FillCatalogues();
        LoadScene("Loading");
        EXPECT_TRUE(User().HasRecord());
        EXPECT_TRUE(User().DataSave().isSoundOn);
        EXPECT_TRUE(log().Contains("a new record is made"));
        EXPECT_EQ(Stored()["characterConfig"].size(), 2u);
        EXPECT_EQ(settings().GetInt("unrelated"), 3);
        // The old bytes survive beside the store, each in a file of its own.
        if (*stored != '\0') {
            std::filesystem::path aside = dataFolder() / "Brondel.DataUser.unreadable";
            // The folder is shared by the rounds, so names must not collide: the first file has no
            // suffix, the second ends in ".1" and the third in ".2".
            if (keptAside > 0) aside += "." + std::to_string(keptAside);
            ++keptAside;
            // What is kept is the stored text itself, not a decoded form of it.
            EXPECT_EQ(platform::files::ReadAll(aside), stored);
            EXPECT_TRUE(log().Contains("it was kept in " + aside.string()));
        }
        Restart();
    }
}

TEST_F(DataUserTest, ReferencesIntoTheRecordStayValidAcrossDeleteAllDataAndAReload) {
    FillCatalogues();
    LoadScene("Loading");
    DataSaveUser& record = User().DataSave();
    std::vector<CharConversation>& unlocked = User().GetListCharUnlock();
    // Passed in as locked and still added: conversations 0 and 2 from the catalogue plus this one
    // make three.
    User().UnlockConversation(Conversation(1, true));
    ASSERT_EQ(unlocked.size(), 3u);
    DataManager::Instance()->DeleteAllData();
    // Same address: the record is refilled in place. Putting a new object there instead would
    // leave every held reference dangling.
    EXPECT_EQ(&User().DataSave(), &record);
    EXPECT_EQ(unlocked.size(), 2u);  // the fresh record, seen through the old reference
    record.currentGuessId = 4;
    User().SaveData();
    // Reloading must reuse the list object too, not just the record around it; the 4 comes back
    // because it was saved just before.
    User().LoadData();
    EXPECT_EQ(&User().GetListCharUnlock(), &unlocked);
    EXPECT_EQ(record.currentGuessId, 4);
    EXPECT_EQ(unlocked.size(), 2u);
}

TEST_F(DataUserTest, GoingToTheBackgroundWritesTheRecordAndComingBackDoesNot) {
    LoadScene("Loading");
    User().DataSave().currentGuessId = 9;  // changed in place, not through an operation
    // Coming back is tried first, while the stored value is still 0. After a write the two values
    // would agree and the check would prove nothing.
    engine().Pause(false);
    EXPECT_EQ(Stored()["currentGuessId"], 0);
    engine().Pause(true);
    EXPECT_EQ(Stored()["currentGuessId"], 9);
}

TEST_F(DataUserTest, ChangesAreStoredAtOnceAndUnlocksNeverDuplicate) {
    FillCatalogues();
    LoadScene("Loading");
    User().SetSound();
    User().SetSound();
    User().SetFirstDownload();
    // The second call must not turn the flag back on.
    User().SetFirstDownload();
    User().UnlockCharacter(Character(0, false));
    // The list had characters 0 and 2; unlocking 0 again adds nothing and 5 is added, which makes
    // three.
    User().UnlockCharacter(Character(5, true));
    EXPECT_TRUE(Stored()["isSoundOn"]);
    EXPECT_FALSE(Stored()["isFirstDownload"]);
    EXPECT_EQ(Stored()["characterConfig"].size(), 3u);
    Restart();
    LoadScene("Loading");
    // After a restart the list comes from the store, so this shows that a duplicate is recognised
    // by its data and not by the object.
    User().UnlockCharacter(Character(5, true));
    EXPECT_EQ(User().DataSave().characterConfig.size(), 3u);
    EXPECT_TRUE(User().IsCharacterUnlock(5));
    EXPECT_FALSE(User().IsCharacterUnlock(42));
}

// A second copy of the app (or a backup) holding the store at the start must not cost the
// user their record: the run starts on a fresh one, tells the user once, and the first save
// after the store frees up reads the user's record back instead of writing over it.
TEST_F(DataUserTest, AStoreBusyAtTheStartKeepsTheUsersRecord) {
    FillCatalogues();
    LoadScene("Loading");
    User().UnlockCharacter(Character(5, true));
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((dataFolder() / "settings.sqlite3").c_str(), &other), SQLITE_OK);
    // The second connection keeps its exclusive lock until the COMMIT below, so the restarted app
    // finds the store busy.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    Restart();
    WatchSettingsProblems(engine());
    LoadScene("Loading");
    EXPECT_FALSE(User().IsCharacterUnlock(5));
    // Two changes mean two attempts to save, yet the user must see one message.
    User().SetSound();
    User().SetSound();
    EXPECT_EQ(
        std::count(device().Toasts().begin(), device().Toasts().end(), "Settings are in use by another program: changes are not saved yet"),
        1);
    // Busy must not be mistaken for damaged: no store file may be set aside.
    EXPECT_FALSE(platform::files::Exists(dataFolder() / "settings.sqlite3.corrupt"));

    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // Another value's save is the first to read the store again; the record made on the
    // empty start must not be written over the user's after it.
    settings().SetInt("elsewhere", 1);
    ASSERT_TRUE(settings().Save());
    User().SetVibration();
    // The character is back in the live record at once, before any restart.
    EXPECT_TRUE(User().IsCharacterUnlock(5));
    Restart();
    LoadScene("Loading");
    // The second restart shows that the saved record is the user's as well.
    EXPECT_TRUE(User().IsCharacterUnlock(5));
}

}  // namespace
}  // namespace brondel
