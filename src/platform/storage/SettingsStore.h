#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace platform {

// Typed values by key, held in memory and written to durable storage on Save() (and by
// the engine on pause and quit). Reading a key as another type than it holds gives the
// default, as a missing key does.
//
// A backend implements:
//   LoadAll()   – fill the map at start; bad records are skipped with a log line;
//   Persist()   – write the whole map atomically; false when it could not.
class SettingsStore {
public:
    using Value = std::variant<int, float, std::string>;
    // Why stored values could not be read or written. A user is told once per kind: each
    // asks something else of them (close the other program, free space, fix the rights).
    enum class Problem { None, Busy, ReadOnly, DiskFull, Unavailable };

    virtual ~SettingsStore() = default;

    bool HasKey(std::string_view key) const { return m_values.contains(std::string(key)); }
    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    void SetInt(std::string_view key, int value) { Set(key, value); }
    void SetFloat(std::string_view key, float value) { Set(key, value); }
    void SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }
    void DeleteKey(std::string_view key);
    void DeleteAll();
    const std::map<std::string, Value, std::less<>>& Values() const { return m_values; }

    // Durable at once. Unchanged data is not written again.
    bool Save();
    bool IsDirty() const { return m_dirty; }

    // The kind of the last failed load or save; None once one succeeds again.
    Problem LastProblem() const { return m_problem; }
    // Called at each failure (at once for one that happened before it was set).
    void SetProblemListener(std::function<void(Problem)> listener);
    // Moves each time values read from storage replaced those in memory after the start
    // (a store that could not be read at first and was read before a save): whoever keeps
    // a copy of stored values reads them again when it changes.
    uint64_t Generation() const { return m_generation; }

protected:
    virtual bool Persist(const std::map<std::string, Value, std::less<>>& values) = 0;
    void ReportProblem(Problem problem);
    void ClearProblem() { m_problem = Problem::None; }
    void ReplacedFromStorage() { ++m_generation; }
    std::map<std::string, Value, std::less<>> m_values;

private:
    void Set(std::string_view key, Value value);
    bool m_dirty = false;
    Problem m_problem = Problem::None;
    uint64_t m_generation = 0;
    std::function<void(Problem)> m_listener;
};

// Keeps values in memory only; for tests that do not look at the stored form.
class MemorySettingsStore final : public SettingsStore {
protected:
    bool Persist(const std::map<std::string, Value, std::less<>>&) override { return true; }
};

}  // namespace platform
