/*
 * Turns the JSON files of a content pack into the shared catalogues of a ContentLibrary.
 * EnsureLoaded lets one Load through per engine; Load checks the manifest, takes the pack's paths
 * and hosted clips from it, then passes the catalogue files it knows to a PackReader. That reader
 * parses a file and gives every object in its list to an EntryReader, which checks and copies
 * field by field and keeps the first problem. Errors stay local: a bad entry costs that entry, a
 * bad file that catalogue, and only an unusable manifest makes Load fail. The reference numbers
 * are shared by all catalogues of one load through the PackReader's AssetIds.
 */
#include "data/ContentPackLoader.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "data/CatalogueFields.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/FileLocalization.h"
#include "platform/services/Localization.h"
#include "platform/storage/Files.h"

namespace brondel {

using nlohmann::json;

namespace {

// Catalogues that other managers read themselves.
const std::set<std::string, std::less<>> kSoundCatalogues = {"SoundManager", "AudioAsset", "BackgroundMusic", "Ringtones"};

// Accepts relative paths with forward slashes whose segments are neither empty nor "..". One
// trailing slash may name a folder: "a/b/" passes because its last, empty segment ends the path,
// while "a//b" fails on the empty segment in the middle and "/a" on its first character.
bool IsPackPath(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos) return false;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        const std::string_view segment(path.data() + start, end - start);
        const bool folderSlash = segment.empty() && end == path.size() && start > 0;
        if ((segment.empty() && !folderSlash) || segment == "..") return false;
        start = end + 1;
    }
    return true;
}

// Gives each distinct pack path one reference number for the run, so that two fields
// naming the same picture hold the same reference.
class AssetIds {
public:
    // try_emplace inserts only an unseen path, and the counter moves only then. Reading "a.png",
    // "b.png", "a.png" gives 1, 2, 1.
    AssetRef Ref(const std::string& path) {
        auto [it, added] = m_ids.try_emplace(path, m_next);
        if (added) ++m_next;
        return AssetRef{it->second, path};
    }

private:
    std::map<std::string, int64_t, std::less<>> m_ids;
    // Counting starts at 1, so no path is ever given the number 0.
    int64_t m_next = 1;
};

// Reads the fields of one catalogue entry; the first problem is kept and the rest of
// the entry is not looked at. `tableBase` names the entry for the references of its
// nested tables ("file#list/3/").
class EntryReader {
public:
    // The entry and the id table are held by reference and must outlive the reader. `prefix` goes
    // into problem texts only, `tableBase` into the references of nested tables only.
    EntryReader(const json& entry, AssetIds& ids, std::string prefix = {}, std::string tableBase = {})
        : m_entry(entry), m_ids(ids), m_prefix(std::move(prefix)), m_tableBase(std::move(tableBase)) {}

    // The problem text doubles as the failure flag, so every failure has to leave a non-empty
    // text.
    bool Failed() const { return !m_problem.empty(); }
    const std::string& Problem() const { return m_problem; }

