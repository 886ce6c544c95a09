/*
 * Flattens the live UI tree into a list of placed items. Root canvases are collected and sorted,
 * then one walker goes down each tree, handing placement, opacity and mask cut from parent to
 * child and appending an item for each graphic that can be seen. So that unseen branches can be
 * skipped, what a subtree can reach is kept on its rect transform, together with the change stamp
 * it was worked out under, and reused while that stamp still matches. The remaining functions
 * split sprite sets, place label blocks and make or scale items for hosts' overlays.
 */
#include "platform/render/DrawList.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Mask.h"
#include "platform/ui/MeshGraphic.h"
#include "platform/ui/ParticleSystem.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace platform {

namespace {
Color WithAlpha(Color c, float alpha) {
    c.a *= alpha;
    return c;
}

// Touching edges count as overlapping, and so does a rect of no width or height, so culling errs
// towards keeping an item: one starting at x = 100 passes against a view that ends at 100.
bool Overlaps(const Rect& a, const Rect& b) {
    return a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height && b.y <= a.y + a.height;
}

using Extent = RectTransform::Extent;

// Nothing adds nothing and Anywhere swallows the rest. Nothing is tested first, so the box
// arithmetic below only ever sees two real boxes.
Extent Union(const Extent& a, const Extent& b) {
    if (a.kind == Extent::Kind::Nothing) return b;
    if (b.kind == Extent::Kind::Nothing) return a;
    if (a.kind == Extent::Kind::Anywhere || b.kind == Extent::Kind::Anywhere) return {Extent::Kind::Anywhere, {}};
    const float x0 = std::min(a.box.x, b.box.x), y0 = std::min(a.box.y, b.box.y);
    const float x1 = std::max(a.box.x + a.box.width, b.box.x + b.box.width);
    const float y1 = std::max(a.box.y + a.box.height, b.box.y + b.box.height);
    return {Extent::Kind::Box, {x0, y0, x1 - x0, y1 - y0}};
}

Extent Box(const Rect& r) { return {Extent::Kind::Box, r}; }

// What an object's own components can draw, in its rect's space. Anything whose reach
// is not a function of the rect (particles, meshes, unknown pictures) reaches anywhere.
Extent OwnExtent(const GameObject& object, const Rect& rect) {
    Extent extent;
    if (object.GetComponent<ParticleSystem>()) return {Extent::Kind::Anywhere, {}};
    if (!object.GetComponent<Graphic>()) return extent;
    for (const auto& component : object.components()) {
        // Disabled components still count here, unlike in AddGraphics. That can only make the
        // extent too large, which costs a visit but never loses a picture.
        if (component->IsDestroyed()) continue;
        const Component* c = component.get();
        if (dynamic_cast<const Image*>(c)) {
            extent = Union(extent, Box(rect));
        } else if (dynamic_cast<const RawImage*>(c)) {
            // It may be turned about its centre at any time.
            const float r = std::hypot(rect.width, rect.height) / 2;
            const Vector2 centre = rect.center();
            // Half the diagonal is the farthest a corner gets from the centre: a 30 x 40 rect
            // gives r = 25 and a 50 x 50 box, enough for every angle.
            extent = Union(extent, Box({centre.x - r, centre.y - r, 2 * r, 2 * r}));
        } else if (const auto* text = dynamic_cast<const Text*>(c)) {
            extent = Union(extent, Box(rect));
            extent = Union(extent, Box(TextBlockRect(rect, text->lastTextSize, text->alignment)));
        } else if (dynamic_cast<const Graphic*>(c)) {
            // This test must come after the three above, since they are graphics too. Returning
            // early is right because nothing added later could narrow Anywhere.
            return {Extent::Kind::Anywhere, {}};
        }
    }
    return extent;
}

// What `object` and its subtree can draw, in the space of `rect` (the object's rect), kept
// on its rect transform.
const Extent& SubtreeExtent(const GameObject& object, const RectTransform& rt, const Rect& rect);

// The result is in the parent's space. A child with a rect transform is measured in its own space,
// through the kept extent, and then mapped up; one without has nowhere to keep an extent, so its
// branch is measured again on each call.
Extent ChildExtent(const GameObject& child, const Rect& parentRect) {
    if (child.IsDestroyed() || !child.activeSelf()) return {};
    const RectTransform* rt = child.GetComponent<RectTransform>();
    if (!rt) {
        // A plain object draws in its parent's rect.
        Extent extent = OwnExtent(child, parentRect);
        for (const auto& grandchild : child.children()) extent = Union(extent, ChildExtent(*grandchild, parentRect));
        return extent;
    }
    const Rect rect = rt->RectIn(parentRect);
    const Extent& inner = SubtreeExtent(child, *rt, rect);
    // Only a box has coordinates to map; the other two kinds mean the same in any space.
    if (inner.kind != Extent::Kind::Box) return inner;
    // With the identity standing in for the parent's placement, the map leads from the child to
    // its parent rather than to the screen. Bounds is upright, so a turned child gets a somewhat
    // larger box.
    return Box(rt->LocalToWorldIn(Affine2{}, parentRect).Bounds(inner.box));
}

// The kept answer holds while the bounds stamp, the rect and the child count are all unchanged.
// Masks and opacity are not considered, so an extent may be larger than what is shown. The
// returned reference points into the memo, which the next recount overwrites.
const Extent& SubtreeExtent(const GameObject& object, const RectTransform& rt, const Rect& rect) {
    RectTransform::DrawExtents& memo = rt.drawExtents;
    if (memo.stamp == object.boundsStamp() && memo.rect == rect && memo.children.size() == object.childCount()) return memo.whole;
    memo.stamp = object.boundsStamp();
    memo.rect = rect;
    memo.children.clear();
    Extent whole = OwnExtent(object, rect);
    for (const auto& child : object.children()) {
        // Destroyed and inactive children get an entry too, which keeps the indexes level with
        // children(); VisitChildren looks extents up by that index.
        memo.children.push_back(ChildExtent(*child, rect));
        whole = Union(whole, memo.children.back());
    }
    memo.whole = whole;
    return memo.whole;
}

// What the walk hands down. Visit takes it by value, so what one child changes never reaches its
// siblings.
struct Frame {
    Affine2 toWorld;
    Rect rect;
    float alpha = 1;
    // The mask box items are cut to, and what can be seen at all: the screen and the masks.
    std::optional<Rect> clip;
    Rect visible;
};

// Serves one BuildDrawList call. Items are appended in visit order, an object's own before those
// of its children.
class Walker {
public:
    Walker(DrawList& list, const FontMetrics& metrics) : m_list(list), m_metrics(metrics) {}

