#include "media/MyVideoData.h"

#include <algorithm>
#include <climits>

#include <fmt/format.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/storage/Files.h"
#include "platform/storage/SettingsStore.h"
#include "platform/time/Calendar.h"

namespace brondel {

namespace {
std::string StringMember(const nlohmann::ordered_json& object, const char* name) {
    auto it = object.find(name);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}
}  // namespace

nlohmann::ordered_json MyVideoData::ToJson(const MyVideoInfo& info) {
    nlohmann::ordered_json videos = nlohmann::ordered_json::array();
    for (const auto& v : info.Videos)
        videos.push_back({{"Icon", {{"instanceID", 0}}}, {"Name", v.Name}, {"Des", v.Des}, {"Url", v.Url}, {"UrlThumb", v.UrlThumb}});
    return {{"Index", info.Index}, {"Videos", videos}};
}

std::optional<MyVideoInfo> MyVideoData::Parse(std::string_view text) {
    const auto json = nlohmann::ordered_json::parse(text, nullptr, false);
    if (!json.is_object() || !json.contains("Videos") || !json["Videos"].is_array()) return std::nullopt;
    MyVideoInfo info;
    for (const auto& v : json["Videos"]) {
        if (!v.is_object()) continue;
        info.Videos.emplace_back(StringMember(v, "Name"), StringMember(v, "Des"), StringMember(v, "Url"), StringMember(v, "UrlThumb"));
    }
    // A number outside int keeps the count at 0 rather than wrapping it.
    if (const auto it = json.find("Index"); it != json.end() && it->is_number_integer()) {
        const auto value = it->is_number_unsigned() ? static_cast<long long>(std::min<unsigned long long>(it->get<unsigned long long>(), INT_MAX))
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
}

void MyVideoData::Save(platform::Engine& engine) {
    Info = MyVideoInfo{Index, Videos};
    platform::SettingsStore& store = *engine.services().settings;
    store.SetString(kKey, ToJson(Info).dump());
    store.Save();
}

void MyVideoData::Add(platform::Engine& engine, const std::string& url, int time, const std::string& thumbPath) {
    Index = Videos.empty() ? 1 : Index + 1;
    const platform::DateTime now = engine.services().calendar->Now();
    const int seconds = std::max(0, time);
    Videos.emplace_back(fmt::format("Video {}", Index),
                        fmt::format("{}-{}-{} | {:02}:{:02}", now.month, now.day, now.year, seconds / 60, seconds % 60), url, thumbPath);
}

void MyVideoData::Remove(platform::Engine& engine, const MyVideoItemData& item) {
    auto it = std::find(Videos.begin(), Videos.end(), item);
    if (it == Videos.end()) return;
    // A copy: `item` may be the very entry erased here.
    const MyVideoItemData removed = *it;
    Videos.erase(it);
    const std::filesystem::path& dataFolder = engine.services().dataFolder;
    for (const std::string& path : {removed.Url, removed.UrlThumb}) {
        if (path.empty()) continue;
        // A stored entry can name any path; only the app's own files are ever deleted.
        if (!platform::files::IsInsideFolder(path, dataFolder)) {
            engine.Log().Warning("MyVideoData: '{}' is outside the data folder; the entry was removed and the file left alone", path);
            continue;
        }
        if (!platform::files::Exists(path)) continue;
        if (!platform::files::Delete(path)) engine.Log().Warning("MyVideoData: could not delete '{}'", path);
    }
}

}  // namespace brondel
