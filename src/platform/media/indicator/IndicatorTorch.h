#pragma once

#include <atomic>

#include "platform/core/Log.h"
#include "platform/media/Torch.h"

namespace platform {

// The torch of a computer, which has no camera light: it only remembers its state so the
// desktop host can draw an indicator where a phone's flash would light up, and logs each
// switch. Chosen by the desktop app; tests use RecordingTorch.
class IndicatorTorch final : public Torch {
public:
    explicit IndicatorTorch(Logger& log) : m_log(log) {}

    void SetOn(bool on) override {
        if (m_on.exchange(on) != on) m_log.Info("[torch] {}", on ? "on" : "off");
    }
    bool IsOn() const override { return m_on.load(); }

private:
    Logger& m_log;
    std::atomic<bool> m_on{false};
};

}  // namespace platform
