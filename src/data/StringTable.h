#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/services/Localization.h"

namespace brondel {

// The app's one string table; every text key of the catalogues and screens is in it.
inline constexpr std::string_view kStringTable = "Tavrel";

// The text of a key of the app's table in the current language.
inline std::string Localize(platform::Engine& engine, std::string_view key, const std::vector<std::string>& arguments = {}) {
    return platform::Localization::Of(engine).GetString(kStringTable, key, arguments);
}

}  // namespace brondel
