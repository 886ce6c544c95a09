#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Subscription.h"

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
//   app locale CODE                      the app's language, as the language popup sets it
//                                        (any language of the pack, unlisted ones too).
// Returns the error message of a command that failed.
std::optional<std::string> RunAppCommand(platform::Engine& engine, const std::vector<std::string>& words);

// The app starts in the language CODE (--locale): selected as soon as the user's record is
// loaded, and kept there as the user's choice, as if the language popup had chosen it.
// The hook does its work once; an unknown code is logged and leaves the language alone.
platform::Subscription StartInLocale(platform::Engine& engine, std::string code);

}  // namespace brondel
