// Linux backend of Reachability; see the header for when it is chosen.

#include "platform/net/sysfs/SystemReachability.h"

#include <fstream>
#include <string>
#include <system_error>

namespace platform {

namespace {

// Interface flags as the kernel prints them in each interface's "flags" file.
constexpr unsigned long kFlagUp = 0x1;
constexpr unsigned long kFlagLoopback = 0x8;
constexpr unsigned long kFlagRunning = 0x40;

std::string ReadFirstLine(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::string line;
    std::getline(file, line);
    return line;
}

unsigned long ReadFlags(const std::filesystem::path& interface) {
    try {
        return std::stoul(ReadFirstLine(interface / "flags"), nullptr, 16);
    } catch (const std::exception&) {
        return 0;
    }
}

bool IsUp(const std::filesystem::path& interface, unsigned long flags) {
    const std::string state = ReadFirstLine(interface / "operstate");
    if (state == "up") {
        return true;
    }
    // Tunnels and some virtual links never report a state; their flags still tell.
    return state == "unknown" && (flags & kFlagUp) != 0 && (flags & kFlagRunning) != 0;
}

bool IsCarrierData(const std::filesystem::path& interface) {
    std::ifstream file(interface / "uevent");
    std::string line;
    while (std::getline(file, line)) {
        if (line == "DEVTYPE=wwan") {
            return true;
        }
    }
    return false;
}

}  // namespace

SystemReachability::SystemReachability(std::filesystem::path interfacesFolder) : m_interfacesFolder(std::move(interfacesFolder)) {}

NetworkReachability SystemReachability::Status() const {
    if (m_offline.load()) {
        return NetworkReachability::NotReachable;
    }
    NetworkReachability best = NetworkReachability::NotReachable;
    std::error_code error;
    std::filesystem::directory_iterator it(m_interfacesFolder, error);
    // An interface may vanish while it is being looked at; what was seen so far counts.
    for (; !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        const std::filesystem::path& interface = it->path();
        const unsigned long flags = ReadFlags(interface);
        if ((flags & kFlagLoopback) != 0 || interface.filename() == "lo" || !IsUp(interface, flags)) {
            continue;
        }
        if (!IsCarrierData(interface)) {
            return NetworkReachability::ReachableViaLocalAreaNetwork;
        }
        best = NetworkReachability::ReachableViaCarrierDataNetwork;
    }
    return best;
}

}  // namespace platform
