/*
 * Works out where the objects under the loaded scenes' root canvases land on the screen, with
 * their opacity, clip and label lines, without drawing anything. PlaceObjects gathers the
 * canvases, sorts them and has one Placer walk each tree, parents before children. A Frame passed
 * by value carries the inherited state down, so siblings cannot disturb each other. The Placer
 * appends to one shared list whose order is the draw order, and the index by object is built from
 * it at the end. Geometry is worked out with y up and flipped to y down as it is stored.
 */
#include "platform/render/ScreenPlacement.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/render/DrawList.h"
#include "platform/render/RichText.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace platform {

namespace {
// U+FFFC OBJECT REPLACEMENT CHARACTER: where a label shows an inline picture.
constexpr const char* kPictureMark = "\xEF\xBF\xBC";

// State inherited on the way down a canvas. The rect is in local units and toWorld takes it to
// screen pixels; clipOwner is the object whose mask last narrowed the clip.
struct Frame {
    Affine2 toWorld;
    Rect rect;
    float alpha = 1;
    bool active = true;
    std::optional<Rect> clip;  // y up, like the world
    const GameObject* clipOwner = nullptr;
};

// Shared edges count as meeting, so a rectangle of zero width or height can still meet the screen.
bool Meets(const Rect& a, const Rect& b) {
    return a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height && b.y <= a.y + a.height;
}

// Both the laid-out lines and the source text go through here, so that FindBrokenWord can look for
// one in the other.
std::string RunText(const TextRun& run) {
    if (run.sprite >= 0) return kPictureMark;
    std::string text = run.text;
    std::replace(text.begin(), text.end(), '\t', ' ');
    return text;
}

bool IsBreakable(char c) { return c == ' ' || c == '\n'; }

class Placer {
public:
    Placer(ScreenPlacements& out, const FontMetrics& metrics, float screenHeight)
        : m_out(out), m_metrics(metrics), m_screenHeight(screenHeight) {}

    void VisitCanvas(const GameObject& root, const Canvas& canvas) {
        Frame frame;
        const Vector2 screen = canvas.screenSize();
        if (const RectTransform* rt = root.GetComponent<RectTransform>()) {
            frame.toWorld = rt->LocalToWorld();
            frame.rect = rt->rect();
        } else {
            const float s = canvas.scaleFactor();
            frame.toWorld = Affine2::Translate(screen / 2) * Affine2::Scale({s, s});
            const Vector2 size = screen / s;
            // The rect is centred on the origin. For a 1080 x 1920 screen at scale 0.5 it is 2160
            // x 3840 from (-1080, -1920); scaled and moved by (540, 960) it covers the screen
            // exactly.
            frame.rect = {-size.x / 2, -size.y / 2, size.x, size.y};
        }
        m_screen = {0, 0, screen.x, screen.y};
        Visit(root, frame, true);
    }

private:
    // Flips a y-up rectangle to y down, measured to its top edge: on a screen 1920 high, y 100 and
    // height 50 give 1920 - 100 - 50 = 1770.
    Rect Down(const Rect& world) const { return {world.x, m_screenHeight - world.y - world.height, world.width, world.height}; }

    void Visit(const GameObject& object, Frame frame, bool isRoot) {
        if (object.IsDestroyed()) return;
        frame.active = frame.active && object.activeSelf();
        const RectTransform* rt = object.GetComponent<RectTransform>();
        // VisitCanvas has already put the root's own transform in the frame; applying it here
        // would count it twice. An object without a RectTransform keeps its parent's frame.
        if (!isRoot && rt) {
            // Both calls need the parent's rect, so the transform is computed before the rect is
            // replaced.
            frame.toWorld = rt->LocalToWorldIn(frame.toWorld, frame.rect);
            frame.rect = rt->RectIn(frame.rect);
        }
        if (const CanvasGroup* group = object.GetComponent<CanvasGroup>(); group && group->enabled())
            frame.alpha = group->ignoreParentGroups ? group->alpha : frame.alpha * group->alpha;

        const Rect world = frame.toWorld.Bounds(frame.rect);
        // With a clip, only its part on the screen counts. Masks that do not overlap leave nothing
        // to see, which the width and height tests below catch, since Meets alone would accept an
        // empty rectangle.
        const Rect seen = frame.clip ? Intersect(*frame.clip, m_screen) : m_screen;
        // Visiting children grows the list and may move its elements, so this reference must not
        // be used after the recursion starts.
        Placement& placement = m_out.objects.emplace_back();
        placement.object = &object;
        placement.path = object.Path();
        placement.drawOrder = m_out.objects.size() - 1;
        placement.rect = Down(world);
        placement.opacity = frame.alpha;
        placement.visible = frame.active && frame.alpha > 0 && seen.width > 0 && seen.height > 0 && Meets(world, seen);
        if (frame.clip) placement.clip = Down(*frame.clip);
        placement.clipOwner = frame.clipOwner;
        // Labels are placed even on objects that are not visible.
        if (const Text* text = object.GetComponent<Text>(); text && text->enabled() && !text->text.empty())
            placement.label = PlaceLabel(*text, frame);

        Frame childFrame = frame;
        if (const Mask* mask = object.GetComponent<Mask>(); mask && mask->enabled()) {
            // A mask clips its children, not itself. Nested masks intersect, and the innermost is
            // named as owner even where an outer one is the tighter. A rotated mask clips to its
            // upright bounding box.
            childFrame.clip = frame.clip ? Intersect(*frame.clip, world) : world;
            childFrame.clipOwner = &object;
        }
        for (const auto& child : object.children()) Visit(*child, childFrame, false);
    }

