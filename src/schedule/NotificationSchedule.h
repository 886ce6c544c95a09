#pragma once

#include <functional>

#include "platform/core/Engine.h"

namespace brondel {

// What the notifications switch of the settings asks of the monthly reminders, kept per
// engine. The start-up (LinkFeatures) points it at the notification manager; while it is
// empty the switch is only stored and the reminders already planned stay.
struct NotificationSchedule {
    // Cancels every reminder still scheduled.
    std::function<void()> clearScheduled;
    // Plans the reminders of the rest of the current month again.
    std::function<void()> planMonth;

    static NotificationSchedule& Of(platform::Engine& engine) { return engine.State<NotificationSchedule>(); }

    // The switch turned off clears the schedule; turned on, it plans the month again.
    void Follow(bool isOn) const {
        const std::function<void()>& step = isOn ? planMonth : clearScheduled;
        if (step) step();
    }
};

}  // namespace brondel
