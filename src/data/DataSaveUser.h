#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/CatalogueTypes.h"
#include "platform/time/Calendar.h"

namespace brondel {

// Everything the user has set or reached, stored as one record.
struct DataSaveUser {
    platform::DateTime startTime;  // kept in memory only
    std::string startTimeString;
    bool isVibrationOn = false;
    bool isMusicOn = false;
    bool isSoundOn = false;
    bool isFlashOn = false;
    bool isNotification = false;
    int currentAppId = 0;
    int currentTimeId = 0;
    bool spamCall = false;
    bool isFirstDownload = false;
    int LanguageId = 0;
    int currentGuessId = 0;
    std::vector<VideoData> listVideoWatchedQuillon;
    std::vector<CharacterConfig> characterConfig;
    std::vector<CharConversation> charConversation;
};

// The stored form: members in declaration order, no startTime, asset members as
// object references.
nlohmann::ordered_json ToJson(const DataSaveUser& record);

// Members that are missing keep their constructor defaults and unknown ones are ignored;
// a member of the wrong type keeps its default too and is named in `problems`.
DataSaveUser DataSaveUserFromJson(const nlohmann::ordered_json& json, std::vector<std::string>& problems);

}  // namespace brondel