    void VisitCanvas(const GameObject& root, const Canvas& canvas) {
        Frame frame;
        const Vector2 screen = canvas.screenSize();
        frame.visible = {0, 0, screen.x, screen.y};
        if (const RectTransform* rt = root.GetComponent<RectTransform>()) {
            frame.toWorld = rt->LocalToWorld();
            frame.rect = rt->rect();
        } else {
            // A root without a rect transform gets a rect centred on the middle of the screen, in
            // canvas units. On a 1080 x 1920 screen at scale 2 that is {-270, -480, 540, 960},
            // whose corner (270, 480) lands on (1080, 1920).
            const float s = canvas.scaleFactor();
            frame.toWorld = Affine2::Translate(screen / 2) * Affine2::Scale({s, s});
            const Vector2 size = screen / s;
            frame.rect = {-size.x / 2, -size.y / 2, size.x, size.y};
        }
        // The frame already holds the root's own placement, so isRoot keeps Visit from applying it
        // a second time.
        Visit(root, frame, /*isRoot=*/true);
    }

private:
    void Visit(const GameObject& object, Frame frame, bool isRoot = false) {
        if (object.IsDestroyed() || !object.activeSelf()) return;
        const RectTransform* rt = object.GetComponent<RectTransform>();
        if (!isRoot) {
            if (rt) {
                // Worked out from the parent's placement on the way down: no walk up the tree.
                frame.toWorld = rt->LocalToWorldIn(frame.toWorld, frame.rect);
                // Must follow the line above, which still needs the parent's rect that this one
                // overwrites.
                frame.rect = rt->RectIn(frame.rect);
            }
        }
        // Opacities multiply on the way down: 0.5 inside 0.5 gives 0.25, while a group that
        // ignores its parents starts again from its own 0.5.
        if (const CanvasGroup* group = object.GetComponent<CanvasGroup>(); group && group->enabled())
            frame.alpha = group->ignoreParentGroups ? group->alpha : frame.alpha * group->alpha;
        // A subtree faded out (a hidden screen) shows nothing unless a group below it ignores
        // the groups above; looking for one costs far less than placing every object.
        if (frame.alpha <= 0 && !HasGroupIgnoringParents(object)) return;

        AddGraphics(object, frame);
        // A mask does not cut its own graphics, which were added above with the uncut frame; only
        // the children receive childFrame. Without an enabled mask the two frames are equal.
        Frame childFrame = frame;
        if (const Mask* mask = object.GetComponent<Mask>(); mask && mask->enabled() && !Masked(frame, childFrame)) return;
        VisitChildren(object, rt, frame, childFrame);
    }

