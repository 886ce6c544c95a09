#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Logger;

// The phone's system services as the app reaches them. A backend implements each call;
// the desktop one shows or logs what a phone would, the recording one keeps it for tests.
class DeviceBridge {
public:
    virtual ~DeviceBridge() = default;
    // A short system message near the bottom of the screen.
    virtual void ShowToast(std::string_view text) = 0;
};

class RecordingDeviceBridge final : public DeviceBridge {
public:
    void ShowToast(std::string_view text) override { m_toasts.emplace_back(text); }
    const std::vector<std::string>& Toasts() const { return m_toasts; }

private:
    std::vector<std::string> m_toasts;
};

class DesktopDeviceBridge final : public DeviceBridge {
public:
    explicit DesktopDeviceBridge(Logger& log) : m_log(log) {}
    void ShowToast(std::string_view text) override;

private:
    Logger& m_log;
};

}  // namespace platform
