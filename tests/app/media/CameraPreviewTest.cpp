/*
 * Drives the in-call camera preview, the webcam preview and the draggable preview window on a test
 * engine with synthetic cameras. The preview tests choose the cameras first, build the objects,
 * start the component and let frames pass, then read the texture, the float values set on the
 * image and the log. Both previews are held to the same rules for voice calls, a missing front
 * camera and a missing permission. The drag tests feed pointer deltas straight into the component
 * and read the window position that results.
 */
#include <gtest/gtest.h>

#include <numbers>

#include "media/CameraDrag.h"
#include "media/CameraPreview.h"
#include "media/WebcamPreview.h"
#include "platform/media/MediaSystem.h"
#include "platform/media/synthetic/SyntheticCameraSystem.h"
#include "platform/ui/RatioFitter.h"
#include "support/EngineFixture.h"
#include "ui/CallType.h"

namespace brondel {
namespace {

using platform::SyntheticCameraDevice;

const SyntheticCameraDevice kFront{{"Front", true}};
const SyntheticCameraDevice kBack{{"Back", false}};

class CameraPreviewTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        device().permissions().Grant("android.permission.CAMERA");
        LoadScene();
    }

    platform::MediaSystem& Media() { return platform::MediaSystem::Of(engine()); }
    // Must come before Init, since discovery reads the device list of the system installed here.
    void UseCameras(std::vector<SyntheticCameraDevice> devices) {
        Media().SetCameraSystem(std::make_unique<platform::SyntheticCameraSystem>(log(), std::move(devices)));
    }

    // Each call points image, fitter and avatar at the newest preview, so Scale and the assertions
    // read that one. The avatar starts hidden, so finding it active later proves that the
    // component showed it.
    CameraPreview& MakePreview() {
        platform::GameObject& object = engine().CreateObject("CameraPreview");
        image = &object.AddComponent<platform::RawImage>();
        fitter = &object.AddComponent<platform::RatioFitter>();
        avatar = &engine().CreateObject("AvatarNull");
        avatar->SetActive(false);
        auto& preview = object.AddComponent<CameraPreview>();
        preview.AvatarNull = avatar->SelfRef();
        return preview;
    }
    // Discovery, then the camera start, as the in-call screen does it.
    void StartCall(CameraPreview& preview) {
        preview.Init();
        // Discovery can outlast the Init call, as it waits for the camera authorisation; this
        // frame lets it fill in the names before StartCamera uses them.
        Frames(1);
        preview.StartCamera();
        Frames(2);
    }
    // -1 is a mirrored picture and 1 an unmirrored one.
    float Scale() const { return image->GetFloat("_Scale"); }
    void SetCallType(CallType type) { engine().State<CurrentCallType>().callType = type; }

    platform::RawImage* image = nullptr;
    platform::RatioFitter* fitter = nullptr;
    platform::GameObject* avatar = nullptr;
};

TEST_F(CameraPreviewTest, FrontCameraStartsMirroredAtTheRequestedSize) {
    // The back camera is listed first, so taking the first device would fail here.
    UseCameras({kBack, kFront});
    CameraPreview& preview = MakePreview();
    StartCall(preview);
    EXPECT_EQ(preview.frontCamName, "Front");
    EXPECT_EQ(preview.behindCamName, "Back");
    ASSERT_TRUE(preview.cameraTexture);
    EXPECT_EQ(preview.cameraTexture->deviceName(), "Front");
    EXPECT_EQ(preview.cameraTexture->width(), CameraPreview::kRequestedWidth);
    EXPECT_EQ(preview.cameraTexture->height(), CameraPreview::kRequestedHeight);
    EXPECT_EQ(image->texture, preview.cameraTexture->texture());
    EXPECT_FLOAT_EQ(Scale(), -1.0f);
    EXPECT_FLOAT_EQ(image->GetFloat("_Rotation"), 0.0f);
    // Width over height, about 0.874; an unrotated picture keeps this order.
    EXPECT_FLOAT_EQ(preview.aspectRatio, 285.0f / 326.0f);
    EXPECT_TRUE(log().Contains("1 : videoCall"));
    preview.Stop();
    EXPECT_FALSE(preview.cameraTexture->isPlaying());
    EXPECT_TRUE(log().Contains("1: stop preview camera"));
}

