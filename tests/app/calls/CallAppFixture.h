#pragma once

#include <gtest/gtest.h>

#include <algorithm>

#include "calls/CallUI.h"
#include "calls/ScreenCallingUI.h"
#include "chat/OtherCharacterUI.h"
#include "chat/ScreenSelectChat.h"
#include "data/DataManager.h"
#include "data/DataUser.h"
#include "home/HomeUI.h"
#include "platform/input/Input.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "scenes/SceneList.h"
#include "support/EngineFixture.h"
#include "ui/HUD.h"

namespace brondel::testing {

// The app as a user starts it: the loading scene hands over to the call scene, and touches
// go through the real event system to the screens' controls.
class CallAppFixture : public testing_support::EngineFixture {
protected:
    static constexpr const char* kCamera = "android.permission.CAMERA";

    void RegisterScenes(platform::SceneManager& scenes) override { brondel::RegisterScenes(scenes); }
    void SetUp() override {
        engine().services().contentFolder = BRONDEL_CONTENT_PACK_DIR;
        LoadScene("Loading");
        Advance(7.0);
        ASSERT_TRUE(HUD::Initialized());
        ASSERT_NE(Home(), nullptr);
    }
    HUD& Hub() { return *HUD::Instance(); }
    HomeUI* Home() { return Hub().Home.Get(); }
    OtherCharacterUI& Characters() { return *Hub().OtherCharacter; }
    ScreenSelectChat& Chats() { return *Hub().ChatSelect; }
    CallUI& Ringing() { return *Hub().Call; }
    ScreenCallingUI& InCall() { return *Hub().ScreenCalling; }
    DataUser& User() { return *DataManager::Instance()->GetData<DataUser>(); }

    void Tap(platform::GameObject& object) {
        const platform::Vector2 centre = platform::RectOf(object).position();
        platform::Input& input = platform::Input::Of(engine());
        input.InjectPointerDown(0, centre);
        Frames(1);
        input.InjectPointerUp(0, centre);
        Frames(2);
    }
    template <typename T>
    void Tap(const platform::Ref<T>& control) {
        ASSERT_TRUE(control);
        Tap(control->gameObject());
    }
    // Shown: opacity 1 on the screen's own group.
    static bool Shown(const UIBase& screen) { return screen.Group && screen.Group->alpha == 1.0f; }
    static bool Shown(const platform::Ref<platform::CanvasGroup>& group) { return group && group->alpha == 1.0f; }

    // The camera allowed once, through the home screen, so the character list is open.
    void AllowCameraFromHome() {
        Tap(Home()->btnVideoCall);
        ASSERT_TRUE(device().PendingPermissionRequest().has_value());
        device().AnswerPermission(platform::PermissionAnswer::Granted);
        Advance(0.5);
        ASSERT_TRUE(Shown(Characters()));
    }
    // A call from the list's first row (Ivo), ringing in the messenger skin.
    void RingFromList() {
        ASSERT_FALSE(Characters().scaryCharacterItems.empty());
        Characters().scaryCharacterItems.front()->OnBtnClick();
        Advance(0.5);
    }
    // The object's rectangle on the screen (lowest and highest x and y of its corners).
    struct Box {
        float left, bottom, right, top;
        bool Overlaps(const Box& other) const {
            return left < other.right && other.left < right && bottom < other.top && other.bottom < top;
        }
    };
    static Box ScreenBox(platform::GameObject& object) {
        const auto corners = platform::RectOf(object).WorldCorners();
        Box box{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
        for (const platform::Vector2& corner : corners) {
            box.left = std::min(box.left, corner.x);
            box.right = std::max(box.right, corner.x);
            box.bottom = std::min(box.bottom, corner.y);
            box.top = std::max(box.top, corner.y);
        }
        return box;
    }
    int Count(const std::string& line) const {
        int count = 0;
        for (const std::string& entry : const_cast<CallAppFixture*>(this)->device().Journal())
            if (entry.find(line) != std::string::npos) ++count;
        return count;
    }
};

}  // namespace brondel::testing
