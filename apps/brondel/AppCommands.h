#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform {
class Engine;
}

namespace brondel {

// The app's own scenario commands ("app ..."), for what no screen of this build offers a
// tap for yet:
//   app ring APP CHARACTER video|voice   a call rings from character CHARACTER in the skin
//                                        of app id APP (0, 1, 2), as a scheduled call would.
//   app memory                           logs the process's resident memory (now and peak).
//   app mark, app expect sound|vibration|torch|record ...   see EffectCommands.h.
// Returns the error message of a command that failed.
std::optional<std::string> RunAppCommand(platform::Engine& engine, const std::vector<std::string>& words);

}  // namespace brondel
