/*
 * Gives SystemReachability a folder laid out like /sys/class/net and checks which kind of network
 * it reports. Each interface becomes a subfolder with the files operstate, flags and uevent. One
 * object serves the whole table of cases, so Status has to follow changes in the folder between
 * calls.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/net/sysfs/SystemReachability.h"

namespace platform {
namespace {

struct Interface {
    const char* name;
    const char* operstate;
    const char* flags;
    const char* devtype;  // nullptr: no DEVTYPE line
};

// A stand-in for /sys/class/net, written by the test.
class SystemReachabilityTest : public ::testing::Test {
protected:
    // The process id keeps test processes that run side by side out of each other's folder.
    SystemReachabilityTest() : m_folder(std::filesystem::temp_directory_path() / ("reachability-test-" + std::to_string(getpid()))) {}
    ~SystemReachabilityTest() override { std::filesystem::remove_all(m_folder); }

    void Write(const std::vector<Interface>& interfaces) {
        // Without this, wlan0 from the third case would still be listed in the fourth.
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
        for (const Interface& interface : interfaces) {
            const auto folder = m_folder / interface.name;
            std::filesystem::create_directories(folder);
            // The unnamed stream closes at the end of the statement, so the file is complete
            // before Status reads it.
            std::ofstream(folder / "operstate") << interface.operstate << "\n";
            std::ofstream(folder / "flags") << interface.flags << "\n";
            std::ofstream uevent(folder / "uevent");
            if (interface.devtype != nullptr) {
                uevent << "DEVTYPE=" << interface.devtype << "\n";
            }
            uevent << "INTERFACE=" << interface.name << "\n";
        }
    }

    std::filesystem::path m_folder;
};

// The flags are the kernel's bits in hex: 0x1 is up and 0x8 is loopback, which makes 0x9 here.
constexpr Interface kLoopback{"lo", "unknown", "0x9", nullptr};
constexpr Interface kEthernetUp{"eth0", "up", "0x1003", nullptr};
constexpr Interface kEthernetDown{"eth0", "down", "0x1002", nullptr};
// The up bit is set although the state is dormant, so the flags alone must not count as a network.
constexpr Interface kWifiDormant{"wlan0", "dormant", "0x1003", "wlan"};
// The state is "unknown" just as for lo, yet this one counts as a network, so the state alone
// cannot decide.
constexpr Interface kTunnel{"tun0", "unknown", "0x10d1", nullptr};
constexpr Interface kModemUp{"wwan0", "up", "0x1043", "wwan"};

TEST_F(SystemReachabilityTest, ReadsTheKindOfNetworkFromTheInterfaces) {
    struct Case {
        const char* name;
        std::vector<Interface> interfaces;
        NetworkReachability expected;
    };
    // In the last case the modem is listed first and the cable still wins.
    const Case cases[] = {
        {"loopback only", {kLoopback}, NetworkReachability::NotReachable},
        {"cable up", {kLoopback, kEthernetUp}, NetworkReachability::ReachableViaLocalAreaNetwork},
        {"cable down, wifi not associated", {kLoopback, kEthernetDown, kWifiDormant}, NetworkReachability::NotReachable},
        {"tunnel without a state", {kLoopback, kTunnel}, NetworkReachability::ReachableViaLocalAreaNetwork},
        {"modem only", {kLoopback, kModemUp}, NetworkReachability::ReachableViaCarrierDataNetwork},
        {"modem and cable", {kModemUp, kEthernetUp}, NetworkReachability::ReachableViaLocalAreaNetwork},
    };
    SystemReachability reachability(m_folder);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write(c.interfaces);
        EXPECT_EQ(reachability.Status(), c.expected);
    }
}

TEST_F(SystemReachabilityTest, OfflineOverridesAnUpInterface) {
    Write({kEthernetUp});
    SystemReachability reachability(m_folder);
    reachability.SetOffline(true);
    EXPECT_EQ(reachability.Status(), NetworkReachability::NotReachable);
    reachability.SetOffline(false);
    EXPECT_EQ(reachability.Status(), NetworkReachability::ReachableViaLocalAreaNetwork);
}

TEST_F(SystemReachabilityTest, AMissingInterfaceListMeansNoNetwork) {
    // Nothing creates this folder, and Status must answer all the same.
    SystemReachability reachability(m_folder / "absent");
    EXPECT_EQ(reachability.Status(), NetworkReachability::NotReachable);
}

}  // namespace
}  // namespace platform
