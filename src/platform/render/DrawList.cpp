#include "platform/render/DrawList.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/Mask.h"
#include "platform/ui/MeshGraphic.h"
#include "platform/ui/ParticleSystem.h"
#include "platform/ui/RectTransform.h"

namespace platform {

namespace {
bool HasMask(const GameObject& object) {
    const Mask* mask = object.GetComponent<Mask>();
    return mask && mask->enabled();
}

Color WithAlpha(Color c, float alpha) {
    c.a *= alpha;
    return c;
}

struct Frame {
    Affine2 toWorld;
    Rect rect;
    float alpha = 1;
    std::optional<Rect> clip;
};

class Walker {
public:
    Walker(DrawList& list, const FontMetrics& metrics) : m_list(list), m_metrics(metrics) {}

    void VisitCanvas(GameObject& root, const Canvas& canvas) {
        Frame frame;
        if (const RectTransform* rt = root.GetComponent<RectTransform>()) {
            frame.toWorld = rt->LocalToWorld();
            frame.rect = rt->rect();
        } else {
            const float s = canvas.scaleFactor();
            const Vector2 screen = canvas.screenSize();
            frame.toWorld = Affine2::Translate(screen / 2) * Affine2::Scale({s, s});
            const Vector2 size = screen / s;
            frame.rect = {-size.x / 2, -size.y / 2, size.x, size.y};
        }
        Visit(root, frame, /*isRoot=*/true);
    }

private:
    void Visit(GameObject& object, Frame frame, bool isRoot = false) {
        if (object.IsDestroyed() || !object.activeSelf()) return;
        if (!isRoot) {
            if (const RectTransform* rt = object.GetComponent<RectTransform>()) {
                frame.toWorld = rt->LocalToWorld();
                frame.rect = rt->rect();
            }
        }
        if (const CanvasGroup* group = object.GetComponent<CanvasGroup>(); group && group->enabled())
            frame.alpha = group->ignoreParentGroups ? group->alpha : frame.alpha * group->alpha;

        for (const auto& component : object.components()) {
            if (component->IsDestroyed() || !component->enabled()) continue;
            if (auto* image = dynamic_cast<const Image*>(component.get())) AddImage(*image, frame);
            else if (auto* raw = dynamic_cast<const RawImage*>(component.get())) AddRawImage(*raw, frame);
            else if (auto* text = dynamic_cast<Text*>(component.get())) AddText(*text, frame);
            else if (auto* mesh = dynamic_cast<const MeshGraphic*>(component.get())) AddMesh(*mesh, frame);
            else if (auto* particles = dynamic_cast<const ParticleSystem*>(component.get())) AddParticles(*particles, frame);
        }

        Frame childFrame = frame;
        if (HasMask(object)) {
            const Rect box = frame.toWorld.Bounds(frame.rect);
            childFrame.clip = frame.clip ? Intersect(*frame.clip, box) : box;
        }
        for (const auto& child : object.children()) Visit(*child, childFrame);
    }

    DrawItem Base(DrawItem::Kind kind, const Graphic& graphic, const Frame& frame) {
        DrawItem item;
        item.kind = kind;
        item.toWorld = frame.toWorld;
        item.rect = frame.rect;
        item.color = WithAlpha(graphic.color, frame.alpha);
        item.clip = frame.clip;
        return item;
    }

    void AddImage(const Image& image, const Frame& frame) {
        DrawItem item = Base(DrawItem::Kind::Image, image, frame);
        item.sprite = image.sprite;
        item.filled = image.filled;
        item.fillMethod = image.fillMethod;
        item.fillAmount = std::clamp(image.fillAmount, 0.0f, 1.0f);
        item.preserveAspect = image.preserveAspect;
        item.ellipse = image.ellipse;
        m_list.items.push_back(std::move(item));
    }

    void AddRawImage(const RawImage& raw, const Frame& frame) {
        DrawItem item = Base(DrawItem::Kind::RawImage, raw, frame);
        item.texture = raw.texture;
        item.uvRect = raw.uvRect;
        item.rotation = raw.GetFloat("_Rotation", 0);
        item.mirrored = raw.GetFloat("_Scale", 1) < 0;
        m_list.items.push_back(std::move(item));
    }

    void AddMesh(const MeshGraphic& mesh, const Frame& frame) {
        DrawItem item = Base(DrawItem::Kind::Image, mesh, frame);
        item.rect = mesh.DrawnRect();
        if (item.rect.width <= 0 || item.rect.height <= 0) return;
        m_list.items.push_back(std::move(item));
    }

