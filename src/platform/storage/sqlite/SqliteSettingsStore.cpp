/*
 * Keeps the settings map in step with one SQLite table. The constructor runs Read, which opens the
 * file and loads its rows, and then decides by the result whether to go on, wait for the file or
 * set it aside. A save enters through Persist, goes through ReadAgain first while m_unread is set,
 * and ends in Write, which replaces the rows in one transaction. A failed Read leaves the handle
 * closed and both m_values and m_keptKeys empty, which moving the file or trying again relies on.
 */
#include "platform/storage/sqlite/SqliteSettingsStore.h"

#include <sqlite3.h>

#include <system_error>
#include <utility>

#include "platform/core/Log.h"

namespace platform {

namespace {
bool Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

SettingsStore::Problem ProblemOf(int code) {
    // The low byte of an extended SQLite code is its primary code: SQLITE_BUSY_SNAPSHOT is 517,
    // and 517 & 0xff gives 5, SQLITE_BUSY.
    switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return SettingsStore::Problem::Busy;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH: return SettingsStore::Problem::ReadOnly;
    case SQLITE_FULL: return SettingsStore::Problem::DiskFull;
    default: return SettingsStore::Problem::Unavailable;
    }
}

// Deletes every row with a key except the kept ones (rows without a key stay as well).
bool DeleteAllBut(sqlite3* db, const std::set<std::string>& kept) {
    if (kept.empty()) return Exec(db, "DELETE FROM prefs WHERE key IS NOT NULL");
    // The temp table belongs to the connection and can still hold the keys of an earlier save, so
    // it is emptied before it is filled.
    if (!Exec(db, "CREATE TEMP TABLE IF NOT EXISTS kept_keys(key TEXT PRIMARY KEY)") || !Exec(db, "DELETE FROM temp.kept_keys"))
        return false;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "INSERT INTO temp.kept_keys(key) VALUES(?1)", -1, &statement, nullptr) != SQLITE_OK) return false;
    bool ok = true;
    for (const std::string& key : kept) {
        // A statement that has been stepped must be reset before it takes new bindings, or the
        // bind fails with SQLITE_MISUSE.
        sqlite3_reset(statement);
        sqlite3_bind_text(statement, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        ok = ok && sqlite3_step(statement) == SQLITE_DONE;
    }
    sqlite3_finalize(statement);
    return ok && Exec(db, "DELETE FROM prefs WHERE key IS NOT NULL AND key NOT IN (SELECT key FROM temp.kept_keys)");
}
}  // namespace

SqliteSettingsStore::SqliteSettingsStore(const std::filesystem::path& file, Logger& log, Waits waits)
    : m_file(file), m_log(log), m_waits(waits) {
    const bool inMemory = m_file == ":memory:";
    std::error_code error;
    // Asked before Read, because opening creates a missing file and the answer would then be yes
    // in either case.
    const bool existed = !inMemory && std::filesystem::exists(m_file, error);
    // SQLite takes a file of zero bytes for a new, empty database, so it loads without an error;
    // the size is looked at only to be able to warn about it.
    const bool wasEmpty = existed && std::filesystem::is_regular_file(m_file, error) && std::filesystem::file_size(m_file, error) == 0;
    bool hadTable = false;
    int code = SQLITE_OK;
    const ReadResult result = Read(m_waits.startMs, hadTable, code);
    if (result == ReadResult::Loaded) {
        if (wasEmpty) m_log.Warning("The settings file {} was empty; the settings start empty.", m_file.string());
        else if (existed && !hadTable)
            m_log.Warning("The settings file {} had no settings table; the settings start empty.", m_file.string());
        return;
    }
    if (inMemory) return;
    // There was no file, so no stored values can be lost and m_unread stays false. Read has closed
    // the handle, so later saves end at the null check in Write.
    if (!existed) {
        m_log.Error("The settings file {} could not be created; settings will not be kept.", m_file.string());
        ReportProblem(ProblemOf(code));
        return;
    }
    if (result != ReadResult::Corrupt) {
        // The user's settings are still in there: they are never moved aside for a lock.
        m_unread = true;
        m_log.Error(
            "The settings file {} could not be read ({}); it is left as it is and read again before each save, "
            "nothing is written over it until then.",
            m_file.string(), sqlite3_errstr(code));
        ReportProblem(ProblemOf(code));
        return;
    }
    // Only a corrupt file gets here. Its handle is already closed, so the rename does not pull the
    // file from under an open connection.
    const std::filesystem::path aside = MoveAside();
    if (aside.empty()) {
        m_log.Error("The settings file {} could not be read and could not be moved aside; settings will not be kept.", m_file.string());
        return;
    }
    m_log.Error("The settings file {} could not be read; it was moved to {} and the settings start empty.", m_file.string(),
                aside.string());
    if (!Open(m_waits.startMs, hadTable))
        m_log.Error("The settings file {} could not be created; settings will not be kept.", m_file.string());
}

