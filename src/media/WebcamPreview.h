#pragma once

#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/media/CameraTexture.h"
#include "platform/ui/RatioFitter.h"
#include "platform/ui/RawImage.h"

namespace brondel {

// The front camera behind a ringing screen, sized to its own rectangle. It relies on the
// camera permission having been granted earlier.
class WebcamPreview : public platform::Component {
    DECLARE_COMPONENT("Brondel.WebcamPreview")
public:
    static constexpr double kRequestedFramesPerSecond = 30.0;

    platform::Ref<platform::GameObject> AvatarNull;  // editor-set
    std::unique_ptr<platform::CameraTexture> cameraTexture;
    platform::Ref<platform::RawImage> rawImage;
    platform::Ref<platform::RatioFitter> aspectFitter;
    // The picture's width / height, which `aspectFitter` keeps.
    float aspectRatio = 1.0f;
    std::string frontCamName;

    void PlayWebCam();
    void Stop();

protected:
    void Start() override;

private:
    platform::Routine PlayRoutine();
};

}  // namespace brondel
