/*
 * Loads the scene named by the component from a callback given to the ad unit, or at once when
 * there is no ads manager, and does nothing if the component has gone by then.
 */
#include "app/LoadSceneController.h"

#include "ads/AdsManager.h"
#include "platform/core/Engine.h"
#include "platform/storage/SettingsStore.h"

namespace brondel {

void LoadSceneController::LoadScene() {
    AdsManager* ads = AdsManager::instance();
    platform::Ref<LoadSceneController> self = SelfRef<LoadSceneController>();
    auto done = [self] {
        if (!self) return;
        AdsManager* ads = AdsManager::instance();
        if (ads) ads->SetDone();
        platform::Engine& engine = self->engine();
        engine.services().settings->SetInt(self->sceneName, 1);
        // Copied because the name is compared again after the load, which may have removed this
        // component.
        const std::string name = self->sceneName;
        engine.Scenes().LoadScene(name);
        if (ads) {
            if (name == "Sliding") ads->ShowMRECsBottom();
            else ads->HideMRECs();
        }
    };
    if (ads) ads->ShowAdUnit(done, "change_scene", nullptr, false);
    else done();
}

}  // namespace brondel
