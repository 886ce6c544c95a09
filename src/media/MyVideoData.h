#pragma once

#include <filesystem>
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

// The user's recorded videos, stored as one JSON text under "vd". In memory each path is
// absolute; stored, a path inside the data folder is relative to it, so the list survives
// a start from another working folder or a moved data folder.
class MyVideoData {
public:
    static constexpr const char* kKey = "vd";
    // The recordings' folder inside the data folder.
    static constexpr const char* kFolder = "recordings";

    MyVideoInfo Info;
    int Index = 0;
    std::vector<MyVideoItemData> Videos;
    MyVideoItemData Current;

    // A missing, empty or unreadable record means no videos (an unreadable one is logged).
    // A finished, playable recording in the recordings folder that the list does not name
    // (its save failed, or the app was killed) is listed again; a partial one never is.
    void Load(platform::Engine& engine);
    // The stored text as a record; empty when it is not one.
    static std::optional<MyVideoInfo> Parse(std::string_view text);
    // False when the store could not keep the list (it says why).
    bool Save(platform::Engine& engine);
    void Add(platform::Engine& engine, const std::string& url, int time, const std::string& thumbPath);
    // Takes the entry out, stores the list, then deletes its files, so a kill in between
    // leaves at most a file the next start lists again; the running number is not lowered.
    // A list that could not be stored keeps the files.
    void Remove(platform::Engine& engine, const MyVideoItemData& item);

    static nlohmann::ordered_json ToJson(const MyVideoInfo& info);

private:
    // Stored paths made absolute; true when any was stored the old way (relative to the
    // working folder) and should be stored again.
    bool ResolvePaths(const std::filesystem::path& dataFolder);
    // Lists the recordings the list does not know; true when it added any.
    bool AdoptRecordings(platform::Engine& engine);
    std::string Write(platform::Engine& engine) const;
};

}  // namespace brondel
