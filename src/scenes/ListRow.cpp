#include "scenes/ListRow.h"

#include "platform/core/Scene.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "ui/controls/ButtonBase.h"

namespace brondel::build {

using platform::GameObject;

namespace {

ButtonBase& Taps(GameObject& object, const RowTap& tap) {
    auto& button = object.AddComponent<ButtonBase>();
    button.IgnoreInternet = !tap.offline;
    button.clickScale = tap.clickScale;
    return button;
}

void Words(GameObject& parent, const RowText& spec) {
    if (!spec.icon.empty()) {
        platform::Text& label = IconAndWords(parent, spec.name, spec.size, spec.position, spec.icon, spec.iconSize, spec.iconTint,
                                             spec.text, spec.fontSize, spec.color, spec.gap);
        label.bold = spec.bold;
        return;
    }
    GameObject& object = Node(parent, spec.name, spec.size, spec.position);
    platform::Text& label = spec.localized ? Localized(object, spec.text, spec.fontSize, spec.color, spec.alignment)
                                           : Label(object, spec.text, spec.fontSize, spec.color, spec.alignment);
    label.bold = spec.bold;
    if (spec.shrinks) Shrinking(label);
    if (spec.minFontSize > 0) label.minFontSize = spec.minFontSize;
    if (!spec.shown) object.SetActive(false);
}

GameObject& Glyph(GameObject& parent, const RowGlyph& spec) {
    GameObject& object = Node(parent, spec.name, spec.size, spec.position);
    platform::Image& picture = Picture(object, spec.sprite, spec.tint);
    picture.preserveAspect = !spec.stretch;
    picture.raycastTarget = spec.catches || spec.tap.has_value();
    if (spec.tap) Taps(object, *spec.tap);
    if (!spec.glyph.empty())
        Picture(Node(object, spec.glyphName, {spec.glyphSize, spec.glyphSize}, spec.glyphAt), spec.glyph, spec.glyphTint).raycastTarget =
            false;
    if (spec.words) Words(object, *spec.words);
    if (!spec.shown) object.SetActive(false);
    return object;
}

void Avatar(GameObject& row, const RowAvatar& spec) {
    GameObject& ring = Node(row, "AvatarRing", {spec.size + 12, spec.size + 12}, spec.position);
    Picture(ring, "pictures/ui/circle.png", spec.ring).raycastTarget = false;
    platform::Image& image = Picture(Node(row, "avatar", {spec.size, spec.size}, spec.position), spec.placeholder);
    image.raycastTarget = false;
    image.ellipse = true;
}

void Thumb(GameObject& row, const RowThumb& spec) {
    GameObject& frame = Node(row, spec.name, spec.size, spec.position);
    Picture(frame, spec.frame, spec.frameTint).preserveAspect = false;
    frame.AddComponent<platform::Mask>();
    Picture(Node(frame, "icon", {spec.placeholderSize, spec.placeholderSize}), spec.placeholder, spec.placeholderTint).raycastTarget =
        false;
    auto& thumb = Node(frame, "thumbnail", spec.size).AddComponent<platform::RawImage>();
    thumb.raycastTarget = false;
    thumb.SetEnabled(false);
    if (spec.playMark) {
        GameObject& play = Node(frame, "PlayBadge", {70, 70});
        Picture(play, "pictures/ui/circle.png", Hex("#000000", 0.45f)).raycastTarget = false;
        Picture(Node(play, "Icon", {44, 44}, {3, 0}), "pictures/ui/icon_play.png").raycastTarget = false;
    }
}

void Cover(GameObject& row, const RowCover& spec, const std::string& card) {
    GameObject& cover = Stretch(row, spec.name);
    platform::Image& picture = Picture(cover, spec.sprite.empty() ? card : spec.sprite, spec.tint);
    picture.preserveAspect = false;
    picture.raycastTarget = spec.catches || spec.tap.has_value();
    if (spec.tap) Taps(cover, *spec.tap);
    if (spec.badge) Glyph(cover, *spec.badge);
    if (spec.words) Words(cover, *spec.words);
    if (!spec.shown) cover.SetActive(false);
}

}  // namespace

void FillRow(GameObject& root, const RowSpec& spec) {
    platform::RectOf(root).sizeDelta = spec.size;
    if (spec.inColumn) root.AddComponent<platform::LayoutElement>().preferredHeight = spec.size.y;
    Picture(root, spec.card, spec.cardTint).preserveAspect = false;
    if (spec.tap) Taps(root, *spec.tap);
    for (const RowGlyph& face : spec.faces) Glyph(root, face);
    if (spec.mark) Cover(root, *spec.mark, spec.card);
    if (spec.avatar) Avatar(root, *spec.avatar);
    if (spec.thumb) Thumb(root, *spec.thumb);
    if (spec.icon) Glyph(root, *spec.icon);
    for (const RowGlyph& badge : spec.badges) Glyph(root, badge);
    for (const RowText& text : spec.texts) Words(root, text);
    for (const RowGlyph& part : spec.trailing) Glyph(root, part);
    if (spec.cover) Cover(root, *spec.cover, spec.card);
}

GameObject& Row(GameObject& parent, const RowSpec& spec) {
    GameObject& root = Node(parent, spec.name, spec.size, spec.position);
    FillRow(root, spec);
    return root;
}

PrefabRef RowTemplate(std::string name, RowSpec spec, std::function<void(GameObject& row)> bind) {
    return Prefab::Make(std::move(name), [spec = std::move(spec), bind = std::move(bind)](GameObject& root) {
        FillRow(root, spec);
        if (bind) bind(root);
    });
}

void OnTap(GameObject& row, std::string_view path, std::function<void()> action) {
    if (platform::Ref<ButtonBase> button = Part<ButtonBase>(row, path)) button->SetAction(std::move(action));
}

GameObject& List(GameObject& parent, const ListSpec& spec) {
    GameObject& view = Node(parent, spec.name, spec.size, spec.position);
    GameObject& content = spec.scrolls ? ScrollArea(view, spec.width, spec.contentName, spec.back) : view;
    if (spec.grid) {
        auto& grid = content.AddComponent<platform::GridLayoutGroup>();
        grid.cellSize = spec.grid->cell;
        grid.spacing = spec.grid->spacing;
        grid.constraint = platform::GridConstraint::FixedColumnCount;
        grid.constraintCount = spec.grid->columns;
        grid.childAlignment = platform::TextAnchor::UpperCenter;
        grid.padding = spec.padding;
    } else {
        auto& column = content.AddComponent<platform::VerticalLayoutGroup>();
        column.spacing = spec.spacing;
        column.padding = spec.padding;
        column.childAlignment = platform::TextAnchor::UpperCenter;
        column.childForceExpandHeight = false;
        column.childForceExpandWidth = false;
    }
    // A scrolling list is as tall as its rows; a fixed one keeps the height it was given.
    if (spec.scrolls) content.AddComponent<platform::ContentSizeFitter>().verticalFit = platform::FitMode::PreferredSize;
    return content;
}

}  // namespace brondel::build
