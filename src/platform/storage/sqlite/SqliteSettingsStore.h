#pragma once

#include <filesystem>

#include "platform/storage/SettingsStore.h"

struct sqlite3;

namespace platform {

class Logger;

// The settings store of the app and of tests: one SQLite file (or ":memory:"), table
// prefs(key TEXT PRIMARY KEY, kind TEXT, value). Each save replaces the table's rows in
// one transaction, so a crash leaves either the old or the new set. A file that is not a
// readable database is moved aside (".corrupt") and a fresh one started, with a log line.
class SqliteSettingsStore final : public SettingsStore {
public:
    SqliteSettingsStore(const std::filesystem::path& file, Logger& log);
    ~SqliteSettingsStore() override;

    bool IsOpen() const { return m_db != nullptr; }

protected:
    bool Persist(const std::map<std::string, Value, std::less<>>& values) override;

private:
    bool Open();
    bool LoadAll();
    void Close();

    std::filesystem::path m_file;
    Logger& m_log;
    sqlite3* m_db = nullptr;
};

}  // namespace platform