    // A whole number is required by JSON type: 3 passes, 3.0 and "3" do not. Like the other
    // overloads, it leaves `out` at its default after a problem.
    void Field(const char* name, int& out) {
        if (const json* v = Find(name, &json::is_number_integer, "expected an integer")) out = v->get<int>();
    }
    void Field(const char* name, bool& out) {
        if (const json* v = Find(name, &json::is_boolean, "expected true or false")) out = v->get<bool>();
    }
    void Field(const char* name, std::string& out) {
        if (const json* v = Find(name, &json::is_string, "expected a string")) out = v->get<std::string>();
    }
    // With Nullable::Yes an explicit null is accepted and leaves `out` as it was. A member that is
    // absent altogether still goes to Find and fails as missing.
    void Field(const char* name, AssetRef& out, Nullable nullable = Nullable::No) {
        if (Failed()) return;
        auto it = m_entry.find(name);
        if (nullable == Nullable::Yes && it != m_entry.end() && it->is_null()) return;
        if (const json* v = Find(name, &json::is_string, "expected a path inside the pack")) PathValue(name, *v, out);
    }
    // Stops at the first bad element and names it by position, such as "name[2]". The paths before
    // it are already in `out` by then, which does no harm because the caller drops a failed entry.
    void Field(const char* name, std::vector<AssetRef>& out) {
        const json* list = Find(name, &json::is_array, "expected a list of paths");
        if (!list) return;
        for (size_t i = 0; i < list->size() && !Failed(); ++i) {
            const std::string field = fmt::format("{}[{}]", name, i);
            if (!(*list)[i].is_string()) return Fail(field, "expected a path inside the pack");
            AssetRef ref;
            PathValue(field, (*list)[i], ref);
            out.push_back(ref);
        }
    }
    void Field(const char* name, GameMode& out) {
        const json* v = Find(name, &json::is_string, "expected \"abc_lore\" or \"words\"");
        if (!v) return;
        if (*v == "abc_lore") out = GameMode::abc_lore;
        else if (*v == "words") out = GameMode::words;
        else Fail(name, "expected \"abc_lore\" or \"words\"");
    }
    // A nested authored table, `{ "Data": [ {...}, ... ] }`, with a reference of its own.
    template <typename TableType>
    void Table(const char* name, AssetRef& ref, std::shared_ptr<const TableType>& out) {
        // The table is built completely before it is handed out as const. Its reference comes from
        // the same id table as the paths, under a key such as "file#list/3/" plus the member name,
        // so the same member of two entries gets two numbers.
        auto table = std::make_shared<TableType>();
        ReadTable(name, table->Data);
        out = std::move(table);
        ref = m_ids.Ref(m_tableBase + name);
    }

private:
    // Unlike the top-level list, which leaves out single bad entries, one bad row here fails the
    // whole entry that owns the table.
    template <typename Item>
    void ReadTable(const char* name, std::vector<Item>& out) {
        const json* table = Find(name, &json::is_object, "expected an object with a list \"Data\"");
        if (!table) return;
        auto data = table->find("Data");
        if (data == table->end() || !data->is_array()) return Fail(fmt::format("{}.Data", name), "expected a list");
        for (size_t i = 0; i < data->size(); ++i) {
            // The row gets a reader of its own whose prefix carries the position, so a problem in
            // the third row reads "('name.Data[2].field'): ...".
            EntryReader item((*data)[i], m_ids, Qualified(fmt::format("{}.Data[{}].", name, i)));
            Item value;
            if (!(*data)[i].is_object()) return Fail(fmt::format("{}.Data[{}]", name, i), "expected an object");
            VisitFields(item, value);
            // The row's text is already qualified by its prefix; passing it through Fail would
            // wrap and prefix it a second time.
            if (item.Failed()) {
                m_problem = item.Problem();
                return;
            }
            out.push_back(std::move(value));
        }
    }
    // The gate for single members: after a first problem it returns null without looking, which is
    // how the remaining fields of an entry are skipped. `check` is one of the json type tests,
    // such as is_string. The pointer returned points into the entry and is valid only as long as
    // that lives.
    const json* Find(const std::string& name, bool (json::*check)() const noexcept, const char* expected) {
        if (Failed()) return nullptr;
        auto it = m_entry.find(name);
        if (it == m_entry.end()) {
            Fail(name, "is missing");
            return nullptr;
        }
        if (!((*it).*check)()) {
            Fail(name, expected);
            return nullptr;
        }
        return &*it;
    }
    // The callers have already checked that `value` is a string; get<std::string> throws on any
    // other type.
    void PathValue(const std::string& name, const json& value, AssetRef& out) {
        const std::string path = value.get<std::string>();
        if (!IsPackPath(path)) return Fail(name, "expected a path inside the pack");
        out = m_ids.Ref(path);
    }
    std::string Qualified(const std::string& name) const { return m_prefix + name; }
    // Keeps the first problem and ignores later ones, so an entry gives a single error line.
    void Fail(const std::string& name, const std::string& message) {
        if (m_problem.empty()) m_problem = fmt::format("('{}'): {}", Qualified(name), message);
    }

    const json& m_entry;
    AssetIds& m_ids;
    std::string m_prefix;
    std::string m_tableBase;
    std::string m_problem;
};