// Expects m_db to be closed, since Open overwrites the handle. Callers that want to keep the
// values in memory must take them out first, because the map is cleared whether or not the read
// works.
SqliteSettingsStore::ReadResult SqliteSettingsStore::Read(int waitMs, bool& hadTable, int& code) {
    m_values.clear();
    m_keptKeys.clear();
    if (Open(waitMs, hadTable) && LoadAll()) return ReadResult::Loaded;
    // The reason lives in the handle, so it is fetched before Close. SQLite leaves the handle null
    // only when it could not allocate one.
    code = m_db ? sqlite3_errcode(m_db) : SQLITE_CANTOPEN;
    Close();
    // LoadAll may have stopped halfway; a partial set must not pass for the stored one.
    m_values.clear();
    m_keptKeys.clear();
    switch (code & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT: return ReadResult::Corrupt;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return ReadResult::Busy;
    default: return ReadResult::Failed;
    }
}

std::filesystem::path SqliteSettingsStore::MoveAside() {
    std::error_code error;
    // With ".corrupt" and ".corrupt.1" taken, the third round gives ".corrupt.2". After 10000
    // taken names the empty path tells the caller that the file was not moved.
    for (int number = 0; number < 10000; ++number) {
        std::filesystem::path aside = m_file.string() + ".corrupt";
        if (number > 0) {
            aside += ".";
            aside += std::to_string(number);
        }
        // A rename replaces an existing target on POSIX systems, so a taken name has to be skipped
        // here.
        if (std::filesystem::exists(aside, error)) continue;
        std::filesystem::rename(m_file, aside, error);
        if (error) return {};
        // A journal beside the file belongs to it, not to the fresh store.
        for (const char* suffix : {"-journal", "-wal", "-shm"}) {
            // The suffix goes after the new name, as in "x.corrupt.1-wal", because SQLite looks
            // for a journal under the database's own name plus the suffix.
            const std::filesystem::path companion = m_file.string() + suffix;
            if (std::filesystem::exists(companion, error)) std::filesystem::rename(companion, aside.string() + suffix, error);
        }
        return aside;
    }
    return {};
}

SqliteSettingsStore::~SqliteSettingsStore() { Close(); }

bool SqliteSettingsStore::Open(int waitMs, bool& hadTable) {
    hadTable = false;
    if (m_file != ":memory:") {
        std::error_code error;
        // An error here is not looked at: without the folder, sqlite3_open fails next and gives
        // the reason.
        std::filesystem::create_directories(m_file.parent_path(), error);
    }
    // A handle that failed to open still carries the reason; Read closes it.
    if (sqlite3_open(m_file.string().c_str(), &m_db) != SQLITE_OK) return false;
    // Set before the first statement, as sqlite3_open does not yet read the content: a lock, or a
    // file that is no database, shows up only in the statements below.
    sqlite3_busy_timeout(m_db, waitMs);
    if (!Exec(m_db, "PRAGMA synchronous=FULL;")) return false;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(m_db, "SELECT 1 FROM sqlite_master WHERE type='table' AND name='prefs'", -1, &statement, nullptr) != SQLITE_OK)
        return false;
    // Must come before the CREATE below, after which the table would be found every time.
    hadTable = sqlite3_step(statement) == SQLITE_ROW;
    sqlite3_finalize(statement);
    return Exec(m_db, "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind TEXT, value)");
}

void SqliteSettingsStore::Close() {
    // sqlite3_close refuses while a statement is still open, so the methods here finalize theirs
    // on failure paths too. The null set afterwards makes a second Close harmless.
    if (m_db) sqlite3_close(m_db);
    m_db = nullptr;
}

bool SqliteSettingsStore::LoadAll() {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(m_db, "SELECT key, kind, value FROM prefs", -1, &statement, nullptr) != SQLITE_OK) return false;
    int result;
    while ((result = sqlite3_step(statement)) == SQLITE_ROW) {
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        if (!keyText) {
            // A row without a key can never be asked for; saves leave it where it is.
            m_log.Warning("A stored setting has no key; it is kept as it is and ignored.");
            continue;
        }
        const std::string key(keyText);
        const auto* kindText = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
        const std::string kind = kindText ? kindText : "";
        // Taken before the value is read as text, since a conversion by sqlite3_column_text can
        // make the reported type meaningless.
        const int type = sqlite3_column_type(statement, 2);
        if (kind == "int" && type == SQLITE_INTEGER) {
            m_values[key] = static_cast<int>(sqlite3_column_int64(statement, 2));
        } else if (kind == "float" && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
            m_values[key] = static_cast<float>(sqlite3_column_double(statement, 2));
        } else if (kind == "string" && type == SQLITE_TEXT) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 2));
            // The byte count, asked for after the text, keeps zero bytes inside a string that a
            // plain C string would cut off.
            m_values[key] = std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, 2)));
        } else {
            // Nothing is converted: kind "int" with the text "5" ends up here. Write spares the
            // rows whose keys are in this set.
            m_keptKeys.insert(key);
            m_log.Warning("Stored setting '{}' has an unreadable value (kind '{}'); it is kept as it is and ignored.", key,
                          kindText ? kind : "NULL");
        }
    }
    sqlite3_finalize(statement);
    // The loop also ends on an error or a lock; only SQLITE_DONE means that every row was seen.
    return result == SQLITE_DONE;
}

