#pragma once

#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/media/CameraTexture.h"
#include "platform/ui/RatioFitter.h"
#include "platform/ui/RawImage.h"

namespace brondel {

// Shows the user's camera in the in-call screen: finds the front and back cameras, starts
// the front one, flips between them, turns the camera off and on, and stops it.
class CameraPreview : public platform::Component {
    DECLARE_COMPONENT("Brondel.CameraPreview")
public:
    static constexpr int kRequestedWidth = 285;
    static constexpr int kRequestedHeight = 326;
    static constexpr double kRequestedFramesPerSecond = 30.0;

    platform::Ref<platform::GameObject> AvatarNull;  // editor-set
    std::unique_ptr<platform::CameraTexture> cameraTexture;
    platform::Ref<platform::RawImage> rawImage;
    platform::Ref<platform::RatioFitter> aspectFitter;
    // The picture's width / height, which `aspectFitter` keeps.
    float aspectRatio = 1.0f;
    std::string frontCamName;
    std::string behindCamName;
    bool camFrontOpen = false;

    void Init();
    void Restart();
    void StartCamera();
    void FlipCamera();
    void TurnOnOffCamera(bool turnOff);
    void Stop();

    // Shows the camera in the raw image turned upright and mirrored by `scale` (1 or -1);
    // returns the width / height ratio of the upright picture.
    static float SetUpPicture(platform::RawImage* image, const platform::CameraTexture& camera, float scale);
    // Gives `ratio` to the object's aspect fitter, found on the object when not yet known.
    static void KeepRatio(platform::GameObject& object, platform::Ref<platform::RatioFitter>& fitter, float ratio);

private:
    platform::Routine StartUpRoutine();
    platform::Routine CameraStartRoutine();
    platform::Routine FlipRoutine();
    platform::Routine TurnOffRoutine();
    platform::Routine TurnOnRoutine();
    // Opens a new texture on `device`, plays it and waits for its first frame.
    platform::Routine OpenAndWait(std::string device);

    platform::RoutineHandle m_turnOff;
};

}  // namespace brondel
