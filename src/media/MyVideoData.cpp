/*
 * Keeps the list of recordings in step between the settings store, the files on disk and memory.
 * Load() parses the stored text, makes its paths absolute and then adds unlisted recordings, in
 * that order because the search compares absolute paths. Save() compares the store's generation
 * with the one noted at load and merges the two lists when they differ. Add() changes memory only,
 * so its caller has to save, while Remove() saves by itself before it deletes files. `Index` is
 * the running number behind the video names.
 */
#include "media/MyVideoData.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include <fmt/format.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/media/MediaSystem.h"
#include "platform/storage/Files.h"
#include "platform/storage/SettingsStore.h"
#include "platform/time/Calendar.h"

namespace brondel {

namespace {
std::string StringMember(const nlohmann::ordered_json& object, const char* name) {
    // A missing or non-string member reads as empty, so one damaged field does not cost the whole
    // entry.
    auto it = object.find(name);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}
}  // namespace

nlohmann::ordered_json MyVideoData::ToJson(const MyVideoInfo& info) {
    nlohmann::ordered_json videos = nlohmann::ordered_json::array();
    // Parse() does not read the icon back; each entry is written with the same fixed object in its
    // place.
    for (const auto& v : info.Videos)
        videos.push_back({{"Icon", {{"instanceID", 0}}}, {"Name", v.Name}, {"Des", v.Des}, {"Url", v.Url}, {"UrlThumb", v.UrlThumb}});
    return {{"Index", info.Index}, {"Videos", videos}};
}

std::optional<MyVideoInfo> MyVideoData::Parse(std::string_view text) {
    // With exceptions turned off, broken text yields a discarded value, which fails the
    // is_object() test. contains() has to come before the lookup, because operator[] on a const
    // object must not be given a missing key.
    const auto json = nlohmann::ordered_json::parse(text, nullptr, false);
    if (!json.is_object() || !json.contains("Videos") || !json["Videos"].is_array()) return std::nullopt;
    MyVideoInfo info;
    for (const auto& v : json["Videos"]) {
        // An element that is not an object is dropped and the rest of the list is kept.
        if (!v.is_object()) continue;
        info.Videos.emplace_back(StringMember(v, "Name"), StringMember(v, "Des"), StringMember(v, "Url"), StringMember(v, "UrlThumb"));
    }
    // A number outside int keeps the count at 0 rather than wrapping it.
    if (const auto it = json.find("Index"); it != json.end() && it->is_number_integer()) {
        const auto value = it->is_number_unsigned()
                               ? static_cast<long long>(std::min<unsigned long long>(it->get<unsigned long long>(), INT_MAX))
                               : it->get<long long>();
        if (value >= 0 && value <= INT_MAX) info.Index = static_cast<int>(value);
    }
    return info;
}

void MyVideoData::Load(platform::Engine& engine) {
    Videos.clear();
    const std::string text = engine.services().settings->GetString(kKey, "");
    if (!text.empty()) {
        if (std::optional<MyVideoInfo> info = Parse(text)) {
            Videos = std::move(info->Videos);
            Index = info->Index;
        } else {
            engine.Log().Error("MyVideoData: the stored video list is not readable; starting with none");
        }
    }
    if (Videos.empty()) Index = 0;
    // Noted before the Save() below, which would otherwise take the store for changed and merge,
    // loading everything again.
    m_generation = engine.services().settings->Generation();
    const bool rewritten = ResolvePaths(engine.services().dataFolder);
    const bool adopted = AdoptRecordings(engine);
    if (rewritten || adopted) Save(engine);
}

bool MyVideoData::ResolvePaths(const std::filesystem::path& dataFolder) {
    bool oldForm = false;
    for (MyVideoItemData& video : Videos) {
        for (std::string* path : {&video.Url, &video.UrlThumb}) {
            if (path->empty() || std::filesystem::path(*path).is_absolute()) continue;
            // Stored relative to the data folder; a list of an earlier version stored it relative
            // to the working folder of that run, most often the data folder's parent.
            const std::filesystem::path inside = dataFolder / *path;
            // When no candidate exists this path stands, so the entry of a missing file becomes
            // absolute too.
            std::filesystem::path found = inside;
            if (!platform::files::Exists(inside)) {
                std::error_code error;
                // With the data folder /a/data, recordings/video_3.mp4 has already been tried as
                // /a/data/recordings/video_3.mp4; next come /a/recordings/video_3.mp4 and then the
                // same path under the present working folder.
                for (const std::filesystem::path& candidate : {dataFolder.parent_path() / *path, std::filesystem::absolute(*path, error)})
                    if (!candidate.empty() && platform::files::Exists(candidate)) {
                        found = candidate;
                        oldForm = true;
                        break;
                    }
            }
            *path = found.lexically_normal().string();
        }
    }
    return oldForm;
}

bool MyVideoData::AdoptRecordings(platform::Engine& engine) {
    const std::filesystem::path folder = engine.services().dataFolder / kFolder;
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) return false;
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.path().extension() == ".mp4" && entry.is_regular_file(error)) found.push_back(entry.path());
    // Directory order is unspecified, so sorting makes the numbers given below repeatable. The
    // order is by text: video_10.mp4 comes before video_2.mp4.
    std::sort(found.begin(), found.end());
    const platform::ClipProbe probe = platform::MediaSystem::Of(engine).Probe();
    bool added = false;
    for (const std::filesystem::path& file : found) {
        const bool known = std::any_of(Videos.begin(), Videos.end(), [&](const MyVideoItemData& video) {
            // Both sides are normalised because a/./b and a/b name one file but compare as
            // different paths, which would list a recording twice.
            return std::filesystem::path(video.Url).lexically_normal() == file.lexically_normal();
        });
        if (known) continue;
        const platform::ClipCheck check = probe(file);
        if (!check.playable) {
            engine.Log().Warning("MyVideoData: {} is not in the list and not a whole video ({}); it is left as it is", file.string(),
                                 check.problem);
            continue;
        }
        // The recorder names the picture after the video: video_3.mp4 beside image_3.png.
        std::string stem = file.stem().string();
        if (stem.starts_with("video_")) stem.replace(0, 6, "image_");
        const std::filesystem::path thumb = folder / (stem + ".png");
        // The length is rounded to whole seconds, 12.6 becoming 13, and a missing picture is
        // listed as an empty path.
        Add(engine, file.string(), static_cast<int>(std::lround(check.length)), platform::files::Exists(thumb) ? thumb.string() : "");
        engine.Log().Warning("MyVideoData: the recording {} was missing from the list; it is listed again as {}", file.string(),
                             Videos.back().Name);
        added = true;
    }
    return added;
}