    LabelPlacement PlaceLabel(const Text& text, const Frame& frame) const {
        LabelPlacement label;
        // What is drawn: a label that shrinks to fit is measured at the size it is shown at.
        const auto layout = ShownTextLayout(text, frame.rect.width, m_metrics);
        // The square root of the area scale: 2 x 2 gives 2, and so does 1 x 4. Rotation does not
        // alter it, and fabs allows for mirroring, where the determinant is negative.
        const float scale = std::sqrt(std::fabs(frame.toWorld.a * frame.toWorld.d - frame.toWorld.b * frame.toWorld.c));
        label.fontSize = text.shownFontSize() * scale;
        label.bold = text.bold;
        label.color = text.color;
        label.color.a *= frame.alpha;
        const Rect block = TextBlockRect(frame.rect, {layout->width, layout->height}, text.alignment);
        label.textRect = Down(frame.toWorld.Bounds(block));
        for (const LaidOutLine& line : layout->lines) {
            std::string shown;
            for (const LaidOutPiece& piece : line.pieces) shown += RunText(piece.run);
            label.lines.push_back(std::move(shown));
        }
        for (size_t i = 0; i < label.lines.size(); ++i) label.shown += (i ? "\n" : "") + label.lines[i];
        FindBrokenWord(text, label, scale);
        return label;
    }

    // Lines end where the source has a space or a line break, or inside a word that the
    // layout cut because it was wider than the line; the source tells the two apart.
    void FindBrokenWord(const Text& text, LabelPlacement& label, float scale) const {
        // The source is rebuilt without its tags, as the laid-out lines do not contain them.
        std::string source;
        for (const TextRun& run : ParseRichText(text.text, text.color, text.bold, text.richText, text.face)) source += RunText(run);
        size_t position = 0;
        // The last line is left out, since no line follows that a word could run on to.
        for (size_t i = 0; i + 1 < label.lines.size(); ++i) {
            const std::string& line = label.lines[i];
            // Searching from the end of the previous match keeps repeated lines in step. If a line
            // is not found, the positions can no longer be trusted and no broken word is reported.
            const size_t at = source.find(line, position);
            if (at == std::string::npos) return;
            position = at + line.size();
            if (line.empty() || IsBreakable(line.back()) || position >= source.size() || IsBreakable(source[position])) continue;
            // Widens the cut to the whole word. For "to wonderful" laid out as "to", "wonder",
            // "ful", the cut is at 9; the last space before it is at 2, so the word starts at 3
            // and, with no space after it, ends at 12.
            size_t start = source.find_last_of(" \n", position - 1);
            start = start == std::string::npos ? 0 : start + 1;
            const size_t end = std::min(source.find_first_of(" \n", position), source.size());
            label.brokenWord = source.substr(start, end - start);
            // Width of the uncut word on one line, in screen pixels. Only the first broken word is
            // reported.
            label.brokenWordWidth = m_metrics.AdvanceIn(text.face, label.brokenWord, text.shownFontSize(), text.bold) * scale;
            return;
        }
    }

    ScreenPlacements& m_out;
    const FontMetrics& m_metrics;
    float m_screenHeight;
    Rect m_screen;
};

void CollectRootCanvases(const GameObject& object, std::vector<std::pair<const GameObject*, const Canvas*>>& out) {
    if (object.IsDestroyed()) return;
    if (const Canvas* canvas = object.GetComponent<Canvas>(); canvas && canvas->isRootCanvas()) {
        out.emplace_back(&object, canvas);
        // The search stops at a root canvas because Visit walks everything beneath it; going on
        // could place objects twice.
        return;
    }
    for (const auto& child : object.children()) CollectRootCanvases(*child, out);
}
}  // namespace

const Placement* ScreenPlacements::Find(const GameObject& object) const {
    // The index holds positions rather than pointers, so it stays right when the whole result is
    // copied or moved.
    const auto it = m_index.find(&object);
    return it == m_index.end() ? nullptr : &objects[it->second];
}

ScreenPlacements PlaceObjects(const Engine& engine, const FontMetrics& metrics) {
    ScreenPlacements out;
    if (const Screen* screen = engine.services().screen) {
        out.width = screen->width;
        out.height = screen->height;
    } else {
        out.width = 1080;
        out.height = 1920;
    }
    std::vector<std::pair<const GameObject*, const Canvas*>> canvases;
    for (const Scene* scene : const_cast<Engine&>(engine).Scenes().LoadedScenes())
        for (const auto& root : scene->roots()) CollectRootCanvases(*root, canvases);
    // Stable, so canvases with equal sortingOrder keep the order in which the scenes and their
    // roots were walked.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const auto& a, const auto& b) { return a.second->sortingOrder < b.second->sortingOrder; });
    Placer placer(out, metrics, static_cast<float>(out.height));
    for (const auto& [object, canvas] : canvases) {
        // Marks where this canvas's objects begin, so that switching it off hides them and not
        // those of earlier canvases. Visit starts at the canvas and does not see an inactive
        // parent above it, hence the separate check.
        const size_t first = out.objects.size();
        placer.VisitCanvas(*object, *canvas);
        // A switched-off canvas draws nothing: its objects are placed but not visible.
        const bool drawn = object->activeInHierarchy() && canvas->enabled();
        if (!drawn)
            for (size_t i = first; i < out.objects.size(); ++i) out.objects[i].visible = false;
    }
    for (size_t i = 0; i < out.objects.size(); ++i) out.m_index[out.objects[i].object] = i;
    return out;
}

}  // namespace platform
