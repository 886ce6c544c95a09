#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {
class Engine;
}

namespace brondel {

struct MyVideoItemData {
    std::string Icon;  // a picture shown instead of the thumbnail; never set by the app
    std::string Name;
    std::string Des;
    std::string Url;
    std::string UrlThumb;

    MyVideoItemData() = default;
    MyVideoItemData(std::string name, std::string des, std::string url, std::string urlThumb)
        : Name(std::move(name)), Des(std::move(des)), Url(std::move(url)), UrlThumb(std::move(urlThumb)) {}
    friend bool operator==(const MyVideoItemData&, const MyVideoItemData&) = default;
};

struct MyVideoInfo {
    int Index = 0;
    std::vector<MyVideoItemData> Videos;
};

// The user's recorded videos, stored as one JSON text under "vd".
class MyVideoData {
public:
    static constexpr const char* kKey = "vd";

    MyVideoInfo Info;
    int Index = 0;
    std::vector<MyVideoItemData> Videos;
    MyVideoItemData Current;

    // A missing, empty or unreadable record means no videos (an unreadable one is logged).
    void Load(platform::Engine& engine);
    // The stored text as a record; empty when it is not one.
    static std::optional<MyVideoInfo> Parse(std::string_view text);
    void Save(platform::Engine& engine);
    void Add(platform::Engine& engine, const std::string& url, int time, const std::string& thumbPath);
    // Takes the entry out and deletes its files; the running number is not lowered.
    void Remove(platform::Engine& engine, const MyVideoItemData& item);

    static nlohmann::ordered_json ToJson(const MyVideoInfo& info);
};

}  // namespace brondel