std::string MyVideoData::Write(platform::Engine& engine) const {
    // The paths are shortened in a copy, so the list in memory stays absolute. With the data
    // folder /a/data, /a/data/recordings/x.mp4 is stored as recordings/x.mp4, while a path outside
    // that folder is stored unchanged.
    MyVideoInfo stored{Index, Videos};
    const std::filesystem::path& dataFolder = engine.services().dataFolder;
    for (MyVideoItemData& video : stored.Videos)
        for (std::string* path : {&video.Url, &video.UrlThumb})
            if (!path->empty() && platform::files::IsInsideFolder(*path, dataFolder))
                *path = std::filesystem::path(*path).lexically_normal().lexically_relative(dataFolder).string();
    return ToJson(stored).dump();
}

void MyVideoData::MergeStored(platform::Engine& engine) {
    // Load() clears `Videos`, so the entries held here are set aside first. With A and B stored
    // and B and C held here, the result is A, B, C, and the stored number goes up by one for C.
    // Entries are matched by `Url`, so one that Load() has just adopted from disk is not doubled.
    std::vector<MyVideoItemData> mine = std::move(Videos);
    Load(engine);
    for (MyVideoItemData& video : mine) {
        if (std::any_of(Videos.begin(), Videos.end(), [&](const MyVideoItemData& v) { return v.Url == video.Url; })) continue;
        Videos.push_back(std::move(video));
        ++Index;
    }
}

bool MyVideoData::Save(platform::Engine& engine) {
    platform::SettingsStore& store = *engine.services().settings;
    // The store was read again after this list was loaded (by another record's save): the
    // stored list is taken in first, so this one never writes over it.
    if (store.Generation() != m_generation) MergeStored(engine);
    Info = MyVideoInfo{Index, Videos};
    store.SetString(kKey, Write(engine));
    bool saved = store.Save();
    if (store.Generation() != m_generation) {
        // This very save read the store again, and the store kept its own list.
        MergeStored(engine);
        // Taken again because the merge may have changed both the list and the number.
        Info = MyVideoInfo{Index, Videos};
        store.SetString(kKey, Write(engine));
        saved = store.Save();
    }
    return saved;
}

void MyVideoData::Add(platform::Engine& engine, const std::string& url, int time, const std::string& thumbPath) {
    // An empty list starts again at 1. Otherwise the number runs on past removed entries: with
    // Video 1 to Video 3 listed, removing Video 2 still makes the next one Video 4.
    Index = Videos.empty() ? 1 : Index + 1;
    const platform::DateTime now = engine.services().calendar->Now();
    // A negative length counts as 0. Minutes are not split into hours, so 3725 seconds are shown
    // as 62:05.
    const int seconds = std::max(0, time);
    Videos.emplace_back(fmt::format("Video {}", Index),
                        fmt::format("{}-{}-{} | {:02}:{:02}", now.month, now.day, now.year, seconds / 60, seconds % 60), url, thumbPath);
}

void MyVideoData::Remove(platform::Engine& engine, const MyVideoItemData& item) {
    // All fields must match, not just the path. Of several identical entries the first one goes,
    // and an unknown entry ends the call without a save.
    auto it = std::find(Videos.begin(), Videos.end(), item);
    if (it == Videos.end()) return;
    // A copy: `item` may be the very entry erased here.
    const MyVideoItemData removed = *it;
    Videos.erase(it);
    if (!Save(engine)) {
        engine.Log().Warning("MyVideoData: the list could not be stored without '{}'; its files are kept", removed.Name);
        return;
    }
    const std::filesystem::path& dataFolder = engine.services().dataFolder;
    for (const std::string& path : {removed.Url, removed.UrlThumb}) {
        if (path.empty()) continue;
        // A stored entry can name any path; only the app's own files are ever deleted.
        if (!platform::files::IsInsideFolder(path, dataFolder)) {
            engine.Log().Warning("MyVideoData: '{}' is outside the data folder; the entry was removed and the file left alone", path);
            continue;
        }
        // A file that is already gone is no failure, so nothing is logged for it.
        if (!platform::files::Exists(path)) continue;
        if (!platform::files::Delete(path)) engine.Log().Warning("MyVideoData: could not delete '{}'", path);
    }
}

}  // namespace brondel
