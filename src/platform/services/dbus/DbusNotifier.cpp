/*
 * Shows notifications by calling the desktop's notification service over sd-bus and collects
 * clicks on them. Connect opens the bus on first need and subscribes to the click signal;
 * Available and Post both start with it. Post records which app id belongs to the id the server
 * gave, the signal handler uses that map to fill m_clicked, and TakeClicked runs the handler and
 * empties the list. Nothing is dispatched in between, so clicks wait until TakeClicked is called.
 */
#include "platform/services/dbus/DbusNotifier.h"

#include <cstdint>

#include <systemd/sd-bus.h>

#include "platform/core/Log.h"

namespace platform {

namespace {
constexpr const char* kService = "org.freedesktop.Notifications";
constexpr const char* kPath = "/org/freedesktop/Notifications";
constexpr const char* kInterface = "org.freedesktop.Notifications";
// A server that does not answer within this long counts as absent: the app's frame and the
// timer's run must not hang on it.
constexpr uint64_t kCallTimeoutMicroseconds = 3'000'000;
}  // namespace

struct DbusNotifier::Bus {
    sd_bus* bus = nullptr;
    sd_bus_slot* actions = nullptr;
    ~Bus() {
        // The slot goes before the connection it was registered on. Both calls accept null, which
        // covers a Bus that was only partly set up.
        sd_bus_slot_unref(actions);
        sd_bus_flush_close_unref(bus);
    }
};

DbusNotifier::DbusNotifier(Logger& log, DbusNotifierOptions options) : m_log(log), m_options(std::move(options)) {}

DbusNotifier::~DbusNotifier() = default;

// m_bus is set only on success, so a failed attempt is repeated at the next call, while m_warned,
// shared with Available, limits the log to one warning.
bool DbusNotifier::Connect() {
    if (m_bus) return true;
    auto bus = std::make_unique<Bus>();
    if (const int r = sd_bus_open_user(&bus->bus); r < 0) {
        if (!m_warned) m_log.Warning("Desktop notifications: no session bus ({}); only the window shows them", -r);
        m_warned = true;
        bus->bus = nullptr;
        return false;
    }
    // sd_bus_call_method takes no timeout of its own, so this default is what bounds the query in
    // Available to three seconds; Post passes the limit itself.
    sd_bus_set_method_call_timeout(bus->bus, kCallTimeoutMicroseconds);
    // Captures nothing so that it converts to the C callback sd-bus expects; the notifier arrives
    // through `self`, the `this` given at registration.
    const auto onAction = [](sd_bus_message* message, void* self, sd_bus_error*) -> int {
        uint32_t serverId = 0;
        const char* action = nullptr;
        if (sd_bus_message_read(message, "us", &serverId, &action) < 0 || !action) return 0;
        auto& notifier = *static_cast<DbusNotifier*>(self);
        if (std::string_view(action) != "default") return 0;
        // Signals also arrive for notifications of other programs; ids that Post did not record
        // are ignored.
        if (auto it = notifier.m_appIdByServerId.find(serverId); it != notifier.m_appIdByServerId.end())
            notifier.m_clicked.push_back(it->second);
        return 0;
    };
    // A failure here costs only the clicks: the connection is kept and posting still works.
    if (sd_bus_match_signal(bus->bus, &bus->actions, kService, kPath, kInterface, "ActionInvoked", onAction, this) < 0)
        m_log.Warning("Desktop notifications: clicks cannot be heard on this bus");
    m_bus = std::move(bus);
    return true;
}

bool DbusNotifier::Available() {
    if (!Connect()) return false;
    sd_bus_error error{};  // SD_BUS_ERROR_NULL, without its C compound literal
    sd_bus_message* reply = nullptr;
    // The reply's content is not read; that the server answered at all is the result.
    const int r = sd_bus_call_method(m_bus->bus, kService, kPath, kInterface, "GetServerInformation", &error, &reply, "");
    if (r < 0 && !m_warned) {
        m_log.Warning("Desktop notifications: no notification service on the session bus ({})", error.message ? error.message : "");
        m_warned = true;
    }
    sd_bus_error_free(&error);
    sd_bus_message_unref(reply);
    return r >= 0;
}

bool DbusNotifier::Post(const LocalNotification& notification) {
    if (!Connect()) return false;
    sd_bus* bus = m_bus->bus;
    sd_bus_message* call = nullptr;
    sd_bus_message* reply = nullptr;
    sd_bus_error error{};  // SD_BUS_ERROR_NULL, without its C compound literal
    // From here each step runs only while r is not negative, so the first failure skips the rest
    // and still reaches the common cleanup. Arguments must be appended in the order of the Notify
    // signature: name, replaced id, icon, title, body, actions, hints, timeout. The 0 for the
    // replaced id asks for a new bubble.
    int r = sd_bus_message_new_method_call(bus, &call, kService, kPath, kInterface, "Notify");
    if (r >= 0)
        r = sd_bus_message_append(call, "susss", m_options.applicationName.c_str(), uint32_t{0}, m_options.iconName.c_str(),
                                  notification.title.c_str(), notification.body.c_str());
    // The "default" action is a click on the bubble itself.
    if (r >= 0) r = sd_bus_message_append(call, "as", 2, "default", "Open");
    if (r >= 0) r = sd_bus_message_open_container(call, 'a', "{sv}");
    if (r >= 0) r = sd_bus_message_append(call, "{sv}", "desktop-entry", "s", m_options.desktopEntry.c_str());
    if (r >= 0) r = sd_bus_message_append(call, "{sv}", "category", "s", "im.received");
    if (r >= 0) r = sd_bus_message_close_container(call);
    // -1 leaves the display time to the server.
    if (r >= 0) r = sd_bus_message_append(call, "i", int32_t{-1});
    if (r >= 0) r = sd_bus_call(bus, call, kCallTimeoutMicroseconds, &error, &reply);
    uint32_t serverId = 0;
    if (r >= 0) r = sd_bus_message_read(reply, "u", &serverId);
    if (r >= 0) {
        // Clicks name the server's id, so this is the way back: if app id 7 was posted as 42, a
        // click on 42 is reported as 7.
        m_appIdByServerId[serverId] = notification.id;
        m_log.Info("Desktop notifications: posted notification {} (the server's {})", notification.id, serverId);
    } else {
        m_log.Warning("Desktop notifications: notification {} could not be posted ({})", notification.id,
                      error.message ? error.message : "a message that could not be built");
    }
    sd_bus_error_free(&error);
    sd_bus_message_unref(reply);
    sd_bus_message_unref(call);
    return r >= 0;
}

std::vector<int> DbusNotifier::TakeClicked() {
    // Handles queued messages until none is left or an error ends the loop. Without a connection
    // none is opened, and the result is empty.
    if (m_bus)
        while (sd_bus_process(m_bus->bus, nullptr) > 0) {}
    std::vector<int> clicked;
    // The swap leaves m_clicked empty, so each click is handed out once.
    clicked.swap(m_clicked);
    return clicked;
}

}  // namespace platform
