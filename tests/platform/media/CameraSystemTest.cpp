/*
 * Runs camera systems backed by generated pictures, a video file and a device folder through the
 * same calls: list the devices, open a feed, play it, then advance it with Update. Time moves only
 * by the seconds handed to Update, so the expected frames can be worked out exactly. A feed
 * reports the placeholder size until its first real frame, and one that never gets a frame stays
 * there. A recording torch is tested at the end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "platform/core/Log.h"
#include "platform/media/TestClips.h"
#include "platform/media/ffmpeg/FileCameraSystem.h"
#include "platform/media/synthetic/RecordingTorch.h"
#include "platform/media/synthetic/SyntheticCameraSystem.h"
#include "platform/media/v4l2/V4l2CameraSystem.h"

namespace platform {
namespace {

// Compares size and pixels but leaves version out, since two feeds can show equal pictures with
// different counters.
bool SamePicture(const Texture& a, const Texture& b) { return a.width == b.width && a.height == b.height && a.rgba == b.rgba; }

class SyntheticCameraTest : public ::testing::Test {
protected:
    // Must stay declared before m_cameras, which is built from it: members are constructed in this
    // order and destroyed in reverse, so the logger outlives the camera system.
    Logger m_logger;
    SyntheticCameraSystem m_cameras{m_logger};
};

TEST_F(SyntheticCameraTest, ListsAFrontThenABackDeviceInAStableOrder) {
    const auto devices = m_cameras.Devices();
    ASSERT_EQ(devices.size(), 2u);
    EXPECT_EQ(devices[0].name, "Synthetic Front Camera");
    EXPECT_TRUE(devices[0].frontFacing);
    EXPECT_EQ(devices[1].name, "Synthetic Back Camera");
    EXPECT_FALSE(devices[1].frontFacing);
    EXPECT_EQ(m_cameras.Devices()[1].name, devices[1].name);
}

TEST_F(SyntheticCameraTest, ReportsSixteenBySixteenUntilTheFirstFrameThenTheRequestedSize) {
    auto feed = m_cameras.Open("Synthetic Front Camera", 285, 326, 30);
    EXPECT_EQ(feed->Width(), kCameraPlaceholderSize);
    EXPECT_EQ(feed->Height(), kCameraPlaceholderSize);
    // An Update before Play must not produce a frame, however much time it carries. Play alone
    // does not either; the size changes on the first Update after it.
    feed->Update(0.1);
    EXPECT_EQ(feed->Width(), kCameraPlaceholderSize);
    feed->Play();
    EXPECT_TRUE(feed->IsPlaying());
    EXPECT_EQ(feed->Width(), kCameraPlaceholderSize);
    feed->Update(1.0 / 60);
    EXPECT_EQ(feed->Width(), 285);
    EXPECT_EQ(feed->Height(), 326);
    // Four bytes per pixel, with no padding between rows. The fourth byte of a pixel is its alpha,
    // expected fully opaque.
    EXPECT_EQ(feed->Texture()->rgba.size(), static_cast<size_t>(285 * 326 * 4));
    EXPECT_EQ(feed->Texture()->Pixel(0, 0)[3], 255);
}

TEST_F(SyntheticCameraTest, ThePictureMovesAtTheRequestedRateAndHoldsWhenStopped) {
    auto feed = m_cameras.Open("", 64, 48, 10);
    EXPECT_EQ(feed->DeviceName(), "Synthetic Front Camera");
    feed->Play();
    // A step of zero seconds is enough for the first frame, which gives the test a known starting
    // picture at time 0.
    feed->Update(0.0);
    const Texture first = *feed->Texture();
    // Half a frame period: no new frame yet.
    feed->Update(0.05);
    EXPECT_EQ(feed->Texture()->version, first.version);
    // At 10 frames a second the period is 0.1 s. The two half steps add up to 0.05 + 0.05 = 0.1,
    // so time left over from the first step has to be kept.
    feed->Update(0.05);
    EXPECT_GT(feed->Texture()->version, first.version);
    EXPECT_FALSE(SamePicture(first, *feed->Texture()));

    feed->Stop();
    EXPECT_FALSE(feed->IsPlaying());
    const uint64_t stoppedVersion = feed->Texture()->version;
    // Ten periods' worth of time, so a feed that still ran after Stop would surely have changed
    // its version.
    feed->Update(1.0);
    EXPECT_EQ(feed->Texture()->version, stoppedVersion);
}

TEST_F(SyntheticCameraTest, TheSamePictureComesOutOnEveryRun) {
    auto a = m_cameras.Open("", 40, 30, 30);
    auto b = m_cameras.Open("", 40, 30, 30);
    // Both feeds get the same seven steps of 1/30 s, so the picture may depend on elapsed time but
    // not on the wall clock or on which feed was opened first.
    for (auto* feed : {a.get(), b.get()}) {
        feed->Play();
        for (int i = 0; i < 7; ++i) {
            feed->Update(1.0 / 30);
        }
    }
    EXPECT_TRUE(SamePicture(*a->Texture(), *b->Texture()));
}

TEST_F(SyntheticCameraTest, ASecondFeedOnADeviceInUseAndUnknownNamesStillWork) {
    auto first = m_cameras.Open("Synthetic Back Camera", 32, 32, 30);
    first->Play();
    first->Update(0.0);
    auto second = m_cameras.Open("Synthetic Back Camera", 32, 32, 30);
    second->Play();
    second->Update(0.0);
    // The first feed is advanced again after the second has started on the same device, to show
    // that opening the second did not cut it off.
    first->Update(0.1);
    EXPECT_EQ(second->Width(), 32);
    EXPECT_EQ(first->Width(), 32);

    // An unknown name is logged and falls back to the front camera, the same device an empty name
    // selects.
    auto unknown = m_cameras.Open("No Such Camera", 20, 10, 30);
    EXPECT_TRUE(m_logger.Contains("no device named 'No Such Camera'"));
    EXPECT_EQ(unknown->DeviceName(), "Synthetic Front Camera");
}

TEST(SyntheticCameraDevicesTest, RotationAndMirrorComeFromTheDevice) {
    Logger logger;
    // The device entry holds its name and front-facing flag, then the rotation in degrees, then
    // the mirror flag.
    SyntheticCameraSystem cameras(logger, {{{"Turned", true}, 90, true}});
    auto feed = cameras.Open("Turned", 10, 10, 30);
    EXPECT_EQ(feed->RotationAngle(), 90);
    EXPECT_TRUE(feed->VerticallyMirrored());
}

TEST(FileCameraTest, FilmsTheFileAtItsOwnSizeAndLoops) {
    testing::TestClips clips;
    const auto clip = clips.MakeCodedClip("face.mp4", 48, 32, 10, 1.0, false);
    Logger logger;
    VideoPlayerOptions options;
    // Lets the Update(0.0) below finish the preparation, so the test can read the file's size
    // straight after it without polling.
    options.prepareCompletion = PrepareCompletion::NextUpdate;
    options.maxDecoderWaitSeconds = 20.0;
    FileCameraSystem cameras(logger, clip, {"Recorded Face", true}, options);
    ASSERT_EQ(cameras.Devices().size(), 1u);
    EXPECT_EQ(cameras.Devices()[0].name, "Recorded Face");

    // The requested 285 by 326 at 30 frames a second is not applied: the feed takes 48 by 32 and
    // the frame rate from the file.
    auto feed = cameras.Open("", 285, 326, 30);
    EXPECT_EQ(feed->Width(), kCameraPlaceholderSize);
    feed->Play();
    feed->Update(0.0);
    EXPECT_EQ(feed->Width(), 48);
    EXPECT_EQ(feed->Height(), 32);
    std::vector<int> seen;
    for (int i = 0; i < 25; ++i) {
        // Frame 0 is already up after Update(0.0), so step i shows frame (i + 1) mod 10. The last
        // step, i = 24, gives 25 mod 10 = 5.
        feed->Update(0.1);
        seen.push_back(testing::CodedFrameIndex(*feed->Texture()));
    }
    EXPECT_TRUE(feed->IsPlaying());
    // Ten frames a second over a one-second file: 1..9, then round again.
    const std::vector<int> expected = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1, 2, 3, 4, 5};
    EXPECT_EQ(seen, expected);
}

TEST(FileCameraTest, AMissingFileStaysAtThePlaceholderSize) {
    testing::TestClips clips;
    Logger logger;
    VideoPlayerOptions options;
    options.prepareCompletion = PrepareCompletion::NextUpdate;
    FileCameraSystem cameras(logger, clips.Folder() / "none.mp4", {"File Camera", true}, options);
    auto feed = cameras.Open("File Camera", 64, 64, 30);
    // Playing a missing file neither throws nor ends the feed; the failure shows up in the log and
    // in the size that never changes.
    feed->Play();
    for (int i = 0; i < 3; ++i) {
        feed->Update(0.1);
    }
    EXPECT_EQ(feed->Width(), kCameraPlaceholderSize);
    EXPECT_TRUE(logger.Contains("cannot prepare"));
}

TEST(V4l2CameraTest, AFolderWithoutCaptureDevicesListsNothingAndOpensAnEmptyFeed) {
    testing::TestClips folder;
    // A regular file with a device's name is not a device.
    folder.MakeFile("video0", "not a device");
    Logger logger;
    V4l2CameraSystem cameras(logger, folder.Folder());
    EXPECT_TRUE(cameras.Devices().empty());
    auto feed = cameras.Open("", 320, 240, 30);
    EXPECT_TRUE(logger.Contains("no capture device"));
    // The empty feed must accept the full play, update and stop sequence, so callers need no
    // special case for a machine without a camera.
    feed->Play();
    feed->Update(0.1);
    feed->Stop();
    EXPECT_EQ(feed->Width(), kCameraPlaceholderSize);
    EXPECT_EQ(feed->Height(), kCameraPlaceholderSize);
}

TEST(RecordingTorchTest, RemembersRequestsAndFailsLikeADeviceWithoutAFlash) {
    RecordingTorch torch;
    torch.SetOn(true);
    EXPECT_TRUE(torch.IsOn());
    torch.SetBehaviour(RecordingTorch::Behaviour::Fails);
    EXPECT_THROW(torch.SetOn(false), TorchError);
    EXPECT_TRUE(torch.IsOn());
    // The failing call is recorded as a request even though it threw, while IsOn() keeps the last
    // state that succeeded.
    EXPECT_EQ(torch.Requests(), (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace platform
