/*
 * Turns device calls into plain records, so a run can be checked without any hardware. Toasts,
 * vibrations, intents, URLs, keyboard changes and permission requests add a line to one journal,
 * which keeps their order across kinds. Toasts, URLs and started intents also go into lists of
 * their own.
 */
#include "platform/device/recording/RecordingDeviceBridge.h"

#include <fmt/format.h>

namespace platform {

void RecordingDeviceBridge::ShowToast(std::string_view text) {
    m_toasts.emplace_back(text);
    m_journal.push_back(fmt::format("toast {}", text));
}

void RecordingDeviceBridge::RequestUserPermission(std::string_view permission, PermissionCallbacks callbacks) {
    // Written before the request is passed on, so this line stands ahead of anything the request
    // leads to.
    m_journal.push_back(fmt::format("permission-request {}", permission));
    m_permissions.Request(permission, std::move(callbacks));
}

void RecordingDeviceBridge::Vibrate(std::chrono::milliseconds duration) {
    m_journal.push_back(fmt::format("vibrate {}", duration.count()));
}

void RecordingDeviceBridge::CancelVibration() { m_journal.emplace_back("cancel-vibration"); }

bool RecordingDeviceBridge::StartActivity(const Intent& intent) {
    m_journal.push_back(intent.data.empty() ? fmt::format("intent {}", intent.action)
                                            : fmt::format("intent {} {}", intent.action, intent.data));
    // The journal line is already written, so a refused intent appears there but not in Intents().
    if (!m_activitiesAvailable) return false;
    m_intents.push_back(intent);
    return true;
}

void RecordingDeviceBridge::OpenURL(std::string_view url) {
    m_urls.emplace_back(url);
    m_journal.push_back(fmt::format("open-url {}", url));
}

void RecordingDeviceBridge::OpenKeyboard(std::string_view text) {
    m_keyboardVisible = true;
    m_journal.push_back(fmt::format("keyboard-open {}", text));
}

void RecordingDeviceBridge::HideKeyboard() {
    m_keyboardVisible = false;
    m_journal.emplace_back("keyboard-hide");
}

}  // namespace platform
