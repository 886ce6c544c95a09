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
// one transaction, so a crash leaves either the old or the new set. A file that is not a
// readable database is moved aside (".corrupt", then ".corrupt.1", ".corrupt.2", ... so
// no earlier copy is lost) and a fresh one started, with a log line. Rows this version
// cannot read (a NULL kind, a blob, a kind that does not match its value) are logged once
// when loaded and then kept exactly as they are by every save, unless the app writes its
// own value under the same key.
class SqliteSettingsStore final : public SettingsStore {
public:
    SqliteSettingsStore(const std::filesystem::path& file, Logger& log);
    ~SqliteSettingsStore() override;

    bool IsOpen() const { return m_db != nullptr; }

protected:
    bool Persist(const std::map<std::string, Value, std::less<>>& values) override;

private:
    // Opens (creating when absent); `hadTable` tells whether the prefs table was there.
    bool Open(bool& hadTable);
    bool LoadAll();
    void Close();
    // Moves an unreadable file to the first free ".corrupt" name; empty when it could not.
    std::filesystem::path MoveAside();

    std::filesystem::path m_file;
    Logger& m_log;
    sqlite3* m_db = nullptr;
    // Keys of the rows kept as they were stored (see above).
    std::set<std::string> m_keptKeys;
};

}  // namespace platform
