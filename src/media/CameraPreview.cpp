/*
 * Feeds a camera picture into a raw image through coroutines: a routine that opens a camera waits
 * for a real frame size and only then sets rotation, mirroring and aspect ratio. Start-up has to
 * finish first, since it fills the camera names the other routines open. `cameraTexture` and
 * `camFrontOpen` are the shared state; the flag outlives a switch-off, so switching on returns to
 * the same side. Just the delayed switch-off keeps a handle, because it is the one routine that
 * gets cancelled.
 */
#include "media/CameraPreview.h"

#include <numbers>

#include "media/CameraPermission.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/media/MediaSystem.h"
#include "platform/ui/RatioFitter.h"
#include "ui/CallType.h"

namespace brondel {

float CameraPreview::SetUpPicture(platform::RawImage* image, const platform::CameraTexture& camera, float scale) {
    const int angle = camera.videoRotationAngle();
    if (image) {
        image->texture = camera.texture();
        // The angle comes in degrees and is passed on in radians: 90 becomes about 1.571.
        image->SetFloat("_Rotation", static_cast<float>(angle * std::numbers::pi / 180.0));
        image->SetFloat("_Scale", scale);
    }
    const float width = static_cast<float>(camera.width());
    const float height = static_cast<float>(camera.height());
    // A camera that has no size yet gives a square ratio instead of a division by zero.
    if (width <= 0.0f || height <= 0.0f) return 1.0f;
    // A quarter turn swaps the sides: 640 x 480 gives 1.33 at 0 degrees but 480 / 640 = 0.75 at
    // 90.
    return (angle == 90 || angle == 270) ? height / width : width / height;
}

void CameraPreview::Init() { Component::StartRoutine(StartUpRoutine()); }
void CameraPreview::Restart() { Component::StartRoutine(StartUpRoutine()); }
void CameraPreview::StartCamera() { Component::StartRoutine(CameraStartRoutine()); }
void CameraPreview::FlipCamera() { Component::StartRoutine(FlipRoutine()); }

void CameraPreview::TurnOnOffCamera(bool turnOff) {
    // A pending switch-off must not stop the camera that a later switch-on opened.
    StopRoutine(m_turnOff);
    m_turnOff = {};
    if (turnOff) {
        m_turnOff = Component::StartRoutine(TurnOffRoutine());
    } else {
        Component::StartRoutine(TurnOnRoutine());
    }
}

void CameraPreview::Stop() {
    // The texture object is kept, and the isPlaying() test makes a repeated stop do nothing.
    if (cameraTexture && cameraTexture->isPlaying()) {
        Log().Error("1: stop preview camera");
        cameraTexture->Stop();
    }
}

platform::Routine CameraPreview::StartUpRoutine() {
    if (auto* image = gameObject().GetComponent<platform::RawImage>()) rawImage = image->SelfRef<platform::RawImage>();
    if (auto* fitter = gameObject().GetComponent<platform::RatioFitter>()) aspectFitter = fitter->SelfRef<platform::RatioFitter>();
    // The desktop has no runtime permission of its own; the engine's camera authorisation
    // stands for it.
    platform::MediaSystem& media = platform::MediaSystem::Of(engine());
    media.RequestCameraAuthorization();
    platform::WaitUntil answered{[&media] { return media.cameraAuthorization() != platform::CameraAuthorization::NotDetermined; }};
    // The routine stays suspended until the user answers, so on a first start the camera names are
    // empty till then.
    co_await answered;
    if (media.cameraAuthorization() != platform::CameraAuthorization::Granted) {
        Log().Warning("CameraPreview: camera authorisation refused; the preview stays empty");
        co_return;
    }
    frontCamName.clear();
    behindCamName.clear();
    // The first device of each facing wins: with back A, front B, back C the names become front B
    // and back A.
    for (const platform::CameraDevice& device : media.Cameras().Devices()) {
        if (device.frontFacing && frontCamName.empty()) frontCamName = device.name;
        if (!device.frontFacing && behindCamName.empty()) behindCamName = device.name;
    }
}

// `device` is taken by value so that the name lives in the routine's own frame while it is
// suspended.
platform::Routine CameraPreview::OpenAndWait(std::string device) {
    cameraTexture = std::make_unique<platform::CameraTexture>(platform::MediaSystem::Of(engine()), std::move(device), kRequestedWidth,
                                                              kRequestedHeight, kRequestedFramesPerSecond);
    cameraTexture->Play();
    // SetUpPicture() divides the texture's sides, so the callers must not go on before the size is
    // known.
    platform::WaitUntil firstFrame{[this] { return cameraTexture && cameraTexture->hasFrameSize(); }};
    co_await firstFrame;
}

platform::Routine CameraPreview::CameraStartRoutine() {
    const CallType callType = engine().State<CurrentCallType>().callType;
    Log().Error("1 : {}", CallTypeName(callType));
    if (callType != CallType::videoCall) {
        co_await platform::NextFrame;
        co_return;
    }
    if (!HasCameraPermission(engine())) {
        Log().Warning("CameraPreview: no camera permission; the call window shows its placeholder");
        if (platform::GameObject* avatar = AvatarNull.Get()) avatar->SetActive(true);
        co_return;
    }
    // The name is empty when start-up has not finished, was refused or found no front camera.
    if (frontCamName.empty()) {
        if (platform::GameObject* avatar = AvatarNull.Get()) avatar->SetActive(true);
        co_return;
    }
    // Set before the wait, so a flip made while the front camera is still opening already goes to
    // the back one.
    camFrontOpen = true;
    if (platform::GameObject* avatar = AvatarNull.Get()) avatar->SetActive(false);
    platform::Routine open = OpenAndWait(frontCamName);
    co_await open;
    aspectRatio = SetUpPicture(rawImage.Get(), *cameraTexture, -1.0f);
    KeepRatio(gameObject(), aspectFitter, aspectRatio);
}

platform::Routine CameraPreview::FlipRoutine() {
    if (cameraTexture) cameraTexture->Stop();
    std::string device;
    // The flag starts as false, so a flip before any start opens the front camera.
    if (!camFrontOpen) {
        device = frontCamName;
        camFrontOpen = true;
    } else {
        device = behindCamName;
        camFrontOpen = false;
    }
    platform::Routine open = OpenAndWait(std::move(device));
    co_await open;
    aspectRatio = SetUpPicture(rawImage.Get(), *cameraTexture, camFrontOpen ? -1.0f : 1.0f);
    KeepRatio(gameObject(), aspectFitter, aspectRatio);
}

platform::Routine CameraPreview::TurnOffRoutine() {
    // The half second is the time in which TurnOnOffCamera(false) can still cancel the stop.
    co_await platform::WaitSeconds{0.5};
    if (cameraTexture) cameraTexture->Stop();
    m_turnOff = {};
}

platform::Routine CameraPreview::TurnOnRoutine() {
    platform::Routine open = OpenAndWait(camFrontOpen ? frontCamName : behindCamName);
    co_await open;
    aspectRatio = SetUpPicture(rawImage.Get(), *cameraTexture, -1.0f);
    KeepRatio(gameObject(), aspectFitter, aspectRatio);
}

// A camera started before the fitter was taken (at start) finds it here.
void CameraPreview::KeepRatio(platform::GameObject& object, platform::Ref<platform::RatioFitter>& fitter, float ratio) {
    // The fitter found is stored in the caller's reference, so later calls skip the lookup while
    // it lives.
    if (!fitter)
        if (auto* found = object.GetComponent<platform::RatioFitter>()) fitter = found->SelfRef<platform::RatioFitter>();
    if (platform::RatioFitter* live = fitter.Get()) live->SetAspectRatio(ratio);
}

}  // namespace brondel