bool SqliteSettingsStore::ReadAgain() {
    // Taken out first because Read clears m_values; each path below puts these values back or
    // merges them.
    std::map<std::string, Value, std::less<>> sinceStart = std::move(m_values);
    bool hadTable = false;
    int code = SQLITE_OK;
    const ReadResult result = Read(m_waits.saveMs, hadTable, code);
    if (result == ReadResult::Corrupt) {
        // It turned out broken, not busy: set it aside like at a start, keep what was set since.
        const std::filesystem::path aside = MoveAside();
        // Closing drops a handle that Open may have left half set up. m_unread stays true, so the
        // next save starts again from a closed store.
        if (aside.empty() || !Open(m_waits.saveMs, hadTable)) {
            Close();
            m_values = std::move(sinceStart);
            m_log.Error("Settings could not be saved: {} could not be read and could not be moved aside.", m_file.string());
            ReportProblem(Problem::Unavailable);
            return false;
        }
        m_log.Error("The settings file {} could not be read; it was moved to {}.", m_file.string(), aside.string());
        m_values = std::move(sinceStart);
        m_unread = false;
        return true;
    }
    if (result != ReadResult::Loaded) {
        m_values = std::move(sinceStart);
        // Said once: a run on a held store saves often, each save would repeat it.
        if (!std::exchange(m_toldStillUnread, true))
            m_log.Error("Settings could not be saved: {} still cannot be read ({}); saves wait for it.", m_file.string(),
                        sqlite3_errstr(code));
        // Unlike the log line, this goes out at every failed save.
        ReportProblem(ProblemOf(code));
        return false;
    }
    // With volume=5 stored and volume=7, theme=dark set meanwhile, the result is volume=5,
    // theme=dark. A key in m_keptKeys counts as stored too, so the value set for it is dropped and
    // its row survives.
    for (auto& [key, value] : sinceStart)
        if (!m_values.contains(key) && !m_keptKeys.contains(key)) m_values.emplace(key, std::move(value));
    m_unread = false;
    m_log.Warning("The settings file {} could be read again; its stored values are kept over those set meanwhile.", m_file.string());
    ReplacedFromStorage();
    return true;
}

bool SqliteSettingsStore::Persist(const std::map<std::string, Value, std::less<>>& values) {
    if (m_unread) {
        if (!ReadAgain()) return false;
        // ReadAgain has merged the stored values into m_values, so the merged map is what gets
        // written.
        return Write(m_values);
    }
    return Write(values);
}

void SqliteSettingsStore::Fail(const char* what, int code) {
    m_log.Error("Settings could not be saved: {} ({})", what, sqlite3_errstr(code));
    ReportProblem(ProblemOf(code));
}

bool SqliteSettingsStore::Write(const std::map<std::string, Value, std::less<>>& values) {
    // No connection is left after a start that could neither read nor create the file.
    if (!m_db) {
        ReportProblem(Problem::Unavailable);
        return false;
    }
    // IMMEDIATE takes the write lock at once, so another program's lock is met here, before any
    // row has been deleted.
    if (!Exec(m_db, "BEGIN IMMEDIATE")) {
        Fail(sqlite3_errmsg(m_db), sqlite3_extended_errcode(m_db));
        return false;
    }
    // A value of the app's own under a kept key replaces the kept row.
    for (auto it = m_keptKeys.begin(); it != m_keptKeys.end();) it = values.contains(*it) ? m_keptKeys.erase(it) : std::next(it);
    // Deleting first is what removes keys that are no longer in the map: rows a and b with only a
    // in the map leave just a.
    bool ok = DeleteAllBut(m_db, m_keptKeys);
    sqlite3_stmt* statement = nullptr;
    ok = ok && sqlite3_prepare_v2(m_db, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)", -1, &statement, nullptr) ==
                   SQLITE_OK;
    // Stops at the first failure; ok is then false, COMMIT is skipped and the rollback brings the
    // old rows back.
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
    if (ok && Exec(m_db, "COMMIT")) {
        ClearProblem();
        return true;
    }
    // Both are copied before the ROLLBACK, which overwrites the connection's last error.
    const std::string message = sqlite3_errmsg(m_db);
    const int code = sqlite3_extended_errcode(m_db);
    // A COMMIT that failed on a lock leaves the transaction open, and the next save's BEGIN would
    // then fail.
    Exec(m_db, "ROLLBACK");
    Fail(message.c_str(), code);
    return false;
}

}  // namespace platform
