/*
 * Turns row and list descriptions into scene objects, using the node, picture and label helpers of
 * UiBuild. FillRow does the main work: Row calls it at once on a new node, while RowTemplate keeps
 * the plan in a prefab and calls it on each spawned root before the screen's own bind step. The
 * file-local helpers each build one kind of part and decide which of its pictures take taps. List
 * makes the container and returns the object the rows are parented to, whose layout group then
 * places them.
 */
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
    // The flag is stored inverted: the default plan, with offline false, sets IgnoreInternet to
    // true.
    button.IgnoreInternet = !tap.offline;
    button.clickScale = tap.clickScale;
    return button;
}

void Words(GameObject& parent, const RowText& part) {
    // With an icon the text is taken as a string-table key whatever `localized` says, because
    // IconAndWords builds its label through Localized.
    if (!part.icon.empty()) {
        platform::Text& label = IconAndWords(parent, part.name, part.size, part.position, part.icon, part.iconSize, part.iconTint,
                                             part.text, part.fontSize, part.color, part.gap);
        label.bold = part.bold;
        return;
    }
    GameObject& object = Node(parent, part.name, part.size, part.position);
    platform::Text& label = part.localized ? Localized(object, part.text, part.fontSize, part.color, part.alignment)
                                           : Label(object, part.text, part.fontSize, part.color, part.alignment);
    label.bold = part.bold;
    if (part.shrinks) Shrinking(label);
    // Comes after Shrinking so that an explicit minimum wins: at size 40 a shrinking label gets
    // 24, and a minFontSize of 30 then replaces it. Localized labels have had their minimum set
    // already, so this overrides theirs too.
    if (part.minFontSize > 0) label.minFontSize = part.minFontSize;
    if (!part.shown) object.SetActive(false);
}

GameObject& Glyph(GameObject& parent, const RowGlyph& part) {
    GameObject& object = Node(parent, part.name, part.size, part.position);
    platform::Image& picture = Picture(object, part.sprite, part.tint);
    picture.preserveAspect = !part.stretch;
    // A part with its own button must be a target even when `catches` is false. The glyph and
    // words on top are not targets, so a tap on them reaches this picture.
    picture.raycastTarget = part.catches || part.tap.has_value();
    if (part.tap) Taps(object, *part.tap);
    if (!part.glyph.empty())
        Picture(Node(object, part.glyphName, {part.glyphSize, part.glyphSize}, part.glyphAt), part.glyph, part.glyphTint).raycastTarget =
            false;
    // The words are a child of this part, so their position counts from the part's centre, not the
    // row's, and they hide with it.
    if (part.words) Words(object, *part.words);
    if (!part.shown) object.SetActive(false);
    return object;
}

void Avatar(GameObject& row, const RowAvatar& part) {
    // The ring is 12 larger than the face, which leaves a rim of 6 all round: a face of 170 gets a
    // ring of 182. It is created first so that the face is drawn over it.
    GameObject& ring = Node(row, "AvatarRing", {part.size + 12, part.size + 12}, part.position);
    Picture(ring, "pictures/ui/circle.png", part.ring).raycastTarget = false;
    platform::Image& image = Picture(Node(row, "avatar", {part.size, part.size}, part.position), part.placeholder);
    image.raycastTarget = false;
    image.ellipse = true;
}

void Thumb(GameObject& row, const RowThumb& part) {
    GameObject& frame = Node(row, part.name, part.size, part.position);
    Picture(frame, part.frame, part.frameTint).preserveAspect = false;
    // Clips the placeholder, thumbnail and play mark to the frame, so these must be children of
    // the frame and not of the row.
    frame.AddComponent<platform::Mask>();
    Picture(Node(frame, "icon", {part.placeholderSize, part.placeholderSize}), part.placeholder, part.placeholderTint).raycastTarget =
        false;
    auto& thumb = Node(frame, "thumbnail", part.size).AddComponent<platform::RawImage>();
    thumb.raycastTarget = false;
    // Starts disabled so that the placeholder under it shows. Giving it a picture is not enough;
    // it must be enabled as well.
    thumb.SetEnabled(false);
    if (part.playMark) {
        GameObject& play = Node(frame, "PlayBadge", {70, 70});
        Picture(play, "pictures/ui/circle.png", Hex("#000000", 0.45f)).raycastTarget = false;
        Picture(Node(play, "Icon", {44, 44}, {3, 0}), "pictures/ui/icon_play.png").raycastTarget = false;
    }
}

