/*
 * Getters and setters work on the map in memory alone, and a change that really alters it marks it
 * dirty. Save hands the whole map to the backend's Persist only while that mark is set. A backend
 * reports failures through ReportProblem, which remembers the kind as well as announcing it, so a
 * listener set later still hears of it.
 */
#include "platform/storage/SettingsStore.h"

namespace platform {

int SettingsStore::GetInt(std::string_view key, int fallback) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return fallback;
    if (const int* value = std::get_if<int>(&it->second)) return *value;
    return fallback;
}

float SettingsStore::GetFloat(std::string_view key, float fallback) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return fallback;
    if (const float* value = std::get_if<float>(&it->second)) return *value;
    return fallback;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view fallback) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return std::string(fallback);
    if (const std::string* value = std::get_if<std::string>(&it->second)) return *value;
    return std::string(fallback);
}

void SettingsStore::Set(std::string_view key, Value value) {
    auto it = m_values.find(key);
    // Variant equality compares the type too: int 1 over float 1.0 is a change and is written.
    if (it != m_values.end() && it->second == value) return;
    m_values.insert_or_assign(std::string(key), std::move(value));
    m_dirty = true;
}

void SettingsStore::DeleteKey(std::string_view key) {
    auto it = m_values.find(key);
    if (it == m_values.end()) return;
    m_values.erase(it);
    m_dirty = true;
}

void SettingsStore::DeleteAll() {
    if (m_values.empty()) return;
    m_values.clear();
    m_dirty = true;
}

void SettingsStore::SetProblemListener(std::function<void(Problem)> listener) {
    m_listener = std::move(listener);
    if (m_listener && m_problem != Problem::None) m_listener(m_problem);
}

void SettingsStore::ReportProblem(Problem problem) {
    m_problem = problem;
    if (m_listener) m_listener(problem);
}

bool SettingsStore::Save() {
    if (!m_dirty) return true;
    if (!Persist(m_values)) return false;
    // Cleared only after Persist succeeded, so a failed save is tried again by the next one.
    m_dirty = false;
    return true;
}

}  // namespace platform
