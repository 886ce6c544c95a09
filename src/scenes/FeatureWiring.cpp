#include "scenes/FeatureWiring.h"

#include "ads/AdsManager.h"
#include "data/DataUser.h"
#include "media/AudioManager.h"
#include "media/SoundManager.h"
#include "ui/FeatureLinks.h"

namespace brondel {

void LinkFeatures(platform::Engine& engine) {
    FeatureLinks& links = FeatureLinks::Of(engine);
    links.adBreak = [](std::function<void()> then, const std::string& placement) {
        if (AdsManager* ads = AdsManager::instance()) {
            ads->ShowAdUnit(std::move(then), placement, nullptr, false);
        } else if (then) {
            then();
        }
    };
    // The sound managers are made on first use, so the links look them up on every call.
    links.buttonSound = [](ButtonType type) {
        if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(type);
    };
    links.effectSound = [](SoundType type) {
        if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(type);
    };
    engine.State<DataUserHooks>().setMusic = &AudioManager::OnMusicSettingChanged;
}

}  // namespace brondel
