#pragma once

// Reachability of a Linux machine, read from the kernel's network interface list
// (/sys/class/net). Chosen by the desktop app and the headless mode; SetOffline is how a
// user forces the offline paths of the app.

#include <atomic>
#include <filesystem>

#include "platform/net/Reachability.h"

namespace platform {

class SystemReachability final : public Reachability {
public:
    // interfacesFolder is the kernel's list; tests point it at a folder of their own.
    explicit SystemReachability(std::filesystem::path interfacesFolder = "/sys/class/net");

    // A non-loopback interface that is up means a local network; a mobile broadband
    // (wwan) interface alone means carrier data.
    NetworkReachability Status() const override;

    // While offline, Status reports no network whatever the interfaces say.
    void SetOffline(bool offline) { m_offline.store(offline); }

private:
    const std::filesystem::path m_interfacesFolder;
    std::atomic<bool> m_offline{false};
};

}  // namespace platform
