/*
 * Shows the front camera in the RawImage of its own object during a video call. PlayWebCam starts
 * a routine that picks a camera, checks the call type and the permission, opens the camera at the
 * size of the object's rectangle and lays the picture out once the first frame is in. Without the
 * permission or a front camera it shows AvatarNull instead. Stop halts the camera but keeps the
 * texture object in cameraTexture.
 */
#include "media/WebcamPreview.h"

#include "media/CameraPermission.h"
#include "media/CameraPreview.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/media/MediaSystem.h"
#include "platform/ui/RatioFitter.h"
#include "platform/ui/RectTransform.h"
#include "ui/CallType.h"

namespace brondel {

void WebcamPreview::Start() {
    if (auto* image = gameObject().GetComponent<platform::RawImage>()) rawImage = image->SelfRef<platform::RawImage>();
    if (auto* fitter = gameObject().GetComponent<platform::RatioFitter>()) aspectFitter = fitter->SelfRef<platform::RatioFitter>();
}

void WebcamPreview::PlayWebCam() { StartRoutine(PlayRoutine()); }

void WebcamPreview::Stop() {
    Log().Error("1: Stopping camera");
    if (cameraTexture && cameraTexture->isPlaying()) cameraTexture->Stop();
}

platform::Routine WebcamPreview::PlayRoutine() {
    platform::MediaSystem& media = platform::MediaSystem::Of(engine());
    frontCamName.clear();
    for (const platform::CameraDevice& device : media.Cameras().Devices()) {
        if (device.frontFacing) {
            frontCamName = device.name;
            break;
        }
    }
    Log().Error("1: play webcam");
    // Any call other than a video call ends here after one frame, with neither the avatar nor the
    // camera touched.
    if (engine().State<CurrentCallType>().callType != CallType::videoCall) {
        co_await platform::NextFrame;
        co_return;
    }
    if (!HasCameraPermission(engine())) {
        Log().Warning("WebcamPreview: no camera permission; the ringing screen shows its placeholder");
        if (platform::GameObject* avatar = AvatarNull.Get()) avatar->SetActive(true);
        co_return;
    }
    if (frontCamName.empty()) {
        if (platform::GameObject* avatar = AvatarNull.Get()) avatar->SetActive(true);
        co_return;
    }
    Log().Error("1: playing webcam");
    if (platform::GameObject* avatar = AvatarNull.Get()) avatar->SetActive(false);
    const platform::Vector2 size = platform::RectOf(gameObject()).size();
    cameraTexture = std::make_unique<platform::CameraTexture>(media, frontCamName, static_cast<int>(size.x), static_cast<int>(size.y),
                                                              kRequestedFramesPerSecond);
    cameraTexture->Play();
    // The frame size is not known right after Play, and the layout below depends on it. The null
    // test keeps the predicate valid if cameraTexture is emptied during the wait.
    platform::WaitUntil firstFrame{[this] { return cameraTexture && cameraTexture->hasFrameSize(); }};
    co_await firstFrame;
    Log().Error("1: Set Rotate");
    // The reference is still empty if Start has not found the image, so it is looked up once more.
    if (!rawImage) {
        if (auto* image = gameObject().GetComponent<platform::RawImage>()) rawImage = image->SelfRef<platform::RawImage>();
    }
    aspectRatio = CameraPreview::SetUpPicture(rawImage.Get(), *cameraTexture, cameraTexture->videoVerticallyMirrored() ? 1.0f : -1.0f);
    CameraPreview::KeepRatio(gameObject(), aspectFitter, aspectRatio);
}

}  // namespace brondel
