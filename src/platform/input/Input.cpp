/*
 * Turns a queue of raw input events into the touch and key state of one frame. The inject
 * functions only append to the queue; the hook installed by `Of` runs `BeginFrame` at the input
 * step, which ages the previous frame's state and then applies what it can. Events that would hide
 * an earlier change of the same finger or key go back into the queue for the next frame.
 */
#include "platform/input/Input.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace platform {

Input& Input::Of(Engine& engine) {
    Input& input = engine.State<Input>();
    // The stored subscription doubles as the mark that the hook exists, so repeated calls do not
    // add a second one. The hook keeps a reference, so this object must stay where it is while the
    // hook lives.
    if (!input.m_hook) input.m_hook = engine.AddHook(FramePhase::Input, HookOrder::Input, [&input] { input.BeginFrame(); });
    return input;
}

void Input::InjectPointerDown(int fingerId, Vector2 position) { m_queue.push_back({Event::Kind::Down, fingerId, position}); }
void Input::InjectPointerMove(int fingerId, Vector2 position) { m_queue.push_back({Event::Kind::Move, fingerId, position}); }
void Input::InjectPointerUp(int fingerId, Vector2 position) { m_queue.push_back({Event::Kind::Up, fingerId, position}); }
void Input::InjectKeyDown(KeyCode key) { m_queue.push_back({Event::Kind::KeyDown, 0, {}, key}); }
void Input::InjectKeyUp(KeyCode key) { m_queue.push_back({Event::Kind::KeyUp, 0, {}, key}); }
void Input::InjectKeyPress(KeyCode key) {
    InjectKeyDown(key);
    InjectKeyUp(key);
}
// The key is only a filler here: text events are not matched against held keys, so they apply in
// the frame that takes them.
void Input::InjectText(std::string text) { m_queue.push_back({Event::Kind::Text, 0, {}, KeyCode::Escape, std::move(text)}); }

void Input::InjectDrop(std::string path) { m_queue.push_back({Event::Kind::Drop, 0, {}, KeyCode::Escape, std::move(path)}); }

void Input::BeginFrame() {
    // Finished touches are removed here and not when they end, so readers get one whole frame in
    // which to see the final phase.
    std::erase_if(m_touches, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (Touch& t : m_touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    m_down.clear();
    m_up.clear();
    m_typed.clear();
    m_dropped.clear();

    // A finger or key that changed this frame, or whose event already waits, takes no more
    // events this frame: they wait, in order.
    std::set<int> heldFingers;
    std::set<KeyCode> heldKeys;
    std::deque<Event> later;
    while (!m_queue.empty()) {
        Event e = std::move(m_queue.front());
        m_queue.pop_front();
        const bool isKey = e.kind == Event::Kind::KeyDown || e.kind == Event::Kind::KeyUp;
        const bool isTouch = e.kind == Event::Kind::Down || e.kind == Event::Kind::Move || e.kind == Event::Kind::Up;
        // Down, Move and Up of one finger queued together: the first frame applies Down and defers
        // the other two; the next applies Move and then Up, so the touch ends with the whole
        // movement in its delta.
        if ((isTouch && heldFingers.contains(e.fingerId)) || (isKey && heldKeys.contains(e.key))) {
            later.push_back(std::move(e));
            continue;
        }
        Apply(std::move(e), heldFingers, heldKeys);
    }
    // The queue was drained, so the deferred events become its front, and later injections line up
    // behind them.
    m_queue = std::move(later);
}

void Input::Apply(Event&& e, std::set<int>& heldFingers, std::set<KeyCode>& heldKeys) {
    auto touch = std::find_if(m_touches.begin(), m_touches.end(), [&](const Touch& t) { return t.fingerId == e.fingerId; });
    switch (e.kind) {
    case Event::Kind::Down:
        // A second Down for a finger that is already touching changes nothing in its touch, but
        // still uses up the finger's change for this frame.
        if (touch == m_touches.end()) m_touches.push_back({e.fingerId, e.position, {}, TouchPhase::Began});
        heldFingers.insert(e.fingerId);
        break;
    case Event::Kind::Move:
        if (touch != m_touches.end()) {
            // Deltas add up, so several moves in one frame report the total distance and not just
            // the last step.
            touch->deltaPosition = touch->deltaPosition + (e.position - touch->position);
            touch->position = e.position;
            touch->phase = TouchPhase::Moved;
            // Several moves may land in one frame; only a down or up ends the frame's change.
        }
        break;
    case Event::Kind::Up:
        if (touch != m_touches.end()) {
            touch->deltaPosition = touch->deltaPosition + (e.position - touch->position);
            touch->position = e.position;
            touch->phase = TouchPhase::Ended;
            heldFingers.insert(e.fingerId);
        }
        break;
    case Event::Kind::KeyDown:
        // Repeated downs of a key that is already held do not count as a new press.
        if (!m_held.contains(e.key)) {
            m_held.insert(e.key);
            m_down.insert(e.key);
        }
        heldKeys.insert(e.key);
        break;
    case Event::Kind::KeyUp:
        // `erase` returns how many it removed, so a release without a matching press is not
        // reported.
        if (m_held.erase(e.key)) m_up.insert(e.key);
        heldKeys.insert(e.key);
        break;
    case Event::Kind::Text: m_typed += e.text; break;
    case Event::Kind::Drop: m_dropped.push_back(std::move(e.text)); break;
    }
}

}  // namespace platform
