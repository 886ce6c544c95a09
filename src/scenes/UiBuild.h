#pragma once

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/gfx/Geometry.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

// Small helpers for scene builders: the layout values a scene editor would hold, written
// as code. Sizes and positions are in reference pixels of the 1080 x 1920 canvas, the
// position being the offset of the object's centre from its parent's centre.
namespace brondel::build {

// The bottom strip a banner ad covers on the screens that carry one; their controls stay
// above it, so nothing a user presses sits under the banner.
constexpr float kBannerSpace = 170;
// The bottom edge of the part of such a screen that is free of the banner, as a position.
constexpr float kAboveBanner = -960 + kBannerSpace;

platform::Color Hex(const char* rgb, float alpha = 1.0f);

// A root canvas that fills the screen and takes input.
platform::GameObject& Canvas(platform::Scene& scene, const std::string& name, int sortingOrder = 0);
platform::GameObject& Node(platform::GameObject& parent, const std::string& name, platform::Vector2 size, platform::Vector2 position = {});
// Fills the parent, less `inset` on every side.
platform::GameObject& Stretch(platform::GameObject& parent, const std::string& name, float inset = 0);
platform::Image& Fill(platform::GameObject& object, platform::Color color);
platform::Image& Picture(platform::GameObject& object, const std::string& sprite, platform::Color tint = {});
platform::Text& Label(platform::GameObject& object, const std::string& text, float fontSize, platform::Color color,
                      platform::TextAlignment alignment = platform::TextAlignment::Center);
// A label showing the string-table entry `key` in the current language; it shrinks (down
// to 0.6 of its size) where a translation does not fit its box.
platform::Text& Localized(platform::GameObject& object, const std::string& key, float fontSize, platform::Color color,
                          platform::TextAlignment alignment = platform::TextAlignment::Center);
// A label that may shrink to `shrink` times its size so that a longer translation keeps to
// its box; returns the label.
platform::Text& Shrinking(platform::Text& label, float shrink = 0.6f);
// An icon beside localized words, the pair centred in a row of `size`: the words take the
// room they need, and past the row's width they shrink instead of running into the icon.
platform::Text& IconAndWords(platform::GameObject& parent, const std::string& name, platform::Vector2 size, platform::Vector2 position,
                             const std::string& icon, float iconSize, platform::Color iconTint, const std::string& key, float fontSize,
                             platform::Color color, float gap = 18);
platform::CanvasGroup& Group(platform::GameObject& object, float alpha, bool interactive);
// Makes `view` a masked, vertically scrolling window that takes drags (on a clear back
// unless told), and returns its content: `width` wide, hung from the view's top; the caller
// lays it out. The lists of rows use it through build::List (scenes/ListRow.h).
platform::GameObject& ScrollArea(platform::GameObject& view, float width = 1080, const std::string& contentName = "Content",
                                 platform::Color back = {1, 1, 1, 0});

}  // namespace brondel::build
