#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <set>
#include <string>

#include "platform/device/DeviceBridge.h"
#include "platform/gfx/Geometry.h"
#include "platform/input/Input.h"
#include "platform/render/DrawList.h"

namespace platform {

class DesktopDeviceBridge;
class Torch;

// What a phone's system draws over the app on the desktop, in the phone's portrait style:
// toasts, the runtime-permission prompt (a dimmed screen, a card with the question and
// "Allow" / "Don't allow"), the torch's light in the status bar and a note when the app
// opens an intent or a URL. It reads the desktop bridge and the torch once a frame
// (`Update`) and answers the prompt when its buttons are clicked; the host draws `Build`
// on top of the app in the window and in screenshots, and shakes its window for
// `TakeShakeSeconds`. Coordinates are screen pixels, origin lower left, y up.
class SystemOverlay {
public:
    static constexpr double kToastSeconds = 2.0;
    static constexpr double kNoteSeconds = 2.0;
    static constexpr double kBannerSeconds = 5.0;
    // A pulse shakes the window for its own length, but never longer than this.
    static constexpr double kLongestShakeSeconds = 0.6;

    SystemOverlay(DesktopDeviceBridge& device, Vector2 screenSize);

    // The torch whose light is shown; none shows nothing.
    void SetTorch(const Torch* torch) { m_torch = torch; }

    // Takes in what the bridge and the torch did since the last frame; `now` is the
    // engine's unscaled time.
    void Update(double now);
    // The items to draw over the app at the time of the last Update.
    DrawList Build() const;

    // A pointer event from the window, before the app sees it. True when the system takes
    // it: while the prompt is open it takes every press, and a press that started on it
    // keeps its moves and release, so the app under it never sees half a gesture. A
    // release over the button that was pressed answers the prompt.
    bool HandlePointer(TouchPhase phase, Vector2 position);
    // A key change from the window, before the app sees it. While the prompt is open it
    // takes every key, and releasing the back key (Escape) refuses the prompt, as the back
    // key dismisses it on a phone; a key held since before the prompt keeps its release
    // for the app.
    bool HandleKey(KeyCode key, bool down);
    // A notification delivered while the app runs drops in as a banner at the top for
    // kBannerSeconds; later ones wait their turn.
    void ShowNotification(std::string title, std::string body, std::string icon = {});
    // The banner on screen at the last Update ("title: body"), if any.
    std::optional<std::string> banner() const;

    // Answers the open prompt as its buttons do; false when none is open.
    bool Answer(PermissionAnswer answer);

    // Seconds the window should shake for the pulses seen since the last call (0 for none).
    double TakeShakeSeconds();

    // What is on screen at the last Update.
    std::optional<std::string> promptQuestion() const;
    const std::string* toast() const;
    const std::string* note() const;
    bool torchLit() const { return m_torchLit; }
    // The prompt's buttons, for clicks and scripts; empty rects while no prompt is open.
    Rect allowButton() const;
    Rect denyButton() const;

private:
    struct Timed {
        std::string text;
        double shownAt = -1;  // set when it reaches the screen
    };
    struct PromptLayout {
        Rect card, question, allow, deny;
        float questionSize = 0;
    };
    enum class Pressed { None, Outside, Allow, Deny };

    struct Banner {
        std::string title, body, icon;
        double shownAt = -1;
    };

    std::optional<PromptLayout> Prompt() const;
    void DrawBanner(DrawList& list) const;
    void DrawToast(DrawList& list) const;
    void DrawNote(DrawList& list) const;
    void DrawTorch(DrawList& list) const;
    void DrawPrompt(DrawList& list, const PromptLayout& layout, const std::string& question) const;

    DesktopDeviceBridge& m_device;
    Vector2 m_screen;
    const Torch* m_torch = nullptr;
    double m_now = 0;
    std::deque<Timed> m_toasts;
    size_t m_toastsSeen = 0;
    std::optional<Timed> m_note;
    std::deque<Banner> m_banners;
    uint64_t m_openedSeen = 0;
    uint64_t m_pulseSeen = 0;
    double m_shakeSeconds = 0;
    bool m_torchLit = false;
    bool m_capturing = false;
    std::set<KeyCode> m_keysTaken;
    Pressed m_pressed = Pressed::None;
};

// The question a phone asks for a runtime permission, naming the app.
std::string PermissionQuestion(std::string_view permission, std::string_view productName);

}  // namespace platform
