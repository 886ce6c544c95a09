#pragma once

#include "framework/Prefab.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Geometry.h"
#include "platform/ui/CanvasGroup.h"
#include "scenes/UiBuild.h"
#include "ui/controls/ButtonBase.h"

namespace brondel {
class HUD;
}

// The builders of the call scene, one per screen or group of screens. The scene file
// only assembles them under the hub, in the order the hub expects.
namespace brondel::showvideo {

inline const platform::Color kWhite{1, 1, 1, 1};

// A full-screen call-app screen, hidden until the hub opens it.
template <typename T>
T& Screen(platform::GameObject& hud, const char* name, const char* backdrop) {
    platform::GameObject& object = build::Stretch(hud, name);
    auto& screen = object.AddComponent<T>();
    screen.Group = build::Group(object, 0, false).template SelfRef<platform::CanvasGroup>();
    if (backdrop) build::Picture(build::Stretch(object, "Background"), backdrop).preserveAspect = false;
    return screen;
}

// A picture that takes taps.
ButtonBase& Button(platform::GameObject& parent, const char* name, platform::Vector2 size, platform::Vector2 position, const char* sprite,
                   platform::Color tint = kWhite);

void BuildHome(platform::GameObject& hud, HUD& hub);
void BuildLists(platform::GameObject& hud, HUD& hub);
void BuildChat(platform::GameObject& hud, HUD& hub);
void BuildGuess(platform::GameObject& hud, HUD& hub);
void BuildCall(platform::GameObject& hud, HUD& hub);
void BuildInCall(platform::GameObject& hud, HUD& hub);
// The request screen with its schedule wheels, and the wait before a scheduled call.
void BuildSchedule(platform::GameObject& hud, HUD& hub);
void BuildPopups(platform::GameObject& hud, HUD& hub);
// The form of the user's own callers and the call history.
void BuildCallerForm(platform::GameObject& hud, HUD& hub);
void BuildCallHistory(platform::GameObject& hud, HUD& hub);
// The dialogs over every screen and the bottom bar, on a canvas of their own: settings,
// language, the two rating popups and the offline prompts.
void BuildPopupLayer(platform::GameObject& layer, HUD& hub);
// The offline strip, on a layer of its own above the calls.
void BuildOfflineStrip(platform::GameObject& layer);
// My videos: the list, its preview player, and the delete confirmation.
void BuildMyVideos(platform::GameObject& hud, HUD& hub);
void BuildDeletePopup(platform::GameObject& hud, HUD& hub);
// The ads the screens ask for when they open: bottom banner turns, native units and rows.
void BuildAdSlots(platform::GameObject& hud, HUD& hub);
// The template of a native ad row of `size` for a screen's list; its loader fills it.
PrefabRef NativeRowTemplate(const char* name, platform::Vector2 size);

}  // namespace brondel::showvideo