    void AddGraphics(const GameObject& object, const Frame& frame) {
        // An object whose pictures all lie outside what can be seen is passed over at once;
        // labels (which may spill out of their rect) and turned raw images look closer.
        if (object.GetComponent<Graphic>() && (Seen(frame, frame.rect) || object.GetComponent<Text>() || object.GetComponent<RawImage>())) {
            for (const auto& component : object.components()) {
                if (component->IsDestroyed() || !component->enabled()) continue;
                if (auto* image = dynamic_cast<const Image*>(component.get())) AddImage(*image, frame);
                else if (auto* raw = dynamic_cast<const RawImage*>(component.get())) AddRawImage(*raw, frame);
                else if (auto* text = dynamic_cast<const Text*>(component.get())) AddText(*text, frame);
                else if (auto* mesh = dynamic_cast<const MeshGraphic*>(component.get())) AddMesh(*mesh, frame);
            }
        }
        // Kept outside the rect test above, since particles may fly far from the rect;
        // AddParticles tests them one by one.
        if (const ParticleSystem* particles = object.GetComponent<ParticleSystem>(); particles && particles->enabled())
            AddParticles(*particles, frame);
    }

    // The children of a mask are cut to it; false when it shows nothing, which hides its
    // whole subtree.
    static bool Masked(const Frame& frame, Frame& childFrame) {
        // The cut is an upright screen box, so a turned mask cuts to the bounds around it, not to
        // its turned outline.
        const Rect box = frame.toWorld.Bounds(frame.rect);
        // Nested masks narrow the clip step by step. It stays unset until the first mask, whereas
        // visible starts as the screen.
        childFrame.clip = frame.clip ? Intersect(*frame.clip, box) : box;
        childFrame.visible = Intersect(frame.visible, box);
        return childFrame.visible.width > 0 && childFrame.visible.height > 0;
    }

