/*
 * Loads the languages and their texts from JSON files and keeps track of which language is
 * selected. LoadLocales reads the index file, then AddDroppedTables adds further languages from
 * files in the same folder that the index doesn't name. Each language has the same position in
 * m_locales and m_tables, and that position is the id used by selection and lookup, so both lists
 * must grow together. Faulty input is logged and costs as little as possible: one entry, one table
 * or one language.
 */
#include "platform/services/FileLocalization.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/storage/Files.h"
#include "platform/storage/SettingsStore.h"

namespace platform {

using nlohmann::json;

namespace {
// Stands in for each byte that is not UTF-8, so one bad text costs its entry, not its
// table: a noncharacter (U+FFFF) that no text of a table holds.
constexpr std::string_view kBadByte = "\xEF\xBF\xBF";

// The length of the valid UTF-8 sequence at `at`, 0 when there is none.
size_t Utf8SequenceAt(std::string_view text, size_t at) {
    // Plain char may be signed, which would turn bytes from 0x80 up into negative numbers and
    // break the comparisons below.
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) return 1;
    size_t length = 0;
    uint32_t low = 0;
    uint32_t point = 0;
    // For C3 A9 the lead gives 3 and the next byte adds its low six bits: 3 * 64 + 0x29 = 0xE9. C0
    // and C1 are refused since they could only start overlong forms.
    if (lead >= 0xC2 && lead <= 0xDF) length = 2, low = 0x80, point = lead & 0x1F;
    else if (lead >= 0xE0 && lead <= 0xEF) length = 3, low = 0x800, point = lead & 0x0F;
    else if (lead >= 0xF0 && lead <= 0xF4) length = 4, low = 0x10000, point = lead & 0x07;
    else return 0;
    // Checked before the following bytes are read, so a sequence cut off at the end of the text
    // isn't read past it.
    if (at + length > text.size()) return 0;
    for (size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return 0;
        point = (point << 6) | (byte(at + i) & 0x3F);
    }
    // Refuses overlong forms, surrogates and values past the Unicode range. E0 80 80 passes the
    // byte checks but yields 0, below the 0x800 a three-byte form must reach.
    if (point < low || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return 0;
    return length;
}

// The text with every byte that is not part of valid UTF-8 replaced by kBadByte.
std::string MarkBadBytes(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        const size_t length = Utf8SequenceAt(text, at);
        if (length == 0) {
            out += kBadByte;
            // Moves on by one byte only, so C3 41 becomes one marker followed by an intact "A".
            ++at;
        } else {
            out.append(text.substr(at, length));
            at += length;
        }
    }
    return out;
}

// Success shows only in `problem` staying empty, so callers pass in an empty string and test it
// before using the result.
json ReadObject(const std::filesystem::path& path, std::string& problem) {
    const files::FileRead read = files::ReadFile(path);
    if (!read.bytes) {
        problem = "cannot read the file: " + read.problem;
        return {};
    }
    const std::optional<std::string>& text = read.bytes;
    // With the last argument false a syntax error gives a discarded value instead of an exception.
    json parsed = json::parse(*text, nullptr, false);
    // A text that is not UTF-8 makes the whole file unparsable; marked, the rest can load.
    if (parsed.is_discarded()) parsed = json::parse(MarkBadBytes(*text), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        problem = "not a JSON object";
        return {};
    }
    return parsed;
}

// A key for a log line: bad bytes shown as the replacement character.
std::string ShownKey(std::string key) {
    for (size_t at = 0; (at = key.find(kBadByte, at)) != std::string::npos;) key.replace(at, kBadByte.size(), "\xEF\xBF\xBD");
    return key;
}

// A missing member and one of another type both give an empty string, which callers treat as not
// given.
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

// On failure `into` stays untouched, so a language from the index remains selectable but has no
// texts.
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

// False means there was no usable "entries" object and `into` is unchanged. A bad single entry is
// skipped and the result is still true.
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
        if (!it->is_string()) {
            m_log.Error("String table '{}' entry '{}': expected a string", file, ShownKey(it.key()));
            continue;
        }
        std::string text = it->get<std::string>();
        if (it.key().find(kBadByte) != std::string::npos || text.find(kBadByte) != std::string::npos) {
            m_log.Error("String table '{}' entry '{}': not valid UTF-8; the entry is left out", file, ShownKey(it.key()));
            continue;
        }
        texts.emplace(it.key(), std::move(text));
    }
    return true;
}

void FileLocalization::AddDroppedTables(const std::filesystem::path& folder, const std::filesystem::path& contentRoot,
                                        const std::string& defaultTable, const std::set<std::filesystem::path>& listed,
                                        std::vector<LocaleInfo>& locales, std::vector<std::map<std::string, Table, std::less<>>>& tables) {
    std::error_code error;
    std::vector<std::filesystem::path> dropped;
    // Looks at this folder only, not its subfolders. An error ends the scan without throwing, and
    // the files found until then are still used.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::filesystem::path path = it->path().lexically_normal();
        // Both sides of the comparison are normalised, so "tables/./en.json" in the index still
        // matches "tables/en.json" here.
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
        // The list already holds the index's languages and the files added before this one, so the
        // first to claim a code keeps it.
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
        // The size before the push is the new id: with three languages present, ids 0 to 2, this
        // one gets 3.
        m_log.Info("String table '{}' adds the language '{}' ({}) as id {}", file, locale.code, locale.name, locales.size());
        locales.push_back(std::move(locale));
        tables.push_back(std::move(localeTables));
    }
}

