#include "platform/services/FileLocalization.h"

#include <algorithm>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/storage/Files.h"
#include "platform/storage/SettingsStore.h"

namespace platform {

using nlohmann::json;

namespace {
json ReadObject(const std::filesystem::path& path, std::string& problem) {
    const files::FileRead read = files::ReadFile(path);
    if (!read.bytes) {
        problem = "cannot read the file: " + read.problem;
        return {};
    }
    const std::optional<std::string>& text = read.bytes;
    json parsed = json::parse(*text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        problem = "not a JSON object";
        return {};
    }
    return parsed;
}

std::string StringMember(const json& object, const char* name) {
    auto it = object.find(name);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Whether a language is offered in the lists: only an explicit `"listed": false` hides one.
bool ListedMember(const json& object) {
    auto it = object.find("listed");
    return it == object.end() || !it->is_boolean() || it->get<bool>();
}
}  // namespace

FileLocalization::FileLocalization(SettingsStore& settings, Logger& log) : m_settings(settings), m_log(log) {}

void FileLocalization::ReadTable(const std::filesystem::path& contentRoot, const std::string& file, const std::string& defaultTable,
                                 std::map<std::string, Table, std::less<>>& into) {
    std::string problem;
    const json table = ReadObject(contentRoot / file, problem);
    if (!problem.empty()) {
        m_log.Error("String table '{}': {}", file, problem);
        return;
    }
    ReadEntries(table, file, defaultTable, into);
}

bool FileLocalization::ReadEntries(const json& table, const std::string& file, const std::string& defaultTable,
                                   std::map<std::string, Table, std::less<>>& into) {
    auto entries = table.find("entries");
    if (entries == table.end() || !entries->is_object()) {
        m_log.Error("String table '{}' ('entries'): expected an object", file);
        return false;
    }
    std::string tableName = StringMember(table, "table");
    if (tableName.empty()) tableName = defaultTable;
    Table& texts = into[tableName];
    for (auto it = entries->begin(); it != entries->end(); ++it) {
        if (it->is_string()) texts.emplace(it.key(), it->get<std::string>());
        else m_log.Error("String table '{}' entry '{}': expected a string", file, it.key());
    }
    return true;
}

void FileLocalization::AddDroppedTables(const std::filesystem::path& folder, const std::filesystem::path& contentRoot,
                                        const std::string& defaultTable, const std::set<std::filesystem::path>& listed,
                                        std::vector<LocaleInfo>& locales,
                                        std::vector<std::map<std::string, Table, std::less<>>>& tables) {
    std::error_code error;
    std::vector<std::filesystem::path> dropped;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::filesystem::path path = it->path().lexically_normal();
        if (path.extension() == ".json" && !listed.contains(path) && it->is_regular_file(error)) dropped.push_back(path);
    }
    // By file name, so the ids of dropped languages do not depend on the folder's order.
    std::sort(dropped.begin(), dropped.end());
    for (const std::filesystem::path& path : dropped) {
        const std::string file = path.lexically_relative(contentRoot).generic_string();
        std::string problem;
        const json table = ReadObject(path, problem);
        if (!problem.empty()) {
            m_log.Error("String table '{}': {}", file, problem);
            continue;
        }
        LocaleInfo locale{StringMember(table, "locale"), StringMember(table, "name"), {}, ListedMember(table)};
        if (locale.code.empty()) {
            m_log.Error("String table '{}' ('locale'): expected the language's code; the table is left out", file);
            continue;
        }
        const bool known = std::any_of(locales.begin(), locales.end(), [&](const LocaleInfo& other) { return other.code == locale.code; });
        if (known) {
            m_log.Error("String table '{}': the language '{}' is already in the list; the table is left out", file, locale.code);
            continue;
        }
        std::map<std::string, Table, std::less<>> localeTables;
        if (!ReadEntries(table, file, defaultTable, localeTables)) continue;
        if (locale.name.empty()) locale.name = locale.code;
        const std::string flag = "pictures/flags/" + locale.code + ".png";
        if (std::filesystem::is_regular_file(contentRoot / flag, error)) locale.flag = flag;
        m_log.Info("String table '{}' adds the language '{}' ({}) as id {}", file, locale.code, locale.name, locales.size());
        locales.push_back(std::move(locale));
        tables.push_back(std::move(localeTables));
    }
}

bool FileLocalization::LoadLocales(const std::filesystem::path& indexFile, const std::filesystem::path& contentRoot) {
    std::string problem;
    const json index = ReadObject(indexFile, problem);
    if (!problem.empty()) {
        m_log.Error("String tables '{}': {}", indexFile.string(), problem);
        return false;
    }
    auto list = index.find("locales");
    if (list == index.end() || !list->is_array()) {
        m_log.Error("String tables '{}' ('locales'): expected a list", indexFile.string());
        return false;
    }
    const std::string defaultTable = StringMember(index, "table");
    std::vector<LocaleInfo> locales;
    std::vector<std::map<std::string, Table, std::less<>>> tables;
    std::set<std::filesystem::path> listedFiles{indexFile.lexically_normal()};
    for (size_t i = 0; i < list->size(); ++i) {
        const json& entry = (*list)[i];
        LocaleInfo locale;
        if (entry.is_object()) {
            locale.code = StringMember(entry, "code");
            locale.name = StringMember(entry, "name");
            locale.flag = StringMember(entry, "flag");
            locale.listed = ListedMember(entry);
        }
        if (locale.code.empty()) {
            m_log.Error("String tables '{}' entry {} ('code'): expected a string", indexFile.string(), i);
            continue;
        }
        std::map<std::string, Table, std::less<>> localeTables;
        const std::string file = StringMember(entry, "file");
        if (file.empty()) m_log.Error("String tables '{}' entry {} ('file'): expected a string", indexFile.string(), i);
        else ReadTable(contentRoot, file, defaultTable, localeTables);
        if (!file.empty()) listedFiles.insert((contentRoot / file).lexically_normal());
        locales.push_back(std::move(locale));
        tables.push_back(std::move(localeTables));
    }
    AddDroppedTables(indexFile.parent_path(), contentRoot, defaultTable, listedFiles, locales, tables);
    m_locales = std::move(locales);
    m_tables = std::move(tables);
    m_reported.clear();

    const int previous = m_selected;
    m_selected = m_locales.empty() ? -1 : 0;
    const std::string stored = m_settings.GetString(kSelectedLocaleKey);
    for (size_t i = 0; i < m_locales.size(); ++i)
        if (m_locales[i].code == stored) m_selected = static_cast<int>(i);
    if (previous != -1 || m_selected != -1) NotifyLocaleChanged();
    return true;
}

bool FileLocalization::SelectLocaleAt(int index) {
    if (index < 0 || index >= static_cast<int>(m_locales.size())) return false;
    m_settings.SetString(kSelectedLocaleKey, m_locales[static_cast<size_t>(index)].code);
    m_settings.Save();
    if (index == m_selected) return true;
    m_selected = index;
    NotifyLocaleChanged();
    return true;
}

const std::string* FileLocalization::Find(int localeIndex, std::string_view table, std::string_view key) const {
    if (localeIndex < 0 || localeIndex >= static_cast<int>(m_tables.size())) return nullptr;
    const auto& tables = m_tables[static_cast<size_t>(localeIndex)];
    auto t = tables.find(table);
    if (t == tables.end()) return nullptr;
    auto e = t->second.find(key);
    return e == t->second.end() ? nullptr : &e->second;
}

void FileLocalization::ReportMissing(int localeIndex, std::string_view table, std::string_view key, bool fellBack) {
    const std::string code = localeIndex >= 0 && localeIndex < static_cast<int>(m_locales.size())
                                 ? m_locales[static_cast<size_t>(localeIndex)].code
                                 : std::string("none");
    std::string id = fmt::format("{}\n{}\n{}", code, table, key);
    if (!m_reported.insert(std::move(id)).second) return;
    if (fellBack)
        m_log.Warning("Localization: '{}' has no text for '{}' in table '{}'; the {} text is shown.", code, key, table,
                      m_locales.front().code);
    else
        m_log.Warning("Localization: no text for '{}' in table '{}'; the key is shown.", key, table);
}

}  // namespace platform
