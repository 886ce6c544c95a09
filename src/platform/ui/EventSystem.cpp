/*
 * Keeps one record per finger that is down and drives it through Press, Move and Release, which
 * Process calls according to the touch phases. These find the object under the finger with TopHit,
 * climb its parent chain for handlers and deliver events through Execute. AcceptingHandler is the
 * gate for both the search and the delivery, so the two agree on what counts as a handler. Targets
 * are chosen at the press and held as Refs between events, because handlers may destroy objects at
 * any point.
 */
#include "platform/ui/EventSystem.h"

#include "platform/ui/Selection.h"

#include <algorithm>
#include <optional>
#include <set>
#include <type_traits>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/GraphicRaycaster.h"

namespace platform {

namespace {

// Maps a handler interface to the trigger type that stands for it. Interfaces with no such type
// give nullopt, and an event trigger is then not taken as their handler.
template <typename Handler>
constexpr std::optional<EventTriggerType> TriggerTypeOf() {
    if constexpr (std::is_same_v<Handler, IPointerDownHandler>) return EventTriggerType::PointerDown;
    else if constexpr (std::is_same_v<Handler, IPointerUpHandler>) return EventTriggerType::PointerUp;
    else if constexpr (std::is_same_v<Handler, IPointerClickHandler>) return EventTriggerType::PointerClick;
    else if constexpr (std::is_same_v<Handler, IBeginDragHandler>) return EventTriggerType::BeginDrag;
    else if constexpr (std::is_same_v<Handler, IDragHandler>) return EventTriggerType::Drag;
    else if constexpr (std::is_same_v<Handler, IEndDragHandler>) return EventTriggerType::EndDrag;
    else return std::nullopt;
}

template <typename Handler>
Handler* AcceptingHandler(Component& component) {
    if (component.IsDestroyed() || !component.isActiveAndEnabled()) return nullptr;
    auto* handler = dynamic_cast<Handler*>(&component);
    if (!handler) return nullptr;
    // An EventTrigger implements all the pointer interfaces of its types, so the cast alone would
    // make it swallow events it has no callbacks for. Its entries decide instead.
    if (const auto* trigger = dynamic_cast<const EventTrigger*>(&component)) {
        constexpr auto type = TriggerTypeOf<Handler>();
        if (!type || !trigger->Handles(*type)) return nullptr;
    }
    return handler;
}

template <typename Handler>
bool HasHandler(const GameObject& object) {
    return std::any_of(object.components().begin(), object.components().end(),
                       [](const auto& c) { return AcceptingHandler<Handler>(*c) != nullptr; });
}

// The first object from `start` up its parent chain with a handler of this kind.
template <typename Handler>
GameObject* FindHandler(GameObject* start) {
    for (GameObject* o = start; o; o = o->parent())
        if (HasHandler<Handler>(*o)) return o;
    return nullptr;
}

// Calls every handler of this kind on `target`. The handlers are collected first and
// checked again before each call, since one may destroy another.
template <typename Handler, typename Call>
void Execute(GameObject* target, Call call) {
    if (!target || target->IsDestroyed()) return;
    std::vector<Ref<Component>> handlers;
    for (const auto& c : target->components())
        if (AcceptingHandler<Handler>(*c)) handlers.emplace_back(c.get(), c->GetAnchor());
    for (const Ref<Component>& ref : handlers)
        if (Component* c = ref.Get())
            if (Handler* handler = AcceptingHandler<Handler>(*c)) call(*handler);
}

Ref<GameObject> RefTo(GameObject* object) { return object ? object->SelfRef() : Ref<GameObject>{}; }

}  // namespace

EventSystem& EventSystem::Of(Engine& engine) {
    EventSystem& system = engine.State<EventSystem>();
    // m_engine doubles as the mark that set-up is done, so later calls do not add the hook again.
    if (!system.m_engine) {
        system.m_engine = &engine;
        Input::Of(engine);
        system.m_hook = engine.AddHook(FramePhase::Input, HookOrder::Events, [&system] { system.Process(); });
    }
    return system;
}

void EventSystem::RaycastAll(const PointerEventData& event, std::vector<RaycastResult>& results) const {
    // Sorting happens in a separate list, so hits already in `results` keep their place in front
    // of the new ones. The stable sort keeps the raycasters' own order for hits that IsInFront
    // ranks as equal.
    std::vector<RaycastResult> hits;
    for (GraphicRaycaster* raycaster : m_engine->FindObjectsOfType<GraphicRaycaster>())
        if (raycaster->isActiveAndEnabled()) raycaster->Raycast(event.position, hits);
    std::stable_sort(hits.begin(), hits.end(), IsInFront);
    results.insert(results.end(), std::make_move_iterator(hits.begin()), std::make_move_iterator(hits.end()));
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) const {
    PointerEventData event;
    event.position = screenPoint;
    std::vector<RaycastResult> results;
    RaycastAll(event, results);
    return results;
}

RaycastResult EventSystem::TopHit(Vector2 position) const {
    std::vector<RaycastResult> hits = RaycastAll(position);
    return hits.empty() ? RaycastResult{} : std::move(hits.front());
}

// A finger has a record only from its down to its release, so an unknown or lifted finger gives
// false.
bool EventSystem::IsPointerOverGameObject(int fingerId) const {
    auto pointer = m_pointers.find(fingerId);
    return pointer != m_pointers.end() && pointer->second.data.pointerCurrentRaycast.isValid();
}

// One selection per engine, shared with the controls' own Select().
void EventSystem::SetSelectedGameObject(GameObject* selected) { Selection::Of(*m_engine).SetSelected(selected); }

GameObject* EventSystem::currentSelectedGameObject() const { return Selection::Of(*m_engine).current(); }

void EventSystem::Process() {
    // A copy: handlers may inject input, which only queues, but keep the loop independent.
    const std::vector<Touch> touches = Input::Of(*m_engine).touches();
    // Fingers seen this frame; a record whose finger is not among them is released after the loop.
    std::set<int> present;
    for (const Touch& touch : touches) {
        present.insert(touch.fingerId);
        auto found = m_pointers.find(touch.fingerId);
        switch (touch.phase) {
        case TouchPhase::Began:
            // A second down without an up in between ends the old press first, at its last known
            // position, so its target still gets its OnPointerUp.
            if (found != m_pointers.end()) {
                Release(found->second, found->second.data.position);
                m_pointers.erase(found);
            }
            Press(m_pointers[touch.fingerId], touch.fingerId, touch.position);
            break;
        case TouchPhase::Moved:
            if (found != m_pointers.end()) Move(found->second, touch.position, touch.deltaPosition);
            break;
        case TouchPhase::Stationary:
            // A resting finger must not keep the delta of its last move.
            if (found != m_pointers.end()) found->second.data.delta = {};
            break;
        case TouchPhase::Ended:
        // A cancelled touch takes the same path as a lifted one, so it can still end in a click.
        case TouchPhase::Canceled:
            if (found == m_pointers.end()) break;
            // Delivers the last stretch of movement before the release. It may itself start a
            // drag, which then rules out the click. With no movement there is no extra OnDrag.
            if (touch.deltaPosition != Vector2{}) Move(found->second, touch.position, touch.deltaPosition);
            Release(found->second, touch.position);
            m_pointers.erase(touch.fingerId);
            break;
        }
    }
    // A finger that vanished without an up still releases what it pressed.
    for (auto it = m_pointers.begin(); it != m_pointers.end();) {
        if (present.contains(it->first)) {
            ++it;
            continue;
        }
        Release(it->second, it->second.data.position);
        it = m_pointers.erase(it);
    }
}

void EventSystem::Press(Pointer& pointer, int fingerId, Vector2 position) {
    PointerEventData& data = pointer.data;
    // Starts from a clean record, so nothing carries over from an earlier press.
    data = PointerEventData{};
    data.pointerId = fingerId;
    data.position = position;
    data.pressPosition = position;
    data.eligibleForClick = true;
    data.pointerCurrentRaycast = TopHit(position);
    data.pointerPressRaycast = data.pointerCurrentRaycast;
    data.rawPointerPress = data.pointerCurrentRaycast.gameObject;
    data.pointerEnter = data.pointerCurrentRaycast.gameObject;
    GameObject* top = data.rawPointerPress.Get();
    // A press on empty space keeps its record but has no targets, so later moves and the release
    // only update its position and hit.
    if (!top) return;

    // All targets are looked up before any handler runs, since a handler may change the hierarchy
    // under the finger.
    GameObject* downTarget = FindHandler<IPointerDownHandler>(top);
    GameObject* clickTarget = FindHandler<IPointerClickHandler>(top);
    GameObject* dragTarget = FindHandler<IDragHandler>(top);
    GameObject* selectable = nullptr;
    // Climbs past objects whose select handlers all decline, so a parent can still take the
    // selection.
    for (GameObject* o = top; o && !selectable; o = o->parent())
        for (const auto& c : o->components())
            if (const auto* h = AcceptingHandler<ISelectHandler>(*c); h && h->SelectsOnPress()) selectable = o;
    // Without a down handler the click target becomes the pressed object. It then gets no
    // OnPointerDown, but does get OnPointerUp if it has a handler for it.
    const Ref<GameObject> down = RefTo(downTarget ? downTarget : clickTarget);
    pointer.clickTarget = RefTo(clickTarget);
    const Ref<GameObject> drag = RefTo(dragTarget);

    // Selection changes before OnPointerDown, so down handlers already see the new selected
    // object.
    if (selectable) SetSelectedGameObject(selectable);
    Execute<IPointerDownHandler>(down.Get(), [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    // Set only after the down handlers ran; during OnPointerDown both pointerPress and pointerDrag
    // are still empty.
    data.pointerPress = down;
    data.pointerDrag = drag;
    Execute<IInitializePotentialDragHandler>(drag.Get(), [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
}

void EventSystem::Move(Pointer& pointer, Vector2 position, Vector2 delta) {
    PointerEventData& data = pointer.data;
    data.position = position;
    data.delta = delta;
    data.pointerCurrentRaycast = TopHit(position);
    data.pointerEnter = data.pointerCurrentRaycast.gameObject;
    // With no drag target the click stays possible however far the finger travels; Release then
    // decides by what lies under it.
    if (!data.pointerDrag) return;
    // Distance is measured from the press, not from the last move: with a threshold of 10, steps
    // of 6 and 8 in one direction start the drag at 14.
    if (!data.dragging && (!data.useDragThreshold || (position - data.pressPosition).Length() >= pixelDragThreshold)) {
        Execute<IBeginDragHandler>(data.pointerDrag.Get(), [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        // Set after OnBeginDrag, so those handlers still see `dragging` as false. The same move
        // then goes on to OnDrag below.
        data.dragging = true;
        data.eligibleForClick = false;
        if (data.pointerPress && data.pointerPress != data.pointerDrag) {
            Execute<IPointerUpHandler>(data.pointerPress.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
            // Cleared so that Release does not send a second OnPointerUp.
            data.pointerPress.Reset();
        }
    }
    if (data.dragging) Execute<IDragHandler>(data.pointerDrag.Get(), [&](IDragHandler& h) { h.OnDrag(data); });
}

void EventSystem::Release(Pointer& pointer, Vector2 position) {
    PointerEventData& data = pointer.data;
    data.position = position;
    data.pointerCurrentRaycast = TopHit(position);
    data.pointerEnter = data.pointerCurrentRaycast.gameObject;
    // Looked up before OnPointerUp, as an up handler may hide or move the object and so change
    // what lies under the finger.
    const Ref<GameObject> clickUnderFinger = RefTo(FindHandler<IPointerClickHandler>(data.pointerEnter.Get()));

    Execute<IPointerUpHandler>(data.pointerPress.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    // Compares click handlers, not the raw hits: a press on a button's label and a release on its
    // icon still click the button. The check on clickTarget keeps two empty Refs from counting as
    // a match.
    if (data.eligibleForClick && pointer.clickTarget && clickUnderFinger == pointer.clickTarget) {
        data.clickCount = 1;
        Execute<IPointerClickHandler>(pointer.clickTarget.Get(), [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    }
    // `dragging` stays true until the OnEndDrag handlers have run.
    if (data.dragging) Execute<IEndDragHandler>(data.pointerDrag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    data.dragging = false;
    data.eligibleForClick = false;
    data.pointerPress.Reset();
    data.pointerDrag.Reset();
    pointer.clickTarget.Reset();
}

}  // namespace platform