void Cover(GameObject& row, const RowCover& part, const std::string& card) {
    GameObject& cover = Stretch(row, part.name);
    // Falling back to the row's card gives the layer the same outline as the row it covers.
    platform::Image& picture = Picture(cover, part.sprite.empty() ? card : part.sprite, part.tint);
    picture.preserveAspect = false;
    // A cover that catches keeps taps from the row's button below it; one that does not lets them
    // through.
    picture.raycastTarget = part.catches || part.tap.has_value();
    if (part.tap) Taps(cover, *part.tap);
    if (part.badge) Glyph(cover, *part.badge);
    if (part.words) Words(cover, *part.words);
    if (!part.shown) cover.SetActive(false);
}

}  // namespace

void FillRow(GameObject& root, const RowPlan& plan) {
    // A template's root arrives without the plan's size, so it is set here; for Row this repeats
    // what Node did.
    platform::RectOf(root).sizeDelta = plan.size;
    if (plan.inColumn) root.AddComponent<platform::LayoutElement>().preferredHeight = plan.size.y;
    Picture(root, plan.card, plan.cardTint).preserveAspect = false;
    if (plan.tap) Taps(root, *plan.tap);
    for (const RowGlyph& face : plan.faces) Glyph(root, face);
    if (plan.mark) Cover(root, *plan.mark, plan.card);
    if (plan.avatar) Avatar(root, *plan.avatar);
    if (plan.thumb) Thumb(root, *plan.thumb);
    if (plan.icon) Glyph(root, *plan.icon);
    for (const RowGlyph& badge : plan.badges) Glyph(root, badge);
    for (const RowText& text : plan.texts) Words(root, text);
    for (const RowGlyph& part : plan.trailing) Glyph(root, part);
    if (plan.cover) Cover(root, *plan.cover, plan.card);
}

GameObject& Row(GameObject& parent, const RowPlan& plan) {
    GameObject& root = Node(parent, plan.name, plan.size, plan.position);
    FillRow(root, plan);
    return root;
}

PrefabRef RowTemplate(std::string name, RowPlan plan, std::function<void(GameObject& row)> bind) {
    // The closure owns its plan and bind, so the caller's copies need not outlive this call. Bind
    // runs after FillRow because it looks parts up by name; it may be empty.
    return Prefab::Make(std::move(name), [plan = std::move(plan), bind = std::move(bind)](GameObject& root) {
        FillRow(root, plan);
        if (bind) bind(root);
    });
}

void OnTap(GameObject& row, std::string_view path, std::function<void()> action) {
    // A path that matches nothing, or a part without a ButtonBase, is passed over silently, so
    // renaming a part in a plan leaves its button without this action.
    if (platform::Ref<ButtonBase> button = Part<ButtonBase>(row, path)) button->SetAction(std::move(action));
}

GameObject& List(GameObject& parent, const ListPlan& plan) {
    GameObject& view = Node(parent, plan.name, plan.size, plan.position);
    // Without scrolling the view is its own content, so the layout group below and the rows go
    // straight onto it.
    GameObject& content = plan.scrolls ? ScrollArea(view, plan.width, plan.contentName, plan.back) : view;
    if (plan.grid) {
        auto& grid = content.AddComponent<platform::GridLayoutGroup>();
        grid.cellSize = plan.grid->cell;
        grid.spacing = plan.grid->spacing;
        grid.constraint = platform::GridConstraint::FixedColumnCount;
        grid.constraintCount = plan.grid->columns;
        grid.childAlignment = platform::TextAnchor::UpperCenter;
        grid.padding = plan.padding;
    } else {
        auto& column = content.AddComponent<platform::VerticalLayoutGroup>();
        column.spacing = plan.spacing;
        column.padding = plan.padding;
        column.childAlignment = platform::TextAnchor::UpperCenter;
        // Without forced expansion, spare height in a fixed list stays empty instead of being
        // shared out among the rows.
        column.childForceExpandHeight = false;
        column.childForceExpandWidth = false;
    }
    // A scrolling list is as tall as its rows; a fixed one keeps the height it was given.
    if (plan.scrolls) content.AddComponent<platform::ContentSizeFitter>().verticalFit = platform::FitMode::PreferredSize;
    return content;
}

}  // namespace brondel::build
