#pragma once

namespace platform {
class Engine;
}

namespace brondel {

// Tells the user, once per kind of failure, that the settings could not be read or kept
// (in use elsewhere, read-only, storage full): a switch that is quietly back as it was at
// the next start is worse than a short message now.
void WatchSettingsProblems(platform::Engine& engine);

}  // namespace brondel
