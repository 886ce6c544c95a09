#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/automation/CommandTable.h"
#include "platform/core/Subscription.h"

namespace platform {
class Engine;
}

namespace brondel {

// What an app command runs on: the engine and the words after "app".
struct AppLine {
    platform::Engine& engine;
    const std::vector<std::string>& words;
};

// The app's own scenario commands ("app ..."), for what no screen of this build offers a
// tap for: a call rung from a character in a skin, the resident memory, the language, and
// the checks on what the app did to the phone (EffectCommands). docs/automation.md lists
// the same.
std::span<const platform::Command<AppLine>> AppCommands();

// Runs "app WORDS..." (`words` without "app"); the error message when it failed.
std::optional<std::string> RunAppCommand(platform::Engine& engine, const std::vector<std::string>& words);

// The app starts in the language CODE (--locale): selected as soon as the user's record is
// loaded, and kept there as the user's choice, as if the language popup had chosen it.
// The hook does its work once; an unknown code is logged and leaves the language alone.
platform::Subscription StartInLocale(platform::Engine& engine, std::string code);

}  // namespace brondel
