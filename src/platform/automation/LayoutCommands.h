#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/automation/LayoutCheck.h"

namespace platform {

class Engine;

// Takes the fault lines of a screen instead of failing the line.
using LayoutReport = std::function<void(const std::string& faults)>;

// `expect layout clean [PATH]`: the error, one line per layout fault of the screen (or of
// the objects at PATH and below), when there is any; with `report` set the faults go there
// and only a malformed line fails. `paint` as in LayoutCheckOptions.
std::optional<std::string> ExpectLayoutClean(Engine& engine, const std::vector<std::string>& words,
                                             const std::function<std::optional<Texture>(const DrawList&)>& paint,
                                             const LayoutReport& report = {});

}  // namespace platform
