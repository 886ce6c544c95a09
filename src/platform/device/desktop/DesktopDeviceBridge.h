#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/device/DeviceBridge.h"
#include "platform/device/RuntimePermissions.h"

namespace platform {

class Logger;

enum class OnScreenKeyboard { None, DrawnByHost };

struct DesktopDeviceOptions {
    DeviceIdentity identity;
    // Where the system's grants are kept between runs, as a phone keeps them; empty keeps
    // them for this run only.
    std::filesystem::path permissionsFile;
    // With `None` the physical keyboard types and no on-screen keyboard is ever visible.
    OnScreenKeyboard keyboard = OnScreenKeyboard::None;
    // Hands a web address to the desktop (the window's opener); false when it could not.
    // Unset, every URL only gets the host's note, as in headless runs and demos.
    std::function<bool(const std::string&)> openWebAddress;
};

// One vibration as the host sees it: a new serial for every Vibrate, duration 0 once
// cancelled.
struct VibrationPulse {
    uint64_t serial = 0;
    std::chrono::milliseconds duration{0};
};

// The last intent or URL the app opened, for the host's note; a new serial for each.
// `target` is the intent's action (and its data after a space) or the URL, with control
// characters shown as "?" as in the log.
struct OpenedTarget {
    uint64_t serial = 0;
    std::string target;
};

// The phone's services in the desktop app. Everything is logged ("[toast] ...",
// "[permission] ...", "[vibrate] ...", "[intent] ...", "[open-url] ...", "[keyboard] ...");
// the host draws what a phone would show (the permission prompt, toasts, a shaking window)
// by polling the state below each frame and answers the prompt when the user clicks.
// Intents are only logged. An http(s) URL goes to the desktop's opener when the host gave
// one (as an argument, never through a shell); any other URL (a store page, a phone
// setting) has no desktop meaning and only gets the note.
class DesktopDeviceBridge final : public DeviceBridge {
public:
    explicit DesktopDeviceBridge(Logger& log, DesktopDeviceOptions options = {});

    void ShowToast(std::string_view text) override;
    bool HasUserAuthorizedPermission(std::string_view permission) const override { return m_permissions.IsGranted(permission); }
    void RequestUserPermission(std::string_view permission, PermissionCallbacks callbacks = {}) override;
    bool UsesRuntimePermissions() const override { return true; }
    void Vibrate(std::chrono::milliseconds duration) override;
    void CancelVibration() override;
    bool StartActivity(const Intent& intent) override;
    void OpenURL(std::string_view url) override;
    const DeviceIdentity& identity() const override { return m_options.identity; }
    void OpenKeyboard(std::string_view text) override;
    void HideKeyboard() override;
    bool keyboardVisible() const override { return m_keyboardOpen && m_options.keyboard == OnScreenKeyboard::DrawnByHost; }

    // For the host.
    std::optional<std::string> PendingPermissionRequest() const { return m_permissions.Pending(); }
    bool AnswerPermission(PermissionAnswer answer);
    // As if granted in the system settings (a command-line switch, for instance).
    void GrantPermission(std::string_view permission);
    VibrationPulse vibration() const { return m_vibration; }
    const std::vector<std::string>& Toasts() const { return m_toasts; }
    const OpenedTarget& lastOpened() const { return m_lastOpened; }
    // Something the system shows on the app's behalf without an intent (a store's review
    // card), for the same note.
    void NoteOpened(std::string_view what);

private:
    void LoadPermissions();
    void StorePermissions();

    Logger& m_log;
    DesktopDeviceOptions m_options;
    RuntimePermissions m_permissions;
    std::vector<std::string> m_toasts;
    VibrationPulse m_vibration;
    OpenedTarget m_lastOpened;
    bool m_keyboardOpen = false;
};

}  // namespace platform