    void VisitChildren(const GameObject& object, const RectTransform* rt, const Frame& frame, const Frame& childFrame) {
        // Without a rect transform there is no place where child extents are kept, so each child
        // is visited and tested on its own.
        if (!rt || object.childCount() == 0) {
            for (const auto& child : object.children()) Visit(*child, childFrame);
            return;
        }
        // Children whose whole subtree lies outside what can be seen are not visited.
        const float det = frame.toWorld.a * frame.toWorld.d - frame.toWorld.b * frame.toWorld.c;
        // A placement squashed flat, such as a scale of 0, has no inverse to bring the visible
        // area back through.
        if (det == 0) {
            for (const auto& child : object.children()) Visit(*child, childFrame);
            return;
        }
        // The extents are in this object's space, so the visible area is brought there once
        // instead of mapping each child to the screen. Under a turn the bounds grow, which can
        // only cause extra visits.
        const Rect visibleHere = frame.toWorld.Inverse().Bounds(childFrame.visible);
        // Called for its effect: it refreshes drawExtents.children, read on the next line, when
        // the kept ones are stale.
        SubtreeExtent(object, *rt, frame.rect);
        const std::vector<Extent>& extents = rt->drawExtents.children;
        const auto& children = object.children();
        for (size_t i = 0; i < children.size(); ++i) {
            if (i < extents.size()) {
                if (extents[i].kind == Extent::Kind::Nothing) continue;
                // An extent of Anywhere passes both tests and is visited.
                if (extents[i].kind == Extent::Kind::Box && !Overlaps(extents[i].box, visibleHere)) continue;
            }
            Visit(*children[i], childFrame);
        }
    }

    // Looks only below the object, as Visit has already applied the object's own group. The answer
    // is kept under the layout stamp, so a hidden screen that does not change is searched once
    // rather than on every build.
    static bool HasGroupIgnoringParents(const GameObject& object) {
        const RectTransform* rt = object.GetComponent<RectTransform>();
        if (rt && rt->groupsBelow.stamp == object.layoutStamp()) return rt->groupsBelow.ignoringParents;
        bool found = false;
        for (const auto& child : object.children()) {
            if (child->IsDestroyed() || !child->activeSelf()) continue;
            const CanvasGroup* group = child->GetComponent<CanvasGroup>();
            if ((group && group->enabled() && group->ignoreParentGroups) || HasGroupIgnoringParents(*child)) {
                found = true;
                break;
            }
        }
        if (rt) rt->groupsBelow = {object.layoutStamp(), found};
        return found;
    }

    bool Seen(const Frame& frame, const Rect& local) const { return Overlaps(frame.toWorld.Bounds(local), frame.visible); }

    // Fills in what the graphics share and leaves the content to the caller. The reference points
    // into the vector, so it must be used before another item is appended.
    DrawItem& Add(const Graphic& graphic, const Frame& frame) {
        DrawItem& item = m_list.items.emplace_back();
        item.toWorld = frame.toWorld;
        item.rect = frame.rect;
        item.color = WithAlpha(graphic.color, frame.alpha);
        item.clip = frame.clip;
        item.source = &graphic.gameObject();
        return item;
    }

    void AddImage(const Image& image, const Frame& frame) {
        // Needed despite the test in AddGraphics, which also lets an object through for holding a
        // label or raw image.
        if (!Seen(frame, frame.rect)) return;
        DrawItem& item = Add(image, frame);
        // The values follow the field order of ImageDraw; a field added or moved there must be
        // matched here.
        item.content = ImageDraw{image.sprite,         image.filled, image.fillMethod, std::clamp(image.fillAmount, 0.0f, 1.0f),
                                 image.preserveAspect, image.ellipse};
    }

    void AddRawImage(const RawImage& raw, const Frame& frame) {
        const float rotation = raw.GetFloat("_Rotation", 0);
        Rect reach = frame.rect;
        if (rotation != 0) {
            // Turned about its centre: anything within half the diagonal of it.
            const float r = std::hypot(reach.width, reach.height) / 2;
            const Vector2 c = reach.center();
            reach = {c.x - r, c.y - r, 2 * r, 2 * r};
        }
        if (!Seen(frame, reach)) return;
        DrawItem& item = Add(raw, frame);
        // Only the sign of _Scale is used: -1 and -2 both mirror, and neither changes the size.
        item.content = RawImageDraw{raw.texture, raw.uvRect, rotation, raw.GetFloat("_Scale", 1) < 0};
    }