TEST_F(CameraPreviewTest, RotatedCameraTurnsThePictureAndSwapsTheRatio) {
    struct Case {
        int angle;
        float rotation;
        float ratio;
    };
    // A quarter turn exchanges width and height: 90 and 270 degrees give 326 / 285, about 1.144,
    // while 180 degrees keeps 285 / 326. The rotation is handed over in radians, so 90 becomes
    // about 1.571.
    const Case cases[] = {{90, std::numbers::pi_v<float> / 2, 326.0f / 285.0f},
                          {180, std::numbers::pi_v<float>, 285.0f / 326.0f},
                          {270, 3 * std::numbers::pi_v<float> / 2, 326.0f / 285.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        SyntheticCameraDevice rotated = kFront;
        rotated.rotationAngle = c.angle;
        UseCameras({rotated});
        CameraPreview& preview = MakePreview();
        StartCall(preview);
        EXPECT_FLOAT_EQ(image->GetFloat("_Rotation"), c.rotation);
        EXPECT_FLOAT_EQ(preview.aspectRatio, c.ratio);
        EXPECT_FLOAT_EQ(fitter->aspectRatio(), c.ratio);
    }
}

TEST_F(CameraPreviewTest, FlippingTwiceReturnsToTheMirroredFrontCamera) {
    UseCameras({kFront, kBack});
    CameraPreview& preview = MakePreview();
    StartCall(preview);
    preview.FlipCamera();
    Frames(2);
    EXPECT_EQ(preview.cameraTexture->deviceName(), "Back");
    EXPECT_FALSE(preview.camFrontOpen);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    preview.FlipCamera();
    Frames(2);
    EXPECT_EQ(preview.cameraTexture->deviceName(), "Front");
    EXPECT_TRUE(preview.camFrontOpen);
    EXPECT_FLOAT_EQ(Scale(), -1.0f);
}

TEST_F(CameraPreviewTest, TurningBackOnReusesTheCameraInUseMirrored) {
    UseCameras({kFront, kBack});
    CameraPreview& preview = MakePreview();
    StartCall(preview);
    preview.FlipCamera();
    Frames(2);
    // True switches the camera off and false switches it on again.
    preview.TurnOnOffCamera(true);
    Advance(0.4);
    EXPECT_TRUE(preview.cameraTexture->isPlaying());  // it goes dark only after half a second
    Advance(0.2);
    EXPECT_FALSE(preview.cameraTexture->isPlaying());
    preview.TurnOnOffCamera(false);
    Frames(2);
    EXPECT_EQ(preview.cameraTexture->deviceName(), "Back");
    EXPECT_TRUE(preview.cameraTexture->isPlaying());
    // Turning on mirrors whichever camera is in use, so even the back camera gets -1 here, where
    // the flip had given it 1.
    EXPECT_FLOAT_EQ(Scale(), -1.0f);
}

TEST_F(CameraPreviewTest, SwitchingOnAgainBeforeTheSwitchOffLandsKeepsTheCameraOn) {
    UseCameras({kFront});
    CameraPreview& preview = MakePreview();
    StartCall(preview);
    preview.TurnOnOffCamera(true);
    Advance(0.2);
    preview.TurnOnOffCamera(false);
    // This runs to 1.2 s after the switch-off request, well past its half-second delay, so a
    // switch-off that was still pending would have stopped the camera by now.
    Advance(1.0);
    ASSERT_TRUE(preview.cameraTexture);
    EXPECT_TRUE(preview.cameraTexture->isPlaying());
}

TEST_F(CameraPreviewTest, VoiceCallNeverOpensTheCameraInEitherComponent) {
    UseCameras({kFront});
    // Set before the start, because the start routine reads the call type to decide whether to
    // open a camera.
    SetCallType(CallType::voiceCall);
    CameraPreview& preview = MakePreview();
    StartCall(preview);
    preview.FlipCamera();  // the flip button is not shown in a voice call; the start routine decides
    EXPECT_TRUE(log().Contains("1 : voiceCall"));

    platform::GameObject& ringing = engine().CreateObject("WebcamPreview");
    auto& webcam = ringing.AddComponent<WebcamPreview>();
    webcam.PlayWebCam();
    Frames(2);
    EXPECT_FALSE(webcam.cameraTexture);
    // This avatar belongs to the first preview. A voice call leaves it hidden, unlike a video call
    // that finds no front camera.
    EXPECT_FALSE(avatar->activeSelf());
    EXPECT_TRUE(log().Contains("1: play webcam"));
    EXPECT_FALSE(log().Contains("1: playing webcam"));
}

TEST_F(CameraPreviewTest, VoiceCallStartLeavesNoTexture) {
    UseCameras({kFront});
    SetCallType(CallType::voiceCall);
    CameraPreview& preview = MakePreview();
    StartCall(preview);
    EXPECT_FALSE(preview.cameraTexture);
    EXPECT_FALSE(preview.camFrontOpen);
}

TEST_F(CameraPreviewTest, NoFrontCameraShowsTheAvatarInBothComponents) {
    UseCameras({kBack});
    CameraPreview& preview = MakePreview();
    StartCall(preview);
    EXPECT_TRUE(avatar->activeSelf());
    EXPECT_FALSE(preview.cameraTexture);

    // Hidden again because the first component has just shown it; otherwise the check below would
    // pass whatever the webcam did.
    avatar->SetActive(false);
    auto& webcam = engine().CreateObject("WebcamPreview").AddComponent<WebcamPreview>();
    webcam.AvatarNull = avatar->SelfRef();
    webcam.PlayWebCam();
    Frames(1);
    EXPECT_TRUE(avatar->activeSelf());
    EXPECT_FALSE(webcam.cameraTexture);
}

// A grant taken back in the system settings leaves both previews on their placeholder.
TEST_F(CameraPreviewTest, WithoutTheCameraPermissionNeitherComponentOpensTheCamera) {
    device().permissions().Revoke("android.permission.CAMERA");
    UseCameras({kFront});
    CameraPreview& preview = MakePreview();
    StartCall(preview);
    EXPECT_TRUE(avatar->activeSelf());
    EXPECT_FALSE(preview.cameraTexture);

    avatar->SetActive(false);
    auto& webcam = engine().CreateObject("WebcamPreview").AddComponent<WebcamPreview>();
    webcam.AvatarNull = avatar->SelfRef();
    webcam.PlayWebCam();
    Frames(1);
    EXPECT_TRUE(avatar->activeSelf());
    EXPECT_FALSE(webcam.cameraTexture);
    EXPECT_EQ(log().Count("no camera permission"), 2u);
}

TEST_F(CameraPreviewTest, RefusedAuthorisationFindsNoCamera) {
    UseCameras({kFront});
    Media().SetCameraPrompt(platform::CameraPrompt::WaitForAnswer);
    CameraPreview& preview = MakePreview();
    preview.Init();
    Advance(1.0);
    EXPECT_EQ(preview.frontCamName, "");  // still waiting for the answer
    // A refusal leaves the front camera name empty, so StartCamera ends at the avatar just as it
    // does with no front camera.
    Media().AnswerCameraAuthorization(false);
    Frames(1);
    preview.StartCamera();
    Frames(2);
    EXPECT_FALSE(preview.cameraTexture);
    EXPECT_TRUE(avatar->activeSelf());
}

TEST_F(CameraPreviewTest, WebcamUsesItsOwnWholePixelSizeAndMirrorsUnlessTheCameraDoes) {
    for (bool mirrored : {false, true}) {
        SCOPED_TRACE(mirrored);
        SyntheticCameraDevice front = kFront;
        front.verticallyMirrored = mirrored;
        UseCameras({front});
        platform::GameObject& object = engine().CreateObject("WebcamPreview");
        // Fractions are cut off, not rounded: 300.7 becomes 300, and the aspect ratio is then
        // taken from the whole pixels as 300 / 500 = 0.6.
        platform::RectOf(object).sizeDelta = {300.7f, 500.2f};
        auto& picture = object.AddComponent<platform::RawImage>();
        auto& pictureFitter = object.AddComponent<platform::RatioFitter>();
        auto& webcam = object.AddComponent<WebcamPreview>();
        webcam.PlayWebCam();
        Frames(2);
        ASSERT_TRUE(webcam.cameraTexture);
        EXPECT_EQ(webcam.cameraTexture->width(), 300);
        EXPECT_EQ(webcam.cameraTexture->height(), 500);
        // A camera that already delivers a mirrored picture must not be flipped again, so the
        // scale stays 1.
        EXPECT_FLOAT_EQ(picture.GetFloat("_Scale"), mirrored ? 1.0f : -1.0f);
        EXPECT_EQ(picture.texture, webcam.cameraTexture->texture());
        EXPECT_FLOAT_EQ(pictureFitter.aspectRatio(), 300.0f / 500.0f);
        webcam.Stop();
        EXPECT_FALSE(webcam.cameraTexture->isPlaying());
    }
}

TEST_F(CameraPreviewTest, StopWithoutACameraDoesNothing) {
    CameraPreview& preview = MakePreview();
    preview.Stop();
    EXPECT_FALSE(log().Contains("1: stop preview camera"));
}

// The preview window inside a 1080 x 1920 hub, on a canvas drawn at half size.
class CameraDragTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        LoadScene();
        platform::GameObject& canvasObject = engine().CreateObject("Canvas");
        canvas = &canvasObject.AddComponent<platform::Canvas>();
        platform::GameObject& hud = engine().CreateObject("HUD");
        hud.SetParent(&canvasObject);
        platform::RectOf(hud).sizeDelta = {1080, 1920};
        platform::GameObject& window = engine().CreateObject("WebCam");
        window.SetParent(&hud);
        platform::RectOf(window).sizeDelta = {200, 300};
        drag = &window.AddComponent<CameraDrag>();
        drag->canvas = canvas->SelfRef<platform::Canvas>();
        drag->hubRect = platform::RectOf(hud).SelfRef<platform::RectTransform>();
        // The component has to read its limits from the hub before the first drag, and these
        // frames give it time.
        Frames(2);
    }
    platform::Vector2 DragBy(platform::Vector2 screenDelta) {
        // The event carries a movement, not a position, so repeated drags add up from wherever the
        // window stands.
        platform::PointerEventData event;
        event.delta = screenDelta;
        drag->OnDrag(event);
        return platform::RectOf(drag->gameObject()).anchoredPosition;
    }

    platform::Canvas* canvas = nullptr;
    CameraDrag* drag = nullptr;
};

