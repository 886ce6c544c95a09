/*
 * Makes UI objects with their rect transform and usual components already set, so that scene
 * builders can nest the calls. Canvas, Node and Stretch create objects, while Fill, Picture, Label
 * and the like add a component to an object and return it, letting the caller change a default
 * afterwards. The larger helpers are composed from the smaller ones, so a changed default in Fill
 * or Label reaches them too. Nothing is remembered between calls.
 */
#include "scenes/UiBuild.h"

#include <cstdlib>

#include "data/StringTable.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LocalizedString.h"
#include "platform/ui/Mask.h"
#include "platform/ui/ScrollRect.h"

namespace brondel::build {

// Expects six hex digits, with or without the leading '#', and a non-null pointer. "#e6defa" gives
// 230, 222 and 250, each divided by 255. Short forms are not expanded: "#fff" reads as 0x000fff,
// so red is 0, green 15/255 and blue 1. Text that is not hex yields black.
platform::Color Hex(const char* rgb, float alpha) {
    const char* digits = rgb[0] == '#' ? rgb + 1 : rgb;
    const unsigned long value = std::strtoul(digits, nullptr, 16);
    return {static_cast<float>((value >> 16) & 0xff) / 255.0f, static_cast<float>((value >> 8) & 0xff) / 255.0f,
            static_cast<float>(value & 0xff) / 255.0f, alpha};
}

platform::GameObject& Canvas(platform::Scene& scene, const std::string& name, int sortingOrder) {
    platform::GameObject& object = scene.CreateObject(name);
    object.AddComponent<platform::Canvas>().sortingOrder = sortingOrder;
    // Called for its effect: it gives the canvas a RectTransform for its children to be laid out
    // in.
    platform::RectOf(object);
    return object;
}

platform::GameObject& Node(platform::GameObject& parent, const std::string& name, platform::Vector2 size, platform::Vector2 position) {
    // The child is created in its parent's scene, after the existing siblings, so it is drawn over
    // them.
    platform::GameObject& object = parent.scene().CreateObject(name, &parent);
    platform::RectTransform& rect = platform::RectOf(object);
    rect.sizeDelta = size;
    rect.anchoredPosition = position;
    return object;
}

platform::GameObject& Stretch(platform::GameObject& parent, const std::string& name, float inset) {
    platform::GameObject& object = parent.scene().CreateObject(name, &parent);
    platform::RectOf(object).StretchToParent(inset);
    return object;
}

platform::Image& Fill(platform::GameObject& object, platform::Color color) {
    auto& image = object.AddComponent<platform::Image>();
    image.color = color;
    return image;
}

platform::Image& Picture(platform::GameObject& object, const std::string& sprite, platform::Color tint) {
    platform::Image& image = Fill(object, tint);
    image.sprite = sprite;
    // Pictures keep their shape by default; callers that fill a box, such as cards and bars, turn
    // this off on the returned image.
    image.preserveAspect = true;
    return image;
}

platform::Text& Label(platform::GameObject& object, const std::string& text, float fontSize, platform::Color color,
                      platform::TextAlignment alignment) {
    auto& label = object.AddComponent<platform::Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.color = color;
    label.alignment = alignment;
    // Text does not take taps, so a label lying on a button leaves them to the picture beneath.
    label.raycastTarget = false;
    return label;
}

platform::Text& Localized(platform::GameObject& object, const std::string& key, float fontSize, platform::Color color,
                          platform::TextAlignment alignment) {
    platform::Text& label = Label(object, key, fontSize, color, alignment);
    object.AddComponent<platform::LocalizedString>().SetEntry(std::string(kStringTable), key);
    // Translations run longer or shorter than the words a box was drawn for.
    return Shrinking(label);
}

platform::Text& Shrinking(platform::Text& label, float shrink) {
    // The minimum is worked out once from the present size: 50 gives 30 at the default factor. Set
    // fontSize before calling, as a later change does not move the minimum.
    label.minFontSize = label.fontSize * shrink;
    return label;
}

platform::Text& IconAndWords(platform::GameObject& parent, const std::string& name, platform::Vector2 size, platform::Vector2 position,
                             const std::string& icon, float iconSize, platform::Color iconTint, const std::string& key, float fontSize,
                             platform::Color color, float gap) {
    platform::GameObject& row = Node(parent, name, size, position);
    auto& group = row.AddComponent<platform::HorizontalLayoutGroup>();
    group.childAlignment = platform::TextAnchor::MiddleCenter;
    // The group sets the children's widths from what they ask for, which is what lets icon and
    // words sit together in the middle.
    group.childControlWidth = true;
    group.childForceExpandWidth = false;
    group.childForceExpandHeight = false;
    group.spacing = gap;
    platform::GameObject& iconObject = Node(row, "Icon", {iconSize, iconSize});
    Picture(iconObject, icon, iconTint).raycastTarget = false;
    auto& fixed = iconObject.AddComponent<platform::LayoutElement>();
    // The minimum keeps a long translation from squeezing the icon; the words give way instead.
    fixed.minWidth = iconSize;
    fixed.preferredWidth = iconSize;
    // The words start with what the icon and gap leave: in a row of 400 with an icon of 60 and a
    // gap of 18, that is 322. The returned label is this child, not the row, so hiding it would
    // leave the icon showing.
    return Localized(Node(row, "Words", {size.x - iconSize - gap, size.y}), key, fontSize, color);
}

platform::CanvasGroup& Group(platform::GameObject& object, float alpha, bool interactive) {
    auto& group = object.AddComponent<platform::CanvasGroup>();
    group.alpha = alpha;
    group.interactable = interactive;
    // Follows the same flag as interactable, so a group that is not interactive also lets taps
    // through to what lies behind it.
    group.blocksRaycasts = interactive;
    return group;
}

platform::GameObject& ScrollArea(platform::GameObject& view, float width, const std::string& contentName, platform::Color back) {
    // A picture (clear unless told) so that drags anywhere in the view reach the scroll view.
    Fill(view, back).raycastTarget = true;
    auto& scroll = view.AddComponent<platform::ScrollRect>();
    // The mask takes its shape from the picture that Fill put on the same object, so the view
    // needs that picture even when it is clear.
    view.AddComponent<platform::Mask>();
    scroll.horizontal = false;
    // The height starts at 0 and nothing here changes it; the caller's layout has to size the
    // content, as List does with a ContentSizeFitter.
    platform::GameObject& content = Node(view, contentName, {width, 0});
    platform::RectTransform& rect = platform::RectOf(content);
    rect.anchorMin = rect.anchorMax = {0.5f, 1};
    // With anchor and pivot both at the top centre, the content's top edge stays on the view's and
    // added height extends downwards. A centred pivot would push the first rows up out of view as
    // the list grows.
    rect.pivot = {0.5f, 1};
    scroll.content = rect.SelfRef<platform::RectTransform>();
    return content;
}

}  // namespace brondel::build
