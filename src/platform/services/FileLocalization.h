#pragma once

// The localization of the app and of every test that shows texts: string tables read
// from JSON files of the content. The locale index names the languages in order:
//   { "table": T, "locales": [ { "code", "name", "file", "flag" }, ... ] }
// and each locale's file holds `{ "table": T, "locale": code, "entries": { key: text } }`.
// File paths in the index are relative to the content root given with it. A table file
// dropped into the index's folder without being listed joins the list after the listed
// ones (in file-name order), named by its own "locale" and "name", so a language can be
// added to a pack without touching the index or the app.

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/services/Localization.h"

namespace platform {

class Logger;
class SettingsStore;

class FileLocalization final : public Localization {
public:
    // Both must outlive the service.
    FileLocalization(SettingsStore& settings, Logger& log);

    // Replaces the locales by those of the index file. A locale whose table cannot be
    // read stays in the list (language ids keep their positions) with no entries, and an
    // error line says why. The stored selection is applied; without one, the first
    // locale is selected. False when the index itself cannot be read.
    bool LoadLocales(const std::filesystem::path& indexFile, const std::filesystem::path& contentRoot);
    // The content root defaults to the folder above the index's own folder
    // (`<root>/strings/locales.json`).
    bool LoadLocales(const std::filesystem::path& indexFile) { return LoadLocales(indexFile, indexFile.parent_path().parent_path()); }

    const std::vector<LocaleInfo>& AvailableLocales() const override { return m_locales; }
    int SelectedLocaleIndex() const override { return m_selected; }
    bool SelectLocaleAt(int index) override;

protected:
    const std::string* Find(int localeIndex, std::string_view table, std::string_view key) const override;
    void ReportMissing(int localeIndex, std::string_view table, std::string_view key, bool fellBack) override;

private:
    using Table = std::map<std::string, std::string, std::less<>>;
    // Reads one locale's string table file into `into`; problems are logged and skipped.
    void ReadTable(const std::filesystem::path& contentRoot, const std::string& file, const std::string& defaultTable,
                   std::map<std::string, Table, std::less<>>& into);
    // Fills `into` from the table's "entries"; false (and an error line) when it has none.
    bool ReadEntries(const nlohmann::json& table, const std::string& file, const std::string& defaultTable,
                     std::map<std::string, Table, std::less<>>& into);
    // The tables beside the index that it does not list, each a language of its own.
    void AddDroppedTables(const std::filesystem::path& folder, const std::filesystem::path& contentRoot, const std::string& defaultTable,
                          const std::set<std::filesystem::path>& listed, std::vector<LocaleInfo>& locales,
                          std::vector<std::map<std::string, Table, std::less<>>>& tables);
    SettingsStore& m_settings;
    Logger& m_log;
    std::vector<LocaleInfo> m_locales;
    // Per locale: table name -> entries.
    std::vector<std::map<std::string, Table, std::less<>>> m_tables;
    int m_selected = -1;
    std::set<std::string, std::less<>> m_reported;
};

}  // namespace platform
