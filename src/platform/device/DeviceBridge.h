#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

namespace platform {

// The system's name of the camera grant: the calls, the recording and the prompt's own
// question all ask about this one.
inline constexpr const char* kCameraPermission = "android.permission.CAMERA";
// The microphone grant: asked before the user's voice goes into anything the app keeps.
inline constexpr const char* kMicrophonePermission = "android.permission.RECORD_AUDIO";

// How the user answered a runtime permission prompt.
enum class PermissionAnswer { Granted, Denied, DeniedAndDontAskAgain };

// The callbacks of one permission request, each given the permission's name. They may
// arrive many frames after the request (when the user answers the prompt), so capture
// handles (`Ref<T>`), never raw pointers to objects that might be gone by then.
struct PermissionCallbacks {
    std::function<void(const std::string&)> granted;
    std::function<void(const std::string&)> denied;
    std::function<void(const std::string&)> deniedAndDontAskAgain;
};

// An activity to start: an action such as "android.settings.WIFI_SETTINGS" and optional
// data (a URI); empty data means none.
struct Intent {
    std::string action;
    std::string data;
};

// Who the app is to the system. The host sets it once.
struct DeviceIdentity {
    std::string applicationIdentifier = "com.example.app";  // the package identifier
    std::string productName = "App";
};

// The phone's system services as the app reaches them. The desktop backend shows or logs
// what a phone would; the recording backend keeps everything for tests to read and
// answers prompts only when told. All calls are made on the main thread.
//
// A backend must implement:
//   ShowToast: a short system message near the bottom of the screen.
//   HasUserAuthorizedPermission: whether the system holds the grant now.
//   RequestUserPermission: prompt the user; the answer comes later through exactly one of
//     the callbacks. A permission already granted, or refused for good, is answered at
//     once, inside the call, without a prompt.
//   UsesRuntimePermissions: whether camera access goes through that prompt (a phone; the
//     desktop backend draws one) rather than an engine authorisation.
//   Vibrate / CancelVibration: one vibration at the default amplitude; cancel any running.
//   StartActivity: false when no activity takes the intent (the caller goes on).
//   OpenURL, identity.
//   OpenKeyboard / HideKeyboard / keyboardVisible: the on-screen keyboard; it never takes
//     touches outside its own area. `hideKeyboardInput` hides its own input line.
//   notificationBannerVisible: the system shows a notification banner over the top of the
//     screen now, where the app's own top strips and cards would lie under it.
class DeviceBridge {
public:
    virtual ~DeviceBridge() = default;

    virtual void ShowToast(std::string_view text) = 0;

    virtual bool HasUserAuthorizedPermission(std::string_view permission) const = 0;
    virtual void RequestUserPermission(std::string_view permission, PermissionCallbacks callbacks = {}) = 0;
    virtual bool UsesRuntimePermissions() const = 0;

    virtual void Vibrate(std::chrono::milliseconds duration) = 0;
    virtual void CancelVibration() = 0;

    virtual bool StartActivity(const Intent& intent) = 0;
    virtual void OpenURL(std::string_view url) = 0;

    virtual const DeviceIdentity& identity() const = 0;
    const std::string& applicationIdentifier() const { return identity().applicationIdentifier; }
    const std::string& productName() const { return identity().productName; }

    virtual void OpenKeyboard(std::string_view text) = 0;
    virtual void HideKeyboard() = 0;
    virtual bool keyboardVisible() const = 0;
    virtual bool notificationBannerVisible() const = 0;
    bool hideKeyboardInput() const { return m_hideKeyboardInput; }
    void SetHideKeyboardInput(bool hide) { m_hideKeyboardInput = hide; }

private:
    bool m_hideKeyboardInput = false;
};

}  // namespace platform
