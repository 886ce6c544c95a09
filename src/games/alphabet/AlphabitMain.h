#pragma once

#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "data/CatalogueTypes.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SeededRandom.h"

namespace platform {
class Image;
}

namespace brondel {

class ButtonBase;

// The alphabet menu: the two themes, the drawing mode (blocked on the first visit) and
// the rating link.
class AlphabitMain : public platform::Component {
    DECLARE_COMPONENT("Brondel.AlphabitMain")
public:
    static constexpr double kSceneDelay = 0.1;

    platform::Ref<ButtonBase> btnDrawing;
    platform::Ref<platform::GameObject> objBlock;
    platform::Ref<platform::Image> LoadingAlfabitImage;
    std::vector<std::string> Alfabits;
    std::shared_ptr<VideoAsset> videoAsset;
    // The "loading ad" cover the drawing button goes through; without one the interstitial
    // is asked for at once.

    void PlayFristTheme();
    void PlaySecondTheme();
    void PlayStory();
    void PlayDrawing();
    void Rate();
    void More() {}

protected:
    void Start() override;

private:
    void LoadSoon(std::string_view scene);

    platform::SeededRandom m_random;
};

}  // namespace brondel
