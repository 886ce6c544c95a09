#pragma once

#include <filesystem>
#include <set>
#include <string>

#include "platform/storage/SettingsStore.h"

struct sqlite3;

namespace platform {

class Logger;

// The settings store of the app and of tests: one SQLite file (or ":memory:"), table
// prefs(key TEXT PRIMARY KEY, kind TEXT, value). Each save replaces the table's rows in
// one transaction, so a crash leaves either the old or the new set. A file SQLite reports
// as not a database or as corrupt is moved aside (".corrupt", then ".corrupt.1",
// ".corrupt.2", ... so no earlier copy is lost) and a fresh one started, with a log line.
// A file that is only busy (another program holds it in a transaction) or cannot be
// opened is waited for, then left where it is: the store starts empty but reads the file
// again before each save, and writes nothing until it could, so an empty set in memory
// never replaces the user's. Rows this version
// cannot read (a NULL kind, a blob, a kind that does not match its value) are logged once
// when loaded and then kept exactly as they are by every save, unless the app writes its
// own value under the same key.
class SqliteSettingsStore final : public SettingsStore {
public:
    // How long a busy file is waited for, at the start and at each later read or save.
    struct Waits {
        int startMs = 10000;
        int saveMs = 1000;
    };
    SqliteSettingsStore(const std::filesystem::path& file, Logger& log) : SqliteSettingsStore(file, log, Waits{}) {}
    SqliteSettingsStore(const std::filesystem::path& file, Logger& log, Waits waits);
    ~SqliteSettingsStore() override;

    bool IsOpen() const { return m_db != nullptr; }
    // False while the file is there but could not be read yet.
    bool IsRead() const { return !m_unread; }

protected:
    bool Persist(const std::map<std::string, Value, std::less<>>& values) override;

private:
    enum class ReadResult { Loaded, Corrupt, Busy, Failed };
    // Opens (creating when absent) and reads every row; `hadTable` tells whether the prefs
    // table was there. `code` is SQLite's reason when it did not load.
    ReadResult Read(int waitMs, bool& hadTable, int& code);
    bool Open(int waitMs, bool& hadTable);
    bool LoadAll();
    void Close();
    // Reads the file that could not be read at the start; stored values win over those set
    // since, keys the file lacks are added. False while it still cannot be read.
    bool ReadAgain();
    bool Write(const std::map<std::string, Value, std::less<>>& values);
    void Fail(const char* what, int code);
    // Moves an unreadable file to the first free ".corrupt" name; empty when it could not.
    std::filesystem::path MoveAside();

    std::filesystem::path m_file;
    Logger& m_log;
    Waits m_waits;
    sqlite3* m_db = nullptr;
    bool m_unread = false;
    // Keys of the rows kept as they were stored (see above).
    std::set<std::string> m_keptKeys;
};

}  // namespace platform
