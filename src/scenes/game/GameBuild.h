#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/gfx/Geometry.h"
#include "scenes/UiBuild.h"

namespace platform {
class Animator;
class Button;
}  // namespace platform

namespace brondel {
class BottomNav;
class ButtonBase;
class GameModeChose;
}  // namespace brondel

// Builders shared by the game, story and album scenes and by the call scene's mode
// panels: bright cards, round buttons and the bottom bar.
namespace brondel::gamebuild {

inline const platform::Color kWhite{1, 1, 1, 1};
inline const char* const kRounded = "pictures/ui/rounded_rect.png";
inline const char* const kCircle = "pictures/ui/circle.png";

std::string GamePicture(const char* name);

// The app's button on `object`, working offline too, raising `onClick`.
ButtonBase& Tap(platform::GameObject& object, std::function<void()> onClick);
// The rounded card picture whose shape is nearest to `size`.
std::string CardPicture(platform::Vector2 size);
// A rounded, tinted card.
platform::GameObject& Card(platform::GameObject& parent, const std::string& name, platform::Vector2 size, platform::Vector2 position,
                           platform::Color colour);
// A round tinted button with a white glyph from the game pictures.
platform::GameObject& RoundIcon(platform::GameObject& parent, const std::string& name, platform::Vector2 position, float size,
                                const char* glyph, platform::Color colour);
// A plain engine button whose press the caller wires; it also gets an animator with the
// idle and attention states of the player's arrows.
platform::Button& ArrowButton(platform::GameObject& object, const char* idleState, const char* pulseState);
// A drop shadow under a card, drawn before it.
void Shadow(platform::GameObject& parent, platform::Vector2 size, platform::Vector2 position);

struct TabPlan {
    std::string sceneName;  // also the stem of the tab's stored keys
    std::string label;      // string-table key
    const char* icon;       // game picture name
};

// The tab row's height. The bar reaches down to the screen's bottom edge under it, where a
// banner ad may sit, so the tabs stay clear of the banner.
inline constexpr float kBottomNavHeight = 142;

// The bottom bar with one tab per entry, tab 0 first; the tab ids are the positions.
BottomNav& BuildBottomNav(platform::GameObject& parent, const std::vector<TabPlan>& tabs);

// The mode chooser as a full page of four cards.
GameModeChose& BuildModeChooserPage(platform::GameObject& page);

}  // namespace brondel::gamebuild
