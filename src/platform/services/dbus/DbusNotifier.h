#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/SystemNotifier.h"

namespace platform {

class Logger;

struct DbusNotifierOptions {
    std::string applicationName;  // shown by the server as the sender
    std::string desktopEntry;     // the desktop file's name without ".desktop"
    std::string iconName;         // a themed icon name
};

// Notifications through the desktop's notification service on the session bus (the
// freedesktop org.freedesktop.Notifications interface), by sd-bus. Clicks arrive as the
// server's ActionInvoked signal for the "default" action, read without blocking whenever
// TakeClicked is asked. Without a session bus or a server it is simply unavailable.
class DbusNotifier final : public SystemNotifier {
public:
    DbusNotifier(Logger& log, DbusNotifierOptions options);
    ~DbusNotifier() override;
    DbusNotifier(const DbusNotifier&) = delete;
    DbusNotifier& operator=(const DbusNotifier&) = delete;

    bool Available() override;
    bool Post(const LocalNotification& notification) override;
    std::vector<int> TakeClicked() override;

private:
    struct Bus;
    bool Connect();

    Logger& m_log;
    DbusNotifierOptions m_options;
    std::unique_ptr<Bus> m_bus;
    bool m_warned = false;
    std::map<uint32_t, int> m_appIdByServerId;
    std::vector<int> m_clicked;
};

}  // namespace platform