// Everything is built in local lists and moved into the members at the end, so an unusable index
// leaves the languages loaded earlier in place.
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
    // The index lies in the folder that is scanned later, so it's listed here to keep it from
    // being read as a language.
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
        // Also catches entries that aren't objects. A skipped entry takes no id: if entry 1 is
        // dropped, entry 2 becomes id 1.
        if (locale.code.empty()) {
            m_log.Error("String tables '{}' entry {} ('code'): expected a string", indexFile.string(), i);
            continue;
        }
        // A picture or table named outside the pack is never opened.
        if (!locale.flag.empty() && !files::IsInsideFolder(contentRoot / locale.flag, contentRoot)) {
            m_log.Error("String tables '{}' entry {} ('flag'): '{}' is not inside the pack; no flag is shown", indexFile.string(), i,
                        locale.flag);
            locale.flag.clear();
        }
        std::map<std::string, Table, std::less<>> localeTables;
        const std::string file = StringMember(entry, "file");
        if (file.empty()) m_log.Error("String tables '{}' entry {} ('file'): expected a string", indexFile.string(), i);
        else if (!files::IsInsideFolder(contentRoot / file, contentRoot))
            m_log.Error("String tables '{}' entry {} ('file'): '{}' is not inside the pack; the language has no texts", indexFile.string(),
                        i, file);
        else ReadTable(contentRoot, file, defaultTable, localeTables);
        // Noted even when reading failed, so the folder scan doesn't try the same file a second
        // time.
        if (!file.empty()) listedFiles.insert((contentRoot / file).lexically_normal());
        locales.push_back(std::move(locale));
        tables.push_back(std::move(localeTables));
    }
    // Runs after the index's entries, so added files never shift their ids.
    AddDroppedTables(indexFile.parent_path(), contentRoot, defaultTable, listedFiles, locales, tables);
    m_locales = std::move(locales);
    m_tables = std::move(tables);
    m_reported.clear();

    const int previous = m_selected;
    // The first language is the default until a stored code matches. Storing the code, not the id,
    // lets the choice survive a reordered index.
    m_selected = m_locales.empty() ? -1 : 0;
    const std::string stored = m_settings.GetString(kSelectedLocaleKey);
    for (size_t i = 0; i < m_locales.size(); ++i)
        if (m_locales[i].code == stored) m_selected = static_cast<int>(i);
    // Notifies even if the id is the same, since the texts behind it may have changed. Only going
    // from no language to none stays silent.
    if (previous != -1 || m_selected != -1) NotifyLocaleChanged();
    return true;
}

bool FileLocalization::SelectLocaleAt(int index) {
    if (index < 0 || index >= static_cast<int>(m_locales.size())) return false;
    // Saved before the check for an unchanged selection, because the current language may be just
    // the default and not yet stored.
    m_settings.SetString(kSelectedLocaleKey, m_locales[static_cast<size_t>(index)].code);
    m_settings.Save();
    if (index == m_selected) return true;
    m_selected = index;
    NotifyLocaleChanged();
    return true;
}

// Looks in the given language only, with no fallback. The pointer leads into m_tables, so it must
// not be kept across a LoadLocales.
const std::string* FileLocalization::Find(int localeIndex, std::string_view table, std::string_view key) const {
    if (localeIndex < 0 || localeIndex >= static_cast<int>(m_tables.size())) return nullptr;
    const auto& tables = m_tables[static_cast<size_t>(localeIndex)];
    auto t = tables.find(table);
    if (t == tables.end()) return nullptr;
    auto e = t->second.find(key);
    return e == t->second.end() ? nullptr : &e->second;
}

// Warns once per language, table and key until the next load. `fellBack` may be true only when
// there is a first language, whose code is then read.
void FileLocalization::ReportMissing(int localeIndex, std::string_view table, std::string_view key, bool fellBack) {
    const std::string code = localeIndex >= 0 && localeIndex < static_cast<int>(m_locales.size())
                                 ? m_locales[static_cast<size_t>(localeIndex)].code
                                 : std::string("none");
    // The line breaks keep the parts apart; without them table "ab" with key "c" would equal table
    // "a" with key "bc".
    std::string id = fmt::format("{}\n{}\n{}", code, table, key);
    if (!m_reported.insert(std::move(id)).second) return;
    if (fellBack)
        m_log.Warning("Localization: '{}' has no text for '{}' in table '{}'; the {} text is shown.", code, key, table,
                      m_locales.front().code);
    else m_log.Warning("Localization: no text for '{}' in table '{}'; the key is shown.", key, table);
}

}  // namespace platform
