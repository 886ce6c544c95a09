#pragma once

#include <string_view>

namespace brondel {

// Scene names kept for the scene buttons; the flows spell their scene names out.
struct SceneConfig {
    static constexpr std::string_view Game = "Game";
    static constexpr std::string_view ChooseLevel = "ChooseLevel";
    static constexpr std::string_view Sliding = "Sliding";
};

}  // namespace brondel
