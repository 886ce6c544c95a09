#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace brondel {

enum class NotiType : int {
    NONE = 0,
    DAILY_12_AM = 1,
    DAILY_9_PM = 2,
    DAILY_RW_AVAILABLE_12 = 3,
    DAILY_RW_AVAILABLE_9 = 4,
    OFFLINE_3_DAY = 5,
    STAGE_REQUIRE_12 = 6,
    STAGE_REQUIRE_9 = 7,
    WEEKEND_11AM = 8,
    WEEKEND_15PM = 9,
    WEEKEND_19PM = 10,
    WEEKEND_22PM = 11,
};

const char* NotiTypeName(NotiType type);

// One reminder's definition. Only the channel, the body and the icons reach the
// notification; the rest is kept as the definitions carry it.
struct NotiData {
    std::string channelID;
    std::string channelName;
    std::string channelDes;
    bool canShowBadge = false;
    bool canBypassDnd = false;
    bool enableLights = false;
    bool enableVibration = false;
    std::vector<int64_t> virationPattern;
    int explicitID = 0;
    std::string title;
    std::string content;  // a string-table key; the body in the current language
    std::string group;
    std::string smallIconName;
    std::string largeIconName;
    NotiType notiType = NotiType::NONE;
};

// The reminder definitions, one per type that is sent.
struct NotificationConfig {
    std::vector<NotiData> dataList;

    // The first definition of that type, or null.
    const NotiData* FindByType(NotiType type) const;
};

// An hour of the day and the reminder sent at it.
struct NotiDataConfig {
    int time = 0;
    NotiType type = NotiType::NONE;
};

// Month and year of a scheduling run; nothing reads it.
struct ScheduleNotificationProfile {
    int month = 0;
    int year = 0;
};

}  // namespace brondel
