/*
 * Keeps one selection per engine and tells handlers on the old and the new object when it changes.
 * The new object is stored before any event goes out, so current() already returns it inside
 * OnDeselect.
 */
#include "platform/ui/Selection.h"

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/EventData.h"

namespace platform {

namespace {
template <typename Handler>
std::vector<Ref<Component>> HandlersOn(GameObject& object) {
    // Gathered as refs before the first call, because a handler may add or destroy components; the
    // caller tests each ref again before using it.
    std::vector<Ref<Component>> found;
    for (const auto& c : object.components())
        if (!c->IsDestroyed() && dynamic_cast<Handler*>(c.get())) found.push_back(c->SelfRef());
    return found;
}
}  // namespace

Selection& Selection::Of(Engine& engine) {
    Selection& selection = engine.State<Selection>();
    selection.m_engine = &engine;
    return selection;
}

void Selection::SetSelected(GameObject* object) {
    // A handler that selects something else while the selection changes would recurse
    // without end; the change in progress wins.
    if (m_changing) {
        if (m_engine) m_engine->Log().Error("UI: selection changed from inside OnSelect or OnDeselect; ignored");
        return;
    }
    Ref<GameObject> previous = m_current;
    if (previous.Get() == object) return;
    m_current = object ? object->SelfRef() : Ref<GameObject>{};
    m_changing = true;
    // Both rounds share this event, so OnDeselect also receives the newly selected object, or an
    // empty ref when the selection is cleared.
    BaseEventData event{m_current};
    if (previous)
        for (Ref<Component>& c : HandlersOn<IDeselectHandler>(*previous))
            if (c) dynamic_cast<IDeselectHandler*>(c.Get())->OnDeselect(event);
    if (m_current)
        for (Ref<Component>& c : HandlersOn<ISelectHandler>(*m_current))
            if (c) dynamic_cast<ISelectHandler*>(c.Get())->OnSelect(event);
    m_changing = false;
}

}  // namespace platform
