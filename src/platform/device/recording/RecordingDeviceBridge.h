#pragma once

#include <string>
#include <vector>

#include "platform/device/DeviceBridge.h"
#include "platform/device/RuntimePermissions.h"

namespace platform {

// The device of tests and scripted runs: it keeps every toast, vibration, intent and URL
// in order, holds permission prompts until the test answers them, and needs no display.
// Tests and the automation mode choose it; the app never falls back to it.
class RecordingDeviceBridge final : public DeviceBridge {
public:
    explicit RecordingDeviceBridge(DeviceIdentity identity = {}) : m_identity(std::move(identity)) {}

    void ShowToast(std::string_view text) override;
    bool HasUserAuthorizedPermission(std::string_view permission) const override { return m_permissions.IsGranted(permission); }
    void RequestUserPermission(std::string_view permission, PermissionCallbacks callbacks = {}) override;
    bool UsesRuntimePermissions() const override { return m_usesRuntimePermissions; }
    void Vibrate(std::chrono::milliseconds duration) override;
    void CancelVibration() override;
    bool StartActivity(const Intent& intent) override;
    void OpenURL(std::string_view url) override;
    const DeviceIdentity& identity() const override { return m_identity; }
    void OpenKeyboard(std::string_view text) override;
    void HideKeyboard() override;
    bool keyboardVisible() const override { return m_keyboardVisible; }
    bool notificationBannerVisible() const override { return m_notificationBanner; }

    // What the app did, one line each, in order: "toast <text>", "vibrate <ms>",
    // "cancel-vibration", "permission-request <name>", "intent <action> [data]",
    // "open-url <url>", "keyboard-open <text>", "keyboard-hide".
    const std::vector<std::string>& Journal() const { return m_journal; }
    const std::vector<std::string>& Toasts() const { return m_toasts; }
    const std::vector<Intent>& Intents() const { return m_intents; }
    const std::vector<std::string>& OpenedUrls() const { return m_urls; }

    // The test plays the user and the system.
    std::optional<std::string> PendingPermissionRequest() const { return m_permissions.Pending(); }
    bool AnswerPermission(PermissionAnswer answer) { return m_permissions.Answer(answer); }
    RuntimePermissions& permissions() { return m_permissions; }
    void SetUsesRuntimePermissions(bool uses) { m_usesRuntimePermissions = uses; }
    // When false, StartActivity finds no activity and fails.
    void SetActivitiesAvailable(bool available) { m_activitiesAvailable = available; }
    // The user closing the keyboard without the app asking.
    void DismissKeyboard() { m_keyboardVisible = false; }
    // A notification banner of the system drops in (true) or goes (false).
    void SetNotificationBannerVisible(bool visible) { m_notificationBanner = visible; }

private:
    DeviceIdentity m_identity;
    RuntimePermissions m_permissions;
    std::vector<std::string> m_journal;
    std::vector<std::string> m_toasts;
    std::vector<Intent> m_intents;
    std::vector<std::string> m_urls;
    bool m_usesRuntimePermissions = true;
    bool m_activitiesAvailable = true;
    bool m_keyboardVisible = false;
    bool m_notificationBanner = false;
};

}  // namespace platform
