/*
 * Enrols a label with its engine's layout rebuilder whenever the label is enabled.
 */
#include "platform/ui/Text.h"

#include "platform/ui/LayoutRebuilder.h"

namespace platform {

void Text::OnEnable() { LayoutRebuilder::Of(engine()).Register(*this); }

}  // namespace platform
