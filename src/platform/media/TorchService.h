#pragma once

#include "platform/core/Engine.h"
#include "platform/media/Torch.h"

namespace platform {

// The torch of the current camera device, chosen by the host: a real one where the device
// has it, an on-screen indicator on the desktop, a recording torch in tests; none at all
// is a valid answer.
struct TorchService {
    Torch* torch = nullptr;

    static TorchService& Of(Engine& engine) { return engine.State<TorchService>(); }
};

}  // namespace platform
