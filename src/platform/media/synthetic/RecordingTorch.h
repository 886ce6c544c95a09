#pragma once

#include <vector>

#include "platform/media/Torch.h"

namespace platform {

// A torch that only remembers what it was asked, for tests and for hosts that show the torch
// as an on-screen indicator. It can be told to fail like a device without a flash.
class RecordingTorch final : public Torch {
public:
    enum class Behaviour { Works, Fails };

    explicit RecordingTorch(Behaviour behaviour = Behaviour::Works) : m_behaviour(behaviour) {}

    void SetOn(bool on) override {
        m_requests.push_back(on);
        if (m_behaviour == Behaviour::Fails) {
            throw TorchError("this camera has no torch");
        }
        m_on = on;
    }
    bool IsOn() const override { return m_on; }

    void SetBehaviour(Behaviour behaviour) { m_behaviour = behaviour; }
    // Every SetOn, in order, the failed ones included.
    const std::vector<bool>& Requests() const { return m_requests; }

private:
    Behaviour m_behaviour;
    bool m_on = false;
    std::vector<bool> m_requests;
};

}  // namespace platform