// Gives the parsed object, or nothing after one logged line that starts with `what`. The root must
// be an object because the callers look up members by name.
std::optional<json> ReadJsonFile(const std::filesystem::path& path, const std::string& what, platform::Logger& log) {
    const platform::files::FileRead read = platform::files::ReadFile(path);
    if (!read.bytes) {
        log.Error("{}: cannot read the file: {}", what, read.problem);
        return std::nullopt;
    }
    const std::optional<std::string>& text = read.bytes;
    // With exceptions turned off, a syntax error comes back as a discarded value, which has to be
    // tested before anything else is asked of it.
    json parsed = json::parse(*text, nullptr, false);
    if (parsed.is_discarded()) {
        log.Error("{}: not valid JSON", what);
        return std::nullopt;
    }
    if (!parsed.is_object()) {
        log.Error("{}: expected a JSON object", what);
        return std::nullopt;
    }
    return parsed;
}

// Reads the catalogues of one pack. The same reader must serve all of them, or a picture named in
// two catalogues would get unrelated reference numbers.
class PackReader {
public:
    PackReader(std::filesystem::path folder, platform::Logger& log) : m_folder(std::move(folder)), m_log(log) {}

    // Reads the list `listName` of a catalogue, one entry at a time; bad entries are
    // reported and left out.
    template <typename Entry>
    bool ReadList(const std::string& file, const char* listName, std::vector<Entry>& out,
                  const std::function<void(const json&)>& readTop = {}) {
        const std::string what = fmt::format("Catalogue '{}'", file);
        std::optional<json> catalogue = ReadJsonFile(m_folder / file, what, m_log);
        if (!catalogue) return false;
        auto list = catalogue->find(listName);
        if (list == catalogue->end() || !list->is_array()) {
            m_log.Error("{} ('{}'): expected a list", what, listName);
            return false;
        }
        // Runs once the list is known to be there and before its entries are read, so a catalogue
        // that is refused never reaches the callback.
        if (readTop) readTop(*catalogue);
        // Entries are gathered aside and replace `out` only at the end: a file that cannot be used
        // leaves the old list, and a repeated load does not append to it.
        std::vector<Entry> entries;
        for (size_t i = 0; i < list->size(); ++i) {
            const json& element = (*list)[i];
            if (!element.is_object()) {
                m_log.Error("{} entry {}: expected an object", what, i);
                continue;
            }
            // The index is the position in the file, bad entries included. If entry 1 of four is
            // bad, the log says entry 1 and the result holds entries 0, 2 and 3 at positions 0, 1
            // and 2.
            EntryReader reader(element, m_ids, {}, fmt::format("{}#{}/{}/", file, listName, i));
            Entry entry;
            VisitFields(reader, entry);
            if (reader.Failed()) {
                m_log.Error("{} entry {} {}", what, i, reader.Problem());
                continue;
            }
            entries.push_back(std::move(entry));
        }
        out = std::move(entries);
        return true;
    }

    platform::Logger& log() { return m_log; }

private:
    std::filesystem::path m_folder;
    platform::Logger& m_log;
    AssetIds m_ids;
};

}  // namespace