TEST_F(CameraDragTest, DraggingPastAnyEdgeLeavesTheWindowTouchingIt) {
    // The limits are half the hub size either side of its centre: 1080 / 2 = 540 and 1920 / 2 =
    // 960.
    EXPECT_EQ(drag->minPos, (platform::Vector2{-540, -960}));
    EXPECT_EQ(drag->maxPos, (platform::Vector2{540, 960}));
    struct Case {
        const char* edge;
        platform::Vector2 delta;
        platform::Vector2 expected;
    };
    // The position is the window's centre, so half its 200 x 300 size comes off each limit: 540 -
    // 100 = 440 and 960 - 150 = 810. In a corner both axes are clamped at once.
    const Case cases[] = {{"left", {-5000, 0}, {-440, 0}},
                          {"right", {5000, 0}, {440, 0}},
                          {"bottom", {0, -5000}, {0, -810}},
                          {"top", {0, 5000}, {0, 810}},
                          {"corner", {5000, -5000}, {440, -810}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edge);
        // Back to the centre, so that no case starts from the edge the last one reached.
        platform::RectOf(drag->gameObject()).anchoredPosition = {};
        EXPECT_EQ(DragBy(c.delta), c.expected);
    }
    EXPECT_TRUE(log().Contains("1 : limited min (-540.00, -960.00) , max (540.00, 960.00)"));
}

