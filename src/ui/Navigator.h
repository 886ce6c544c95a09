#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/Ref.h"
#include "ui/CallType.h"

namespace platform {
class Engine;
}

namespace brondel {

class UIBase;
class MyVideoData;
struct CharConversation;

enum class ModeOfGame : int32_t { NormalMode = 0, ChatMode = 1, OtherCharacterCallMode = 2, ChatSelectMode = 3 };

constexpr const char* ModeOfGameName(ModeOfGame mode) {
    switch (mode) {
    case ModeOfGame::NormalMode: return "NormalMode";
    case ModeOfGame::ChatMode: return "ChatMode";
    case ModeOfGame::OtherCharacterCallMode: return "OtherCharacterCallMode";
    case ModeOfGame::ChatSelectMode: return "ChatSelectMode";
    }
    return "?";
}

// How a call is set up before it rings: who calls, in which app's look, and what else the
// entry that asked for it wants.
struct RingRequest {
    int character = 0;
    // The call app whose skin rings (the app id).
    int look = 0;
    // Left as chosen last when empty.
    std::optional<CallType> kind;
    // Kept in the user's record with the look, as the time the request screen would store.
    std::optional<int> rememberTimeId;
    // The caller's clip was prepared when the call was set to ring later.
    bool clipPrepared = false;
    // A call nobody asked for (the random call): it never rings over the guess game and
    // passes the home screen's permission step.
    bool unprompted = false;

    // A character the user picked (in the list or a chat) rings at once in the second
    // app's look, and that look is kept for the next call.
    static RingRequest Picked(int character) { return {.character = character, .look = 1, .rememberTimeId = 1}; }
};

// Every move between the call scene's screens, one operation per move. The hub (ui/HUD)
// implements it and attaches itself while it lives; features call `Navigator::Of(engine)`
// and never reach the hub or another feature's screen. Without a hub the base moves
// nowhere, so a screen tested alone or a scene without the hub stays where it is.
class Navigator {
public:
    virtual ~Navigator() = default;

    // The navigator of the engine's hub, or one that moves nowhere.
    static Navigator& Of(platform::Engine& engine);
    static bool HasHub(platform::Engine& engine);

    // Calls.
    virtual bool CanRing() const { return false; }
    virtual void Ring(const RingRequest&) {}
    virtual void AcceptCall() {}
    // The clip of a running call ended: the in-call screen shows its end.
    virtual void EndCallActive() {}
    // Back to where the call came from, after a declined or missed call.
    virtual void ReturnAfterCall() {}
    // Back from an ended call: the chat it was made from, else the character list.
    virtual void LeaveCall() {}
    virtual void UpdateCharacterId(int) {}
    virtual void UpdateCurrentAppId(int) {}
    virtual void SetCurrentAppId(int) {}
    virtual int CharacterCallId() const { return 0; }
    virtual int CurrentAppId() const { return 0; }

    // Screens.
    virtual void OpenHome();
    virtual void OpenOtherCharacterScene() {}
    virtual void OpenChatSelectScene() {}
    virtual void OpenChatSceneWithMessage(const CharConversation&) {}
    virtual void OpenChatFromPopUp(const std::string&, const CharConversation&) {}
    virtual void OpenRequestScene() {}
    // The request screen for this caller, through the home screen's permission step.
    virtual void OpenRequestFor(int) {}
    virtual void OpenMyVideoSence() {}
    // The form of a caller of the user's own: 0 makes a new one, an own caller's index edits it.
    virtual void OpenCallerForm(int) {}
    virtual void OpenCallHistory() {}
    virtual void OpenGuess() {}
    virtual void OpenSettings() {}
    virtual void OpenLanguage() {}
    virtual void OpenRingtones() {}
    virtual void ShowInternetUI() {}
    virtual void ShowDelete() {}
    virtual void ShowRate() {}
    virtual void HideRate() {}
    // Starts the message teasers over home and the character list.
    virtual void InvokeRandomMessage() {}

    // What the moves depend on.
    virtual const UIBase* CurrentScreen() const { return nullptr; }
    virtual void SetCurrent(const platform::Ref<UIBase>&) {}
    virtual ModeOfGame Mode() const { return ModeOfGame::NormalMode; }
    virtual void SetModeGame(ModeOfGame) {}
    virtual void SetOpenFromChatScene(bool) {}
    // Holds the back key while a cover is up.
    virtual void LockBack(bool) {}
    // Holds the message teaser while a video plays.
    virtual void LockMessagePopUp(bool) {}
    // The user's recorded videos; empty without a hub.
    virtual MyVideoData* Videos() { return nullptr; }

protected:
    // The hub attaches itself when it wakes and detaches when it goes.
    static void Attach(platform::Engine& engine, Navigator* hub);
    static void Detach(platform::Engine& engine, const Navigator* hub);
};

// Per engine: the screen whose fade-in finished last (`HUD.old`), so the next one closes
// it, and a count of screen openings, so a fade-in that ends late can tell which screens
// were opened after it. It reads empty once the recorded screen is gone with its scene.
struct ScreenTrail {
    platform::Ref<UIBase> old;
    uint64_t openings = 0;

    static ScreenTrail& Of(platform::Engine& engine);
};

}  // namespace brondel