namespace {

// An optional manifest member naming a path inside the pack.
void ReadPackPath(const json& manifest, const char* name, const std::filesystem::path& packFolder, platform::Logger& log,
                  std::filesystem::path& out) {
    // An absent member is no error. Both there and after a bad value `out` keeps what it held, so
    // the caller clears it first.
    auto it = manifest.find(name);
    if (it == manifest.end()) return;
    if (!it->is_string() || !IsPackPath(it->get<std::string>()))
        log.Error("Content pack '{}' ('{}'): expected a path inside the pack", (packFolder / "pack.json").string(), name);
    else out = packFolder / it->get<std::string>();
}

// Beyond the plain list, this catalogue carries a link to the characters. The callback notes the
// linked file name while the JSON is still in memory.
void ReadConversations(PackReader& pack, ContentLibrary& library, const std::string& file, const std::string& charactersFile) {
    std::string linked;
    pack.ReadList(file, "dataList", library.conversations->dataList, [&](const json& top) {
        if (auto link = top.find("scaryCharacterAsset"); link != top.end() && link->is_string()) linked = link->get<std::string>();
    });
    // The conversations name the character catalogue they belong to; this pack has one,
    // so the link resolves to it.
    library.conversations->scaryCharacterAsset = library.characters;
    // A differing name only gives a warning, since the link has been set regardless. Nothing is
    // compared when either name is unknown.
    if (!linked.empty() && !charactersFile.empty() && linked != charactersFile)
        pack.log().Warning("Catalogue '{}' ('scaryCharacterAsset'): names '{}', not the pack's character catalogue '{}'", file, linked,
                           charactersFile);
}

// "hostedClips": {"<name>.mp4": {"bytes": N, "sha256": "<64 hex digits>"}, ...}; a bad entry
// is left out with a line, and its clip is then taken on its playability alone.
std::shared_ptr<const HostedClips> ReadHostedClips(const json& manifest, const std::string& manifestName, platform::Logger& log) {
    // Each way out returns an object, if need be an empty one, so the library's pointer is never
    // null after a load.
    auto clips = std::make_shared<HostedClips>();
    auto list = manifest.find("hostedClips");
    if (list == manifest.end()) return clips;
    if (!list->is_object()) {
        log.Error("Content pack '{}' ('hostedClips'): expected an object of clips", manifestName);
        return clips;
    }
    for (auto it = list->begin(); it != list->end(); ++it) {
        const json& entry = *it;
        // For an entry that is no object, end() stands in for "not found", so the checks below
        // need no case of their own for it.
        const auto bytes = entry.is_object() ? entry.find("bytes") : entry.end();
        const auto sha = entry.is_object() ? entry.find("sha256") : entry.end();
        // Exactly 64 digits in lower case; a digest with "A" to "F" is refused. The tests run left
        // to right, so the text is read only once it is known to be a string.
        const bool hex = sha != entry.end() && sha->is_string() && sha->get<std::string>().size() == 64 &&
                         sha->get<std::string>().find_first_not_of("0123456789abcdef") == std::string::npos;
        // A parsed size counts as unsigned only when it is a whole number without a minus sign:
        // 1024 passes, -1 and 1024.5 do not.
        if (!platform::files::IsSafeFileName(it.key()) || bytes == entry.end() || !bytes->is_number_unsigned() || !hex) {
            log.Error("Content pack '{}' ('hostedClips.{}'): expected a clip name with \"bytes\" and a lower-case hex \"sha256\"",
                      manifestName, it.key());
            continue;
        }
        clips->emplace(it.key(), HostedClip{bytes->get<std::uint64_t>(), sha->get<std::string>()});
    }
    return clips;
}

// "voiceTracks": ["en", "fr", ...], the language of each sound track of the alphabet clips in
// track order. An older pack has none: its clips carry one voice.
void ReadVideos(PackReader& pack, const std::string& file, VideoAsset& videos) {
    // The callback below only appends, so without this a second load would add the codes to those
    // of the first.
    videos.voiceTracks.clear();
    pack.ReadList(file, "dataList", videos.dataList, [&](const json& top) {
        auto tracks = top.find("voiceTracks");
        if (tracks == top.end()) return;
        // The whole list is checked before any code is taken, because tracks are matched by
        // position and a gap would shift the later ones. An empty list is valid and leaves no
        // codes.
        const bool valid = tracks->is_array() && std::all_of(tracks->begin(), tracks->end(), [](const json& code) {
                               return code.is_string() && !code.get<std::string>().empty();
                           });
        if (!valid) {
            pack.log().Error("Catalogue '{}' ('voiceTracks'): expected a list of language codes; the clips play their first voice", file);
            return;
        }
        for (const json& code : *tracks) videos.voiceTracks.push_back(code.get<std::string>());
    });
}

// Every other catalogue is one list of entries in the library.
using ListReader = void (*)(PackReader&, ContentLibrary&, const std::string& file);
// Maps the manifest's catalogue name to the code that fills its list. The files differ in the name
// of their list member ("dataList", "content", "Data", "data"), and the spelling has to match
// exactly. The result of ReadList is dropped on purpose of this shape: a failed file has logged
// its line and the others go on.
const std::map<std::string, ListReader, std::less<>> kListCatalogues = {
    {"ScaryCharacterAsset",
     [](PackReader& p, ContentLibrary& l, const std::string& f) { p.ReadList(f, "dataList", l.characters->dataList); }},
    {"SelfieAsset", [](PackReader& p, ContentLibrary& l, const std::string& f) { p.ReadList(f, "dataList", l.selfies->dataList); }},
    {"GuessAsset", [](PackReader& p, ContentLibrary& l, const std::string& f) { p.ReadList(f, "content", l.guess->content); }},
    {"VideoAsset", [](PackReader& p, ContentLibrary& l, const std::string& f) { ReadVideos(p, f, *l.videos); }},
    {"VideoAssetWords", [](PackReader& p, ContentLibrary& l, const std::string& f) { ReadVideos(p, f, *l.videoWords); }},
    {"PopUpMessage", [](PackReader& p, ContentLibrary& l, const std::string& f) { p.ReadList(f, "Data", l.popUpMessages->Data); }},
    {"LetterBorder", [](PackReader& p, ContentLibrary& l, const std::string& f) { p.ReadList(f, "Data", l.letterBorders->Data); }},
    {"CustomEnvelope", [](PackReader& p, ContentLibrary& l, const std::string& f) { p.ReadList(f, "data", l.envelopes->data); }},
};

}  // namespace

