/*
 * Shows one of the user's callers and carries out the row's actions by the caller's index. A call
 * passes an ad break before it rings, editing opens the caller form, and deleting reports its
 * result in a toast before the list rebuilds.
 */
#include "chat/OwnCallerItem.h"

#include "ads/AdSlots.h"
#include "data/OwnCallers.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/device/DeviceBridge.h"
#include "platform/services/Localization.h"
#include "ui/Navigator.h"

namespace brondel {

void OwnCallerItem::OnInit(const CharacterConfig& caller) {
    index = caller.index;
    if (platform::Image* image = imgIcon.Get()) image->sprite = caller.icon.path;
    if (platform::Text* name = txtName.Get()) name->text = caller.nameCharacter;
}

void OwnCallerItem::OnBtnCall() {
    // The row may be gone when the break ends, so the callback tests this reference first.
    platform::Ref<OwnCallerItem> self = SelfRef<OwnCallerItem>();
    auto start = [self] {
        if (self) Navigator::Of(self->engine()).Ring(RingRequest::Picked(self->index));
    };
    // The same break as a character of the cast.
    AdGate::Break("select", start);
}

void OwnCallerItem::OnBtnEdit() { Navigator::Of(engine()).OpenCallerForm(index); }

void OwnCallerItem::OnBtnDelete() {
    platform::Engine& engine = this->engine();
    const bool removed = OwnCallers::Of(engine).Remove(engine, index);
    if (platform::DeviceBridge* device = engine.services().device)
        device->ShowToast(
            platform::Localization::Of(engine).GetString("Tavrel", removed ? "Caller deleted" : "The caller could not be deleted"));
    // This stays the last step, because the list's callback destroys this row.
    if (removed && onDeleted) onDeleted();
}

}  // namespace brondel