    // The rectangle the mesh's vertices span, drawn as plain colour.
    void AddMesh(const MeshGraphic& mesh, const Frame& frame) {
        const Rect drawn = mesh.DrawnRect();
        if (drawn.width <= 0 || drawn.height <= 0 || !Seen(frame, drawn)) return;
        DrawItem& item = Add(mesh, frame);
        // Replaces the object's rect that Add filled in, as the mesh may cover a different area.
        item.rect = drawn;
        item.content = ImageDraw{};
    }

    // Each particle a turned rectangle in the system's local space; it fades over the last
    // third of its life.
    void AddParticles(const ParticleSystem& system, const Frame& frame) {
        // The floor keeps a lifetime of 0 from dividing by zero below.
        const double lifetime = std::max(1e-6, static_cast<double>(system.startLifetime));
        for (const ParticleSystem::Particle& particle : system.particles()) {
            const double life = system.Age(particle) / lifetime;
            // With a lifetime of 3 and an age of 2.5, life is 0.833 and the fade 0.5. At two
            // thirds the formula gives exactly 1, so the fade starts without a jump.
            const float fade = life < 2.0 / 3.0 ? 1.0f : static_cast<float>(std::max(0.0, (1.0 - life) * 3.0));
            // Read from right to left: turned about its own middle, as the rect is centred on 0,
            // then moved to its position, then placed with the system.
            const Affine2 toWorld = frame.toWorld * Affine2::Translate(particle.position) * Affine2::Rotate(particle.rotation);
            const Rect rect{-particle.size.x / 2, -particle.size.y / 2, particle.size.x, particle.size.y};
            if (!Overlaps(toWorld.Bounds(rect), frame.visible)) continue;
            DrawItem& item = m_list.items.emplace_back();
            item.toWorld = toWorld;
            item.rect = rect;
            item.color = WithAlpha(particle.color, frame.alpha * fade);
            item.clip = frame.clip;
            item.source = &system.gameObject();
            item.content = ImageDraw{};
        }
    }

    void AddText(const Text& text, const Frame& frame) {
        if (text.text.empty()) return;
        // Lines may spill out of the rect: the block the layout phase found counts too.
        const Rect block = TextBlockRect(frame.rect, text.lastTextSize, text.alignment);
        if (!Seen(frame, frame.rect) && !Seen(frame, block)) return;
        DrawItem& item = Add(text, frame);
        item.content = TextDraw{ShownTextLayout(text, frame.rect.width, m_metrics), text.alignment, text.spriteAsset};
    }

    DrawList& m_list;
    const FontMetrics& m_metrics;
};

// The search stops at a root canvas whether it is enabled or not, so a disabled one hides its
// whole tree. Canvases nested below are reached by the walker as ordinary objects.
void CollectRootCanvases(const GameObject& object, std::vector<std::pair<const GameObject*, const Canvas*>>& out) {
    if (object.IsDestroyed() || !object.activeSelf()) return;
    if (const Canvas* canvas = object.GetComponent<Canvas>(); canvas && canvas->isRootCanvas()) {
        if (canvas->enabled()) out.emplace_back(&object, canvas);
        return;
    }
    for (const auto& child : object.children()) CollectRootCanvases(*child, out);
}
}  // namespace

// Blank entries are kept, since dropping one would shift the index of those after it: "a.png;
// b.png;" gives "a.png", "b.png" and "".
std::vector<std::string> SplitSpriteSet(const std::string& spriteAsset) {
    std::vector<std::string> paths;
    size_t start = 0;
    while (start <= spriteAsset.size() && !spriteAsset.empty()) {
        const size_t end = std::min(spriteAsset.find(';', start), spriteAsset.size());
        std::string path = spriteAsset.substr(start, end - start);
        const size_t first = path.find_first_not_of(' ');
        const size_t last = path.find_last_not_of(' ');
        paths.push_back(first == std::string::npos ? "" : path.substr(first, last - first + 1));
        // At the last entry end equals the size, so start passes it and the loop ends.
        start = end + 1;
    }
    return paths;
}