// Works in two stages: until the manifest has proved usable the library is not touched, and after
// that each part is filled on its own and the result is true.
bool ContentPackLoader::Load(const std::filesystem::path& packFolder, ContentLibrary& library, platform::Logger& log) {
    const std::string manifestName = (packFolder / "pack.json").string();
    std::optional<json> manifest = ReadJsonFile(packFolder / "pack.json", fmt::format("Content pack '{}'", manifestName), log);
    if (!manifest) return false;
    auto catalogues = manifest->find("catalogues");
    if (catalogues == manifest->end() || !catalogues->is_object()) {
        log.Error("Content pack '{}' ('catalogues'): expected an object naming the catalogue files", manifestName);
        return false;
    }

    library.packFolder = packFolder;
    // Cleared because ReadPackPath leaves its target alone when a member is absent; otherwise a
    // path from an earlier pack would remain.
    library.videoHostFolder.clear();
    library.localesFile.clear();
    ReadPackPath(*manifest, "videoHost", packFolder, log, library.videoHostFolder);
    ReadPackPath(*manifest, "strings", packFolder, log, library.localesFile);
    library.hostedClips = ReadHostedClips(*manifest, manifestName, log);

    PackReader pack(packFolder, log);
    // Looked up ahead of the loop: json objects are walked in key order, so "CharAsset" comes up
    // before "ScaryCharacterAsset" and needs this name already.
    std::string charactersFile;
    if (auto it = catalogues->find("ScaryCharacterAsset"); it != catalogues->end() && it->is_string())
        charactersFile = it->get<std::string>();
    for (auto it = catalogues->begin(); it != catalogues->end(); ++it) {
        const std::string& name = it.key();
        // Skipped before the path check, so even a malformed value under these names gives no line
        // here.
        if (kSoundCatalogues.contains(name)) continue;
        if (!it->is_string() || !IsPackPath(it->get<std::string>())) {
            log.Error("Content pack '{}' ('catalogues.{}'): expected a path inside the pack", manifestName, name);
            continue;
        }
        const std::string file = it->get<std::string>();
        // Handled apart from the table because it needs the name of the character file, for which
        // the table's functions have no parameter.
        if (name == "CharAsset") {
            ReadConversations(pack, library, file, charactersFile);
        } else if (auto list = kListCatalogues.find(name); list != kListCatalogues.end()) {
            list->second(pack, library, file);
        } else {
            log.Warning("Catalogue '{}': the catalogue '{}' is not known here and is not read", file, name);
        }
    }
    // Also set when single catalogues failed; their lists then hold what they held before.
    library.loaded = true;
    return true;
}

// Meant to be called by whoever needs the catalogues: the first call with a content folder loads,
// later ones return the same library at once. With an empty folder the flag stays unset, so a
// later call looks again.
ContentLibrary& ContentPackLoader::EnsureLoaded(platform::Engine& engine) {
    ContentLibrary& library = engine.State<ContentLibrary>();
    if (library.loaded) return library;
    const std::filesystem::path& folder = engine.services().contentFolder;
    if (folder.empty()) return library;
    library.loaded = true;  // a pack that cannot be read is reported once, not on every scene load
    if (!Load(folder, library, engine.Log())) return library;
    // Only a pack that names string tables replaces the localization; the tables are loaded before
    // the object is handed over to the engine.
    if (!library.localesFile.empty()) {
        auto localization = std::make_unique<platform::FileLocalization>(*engine.services().settings, engine.Log());
        localization->LoadLocales(library.localesFile, library.packFolder);
        platform::Localization::Install(engine, std::move(localization));
    }
    return library;
}

}  // namespace brondel
