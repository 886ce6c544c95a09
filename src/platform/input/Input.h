#pragma once

#include <deque>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Subscription.h"
#include "platform/gfx/Geometry.h"

namespace platform {

class Engine;

// Keys the app reads. `Escape` is the phone's back key.
enum class KeyCode { Escape, Backspace, Return, Space, A, C, H, M };

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;  // screen pixels, origin lower left, y up
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

// Touches and keys of the current frame. Hosts and tests inject raw events at any time;
// they take effect at the input step of the next frame, one change per finger or key per
// frame, so a press and a release given together are still seen on two frames. The
// desktop host feeds the mouse as finger 0.
class Input {
public:
    // The input of an engine, hooked into its frame on first use.
    static Input& Of(Engine& engine);

    int touchCount() const { return static_cast<int>(m_touches.size()); }
    const Touch& GetTouch(int index) const { return m_touches.at(static_cast<size_t>(index)); }
    const std::vector<Touch>& touches() const { return m_touches; }
    bool GetKey(KeyCode key) const { return m_held.contains(key); }
    bool GetKeyDown(KeyCode key) const { return m_down.contains(key); }
    bool GetKeyUp(KeyCode key) const { return m_up.contains(key); }
    // Text typed this frame (UTF-8).
    const std::string& inputString() const { return m_typed; }
    // Files dropped on the window this frame, as the desktop named them; a phone host
    // would hand over a shared file the same way.
    const std::vector<std::string>& droppedFiles() const { return m_dropped; }

    void InjectPointerDown(int fingerId, Vector2 position);
    void InjectPointerMove(int fingerId, Vector2 position);
    void InjectPointerUp(int fingerId, Vector2 position);
    void InjectKeyDown(KeyCode key);
    void InjectKeyUp(KeyCode key);
    // A key pressed and released: down this frame, up the next.
    void InjectKeyPress(KeyCode key);
    void InjectText(std::string text);
    void InjectDrop(std::string path);
    bool HasPendingEvents() const { return !m_queue.empty(); }

    // Applies queued events; the engine's input step calls it once per frame.
    void BeginFrame();

private:
    struct Event {
        enum class Kind { Down, Move, Up, KeyDown, KeyUp, Text, Drop } kind;
        int fingerId = 0;
        Vector2 position;
        KeyCode key = KeyCode::Escape;
        std::string text;
    };
    // One event taken this frame; the fingers and keys it changed take no more this frame.
    void Apply(Event&& e, std::set<int>& heldFingers, std::set<KeyCode>& heldKeys);

    std::deque<Event> m_queue;
    std::vector<Touch> m_touches;
    std::set<KeyCode> m_held, m_down, m_up;
    std::string m_typed;
    std::vector<std::string> m_dropped;
    Subscription m_hook;
};

}  // namespace platform
