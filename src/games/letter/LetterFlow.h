#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "ui/controls/SoundType.h"

namespace platform {
class Component;
}

namespace brondel::letter {

// What every page asks of the rest of the app: an interstitial request before a move
// (logged, so a run shows each request), sounds, music and the scene loads.
void RequestAd(platform::Component& page, const std::string& placement, std::function<void()> then);
void PlaySound(platform::Component& page, SoundType type);
void PauseMusic();
void LoadScene(platform::Component& page, std::string_view scene);

}  // namespace brondel::letter
