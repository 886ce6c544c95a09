/*
 * Gives the letter pages one way to reach ads, sounds, music and scene loading, so that they need
 * not look up those services themselves.
 */
#include "games/letter/LetterFlow.h"

#include "media/AudioManager.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "ui/FeatureLinks.h"

namespace brondel::letter {

// The continuation may run later, so the page is held by Ref and the step is dropped if the page
// is gone. The page may also have been hidden meanwhile, which callers must test for themselves.
void RequestAd(platform::Component& page, const std::string& placement, std::function<void()> then) {
    page.Log().Info("Letter: interstitial request at '{}'", placement);
    platform::Ref<platform::Component> self = page.SelfRef();
    FeatureLinks::Of(page.engine())
        .PassAdBreak(
            [self, then = std::move(then)] {
                if (self && then) then();
            },
            placement);
}

void PlaySound(platform::Component& page, SoundType type) { FeatureLinks::Of(page.engine()).PlayEffect(type); }

void PauseMusic() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PauseMusic();
}

void LoadScene(platform::Component& page, std::string_view scene) { page.engine().Scenes().LoadScene(scene); }

}  // namespace brondel::letter
