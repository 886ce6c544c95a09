#pragma once

#include <filesystem>

#include "platform/services/dbus/DbusNotifier.h"
#include "platform/time/Calendar.h"

namespace platform {
class Logger;
}

namespace brondel {

// How the app names itself to the desktop's notification service.
platform::DbusNotifierOptions DesktopNotifierOptions();

// The file a running app holds locked in its data folder (see DeliverDue).
inline constexpr const char* kRunningLockFile = ".running.lock";

// `brondel --deliver-due`, run by the system's timer while the app is closed: posts every
// reminder and delayed call of the data folder that has fallen due by `now` and was not yet
// shown, marks them shown, and returns the exit status. Does nothing while the app runs (it
// delivers its own) and marks nothing when the desktop has no notification service.
int DeliverDue(const std::filesystem::path& dataFolder, const platform::DateTime& now, platform::Logger& log);

}  // namespace brondel
