/*
 * Exercises the SQLite settings store on real files, then the Base64 codec and the file helpers.
 * The store tests mostly write through one store in an inner scope, so that it is closed, then
 * damage or lock the file from outside and open another store on it. They check both the values
 * and the log lines, because a store that starts empty has to say why. The rule running through
 * them is that data the store cannot read is kept: moved aside, left in its rows, or left alone
 * while the file is busy.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "platform/core/Log.h"
#include "platform/storage/Base64.h"
#include "platform/storage/Files.h"
#include "platform/storage/sqlite/SqliteSettingsStore.h"

#include <sqlite3.h>

#include <functional>
#include <vector>

namespace platform {
namespace {

// Gives each test an empty folder named after the process and the test, removed again afterwards,
// so files such as the ".corrupt" ones can be checked by exact name.
class StorageTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("brondel-storage-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::filesystem::path folder;
    Logger log;
};

TEST_F(StorageTest, SavedValuesComeBackTypedAfterReopening) {
    const auto file = folder / "settings.sqlite3";
    {
        SqliteSettingsStore store(file, log);
        store.SetInt("count", 3);
        store.SetFloat("ratio", 0.5f);
        store.SetString("long", std::string(20000, 'x'));
        ASSERT_TRUE(store.Save());
        // Set after the last Save, so it must be gone on reopening: destroying a store does not
        // write its pending values.
        store.SetInt("unsaved", 1);
    }
    SqliteSettingsStore reopened(file, log);
    EXPECT_EQ(reopened.GetInt("count"), 3);
    EXPECT_EQ(reopened.GetFloat("ratio"), 0.5f);
    EXPECT_EQ(reopened.GetString("long").size(), 20000u);
    EXPECT_FALSE(reopened.HasKey("unsaved"));
    // A key read as another type gives the caller's default.
    EXPECT_EQ(reopened.GetInt("long", -1), -1);
    EXPECT_EQ(reopened.GetString("count", "none"), "none");
}

TEST_F(StorageTest, AFileThatIsNotADatabaseIsMovedAsideAndTheStoreStartsEmpty) {
    const auto file = folder / "settings.sqlite3";
    // The stream is a temporary, so the text is flushed and the file closed before the store opens
    // it.
    std::ofstream(file) << "this is not a database, just some text that fills the header and more";
    SqliteSettingsStore store(file, log);
    EXPECT_TRUE(store.IsOpen());
    EXPECT_TRUE(store.Values().empty());
    EXPECT_TRUE(log.Contains("could not be read"));
    EXPECT_TRUE(files::Exists(folder / "settings.sqlite3.corrupt"));
    store.SetInt("k", 1);
    EXPECT_TRUE(store.Save());
    // Opening the same path again shows that a new, working database took the place of the one
    // moved aside.
    SqliteSettingsStore again(file, log);
    EXPECT_EQ(again.GetInt("k"), 1);
}

TEST_F(StorageTest, EveryCorruptFileIsKeptUnderItsOwnName) {
    const auto file = folder / "settings.sqlite3";
    // Both rounds use the same path. The first text goes to ".corrupt"; the second finds that name
    // taken and goes to ".corrupt.1", so neither overwrites the other.
    for (const char* text : {"first broken store, long enough to fill a header", "second broken store, long enough to fill one too"}) {
        std::ofstream(file) << text;
        SqliteSettingsStore store(file, log);
        EXPECT_TRUE(store.Values().empty());
    }
    EXPECT_EQ(files::ReadAll(folder / "settings.sqlite3.corrupt"), "first broken store, long enough to fill a header");
    EXPECT_EQ(files::ReadAll(folder / "settings.sqlite3.corrupt.1"), "second broken store, long enough to fill one too");
    EXPECT_TRUE(log.Contains("it was moved to " + (folder / "settings.sqlite3.corrupt.1").string()));
}

// Rows written by another version (or damaged) are not this version's to drop: saves
// leave them exactly as they were, and the app's own values around them are saved.
TEST_F(StorageTest, RowsThatCannotBeReadAreKeptByEverySave) {
    const auto file = folder / "settings.sqlite3";
    {
        SqliteSettingsStore store(file, log);
        store.SetInt("ok", 1);
        store.SetString("replaced", "old");
        ASSERT_TRUE(store.Save());
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // Written with plain SQL, since the store would not produce such rows. They cover a kind of
    // NULL, a blob stored as a string, text stored as an int, and a good row whose kind is then
    // wiped, which makes the four unreadable values counted below.
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO prefs VALUES('null kind', NULL, 5);"
                           "INSERT INTO prefs VALUES('blob', 'string', x'00ff');"
                           "INSERT INTO prefs VALUES('mismatch', 'int', 'seven');"
                           "UPDATE prefs SET kind = NULL WHERE key = 'replaced';",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    {
        SqliteSettingsStore store(file, log);
        EXPECT_EQ(log.Count("has an unreadable value"), 4u);
        // An unreadable row is invisible to callers, who see the key as not set.
        EXPECT_FALSE(store.HasKey("blob"));
        store.SetInt("ok", 2);
        store.SetString("replaced", "new");  // the app's own value wins over the kept row
        ASSERT_TRUE(store.Save());
        // DeleteAll drops the app's own values, including "replaced", whose kept row was already
        // overwritten by the save before. The other three unreadable rows must outlive it.
        store.DeleteAll();
        ASSERT_TRUE(store.Save());
        store.SetInt("after", 3);
        ASSERT_TRUE(store.Save());
    }
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    std::vector<std::string> rows;
    // Reads the table directly, since the store hides these rows. ifnull is needed because joining
    // text with NULL gives NULL in SQL, and the callback would then build a string from a null
    // pointer. typeof shows that a value kept its storage type, for example 'seven' still being
    // text under kind int.
    sqlite3_exec(
        db, "SELECT key || '|' || ifnull(kind, 'NULL') || '|' || typeof(value) FROM prefs ORDER BY key",
        [](void* out, int, char** columns, char**) {
            // sqlite3_exec hands its fourth argument, here &rows, to the callback as `out`.
            // Returning 0 lets it go on to the next row; another value would abort the query.
            static_cast<std::vector<std::string>*>(out)->push_back(columns[0]);
            return 0;
        },
        &rows, nullptr);
    sqlite3_close(db);
    EXPECT_EQ(rows, (std::vector<std::string>{"after|int|integer", "blob|string|blob", "mismatch|int|text", "null kind|NULL|integer"}));
}

// Another program holding the file in a transaction (a second copy of the app, a backup)
// makes it busy, not broken: it stays where it is, nothing is written over it while it
// cannot be read, and the first save once it can keeps what it holds.
TEST_F(StorageTest, ABusyFileIsNeverMovedAsideAndIsReadAgainBeforeTheFirstSave) {
    const auto file = folder / "settings.sqlite3";
    {
        SqliteSettingsStore store(file, log);
        store.SetString("user", "the user's record");
        store.SetString("vd", "three videos");
        ASSERT_TRUE(store.Save());
    }
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // Holds the lock on a second connection until the COMMIT below, so the store's constructor and
    // its first Save both meet a busy file.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    SqliteSettingsStore store(file, log, {.startMs = 0, .saveMs = 0});
    std::vector<SettingsStore::Problem> told;
    // The listener is attached after the constructor has already met the lock, yet two Busy
    // reports are expected once a single Save has failed.
    store.SetProblemListener([&told](SettingsStore::Problem problem) { told.push_back(problem); });
    EXPECT_FALSE(store.IsRead());
    EXPECT_TRUE(store.Values().empty());
    EXPECT_FALSE(files::Exists(folder / "settings.sqlite3.corrupt"));
    EXPECT_TRUE(log.Contains("could not be read (database is locked); it is left as it is"));
    // What a start on an empty set writes (a new user record) must not reach the file.
    store.SetString("user", "a new empty record");
    store.SetInt("switch", 1);
    // Save must refuse here: the store has not read the file yet, so writing would put the new
    // empty record over the user's real one.
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(told, (std::vector<SettingsStore::Problem>{SettingsStore::Problem::Busy, SettingsStore::Problem::Busy}));

    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    // With the lock gone, Save first reads the file and then writes. For "user", held by both
    // sides, the file wins; "switch", set in memory alone, is added; "vd", never touched here,
    // survives.
    EXPECT_TRUE(store.Save());
    EXPECT_TRUE(store.IsRead());
    // The late read replaced values callers may already have fetched, and the generation of 1 lets
    // them notice it.
    EXPECT_EQ(store.Generation(), 1u);
    EXPECT_EQ(store.LastProblem(), SettingsStore::Problem::None);
    EXPECT_EQ(store.GetString("user"), "the user's record");

    SqliteSettingsStore reopened(file, log);
    EXPECT_EQ(reopened.GetString("user"), "the user's record");
    EXPECT_EQ(reopened.GetString("vd"), "three videos");
    EXPECT_EQ(reopened.GetInt("switch"), 1);
}

TEST_F(StorageTest, StartingEmptyIsAlwaysSaidAndNeverClaimsAMoveThatDidNotHappen) {
    // `prepare` puts the file into its starting state before the store opens it, and `line` is the
    // log text expected exactly once.
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> prepare;
        const char* line;
    };
    // Both files open without being corrupt: one has no bytes at all, the other is a valid
    // database holding just an unrelated table. Neither may be reported as moved aside.
    const Case cases[] = {
        {"empty file", [](const std::filesystem::path& file) { std::ofstream{file}; }, "was empty; the settings start empty"},
        {"no prefs table",
         [](const std::filesystem::path& file) {
             sqlite3* db = nullptr;
             sqlite3_open(file.c_str(), &db);
             sqlite3_exec(db, "CREATE TABLE other(x)", nullptr, nullptr, nullptr);
             sqlite3_close(db);
         },
         "had no settings table; the settings start empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = folder / (std::string(c.name) + ".sqlite3");
        c.prepare(file);
        Logger caseLog;
        SqliteSettingsStore store(file, caseLog);
        EXPECT_TRUE(store.IsOpen());
        EXPECT_EQ(caseLog.Count(c.line), 1u);
    }
    // A first start says nothing.
    Logger firstLog;
    // A file that does not exist yet is the normal first start, unlike an existing one of zero
    // bytes, so it must leave the log empty.
    SqliteSettingsStore first(folder / "new.sqlite3", firstLog);
    EXPECT_TRUE(firstLog.Lines().empty());
    // No file and a folder that cannot take one: nothing was moved, and the line says so.
    std::ofstream(folder / "plain-file") << "x";
    Logger lockedLog;
    // The parent in this path is a regular file, so no database can be created below it, whatever
    // rights the tests run with.
    SqliteSettingsStore store(folder / "plain-file" / "settings.sqlite3", lockedLog);
    EXPECT_EQ(lockedLog.Count("could not be created; settings will not be kept"), 1u);
    EXPECT_EQ(lockedLog.Count("moved"), 0u);
}

TEST(Base64Test, RoundTripsAndRejectsWhatIsNotBase64) {
    // Lengths 0 to 6 cover every remainder of three bytes, and so no, one and two padding signs.
    // The last text holds a zero byte and is built with its length, because a plain literal would
    // end there.
    for (const std::string& text : std::vector<std::string>{"", "f", "fo", "foo", "foob", "fooba", "foobar", std::string("\0\xff\x10", 3)})
        EXPECT_EQ(Base64Decode(Base64Encode(text)), text);
    EXPECT_EQ(Base64Encode("foobar"), "Zm9vYmFy");
    // Two bytes are 16 bits: 011001, 100110 and 1111 filled up to 111100 give 25, 38 and 60, which
    // are Z, m and 8. One "=" completes the group of four.
    EXPECT_EQ(Base64Encode("fo"), "Zm8=");
    // In order: a length that is not a multiple of four, a sign outside the alphabet, too much
    // padding, padding before a letter, padding in the middle, and spaces.
    for (const char* bad : {"Zm9", "Zm9v!mFy", "Z===", "Zm=v", "Zm8=Zm8=", "not base64 at all"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(Base64Decode(bad).has_value());
    }
}

TEST(FilesTest, SafeNamesCannotLeaveTheirFolder) {
    for (const char* good : {"ivo_hello", "clip.mp4", "a-b_c"}) EXPECT_TRUE(files::IsSafeFileName(good)) << good;
    // The rule is wider than path separators: two dots in a row are refused even inside a name, as
    // in "x..y", while a single dot, as in "clip.mp4", is fine.
    for (const char* bad : {"", "..", "../x", "a/b", "a\\b", "x..y", "/abs"}) EXPECT_FALSE(files::IsSafeFileName(bad)) << bad;
}

}  // namespace
}  // namespace platform

// The one reader of outside files: what is not a regular file within the limit is refused
// with a reason, without being read (a device like /dev/zero would never end).
TEST(FilesTest, ReadFileRefusesWhatIsNotASmallRegularFile) {
    // These tests have no fixture, so the folder is made and removed by hand.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("brondel-read-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "small.txt") << "hello";
    std::ofstream(folder / "big.txt") << std::string(2000, 'x');
    ::mkfifo((folder / "pipe").c_str(), 0600);
    struct Case {
        const char* name;
        std::filesystem::path path;
        const char* problem;
    };
    // Nobody writes to the pipe, so opening it for reading in the usual way would block for good.
    // The kind of file therefore has to be checked before opening. The last case is 2000 bytes
    // against a limit of 1000.
    const Case cases[] = {
        {"missing", folder / "none.txt", "the file does not exist"},
        {"folder", folder, "it is a folder, not a file"},
        {"endless device", "/dev/zero", "it is not a regular file"},
        {"pipe", folder / "pipe", "it is not a regular file"},
        {"over the limit", folder / "big.txt", "it is larger than the limit of 1000 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const platform::files::FileRead read = platform::files::ReadFile(c.path, 1000);
        // `bytes` is optional, so a refusal differs from a file that was read and is empty.
        EXPECT_FALSE(read.bytes);
        EXPECT_EQ(read.problem, c.problem);
    }
    EXPECT_EQ(platform::files::ReadFile(folder / "small.txt", 1000).bytes, "hello");
    std::filesystem::remove_all(folder);
}
