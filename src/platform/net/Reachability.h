#pragma once

namespace platform {

enum class NetworkReachability { NotReachable = 0, ReachableViaCarrierDataNetwork = 1, ReachableViaLocalAreaNetwork = 2 };

class Reachability {
public:
    virtual ~Reachability() = default;
    virtual NetworkReachability Status() const = 0;
};

class FixedReachability final : public Reachability {
public:
    explicit FixedReachability(NetworkReachability status = NetworkReachability::ReachableViaLocalAreaNetwork) : m_status(status) {}
    NetworkReachability Status() const override { return m_status; }
    void Set(NetworkReachability status) { m_status = status; }

private:
    NetworkReachability m_status;
};

}  // namespace platform
