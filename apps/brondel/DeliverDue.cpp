/*
 * Posts the notifications that have fallen due to the desktop's service in one pass and returns an
 * exit status. The lock is tested first, then the service, and the stored notifications are opened
 * last, so nothing is marked as shown when it could not be posted.
 */
#include "DeliverDue.h"

#include <iostream>

#include "platform/core/Log.h"
#include "platform/services/file/FileNotificationCenter.h"
#include "platform/storage/FolderLock.h"

namespace brondel {

platform::DbusNotifierOptions DesktopNotifierOptions() {
    return {.applicationName = "Brondel", .desktopEntry = "com.brondel.app", .iconName = "com.brondel.app"};
}

int DeliverDue(const std::filesystem::path& dataFolder, const platform::DateTime& now, platform::Logger& log) {
    // The app keeps its notifications in memory while it runs and writes them back: a
    // delivery beside it would be undone and posted again.
    platform::FolderLock running(dataFolder / kRunningLockFile);
    // A running app is a normal case and not a failure, hence status 0.
    if (!running.held()) {
        std::cout << "brondel: the app is running and delivers its own notifications\n";
        return 0;
    }
    platform::DbusNotifier notifier(log, DesktopNotifierOptions());
    if (!notifier.Available()) {
        std::cerr << "brondel: no desktop notification service; nothing was delivered\n";
        return 1;
    }
    platform::FileNotificationCenter center(dataFolder / "notifications.json", log);
    int posted = 0, failed = 0;
    // A refusal does not stop the rest. With three due and one refused, the line reads "2
    // notification(s) posted, 1 refused" and the status is 1.
    for (const platform::LocalNotification& due : center.DeliverDue(now)) {
        if (notifier.Post(due)) ++posted;
        else ++failed;
    }
    std::cout << "brondel: " << posted << " notification(s) posted" << (failed ? ", " + std::to_string(failed) + " refused" : "") << "\n";
    return failed ? 1 : 0;
}

}  // namespace brondel
