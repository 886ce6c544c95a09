#pragma once

#include <string>

#include "platform/core/GameObject.h"
#include "platform/gfx/Geometry.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ContentSizeFitter.h"
#include "scenes/showvideo/ShowVideoBuild.h"

// The look shared by the call scene's dialogs: a dimmed screen, a white rounded card,
// a round close cross, wide pill buttons. Every control works offline.
namespace brondel::showvideo {

inline const char* const kPopupInk = "#2a2140";
inline const char* const kPopupMuted = "#6b6088";
inline const char* const kPopupAccent = "#6c3ed2";

// A dialog screen on the popup layer, hidden until opened.
template <typename T>
T& PopupScreen(platform::GameObject& layer, const char* name) {
    platform::GameObject& object = build::Stretch(layer, name);
    auto& screen = object.AddComponent<T>();
    screen.Group = build::Group(object, 0, false).template SelfRef<platform::CanvasGroup>();
    return screen;
}

// The dimmed screen behind a card; it takes the taps that miss the card.
ButtonBase& DimButton(platform::GameObject& popup);
// A white card with its shadow, on the rounded picture nearest its shape.
platform::GameObject& PopupCard(platform::GameObject& popup, platform::Vector2 size, platform::Vector2 position, const char* name = "Card");
// A control drawn as a tinted rounded card.
ButtonBase& PopupButton(platform::GameObject& parent, const std::string& name, platform::Vector2 size, platform::Vector2 position,
                        platform::Color colour);
// A wide pill with a bold white label.
ButtonBase& PopupPill(platform::GameObject& parent, const char* name, platform::Vector2 size, platform::Vector2 position,
                      platform::Color colour, const char* label);
// The round grey cross at a card's corner.
ButtonBase& CloseCross(platform::GameObject& card, platform::Vector2 position, const char* name = "btnCloseX");

// Builders of the popup layer, one per dialog or group.
void BuildSettingsPopup(platform::GameObject& layer, HUD& hub);
void BuildLanguagePopup(platform::GameObject& layer, HUD& hub);
void BuildRingtonePopup(platform::GameObject& layer, HUD& hub);
void BuildRatePopups(platform::GameObject& layer, HUD& hub);
// The rating offer sits among the hub's screens, as the lists that offer it do: a screen
// opened later (a ringing call) comes in front of it.
void BuildRateOffer(platform::GameObject& hud, HUD& hub);
void BuildConnectivity(platform::GameObject& layer, HUD& hub);

}  // namespace brondel::showvideo
