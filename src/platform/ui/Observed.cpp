#include "platform/ui/Observed.h"

#include "platform/core/GameObject.h"

namespace platform {

void NoteFieldChange(Component& owner, FieldChange change) {
    // Fields set while the component is being made are taken in when it is attached.
    if (!owner.GetAnchor()) return;
    if (change == FieldChange::Placement) owner.gameObject().NotePlacementChange();
    else owner.gameObject().NoteShapeChange();
}

}  // namespace platform
