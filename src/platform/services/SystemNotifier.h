#pragma once

#include <vector>

#include "platform/services/LocalNotifications.h"

namespace platform {

// The system's own notification service, which shows a delivered notification outside the
// app's window (a desktop's notification bubble, a phone's shade) and says which ones the
// user clicked. The notification centre decides what is due; this only shows it.
//
// A backend must implement:
//   Available: whether the service can be reached now (checked before anything is marked
//     as shown, so that nothing due is lost when it cannot).
//   Post: show it; false when the service refused or is gone.
//   TakeClicked: the app's ids of posted notifications clicked since the last call.
class SystemNotifier {
public:
    virtual ~SystemNotifier() = default;

    virtual bool Available() = 0;
    virtual bool Post(const LocalNotification& notification) = 0;
    virtual std::vector<int> TakeClicked() = 0;
};

}  // namespace platform
