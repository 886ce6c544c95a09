#pragma once

#include <functional>
#include <string>

#include "ui/controls/ButtonType.h"
#include "ui/controls/SoundType.h"

namespace platform {
class Engine;
}

namespace brondel {

// What the app's base classes (screens, buttons) need from features they must not know:
// the ad break before a user action and the sounds of the controls. The start-up fills
// these per engine (scenes/FeatureWiring); a link left empty takes the plain path: the
// action runs at once and the control stays silent.
struct FeatureLinks {
    // Runs `then` exactly once: after an interstitial at `placement`, or at once.
    std::function<void(std::function<void()> then, const std::string& placement)> adBreak;
    // The call and chat scenes' effect of a button type.
    std::function<void(ButtonType)> buttonSound;
    // A pooled effect of the letter and alphabet scenes.
    std::function<void(SoundType)> effectSound;

    static FeatureLinks& Of(platform::Engine& engine);

    void PassAdBreak(std::function<void()> then, const std::string& placement) const;
    void PlayButtonSound(ButtonType type) const;
    void PlayEffect(SoundType type) const;
};

}  // namespace brondel
