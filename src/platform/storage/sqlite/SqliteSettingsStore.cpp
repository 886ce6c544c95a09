#include "platform/storage/sqlite/SqliteSettingsStore.h"

#include <sqlite3.h>

#include <system_error>

#include "platform/core/Log.h"

namespace platform {

namespace {
bool Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }
}  // namespace

SqliteSettingsStore::SqliteSettingsStore(const std::filesystem::path& file, Logger& log) : m_file(file), m_log(log) {
    if (Open() && LoadAll()) return;
    Close();
    if (m_file == ":memory:") return;
    std::error_code error;
    const std::filesystem::path aside = m_file.string() + ".corrupt";
    std::filesystem::rename(m_file, aside, error);
    m_log.Error("The settings file {} could not be read; it was moved to {} and the settings start empty.", m_file.string(),
                aside.string());
    m_values.clear();
    if (!Open()) m_log.Error("The settings file {} could not be created; settings will not be kept.", m_file.string());
}

SqliteSettingsStore::~SqliteSettingsStore() { Close(); }

bool SqliteSettingsStore::Open() {
    if (m_file != ":memory:") {
        std::error_code error;
        std::filesystem::create_directories(m_file.parent_path(), error);
    }
    if (sqlite3_open(m_file.string().c_str(), &m_db) != SQLITE_OK) {
        Close();
        return false;
    }
    sqlite3_busy_timeout(m_db, 2000);
    return Exec(m_db, "PRAGMA synchronous=FULL;") &&
           Exec(m_db, "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind TEXT, value)");
}

void SqliteSettingsStore::Close() {
    if (m_db) sqlite3_close(m_db);
    m_db = nullptr;
}

bool SqliteSettingsStore::LoadAll() {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(m_db, "SELECT key, kind, value FROM prefs", -1, &statement, nullptr) != SQLITE_OK) return false;
    int result;
    while ((result = sqlite3_step(statement)) == SQLITE_ROW) {
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        const auto* kindText = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
        if (!keyText || !kindText) continue;
        const std::string key(keyText);
        const std::string kind(kindText);
        const int type = sqlite3_column_type(statement, 2);
        if (kind == "int" && type == SQLITE_INTEGER) {
            m_values[key] = static_cast<int>(sqlite3_column_int64(statement, 2));
        } else if (kind == "float" && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
            m_values[key] = static_cast<float>(sqlite3_column_double(statement, 2));
        } else if (kind == "string" && type == SQLITE_TEXT) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 2));
            m_values[key] = std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, 2)));
        } else {
            m_log.Warning("Stored setting '{}' has an unreadable value (kind '{}'); it is ignored.", key, kind);
        }
    }
    sqlite3_finalize(statement);
    return result == SQLITE_DONE;
}

bool SqliteSettingsStore::Persist(const std::map<std::string, Value, std::less<>>& values) {
    if (!m_db) return false;
    if (!Exec(m_db, "BEGIN IMMEDIATE")) {
        m_log.Error("Settings could not be saved: {}", sqlite3_errmsg(m_db));
        return false;
    }
    bool ok = Exec(m_db, "DELETE FROM prefs");
    sqlite3_stmt* statement = nullptr;
    ok = ok && sqlite3_prepare_v2(m_db, "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)", -1, &statement, nullptr) == SQLITE_OK;
    for (auto it = values.begin(); ok && it != values.end(); ++it) {
        sqlite3_reset(statement);
        sqlite3_bind_text(statement, 1, it->first.c_str(), static_cast<int>(it->first.size()), SQLITE_TRANSIENT);
        if (const int* i = std::get_if<int>(&it->second)) {
            sqlite3_bind_text(statement, 2, "int", -1, SQLITE_STATIC);
            sqlite3_bind_int64(statement, 3, *i);
        } else if (const float* f = std::get_if<float>(&it->second)) {
            sqlite3_bind_text(statement, 2, "float", -1, SQLITE_STATIC);
            sqlite3_bind_double(statement, 3, *f);
        } else {
            const std::string& s = std::get<std::string>(it->second);
            sqlite3_bind_text(statement, 2, "string", -1, SQLITE_STATIC);
            sqlite3_bind_text(statement, 3, s.c_str(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
        }
        ok = sqlite3_step(statement) == SQLITE_DONE;
    }
    if (statement) sqlite3_finalize(statement);
    if (ok && Exec(m_db, "COMMIT")) return true;
    m_log.Error("Settings could not be saved: {}", sqlite3_errmsg(m_db));
    Exec(m_db, "ROLLBACK");
    return false;
}

}  // namespace platform
