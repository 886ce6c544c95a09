/*
 * Checks that injected key, pointer and drop events show up in the input state only once a frame
 * has run. Each test queues its events through the Inject calls, runs the engine fixture with
 * Frames, and then reads the state of the frame just run.
 */
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

class InputTest : public testing_support::EngineFixture {
protected:
    Input& input() { return Input::Of(engine()); }
};

TEST_F(InputTest, AKeyPressIsDownOnOneFrameAndUpOnTheNext) {
    input().InjectKeyPress(KeyCode::Escape);
    Frames(1);
    EXPECT_TRUE(input().GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(input().GetKey(KeyCode::Escape));
    EXPECT_FALSE(input().GetKeyUp(KeyCode::Escape));
    // No release was injected: the one press gives the down frame and, a frame later, the up.
    Frames(1);
    EXPECT_FALSE(input().GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(input().GetKeyUp(KeyCode::Escape));
    Frames(1);
    EXPECT_FALSE(input().GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(input().GetKey(KeyCode::Escape));
}

TEST_F(InputTest, TouchWalksThroughItsPhasesOneChangePerFrame) {
    input().InjectPointerDown(0, {10, 10});
    input().InjectPointerMove(0, {30, 50});
    input().InjectPointerUp(0, {30, 50});
    Frames(1);
    ASSERT_EQ(input().touchCount(), 1);
    EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Began);
    // The move gets no frame of its own here. It shows only in the delta, (30, 50) - (10, 10) =
    // (20, 40), on the frame that ends the touch.
    Frames(1);
    EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(input().GetTouch(0).deltaPosition, (Vector2{20, 40}));
    Frames(1);
    EXPECT_EQ(input().touchCount(), 0);
}

TEST_F(InputTest, AHeldTouchWithoutEventsIsStationary) {
    input().InjectPointerDown(3, {1, 1});
    Frames(2);
    ASSERT_EQ(input().touchCount(), 1);
    // GetTouch takes an index, not a finger id, so finger 3 is found at 0.
    EXPECT_EQ(input().GetTouch(0).fingerId, 3);
    EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Stationary);
}

}  // namespace

namespace {

// Files dropped together all arrive on the next frame, in order, and are gone the frame after,
// so a screen that reads them every frame takes each once.
TEST_F(InputTest, DroppedFilesArriveOnOneFrameOnly) {
    input().InjectDrop("/home/me/face.png");
    input().InjectDrop("/home/me/voice.ogg");
    EXPECT_TRUE(input().droppedFiles().empty());
    Frames(1);
    EXPECT_EQ(input().droppedFiles(), (std::vector<std::string>{"/home/me/face.png", "/home/me/voice.ogg"}));
    Frames(1);
    EXPECT_TRUE(input().droppedFiles().empty());
}

}  // namespace
