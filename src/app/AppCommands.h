#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/automation/CommandTable.h"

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

}  // namespace brondel
