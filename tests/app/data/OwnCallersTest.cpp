#include <gtest/gtest.h>

#include <fstream>

#include "data/Catalogues.h"
#include "data/OwnCallers.h"
#include "platform/storage/Files.h"
#include "support/EngineFixture.h"

namespace brondel {
namespace {

class OwnCallersTest : public testing_support::EngineFixture {
protected:
    std::filesystem::path Folder() { return dataFolder() / OwnCallers::kFolder; }
    void File(const std::string& name) {
        std::filesystem::create_directories(Folder());
        std::ofstream(Folder() / name) << "bytes";
    }
    // A caller with both files on the disk.
    OwnCaller Made(int index, const std::string& name) {
        OwnCaller caller{index, name, "p" + std::to_string(index) + ".png", "c" + std::to_string(index) + ".mp4"};
        File(caller.picture);
        File(caller.clip);
        return caller;
    }
    OwnCallers& Callers() { return OwnCallers::Of(engine()); }
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (const OwnCaller& caller : Callers().Callers()) names.push_back(caller.name);
        return names;
    }
    std::string StoredList() {
        platform::Logger quiet;
        platform::SqliteSettingsStore onDisk(dataFolder() / "settings.sqlite3", quiet);
        return onDisk.GetString(OwnCallers::kStoreKey);
    }
};

// What a list that someone else wrote (an older version, an edit, a damaged disk) loads as:
// every entry that cannot be a whole caller is left out with a line, the rest loads.
TEST_F(OwnCallersTest, StoredEntriesThatCannotBeWholeCallersAreLeftOutOneByOne) {
    Made(1000, "Ann");
    Made(1001, "Bob");
    File("p1003.png");  // its clip is missing
    struct Case {
        const char* name;
        const char* entry;
        const char* line;
    };
    const Case cases[] = {
        {"a cast index", R"({"index":3,"name":"X","picture":"p1000.png","clip":"c1000.mp4"})", "no index of its own"},
        {"a name too long", R"({"index":1002,"name":"0123456789012345678901234567890","picture":"p1000.png","clip":"c1000.mp4"})",
         "no name of 1 to 30 characters"},
        {"an empty name", R"({"index":1002,"name":"","picture":"p1000.png","clip":"c1000.mp4"})", "no name of 1 to 30 characters"},
        {"a path that climbs", R"({"index":1002,"name":"X","picture":"../settings.sqlite3","clip":"c1000.mp4"})", "not a plain name"},
        {"a number for a name", R"({"index":1002,"name":5,"picture":"p1000.png","clip":"c1000.mp4"})", "no name of 1 to 30"},
        {"a missing clip", R"({"index":1003,"name":"Cy","picture":"p1003.png","clip":"c1003.mp4"})", "the files of 'Cy' are missing"},
        {"a second entry of an index", R"({"index":1000,"name":"Twin","picture":"p1000.png","clip":"c1000.mp4"})",
         "a second entry with index 1000"},
        {"not an object", R"([1])", "not an object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings().SetString(OwnCallers::kStoreKey,
                             std::string(R"([{"index":1000,"name":"Ann","picture":"p1000.png","clip":"c1000.mp4"},)") + c.entry +
                                 R"(,{"index":1001,"name":"Bob","picture":"p1001.png","clip":"c1001.mp4"}])");
        const size_t before = log().Count(c.line);
        Callers().Load(engine());
        EXPECT_EQ(Names(), (std::vector<std::string>{"Ann", "Bob"}));
        EXPECT_EQ(log().Count(c.line), before + 1);
    }
    // The list is left as it was, for a later version that may read more of it.
    EXPECT_NE(settings().GetString(OwnCallers::kStoreKey).find("[1]"), std::string::npos);
}

// A save cut short (a kill between writing the files and storing the list) leaves files no
// entry names; they go at the next start, but never while the list itself is unreadable.
TEST_F(OwnCallersTest, FilesNoEntryNamesGoOnlyOnceTheListWasRead) {
    const OwnCaller kept = Made(1000, "Ann");
    File("caller_1001_1.png");
    File("caller_1001_1.mp4.part");
    File("draft_2.png.tmp");

    settings().SetString(OwnCallers::kStoreKey, "[{\"index\":1000,\"name\":\"Ann\"");  // cut short
    Callers().Load(engine());
    EXPECT_TRUE(Callers().Callers().empty());
    EXPECT_EQ(log().Count("the stored list is not a JSON array"), 1u);
    EXPECT_TRUE(platform::files::Exists(Folder() / kept.clip));
    EXPECT_TRUE(platform::files::Exists(Folder() / "caller_1001_1.png"));
    EXPECT_FALSE(platform::files::Exists(Folder() / "caller_1001_1.mp4.part"));
    EXPECT_FALSE(platform::files::Exists(Folder() / "draft_2.png.tmp"));

    settings().SetString(OwnCallers::kStoreKey, R"([{"index":1000,"name":"Ann","picture":"p1000.png","clip":"c1000.mp4"}])");
    Callers().Load(engine());
    EXPECT_EQ(Names(), std::vector<std::string>{"Ann"});
    EXPECT_TRUE(platform::files::Exists(Folder() / kept.picture));
    EXPECT_FALSE(platform::files::Exists(Folder() / "caller_1001_1.png"));
    // A new caller never takes the index of one whose entry was lost.
    EXPECT_EQ(Callers().NextIndex(), 1001);
}

// The list is stored before anything is removed, a replaced caller loses only the files it
// no longer names, and what was stored is what the next start lists, first to last.
TEST_F(OwnCallersTest, ChangesAreStoredBeforeFilesGoAndSurviveARestart) {
    Callers().Load(engine());
    ASSERT_TRUE(Callers().Put(engine(), Made(1000, "Ann")));
    ASSERT_TRUE(Callers().Put(engine(), Made(1001, "Bob")));
    EXPECT_EQ(Names(), (std::vector<std::string>{"Bob", "Ann"}));

    OwnCaller renamed{1000, "Anna", "p1000.png", "c1000b.mp4"};
    File(renamed.clip);
    ASSERT_TRUE(Callers().Put(engine(), renamed));
    EXPECT_TRUE(platform::files::Exists(Folder() / "p1000.png"));
    EXPECT_FALSE(platform::files::Exists(Folder() / "c1000.mp4"));
    EXPECT_TRUE(platform::files::Exists(Folder() / "c1000b.mp4"));

    ASSERT_TRUE(Callers().Remove(engine(), 1001));
    EXPECT_FALSE(platform::files::Exists(Folder() / "p1001.png"));
    EXPECT_EQ(StoredList(), R"([{"index":1000,"name":"Anna","picture":"p1000.png","clip":"c1000b.mp4"}])");

    Restart();
    OwnCallers::Of(engine()).Load(engine());
    EXPECT_EQ(Names(), std::vector<std::string>{"Anna"});
    EXPECT_EQ(Callers().NextIndex(), 1001);
}

// Everything that finds a character by index finds the user's callers too, with their
// picture read from the data folder; the cast's indexes are untouched.
TEST_F(OwnCallersTest, AnOwnCallerIsFoundByIndexWithItsPictureInTheDataFolder) {
    Callers().Load(engine());
    ASSERT_TRUE(Callers().Put(engine(), Made(1000, "Ann")));
    const CharacterConfig* found = FindCharacter(engine(), 1000);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->nameCharacter, "Ann");
    EXPECT_EQ(found->icon.path, "user:callers/p1000.png");
    EXPECT_TRUE(found->clip.empty());
    EXPECT_TRUE(found->nameVideo.empty());
    EXPECT_EQ(Callers().ClipFile(1000), Folder() / "c1000.mp4");
    EXPECT_EQ(FindCharacter(engine(), 1001), nullptr);
}

TEST(CallerNameTest, NamesOfOneToThirtyCharactersAreKept) {
    struct Case {
        const char* name;
        bool valid;
    };
    const Case cases[] = {{"A", true},
                          {"Grandpa Joe", true},
                          {"012345678901234567890123456789", true},
                          {"0123456789012345678901234567890", false},
                          {"ÉléonoreÉléonoreÉléonoreÉléono", true},  // 30 characters, more bytes
                          {"", false},
                          {"   ", false},
                          {" Ann", false},
                          {"Ann\n", false},
                          {"A\x01", false},
                          {"\xff\xfe", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsValidCallerName(c.name), c.valid);
    }
    EXPECT_EQ(TrimmedName("  Ann  "), "Ann");
}

}  // namespace
}  // namespace brondel
