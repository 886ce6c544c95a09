/*
 * Gives access to the InAppReview held in the engine's state.
 */
#include "platform/services/InAppReview.h"

#include "platform/core/Engine.h"

namespace platform {

InAppReview& InAppReview::Of(Engine& engine) { return engine.State<InAppReview>(); }

}  // namespace platform
