#pragma once

#include "schedule/NotificationConfig.h"

namespace brondel {

// The reminder definitions the loading scene hands its notification manager: two
// channels, one text per reminder that is sent, the app's icons.
NotificationConfig DefaultNotificationConfig();

}  // namespace brondel