// The first switch sets the height and the second the side; alignments not named in one keep the
// top or the left edge. A 60 x 20 block centred in {0, 0, 100, 40} has top 30 and left 20, giving
// {20, 10, 60, 20}. A block wider than the rect spills evenly when centred.
Rect TextBlockRect(const Rect& r, Vector2 block, TextAlignment alignment) {
    float top = r.y + r.height;
    switch (alignment) {
    case TextAlignment::Left:
    case TextAlignment::Center:
    case TextAlignment::Right: top = r.y + r.height / 2 + block.y / 2; break;
    case TextAlignment::BottomLeft:
    case TextAlignment::Bottom:
    case TextAlignment::BottomRight: top = r.y + block.y; break;
    default: break;
    }
    float left = r.x;
    switch (alignment) {
    case TextAlignment::Top:
    case TextAlignment::Center:
    case TextAlignment::Bottom: left = r.x + (r.width - block.x) / 2; break;
    case TextAlignment::TopRight:
    case TextAlignment::Right:
    case TextAlignment::BottomRight: left = r.x + r.width - block.x; break;
    default: break;
    }
    return {left, top - block.y, block.x, block.y};
}

DrawList BuildDrawList(const Engine& engine, const FontMetrics& metrics) {
    // The extents kept in this walk hold stamps up to now; changes after it read as newer.
    AdvanceChangeEpoch();
    std::vector<std::pair<const GameObject*, const Canvas*>> canvases;
    for (const Scene* scene : engine.Scenes().LoadedScenes())
        for (const auto& root : scene->roots()) CollectRootCanvases(*root, canvases);
    // Canvases later in this order have their items later in the list. The sort must be stable so
    // that equal orders keep scene and root order.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const auto& a, const auto& b) { return a.second->sortingOrder < b.second->sortingOrder; });
    DrawList list;
    Walker walker(list, metrics);
    for (auto& [object, canvas] : canvases) walker.VisitCanvas(*object, *canvas);
    return list;
}

DrawList ScaledDrawList(const DrawList& list, float scale) {
    DrawList scaled = list;
    for (DrawItem& item : scaled.items) {
        // Scaling is multiplied on the left so that it acts on screen positions, after placement;
        // the local rect and label layout stay as they are. The clip is already in screen pixels,
        // so it is scaled by itself.
        item.toWorld = Affine2::Scale({scale, scale}) * item.toWorld;
        if (item.clip) *item.clip = {item.clip->x * scale, item.clip->y * scale, item.clip->width * scale, item.clip->height * scale};
    }
    return scaled;
}

// The rect is centred on the local origin and moved into place by the map: {10, 20, 100, 40}
// becomes {-50, -20, 100, 40} moved to (60, 40). The content stays a default ImageDraw, which is
// plain colour.
DrawItem MakeColorItem(Rect screenRect, Color color) {
    DrawItem item;
    item.toWorld = Affine2::Translate(screenRect.center());
    item.rect = {-screenRect.width / 2, -screenRect.height / 2, screenRect.width, screenRect.height};
    item.color = color;
    return item;
}

DrawItem MakeTextItem(const std::string& text, Rect screenRect, float fontSize, Color color, TextAlignment alignment,
                      const FontMetrics& metrics) {
    DrawItem item = MakeColorItem(screenRect, color);
    // Replaces the plain colour content, so the item's colour now tints the text.
    item.content = TextDraw{CachedTextLayout(text, fontSize, false, true, screenRect.width, metrics), alignment, {}};
    return item;
}

}  // namespace platform