TEST_F(CameraDragTest, DeltasAreScreenPixelsDividedByTheCanvasScale) {
    const float scale = canvas->scaleFactor();
    ASSERT_GT(scale, 0.0f);
    // Multiplying by the scale here cancels the division in OnDrag, leaving 50 and -30 canvas
    // units at whatever scale; the tolerance covers float rounding.
    const platform::Vector2 moved = DragBy({50 * scale, -30 * scale});
    EXPECT_NEAR(moved.x, 50, 1e-3);
    EXPECT_NEAR(moved.y, -30, 1e-3);
    EXPECT_FALSE(log().Contains("limited"));
}

TEST_F(CameraDragTest, WithoutAScreenRectangleTheWindowMovesFreely) {
    platform::GameObject& loose = engine().CreateObject("LooseWebCam");
    platform::RectOf(loose).sizeDelta = {200, 300};
    auto& free = loose.AddComponent<CameraDrag>();
    platform::PointerEventData event;
    event.delta = {700, -1200};
    free.OnDrag(event);  // before its bounds are read
    Frames(2);
    EXPECT_TRUE(log().Contains("CameraDrag: no screen rectangle; the window is not clamped"));
    free.OnDrag(event);
    // Both drags count, 2 x 700 and 2 x -1200, with no canvas set to scale them, and the result
    // lies far outside the 540 x 960 limits used above.
    EXPECT_EQ(platform::RectOf(loose).anchoredPosition, (platform::Vector2{1400, -2400}));
    EXPECT_FALSE(log().Contains("limited"));
}

}  // namespace
}  // namespace brondel
