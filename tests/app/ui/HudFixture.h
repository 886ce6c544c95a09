/*
 * Builds a small call scene in code for the hub tests: user data first, then the hub with its
 * screens, linked by hand as a scene file would link them. The in-call screen and the teaser are
 * replaced by subclasses that record calls instead of acting, and the other screens are the real
 * classes. Tests use the raw pointers for direct access and the helpers for back key, current
 * screen and user data.
 */
#pragma once

#include <string>
#include <vector>

#include "calls/CallUI.h"
#include "calls/ScreenCallingUI.h"
#include "chat/ChatUI.h"
#include "chat/OtherCharacterUI.h"
#include "chat/ScreenSelectChat.h"
#include "chat/SpawnPopUpMess.h"
#include "data/ContentLibrary.h"
#include "data/DataManager.h"
#include "data/DataUser.h"
#include "home/HomeUI.h"
#include "platform/input/Input.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "scenes/FeatureWiring.h"
#include "schedule/RandomCall.h"
#include "support/EngineFixture.h"
#include "ui/HUD.h"

namespace brondel::testing {

// The in-call screen, recording what the hub asks of it.
class RecordingCallingUI : public ScreenCallingUI {
public:
    // Holds the calls in the order received, with the id added to SetUpVideoCall, so tests can
    // check order as well as occurrence.
    std::vector<std::string> calls;
    void ChangeUIApp() override { calls.push_back("ChangeUIApp"); }
    void InitCamera() override { calls.push_back("InitCamera"); }
    void SetUpVideoCall(int id) override { calls.push_back("SetUpVideoCall " + std::to_string(id)); }
    void SetupUIApp() override { calls.push_back("SetupUIApp"); }
};

// The teaser popup, counting its showings.
class CountingTeaser : public SpawnPopUpMess {
public:
    int inits = 0;
    void Init() override { ++inits; }
};

// A call scene reduced to the hub and its screens, plus the user's data.
class HudFixture : public testing_support::EngineFixture {
protected:
    // The order matters: features are linked and the user data is awake before the hub is
    // activated, as the hub and its screens may use both when they start.
    void SetUp() override {
        platform::Scene& scene = LoadScene();
        LinkFeatures(engine());
        platform::GameObject& dataObject = scene.CreateObject("DataManager");
        dataObject.SetActive(false);  // wakes once its lists are set, as a scene file would
        auto& manager = dataObject.AddComponent<DataManager>();
        auto& user = scene.CreateObject("DataUser", &dataObject).AddComponent<DataUser>();
        manager.assetsList = engine().State<ContentLibrary>().Assets();
        // User() finds the user data through this list, so it has to be filled before the manager
        // wakes.
        manager.gameDatasList = {user.SelfRef<GameData>()};
        dataObject.SetActive(true);

        platform::GameObject& hudObject = scene.CreateObject("HUD");
        platform::RectOf(hudObject);
        // The hub stays inactive while its screens are added as children, so none of them wakes
        // before the links between them are set.
        hudObject.SetActive(false);
        hud = &hudObject.AddComponent<HUD>();
        hud->Home = Screen<HomeUI>(hudObject, "HomeUI").SelfRef<HomeUI>();
        hud->OtherCharacter = Screen<OtherCharacterUI>(hudObject, "OtherCharacterUI").SelfRef<OtherCharacterUI>();
        hud->ChatSelect = Screen<ScreenSelectChat>(hudObject, "ScreenSelectChat").SelfRef<ScreenSelectChat>();
        hud->Chat = Screen<ChatUI>(hudObject, "ChatUI").SelfRef<ChatUI>();
        hud->Call = Screen<CallUI>(hudObject, "CallUI").SelfRef<CallUI>();
        calling = &Screen<RecordingCallingUI>(hudObject, "ScreenCallingUI");
        hud->ScreenCalling = calling->SelfRef<ScreenCallingUI>();
        teaser = &Screen<CountingTeaser>(hudObject, "SpawnPopUpMess");
        hud->PopUpMessage = teaser->SelfRef<SpawnPopUpMess>();
        randomCall = &scene.CreateObject("RandomCall", &hudObject).AddComponent<RandomCall>();
        hud->randomCall = randomCall->SelfRef<RandomCall>();
        hudObject.SetActive(true);
        // One frame lets the newly activated components start, after which home is the current
        // screen.
        Frames(1);
    }

    // Creates a screen in its closed state, invisible and taking no input, so that opening it is
    // what shows it. The group has to be assigned because a screen without one refuses to open or
    // close.
    template <typename T>
    T& Screen(platform::GameObject& parent, const char* name) {
        platform::GameObject& object = parent.scene().CreateObject(name, &parent);
        platform::RectOf(object).StretchToParent();
        auto& group = object.AddComponent<platform::CanvasGroup>();
        group.alpha = 0;
        group.interactable = group.blocksRaycasts = false;
        T& screen = object.AddComponent<T>();
        screen.Group = group.SelfRef<platform::CanvasGroup>();
        return screen;
    }

    // The three frames let the key press be read and handled; fades started by it are still
    // running on return.
    void PressBack() {
        platform::Input::Of(engine()).InjectKeyPress(platform::KeyCode::Escape);
        Frames(3);
    }
    bool IsCurrent(const UIBase* screen) const { return hud->current.Get() == screen; }
    // Valid after SetUp, since it dereferences the manager and its data without a check.
    DataUser& User() { return *DataManager::Instance()->GetData<DataUser>(); }

    // The scene owns these objects. The pointers are good until it is torn down, and running SetUp
    // again replaces them.
    HUD* hud = nullptr;
    RecordingCallingUI* calling = nullptr;
    CountingTeaser* teaser = nullptr;
    RandomCall* randomCall = nullptr;
};

}  // namespace brondel::testing