    // Each particle a turned rectangle in the system's local space; it fades over the last
    // third of its life.
    void AddParticles(const ParticleSystem& system, const Frame& frame) {
        const double lifetime = std::max(1e-6, static_cast<double>(system.startLifetime));
        for (const ParticleSystem::Particle& particle : system.particles()) {
            const double life = system.Age(particle) / lifetime;
            const float fade = life < 2.0 / 3.0 ? 1.0f : static_cast<float>(std::max(0.0, (1.0 - life) * 3.0));
            DrawItem item = MakeColorItem({0, 0, 0, 0}, WithAlpha(particle.color, frame.alpha * fade));
            item.toWorld = frame.toWorld * Affine2::Translate(particle.position) * Affine2::Rotate(particle.rotation);
            item.rect = {-particle.size.x / 2, -particle.size.y / 2, particle.size.x, particle.size.y};
            item.clip = frame.clip;
            m_list.items.push_back(std::move(item));
        }
    }

    void AddText(Text& text, const Frame& frame) {
        DrawItem item = Base(DrawItem::Kind::Text, text, frame);
        const std::vector<TextRun> runs = ParseRichText(text.text, item.color, text.bold, text.richText);
        item.layout = LayoutText(runs, text.fontSize, text.wordWrap ? frame.rect.width : kNoWrap, m_metrics);
        item.alignment = text.alignment;
        item.spriteSet = SplitSpriteSet(text.spriteAsset);
        text.lastLineCount = static_cast<int>(item.layout.lines.size());
        m_list.items.push_back(std::move(item));
    }

    DrawList& m_list;
    const FontMetrics& m_metrics;
};

void CollectRootCanvases(GameObject& object, std::vector<std::pair<GameObject*, const Canvas*>>& out) {
    if (object.IsDestroyed() || !object.activeSelf()) return;
    if (const Canvas* canvas = object.GetComponent<Canvas>(); canvas && canvas->isRootCanvas()) {
        if (canvas->enabled()) out.emplace_back(&object, canvas);
        return;
    }
    for (const auto& child : object.children()) CollectRootCanvases(*child, out);
}
}  // namespace

std::vector<std::string> SplitSpriteSet(const std::string& spriteAsset) {
    std::vector<std::string> paths;
    size_t start = 0;
    while (start <= spriteAsset.size() && !spriteAsset.empty()) {
        const size_t end = std::min(spriteAsset.find(';', start), spriteAsset.size());
        std::string path = spriteAsset.substr(start, end - start);
        const size_t first = path.find_first_not_of(' ');
        const size_t last = path.find_last_not_of(' ');
        paths.push_back(first == std::string::npos ? "" : path.substr(first, last - first + 1));
        start = end + 1;
    }
    return paths;
}

DrawList BuildDrawList(Engine& engine, const FontMetrics& metrics) {
    // A layout hooked into the frame after the renderer would otherwise be a frame late.
    LayoutRebuilder::Of(engine).RebuildPending();
    std::vector<std::pair<GameObject*, const Canvas*>> canvases;
    for (Scene* scene : engine.Scenes().LoadedScenes())
        for (const auto& root : scene->roots()) CollectRootCanvases(*root, canvases);
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const auto& a, const auto& b) { return a.second->sortingOrder < b.second->sortingOrder; });
    DrawList list;
    Walker walker(list, metrics);
    for (auto& [object, canvas] : canvases) walker.VisitCanvas(*object, *canvas);
    return list;
}

DrawItem MakeColorItem(Rect screenRect, Color color) {
    DrawItem item;
    item.kind = DrawItem::Kind::Image;
    item.toWorld = Affine2::Translate(screenRect.center());
    item.rect = {-screenRect.width / 2, -screenRect.height / 2, screenRect.width, screenRect.height};
    item.color = color;
    return item;
}

DrawItem MakeTextItem(const std::string& text, Rect screenRect, float fontSize, Color color, TextAlignment alignment,
                      const FontMetrics& metrics) {
    DrawItem item = MakeColorItem(screenRect, color);
    item.kind = DrawItem::Kind::Text;
    item.alignment = alignment;
    item.layout = LayoutText(ParseRichText(text, color, false), fontSize, screenRect.width, metrics);
    return item;
}

}  // namespace platform
