/*
 * Gives a reminder type its name for the log and finds its definition by a linear search of the
 * list.
 */
#include "schedule/NotificationConfig.h"

#include <algorithm>

namespace brondel {

const char* NotiTypeName(NotiType type) {
    switch (type) {
    case NotiType::NONE: return "NONE";
    case NotiType::DAILY_12_AM: return "DAILY_12_AM";
    case NotiType::DAILY_9_PM: return "DAILY_9_PM";
    case NotiType::DAILY_RW_AVAILABLE_12: return "DAILY_RW_AVAILABLE_12";
    case NotiType::DAILY_RW_AVAILABLE_9: return "DAILY_RW_AVAILABLE_9";
    case NotiType::OFFLINE_3_DAY: return "OFFLINE_3_DAY";
    case NotiType::STAGE_REQUIRE_12: return "STAGE_REQUIRE_12";
    case NotiType::STAGE_REQUIRE_9: return "STAGE_REQUIRE_9";
    case NotiType::WEEKEND_11AM: return "WEEKEND_11AM";
    case NotiType::WEEKEND_15PM: return "WEEKEND_15PM";
    case NotiType::WEEKEND_19PM: return "WEEKEND_19PM";
    case NotiType::WEEKEND_22PM: return "WEEKEND_22PM";
    }
    // Reached only by a number cast to NotiType that matches no enumerator.
    return "?";
}

// The pointer refers into dataList, so it holds only until that list changes.
const NotiData* NotificationConfig::FindByType(NotiType type) const {
    const auto found = std::find_if(dataList.begin(), dataList.end(), [type](const NotiData& d) { return d.notiType == type; });
    return found == dataList.end() ? nullptr : &*found;
}

}  // namespace brondel
