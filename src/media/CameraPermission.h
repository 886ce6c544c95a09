#pragma once

namespace platform {
class Engine;
}

namespace brondel {

// Whether the system holds the camera permission now. The previews open no camera without
// it (a grant revoked in the system settings, or a call rung before the user answered),
// and show their placeholder instead.
bool HasCameraPermission(platform::Engine& engine);

}  // namespace brondel
