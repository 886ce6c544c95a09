#pragma once

#include <string_view>

namespace brondel {

// The scenes of the build, by the name they are registered and loaded under. Build index 0
// is the loading scene and 1 the call scene (scenes/SceneList registers them in order).
struct SceneName {
    static constexpr std::string_view Loading = "Loading";
    static constexpr std::string_view ShowVideo = "ShowVideo";
    static constexpr std::string_view Game = "Game";
    static constexpr std::string_view Story = "Story";
    static constexpr std::string_view Album = "Album";
    static constexpr std::string_view Letter = "Letter";
    static constexpr std::string_view BrondelVideo = "BrondelVideo";
};

}  // namespace brondel
