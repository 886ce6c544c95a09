/*
 * Supplies the reminder texts, each tagged with its time slot and its notification channel: two
 * daily ones on one channel and four weekend ones on another.
 */
#include "scenes/NotificationDefinitions.h"

namespace brondel {

namespace {

// The weekend flag picks the channel's id, name and description together, so reminders of one kind
// share identical channel data. The flag is separate from the type, so the caller keeps the two in
// step: WEEKEND_11AM goes with true and lands in "weekend_reminders".
NotiData Reminder(NotiType type, bool weekend, const char* content) {
    NotiData d;
    d.channelID = weekend ? "weekend_reminders" : "daily_reminders";
    d.channelName = weekend ? "Weekend reminders" : "Daily reminders";
    d.channelDes = weekend ? "Calls waiting for you at the weekend" : "A call at lunch and before bed";
    d.content = content;
    d.smallIconName = "pictures/ui/logo.png";
    d.largeIconName = "pictures/ui/logo.png";
    d.notiType = type;
    return d;
}

}  // namespace

NotificationConfig DefaultNotificationConfig() {
    NotificationConfig config;
    config.dataList = {
        Reminder(NotiType::DAILY_12_AM, false, "Lunch break! Brondel would love a quick video call."),
        Reminder(NotiType::DAILY_9_PM, false, "Bedtime story time: Brondel is waiting for your call."),
        Reminder(NotiType::WEEKEND_11AM, true, "Good morning! Your friends are ready to call you."),
        Reminder(NotiType::WEEKEND_15PM, true, "Someone new wants to chat with you. Say hi!"),
        Reminder(NotiType::WEEKEND_19PM, true, "An evening call is ringing... will you pick up?"),
        Reminder(NotiType::WEEKEND_22PM, true, "One last call before sleep? Brondel is still up."),
    };
    return config;
}

}  // namespace brondel
