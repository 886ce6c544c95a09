#include "data/DataSaveUser.h"

namespace brondel {

using nlohmann::ordered_json;

namespace {

ordered_json RefList(const std::vector<AssetRef>& refs) {
    ordered_json list = ordered_json::array();
    for (const AssetRef& ref : refs) list.push_back(ref.ToJson());
    return list;
}

ordered_json ToJson(const VideoData& v) {
    return ordered_json{{"index", v.index},           {"gameMode", static_cast<int>(v.gameMode)},
                        {"coverImage", v.coverImage.ToJson()}, {"AlfabitClips", v.AlfabitClips.ToJson()},
                        {"youtubeURL", v.youtubeURL}, {"isLock", v.isLock},
                        {"isWatched", v.isWatched},   {"isPreview", v.isPreview}};
}

ordered_json ToJson(const CharacterConfig& c) {
    return ordered_json{{"nameCharacter", c.nameCharacter}, {"index", c.index},
                        {"isLocked", c.isLocked},           {"icon", c.icon.ToJson()},
                        {"ImageCharacter", c.ImageCharacter.ToJson()}, {"clip", RefList(c.clip)},
                        {"nameVideo", c.nameVideo},         {"isClone", c.isClone}};
}

ordered_json ToJson(const CharConversation& c) {
    return ordered_json{{"index", c.index},   {"avatar", c.avatar.ToJson()},       {"name", c.name},
                        {"isLock", c.isLock}, {"answer", c.answerRef.ToJson()}, {"question", c.questionRef.ToJson()}};
}

template <typename T>
ordered_json ListToJson(const std::vector<T>& items) {
    ordered_json list = ordered_json::array();
    for (const T& item : items) list.push_back(ToJson(item));
    return list;
}

// Reads one member when it is there with the right type.
class Reader {
public:
    Reader(const ordered_json& object, std::string where, std::vector<std::string>& problems)
        : m_object(object), m_where(std::move(where)), m_problems(problems) {}

    void Read(const char* name, bool& out) { Get(name, out, &ordered_json::is_boolean); }
    void Read(const char* name, int& out) { Get(name, out, &ordered_json::is_number_integer); }
    void Read(const char* name, std::string& out) { Get(name, out, &ordered_json::is_string); }
    void Read(const char* name, GameMode& out) {
        int value = static_cast<int>(out);
        Get(name, value, &ordered_json::is_number_integer);
        out = static_cast<GameMode>(value);
    }
    template <typename T, typename Parse>
    void ReadList(const char* name, std::vector<T>& out, Parse parse) {
        auto it = m_object.find(name);
        if (it == m_object.end()) return;
        if (!it->is_array()) return Problem(name);
        for (const ordered_json& element : *it) {
            if (!element.is_object()) {
                Problem(name);
                continue;
            }
            out.push_back(parse(element, m_where + "." + name));
        }
    }

private:
    template <typename T>
    void Get(const char* name, T& out, bool (ordered_json::*check)() const noexcept) {
        auto it = m_object.find(name);
        if (it == m_object.end()) return;
        if (!((*it).*check)()) return Problem(name);
        out = it->get<T>();
    }
    void Problem(const char* name) { m_problems.push_back(m_where + "." + name); }

    const ordered_json& m_object;
    std::string m_where;
    std::vector<std::string>& m_problems;
};

}  // namespace

ordered_json ToJson(const DataSaveUser& r) {
    return ordered_json{{"startTimeString", r.startTimeString},
                        {"isVibrationOn", r.isVibrationOn},
                        {"isMusicOn", r.isMusicOn},
                        {"isSoundOn", r.isSoundOn},
                        {"isFlashOn", r.isFlashOn},
                        {"isNotification", r.isNotification},
                        {"currentAppId", r.currentAppId},
                        {"currentTimeId", r.currentTimeId},
                        {"spamCall", r.spamCall},
                        {"isFirstDownload", r.isFirstDownload},
                        {"LanguageId", r.LanguageId},
                        {"currentGuessId", r.currentGuessId},
                        {"listVideoWatchedQuillon", ListToJson(r.listVideoWatchedQuillon)},
                        {"characterConfig", ListToJson(r.characterConfig)},
                        {"charConversation", ListToJson(r.charConversation)}};
}

DataSaveUser DataSaveUserFromJson(const ordered_json& json, std::vector<std::string>& problems) {
    DataSaveUser r;
    Reader in(json, "DataSaveUser", problems);
    in.Read("startTimeString", r.startTimeString);
    in.Read("isVibrationOn", r.isVibrationOn);
    in.Read("isMusicOn", r.isMusicOn);
    in.Read("isSoundOn", r.isSoundOn);
    in.Read("isFlashOn", r.isFlashOn);
    in.Read("isNotification", r.isNotification);
    in.Read("currentAppId", r.currentAppId);
    in.Read("currentTimeId", r.currentTimeId);
    in.Read("spamCall", r.spamCall);
    in.Read("isFirstDownload", r.isFirstDownload);
    in.Read("LanguageId", r.LanguageId);
    in.Read("currentGuessId", r.currentGuessId);
    in.ReadList("listVideoWatchedQuillon", r.listVideoWatchedQuillon, [&](const ordered_json& e, const std::string& where) {
        VideoData v;
        Reader item(e, where, problems);
        item.Read("index", v.index);
        item.Read("gameMode", v.gameMode);
        item.Read("youtubeURL", v.youtubeURL);
        item.Read("isLock", v.isLock);
        item.Read("isWatched", v.isWatched);
        item.Read("isPreview", v.isPreview);
        return v;
    });
    in.ReadList("characterConfig", r.characterConfig, [&](const ordered_json& e, const std::string& where) {
        CharacterConfig c;
        Reader item(e, where, problems);
        item.Read("nameCharacter", c.nameCharacter);
        item.Read("index", c.index);
        item.Read("isLocked", c.isLocked);
        item.Read("nameVideo", c.nameVideo);
        item.Read("isClone", c.isClone);
        return c;
    });
    in.ReadList("charConversation", r.charConversation, [&](const ordered_json& e, const std::string& where) {
        CharConversation c;
        Reader item(e, where, problems);
        item.Read("index", c.index);
        item.Read("name", c.name);
        item.Read("isLock", c.isLock);
        return c;
    });
    return r;
}

}  // namespace brondel
