/*
 * Calls the engine's links only where they are filled, so callers need no test of their own;
 * without an ad break the action still runs at once, unless it is empty.
 */
#include "ui/FeatureLinks.h"

#include "platform/core/Engine.h"

namespace brondel {

FeatureLinks& FeatureLinks::Of(platform::Engine& engine) { return engine.State<FeatureLinks>(); }

void FeatureLinks::PassAdBreak(std::function<void()> then, const std::string& placement) const {
    if (adBreak) {
        adBreak(std::move(then), placement);
    } else if (then) {
        then();
    }
}

void FeatureLinks::PlayButtonSound(ButtonType type) const {
    if (buttonSound) buttonSound(type);
}

void FeatureLinks::PlayEffect(SoundType type) const {
    if (effectSound) effectSound(type);
}

}  // namespace brondel
