/*
 * Keeps the user's own callers in three places that must agree: a JSON list in the settings, the
 * entries in memory, and the picture and clip files in one folder. Loading checks each stored
 * entry and its files, clears leftovers and derives the character configs. A change is made on a
 * copy of the list, stored, and only then taken over in memory; files that fall out of use are
 * deleted last, so a failed save loses nothing.
 */
#include "data/OwnCallers.h"

#include <algorithm>
#include <limits>
#include <set>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/media/Recorder.h"
#include "platform/storage/Files.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Utf8.h"

namespace brondel {

namespace {

using Json = nlohmann::ordered_json;

Json ToJson(const std::vector<OwnCaller>& callers) {
    Json list = Json::array();
    for (const OwnCaller& caller : callers)
        list.push_back({{"index", caller.index}, {"name", caller.name}, {"picture", caller.picture}, {"clip", caller.clip}});
    return list;
}

// One stored entry, or why it cannot be taken.
std::optional<OwnCaller> FromJson(const Json& entry, std::string& problem) {
    if (!entry.is_object()) {
        problem = "not an object";
        return std::nullopt;
    }
    OwnCaller caller;
    // Reads a text field; a missing field and one of another type both give false, so the entry is
    // refused instead of get() throwing.
    const auto text = [&](const char* field, std::string& out) {
        const auto it = entry.find(field);
        if (it == entry.end() || !it->is_string()) return false;
        out = it->get<std::string>();
        return true;
    };
    const auto index = entry.find("index");
    // A missing or non-integer index becomes 0, which the range check below refuses.
    const int64_t number = index != entry.end() && index->is_number_integer() ? index->get<int64_t>() : 0;
    // The top value is excluded because ReadList adds one to the index: 2147483646 still gives a
    // valid next index, while 2147483647 would overflow an int.
    if (number < OwnCallers::kFirstIndex || number > std::numeric_limits<int32_t>::max() - 1) {
        problem = "no index of its own";
        return std::nullopt;
    }
    caller.index = static_cast<int>(number);
    if (!text("name", caller.name) || !IsValidCallerName(caller.name)) {
        problem = "no name of 1 to 30 characters";
        return std::nullopt;
    }
    // Both names are later joined to the folder for reading and for deleting, so nothing but a
    // plain file name may pass.
    if (!text("picture", caller.picture) || !platform::files::IsSafeFileName(caller.picture) || !text("clip", caller.clip) ||
        !platform::files::IsSafeFileName(caller.clip)) {
        problem = "a file name that is not a plain name";
        return std::nullopt;
    }
    return caller;
}

}  // namespace

// Strips spaces and tabs only. For "  Ivo " first is 2 and last is 4, so three characters from
// position 2 are kept: "Ivo". A blank name gives an empty result.
std::string TrimmedName(const std::string& name) {
    const size_t first = name.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    const size_t last = name.find_last_not_of(" \t");
    return name.substr(first, last - first + 1);
}

// A name with outer spaces is refused, not trimmed, so input has to go through TrimmedName first.
// Text that Sanitize would alter is refused too, and the length limit uses utf8::Length instead of
// the byte count.
bool IsValidCallerName(const std::string& name) {
    const std::string trimmed = TrimmedName(name);
    if (trimmed.empty() || trimmed != name || platform::utf8::Sanitize(name) != name) return false;
    const size_t length = platform::utf8::Length(name);
    if (length > static_cast<size_t>(OwnCallers::kMaxNameLength)) return false;
    // Without the cast, bytes of multi-byte characters could be negative where char is signed and
    // would be taken for control characters.
    return std::none_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
}

OwnCallers& OwnCallers::Of(platform::Engine& engine) { return engine.State<OwnCallers>(); }

// The order matters: the folder must be set before ReadList checks files in it, the clean-up needs
// the finished list to know which files are named, and the configs are derived from what remains.
void OwnCallers::Load(platform::Engine& engine) {
    platform::Logger& log = engine.Log();
    m_dataFolder = engine.services().dataFolder;
    m_callers.clear();
    m_nextIndex = kFirstIndex;
    const bool listRead = ReadList(*engine.services().settings, log);
    RemoveUnnamedFiles(listRead, log);
    Rebuild();
}

bool OwnCallers::ReadList(platform::SettingsStore& store, platform::Logger& log) {
    if (!store.HasKey(kStoreKey)) return false;
    // With exceptions switched off, malformed text gives a discarded value, which is not an array
    // and so ends in the error below.
    const Json list = Json::parse(store.GetString(kStoreKey), nullptr, false);
    if (!list.is_array()) {
        log.Error("Own callers: the stored list is not a JSON array; no caller of the user's is listed");
        return false;
    }
    std::set<int> seen;
    for (const Json& entry : list) {
        std::string problem;
        std::optional<OwnCaller> caller = FromJson(entry, problem);
        if (!caller) {
            log.Error("Own callers: a stored entry is left out: {}", problem);
            continue;
        }
        // Raised before the checks below, so the index of an entry left out there is not handed
        // out to a new caller in this run.
        m_nextIndex = std::max(m_nextIndex, caller->index + 1);
        if (!seen.insert(caller->index).second) {
            log.Error("Own callers: a second entry with index {} is left out", caller->index);
            continue;
        }
        if (!platform::files::RegularFileSize(Folder() / caller->picture) || !platform::files::RegularFileSize(Folder() / caller->clip)) {
            log.Error("Own callers: the files of '{}' are missing; the caller is left out", caller->name);
            continue;
        }
        m_callers.push_back(std::move(*caller));
    }
    return true;
}

void OwnCallers::RemoveUnnamedFiles(bool listRead, platform::Logger& log) {
    // What a save cut short left behind: files in the folder that no entry names. Only once
    // the list was read, so an unreadable list never costs the user their callers' files.
    std::error_code error;
    // No folder yet means nothing to clean; the error_code form reports a failure without
    // throwing.
    if (!std::filesystem::is_directory(Folder(), error)) return;
    std::set<std::string> named;
    for (const OwnCaller& caller : m_callers) named.insert({caller.picture, caller.clip});
    for (const auto& item : std::filesystem::directory_iterator(Folder(), error)) {
        const std::string name = item.path().filename().string();
        const bool unfinished = name.ends_with(platform::Recorder::kPartialSuffix) || name.ends_with(".tmp");
        // A file that a caller names is kept whatever its ending. Of the others, unfinished ones
        // always go, and finished ones only when the list was read.
        if (named.contains(name) || !(unfinished || listRead)) continue;
        std::filesystem::remove(item.path(), error);
        log.Info("Own callers: removed {}, which no caller names", name);
    }
}

// The pointer leads into m_callers, so it must not be kept across Load, Put or Remove. The same
// holds for Config and m_configs.
const OwnCaller* OwnCallers::Find(int index) const {
    for (const OwnCaller& caller : m_callers)
        if (caller.index == index) return &caller;
    return nullptr;
}

const CharacterConfig* OwnCallers::Config(int index) const {
    for (const CharacterConfig& config : m_configs)
        if (config.index == index) return &config;
    return nullptr;
}

std::filesystem::path OwnCallers::ClipFile(int index) const {
    const OwnCaller* caller = Find(index);
    // An unknown index gives an empty path, not the folder.
    return caller ? Folder() / caller->clip : std::filesystem::path{};
}

// Derives all configs anew, in the order of m_callers; it has to run after each change of that
// list, or Config would answer from the old one.
void OwnCallers::Rebuild() {
    m_configs.clear();
    for (const OwnCaller& caller : m_callers) {
        CharacterConfig config;
        config.index = caller.index;
        config.nameCharacter = caller.name;
        // The picture "a.png" becomes the user picture prefix followed by "callers/a.png"; the
        // icon and the large image share it.
        config.icon.path = std::string(platform::kUserPicturePrefix) + kFolder + "/" + caller.picture;
        config.ImageCharacter.path = config.icon.path;
        m_configs.push_back(std::move(config));
    }
}

// Writes the candidate list passed in, not m_callers, so that Put and Remove can drop their copy
// when this returns false.
bool OwnCallers::Store(platform::Engine& engine, const std::vector<OwnCaller>& callers) {
    platform::SettingsStore& store = *engine.services().settings;
    const bool had = store.HasKey(kStoreKey);
    const std::string before = store.GetString(kStoreKey);
    store.SetString(kStoreKey, ToJson(callers).dump());
    if (store.Save()) return true;
    engine.Log().Error("Own callers: the list could not be stored; it stays as it was");
    // Puts the store's own value back, so that a later save of some other setting does not write
    // the rejected list. A key that did not exist is deleted, so HasKey answers as before.
    if (had) store.SetString(kStoreKey, before);
    else store.DeleteKey(kStoreKey);
    return false;
}

void OwnCallers::RemoveFiles(const OwnCaller& caller) const {
    std::error_code error;
    // Put blanks the names that must stay; joined to the folder, an empty name would point at the
    // folder itself. Failures to delete are ignored.
    for (const std::string& name : {caller.picture, caller.clip})
        if (!name.empty()) std::filesystem::remove(Folder() / name, error);
}

bool OwnCallers::Put(platform::Engine& engine, const OwnCaller& caller) {
    // Deleting replaced files needs the folder, which is still empty if Load has not run.
    if (m_dataFolder.empty()) m_dataFolder = engine.services().dataFolder;
    std::vector<OwnCaller> next = m_callers;
    const auto same = std::find_if(next.begin(), next.end(), [&](const OwnCaller& c) { return c.index == caller.index; });
    std::optional<OwnCaller> replaced;
    if (same != next.end()) {
        replaced = *same;
        *same = caller;
    } else {
        // A new caller goes to the front, while a replaced one keeps its place.
        next.insert(next.begin(), caller);
    }
    if (!Store(engine, next)) return false;
    m_callers = std::move(next);
    // Never lowers the counter: after caller 1005 the next is 1006, and replacing 1002 leaves it
    // there.
    m_nextIndex = std::max(m_nextIndex, caller.index + 1);
    if (replaced) {
        // Only the files the new entry no longer names go.
        OwnCaller old = *replaced;
        // If the new entry changes the picture but keeps the clip, the clip's name is blanked here
        // and only the old picture is deleted.
        if (old.picture == caller.picture) old.picture.clear();
        if (old.clip == caller.clip) old.clip.clear();
        RemoveFiles(old);
    }
    Rebuild();
    engine.Log().Info("Own callers: '{}' is kept as caller {}", caller.name, caller.index);
    return true;
}

// False for an unknown index as well as for a failed save; in both cases the entry and its files
// stay.
bool OwnCallers::Remove(platform::Engine& engine, int index) {
    std::vector<OwnCaller> next = m_callers;
    const auto it = std::find_if(next.begin(), next.end(), [&](const OwnCaller& c) { return c.index == index; });
    if (it == next.end()) return false;
    // Copied before the erase, since its file names and its name are still needed afterwards.
    const OwnCaller gone = *it;
    next.erase(it);
    if (!Store(engine, next)) return false;
    m_callers = std::move(next);
    RemoveFiles(gone);
    Rebuild();
    engine.Log().Info("Own callers: '{}' was deleted", gone.name);
    return true;
}

}  // namespace brondel
