#pragma once

#include <atomic>

namespace platform {

// The values are fixed: callers store and compare them as integers.
enum class NetworkReachability {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2,
};

// Whether the device has a network, and which kind. It says nothing about whether a
// given server answers.
//
// A backend must implement:
//   Status: cheap enough to ask on every frame, callable from any thread.
class Reachability {
public:
    virtual ~Reachability() = default;
    virtual NetworkReachability Status() const = 0;
};

// Reports whatever it was last set to; for tests and scripted runs.
class FixedReachability final : public Reachability {
public:
    explicit FixedReachability(NetworkReachability status = NetworkReachability::ReachableViaLocalAreaNetwork) : m_status(status) {}
    void Set(NetworkReachability status) { m_status.store(status); }
    NetworkReachability Status() const override { return m_status.load(); }

private:
    std::atomic<NetworkReachability> m_status;
};

}  // namespace platform
