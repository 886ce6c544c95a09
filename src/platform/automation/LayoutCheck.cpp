#include "platform/automation/LayoutCheck.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include <fmt/format.h>

#include "platform/automation/ObjectFinder.h"
#include "platform/core/Engine.h"
#include "platform/render/RichText.h"
#include "platform/render/ScreenPlacement.h"
#include "platform/ui/AdCreative.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace platform {

namespace {
// A fingertip: 48 dp on a phone 411 dp wide, which is 126 px of the 1080-wide reference.
constexpr float kPhoneWidthDp = 411.0f;
constexpr float kMinTargetDp = 48.0f;
// WCAG 2.1 AA: 4.5:1, or 3:1 for large text (18 pt, or 14 pt bold: 24 and 18.7 px).
constexpr double kNormalContrast = 4.5;
constexpr double kLargeContrast = 3.0;
constexpr float kLargeTextDp = 24.0f;
constexpr float kLargeBoldTextDp = 18.66f;
// Part of the text's background may be darker or lighter (a gradient, a picture); the
// text must read on all but the least favourable fifth of it.
constexpr double kContrastQuantile = 0.2;
// Sub-pixel rounding of the layout is no fault; nor is a line box (which holds the font's
// leading) a little taller than a one-line label's rect.
constexpr float kEdgeSlack = 1.5f;
constexpr float kLineSlack = 0.25f;
// Rects that only touch, or meet by a pixel of antialiasing, do not collide.
constexpr float kMinMeet = 2.0f;
// An object drawn over text at this opacity or more hides what it covers.
constexpr float kCoverOpacity = 0.5f;
// An input catcher over (nearly) the whole screen is a modal backdrop: the controls under
// an open popup are blocked on purpose.
constexpr float kBackdropShare = 0.95f;
// Non-text contrast (WCAG 2.1 AA, 1.4.11): an icon on a control against what is behind it.
constexpr double kIconContrast = 3.0;
// A picture on a control is its icon when it lies inside the control and covers at most half
// of it (the control's own disc or card is the ground the icon is judged on; a portrait
// filling its button is no icon).
constexpr float kIconShare = 0.5f;
// Where the icon's own paint covers at least this much of a pixel, the pixel is the icon's.
constexpr float kIconCoverage = 0.5f;
// An icon is a glyph in one colour; a picture whose covered pixels spread wider than this in
// luminance (a face, a drawing) carries its own contrasts and is not judged as an icon.
constexpr double kIconLuminanceSpread = 0.2;
// Nor is a picture with a second colour over a small part of it (a badge with its code, a
// flag's emblem), which a luminance spread of the bulk does not show: at least this share
// of its pixels at least this far from its main colour in some channel. A tinted glyph's
// own colour is one colour up to rounding.
constexpr double kSecondColourShare = 0.04;
constexpr float kSecondColourDistance = 0.25f;
// The screen as drawn may differ from an icon laid on its ground by rounding of the blends;
// more than this and something else is drawn there.
constexpr float kCoveredDifference = 0.06f;

std::string Box(const Rect& r) { return fmt::format("[{:.0f},{:.0f} {:.0f}x{:.0f}]", r.x, r.y, r.width, r.height); }

float Area(const Rect& r) { return std::max(0.0f, r.width) * std::max(0.0f, r.height); }

bool Contains(const Rect& outer, const Rect& inner, float slack = kEdgeSlack) {
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack && inner.x + inner.width <= outer.x + outer.width + slack &&
           inner.y + inner.height <= outer.y + outer.height + slack;
}

Rect Union(const Rect& a, const Rect& b) {
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.x + a.width, b.x + b.width) - x0, std::max(a.y + a.height, b.y + b.height) - y0};
}

// The pixel of the picture at the middle of cell (column, row) of a grid laid over area.
std::pair<int, int> GridPixel(const Texture& picture, const Rect& area, int column, int row, int columns, int rows) {
    const float x = area.x + (static_cast<float>(column) + 0.5f) * area.width / static_cast<float>(columns);
    const float y = area.y + (static_cast<float>(row) + 0.5f) * area.height / static_cast<float>(rows);
    return {std::clamp(static_cast<int>(x), 0, picture.width - 1), std::clamp(static_cast<int>(y), 0, picture.height - 1)};
}

float Unit(uint8_t channel) { return static_cast<float>(channel) / 255.0f; }

Color Opaque(const uint8_t* px) { return {Unit(px[0]), Unit(px[1]), Unit(px[2]), 1}; }

bool Collide(const Rect& a, const Rect& b) {
    const Rect meet = Intersect(a, b);
    return meet.width >= kMinMeet && meet.height >= kMinMeet;
}

bool IsBelow(const GameObject& object, const GameObject& ancestor) {
    for (const GameObject* o = &object; o; o = o->parent())
        if (o == &ancestor) return true;
    return false;
}

double Channel(float c) {
    const double v = std::clamp(static_cast<double>(c), 0.0, 1.0);
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

double Luminance(Color c) { return 0.2126 * Channel(c.r) + 0.7152 * Channel(c.g) + 0.0722 * Channel(c.b); }

bool HasGlyphs(const std::string& shown) {
    for (size_t i = 0; i < shown.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(shown[i]);
        if (c == ' ' || c == '\n') continue;
        if (shown.compare(i, 3, "\xEF\xBF\xBC") == 0) {
            i += 2;
            continue;
        }
        return true;
    }
    return false;
}

class Checker {
public:
    Checker(Engine& engine, const LayoutCheckOptions& options)
        : m_engine(engine),
          m_options(options),
          m_placements(PlaceObjects(engine)),
          m_screen{0, 0, static_cast<float>(m_placements.width), static_cast<float>(m_placements.height)} {
        if (!options.under.empty())
            for (GameObject* object : FindObjectsByPath(engine, options.under)) m_scope.push_back(object);
        for (const ScrollRect* scroll : engine.FindObjectsOfType<ScrollRect>()) {
            m_scrollViews.insert(&scroll->gameObject());
            if (scroll->viewport) m_scrollViews.insert(&scroll->viewport->gameObject());
        }
        for (const Placement& p : m_placements.objects)
            if (IsCover(p)) m_covers.push_back(&p);
    }

    std::vector<LayoutFault> Run() {
        std::vector<const Placement*> labels;
        for (const Placement& p : m_placements.objects) {
            if (!p.visible || !p.label || !HasGlyphs(p.label->shown)) continue;
            if (HiddenUnder(p)) continue;
            labels.push_back(&p);
        }
        for (const Placement* label : labels) {
            if (!InScope(*label)) continue;
            CheckFit(*label);
            CheckCovers(*label);
        }
        CheckOverlaps(labels);
        CheckContrast(labels);
        for (const Placement& p : m_placements.objects) {
            bool interactable = false;
            if (p.visible && IsControl(*p.object, interactable)) m_controls.insert(p.object);
        }
        for (const Placement& p : m_placements.objects)
            if (p.visible && InScope(p) && m_controls.count(p.object)) {
                CheckControl(p);
                CheckPanel(p);
            }
        CheckIconContrast();
        return std::move(m_faults);
    }

private:
    void Add(const Placement& p, std::string what, const Rect& rect, std::optional<Rect> other = std::nullopt) {
        m_faults.push_back({p.path, std::move(what), rect, other});
    }

    bool InScope(const Placement& p) const {
        if (m_options.under.empty()) return true;
        return std::any_of(m_scope.begin(), m_scope.end(), [&](const GameObject* root) { return IsBelow(*p.object, *root); });
    }

    // What can be seen of an object: the screen inside its masks.
    Rect Seen(const Placement& p) const { return p.clip ? Intersect(*p.clip, m_screen) : m_screen; }

    static bool IsCover(const Placement& p) {
        if (!p.visible || Area(p.rect) <= 0) return false;
        for (const auto& component : p.object->components()) {
            if (component->IsDestroyed() || !component->enabled()) continue;
            const auto* graphic = dynamic_cast<const Graphic*>(component.get());
            if (!graphic || dynamic_cast<const Text*>(graphic)) continue;
            if (!dynamic_cast<const Image*>(graphic) && !dynamic_cast<const RawImage*>(graphic)) continue;
            if (graphic->color.a * p.opacity >= kCoverOpacity) return true;
        }
        return false;
    }

    Rect CoverBox(const Placement& cover) const { return Intersect(cover.rect, Seen(cover)); }

    // A label or icon wholly under something drawn after it (a popup's backdrop or card) is
    // not seen, so it cannot collide or lack contrast.
    bool HiddenUnder(const Placement& label) const { return HiddenUnder(label, label.label->textRect); }
    bool HiddenUnder(const Placement& object, const Rect& drawn) const {
        const Rect seen = Intersect(drawn, Seen(object));
        for (const Placement* cover : m_covers)
            if (cover->drawOrder > object.drawOrder && Contains(CoverBox(*cover), seen, 0)) return true;
        return false;
    }

    // A picture drawn after the object (a popup's card) hides it at that point, whatever colour
    // the two share.
    bool UnderLaterCover(const Placement& object, Vector2 point) const {
        for (const Placement* cover : m_covers)
            if (cover->drawOrder > object.drawOrder && !IsBelow(*cover->object, *object.object) && CoverBox(*cover).Contains(point))
                return true;
        return false;
    }

    bool ScrollsAway(const Placement& p) const { return p.clipOwner && m_scrollViews.count(p.clipOwner); }

    void CheckFit(const Placement& p) {
        const LabelPlacement& label = *p.label;
        const float lineHeight = label.lines.empty() ? 0 : label.textRect.height / static_cast<float>(label.lines.size());
        const Rect& text = label.textRect;
        const bool wider = text.width > p.rect.width + kEdgeSlack;
        const bool taller = text.height > p.rect.height + std::max(kEdgeSlack, kLineSlack * lineHeight);
        if (wider || taller)
            Add(p,
                fmt::format("text \"{}\" spills out of its box ({} line{})", OneLine(label.shown), label.lines.size(),
                            label.lines.size() == 1 ? "" : "s"),
                text, p.rect);
        if (!Contains(m_screen, text)) Add(p, fmt::format("text \"{}\" is cut by the screen's edge", OneLine(label.shown)), text, m_screen);
        else if (p.clip && !Contains(*p.clip, text) && !ScrollsAway(p))
            // Rows of a scroll view are cut at its edge on purpose: they scroll into view.
            Add(p, fmt::format("text \"{}\" is cut by the mask of {}", OneLine(label.shown), p.clipOwner ? p.clipOwner->name() : "?"), text,
                *p.clip);
        // A word wider than every line this screen could give it must be cut; any other cut
        // word means the box is too narrow for it.
        if (!label.brokenWord.empty() && label.brokenWordWidth <= m_screen.width)
            Add(p, fmt::format("word \"{}\" is broken across lines", label.brokenWord), text, p.rect);
    }

    void CheckCovers(const Placement& p) {
        const Rect text = Intersect(p.label->textRect, Seen(p));
        for (const Placement* cover : m_covers) {
            if (cover->drawOrder <= p.drawOrder) continue;
            const Rect box = CoverBox(*cover);
            if (!Collide(text, box)) continue;
            // The lowest one names the thing in the way (a bar, not each icon on it).
            Add(p, fmt::format("text \"{}\" lies partly under {}", OneLine(p.label->shown), cover->path), text, box);
            return;
        }
    }

    // Labels on a card drawn over another label do not collide with it: the card is between.
    bool Layered(const Placement& a, const Placement& b, const Rect& meet) const {
        const size_t low = std::min(a.drawOrder, b.drawOrder), high = std::max(a.drawOrder, b.drawOrder);
        for (const Placement* cover : m_covers)
            if (cover->drawOrder > low && cover->drawOrder < high && Contains(CoverBox(*cover), meet, 0)) return true;
        return false;
    }

    void CheckOverlaps(const std::vector<const Placement*>& labels) {
        for (size_t i = 0; i < labels.size(); ++i) {
            const Rect a = Intersect(labels[i]->label->textRect, Seen(*labels[i]));
            for (size_t j = i + 1; j < labels.size(); ++j) {
                if (!InScope(*labels[i]) && !InScope(*labels[j])) continue;
                const Rect b = Intersect(labels[j]->label->textRect, Seen(*labels[j]));
                if (!Collide(a, b) || Layered(*labels[i], *labels[j], Intersect(a, b))) continue;
                Add(*labels[i],
                    fmt::format("text \"{}\" overlaps \"{}\" of {}", OneLine(labels[i]->label->shown), OneLine(labels[j]->label->shown),
                                labels[j]->path),
                    a, b);
            }
        }
    }

    std::optional<Texture> Background() const {
        if (!m_options.paint) return std::nullopt;
        DrawList list = BuildDrawList(m_engine);
        std::erase_if(list.items, [](const DrawItem& item) { return item.text() != nullptr; });
        return m_options.paint(list);
    }

    Color TextColour(const Placement& p) const {
        const Text* text = p.object->GetComponent<Text>();
        if (text)
            for (const TextRun& run : ParseRichText(text->text, text->color, text->bold, text->richText, text->face))
                if (run.sprite < 0 && run.text.find_first_not_of(" \n\t") != std::string::npos) {
                    Color c = run.ColorOn(text->color);
                    c.a *= p.opacity;
                    return c;
                }
        return p.label->color;
    }

    void CheckContrast(const std::vector<const Placement*>& labels) {
        const std::optional<Texture> background = Background();
        if (!background || background->width <= 0 || background->height <= 0) return;
        const float dpPerPixel = kPhoneWidthDp / m_screen.width;
        for (const Placement* p : labels) {
            if (!InScope(*p)) continue;
            const Rect area =
                Intersect(p->label->textRect,
                          Intersect(Seen(*p), {0, 0, static_cast<float>(background->width), static_cast<float>(background->height)}));
            if (area.width < 1 || area.height < 1) continue;
            const Color fg = TextColour(*p);
            std::vector<double> ratios;
            constexpr int kColumns = 24, kRows = 8;
            Color worst;
            for (int row = 0; row < kRows; ++row)
                for (int column = 0; column < kColumns; ++column) {
                    const auto [x, y] = GridPixel(*background, area, column, row, kColumns, kRows);
                    const Color bg = Opaque(background->Pixel(x, y));
                    const float a = std::clamp(fg.a, 0.0f, 1.0f);
                    const Color shown{fg.r * a + bg.r * (1 - a), fg.g * a + bg.g * (1 - a), fg.b * a + bg.b * (1 - a), 1};
                    ratios.push_back(ContrastRatio(shown, bg));
                }
            std::vector<double> sorted = ratios;
            const size_t k = static_cast<size_t>(kContrastQuantile * static_cast<double>(sorted.size()));
            std::nth_element(sorted.begin(), sorted.begin() + static_cast<long>(k), sorted.end());
            const double ratio = sorted[k];
            const float dp = p->label->fontSize * dpPerPixel;
            const bool large = dp >= kLargeTextDp || (p->label->bold && dp >= kLargeBoldTextDp);
            const double needed = large ? kLargeContrast : kNormalContrast;
            if (ratio + 1e-9 >= needed) continue;
            // Name the background at the quantile, so the line says what the text sits on.
            const size_t at = static_cast<size_t>(std::find(ratios.begin(), ratios.end(), ratio) - ratios.begin());
            const int column = static_cast<int>(at % kColumns), row = static_cast<int>(at / kColumns);
            const auto [x, y] = GridPixel(*background, area, column, row, kColumns, kRows);
            worst = Opaque(background->Pixel(x, y));
            Add(*p,
                fmt::format("text \"{}\" has contrast {:.2f}:1 (needs {:.1f}:1): {} on {}", OneLine(p->label->shown), ratio, needed,
                            Hex(fg), Hex(worst)),
                area, p->rect);
        }
    }

    static std::string Hex(Color c) {
        auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
        return fmt::format("#{:02X}{:02X}{:02X}", byte(c.r), byte(c.g), byte(c.b));
    }

    // Whatever takes a tap: a component that handles clicks (a button of any kind, a toggle,
    // a field, a trigger with a click entry). Selectables say whether they can be pressed now.
    static bool IsControl(const GameObject& object, bool& interactable) {
        for (const auto& component : object.components()) {
            if (component->IsDestroyed() || !component->enabled()) continue;
            const Component* c = component.get();
            if (!dynamic_cast<const IPointerClickHandler*>(c)) continue;
            if (const auto* trigger = dynamic_cast<const EventTrigger*>(c); trigger && !trigger->Handles(EventTriggerType::PointerClick))
                continue;
            const auto* selectable = dynamic_cast<const Selectable*>(c);
            interactable = !selectable || selectable->interactable;
            return true;
        }
        return false;
    }

    void CheckControl(const Placement& p) {
        bool interactable = false;
        if (!IsControl(*p.object, interactable)) return;
        const Vector2 centre = p.rect.center();
        // A control scrolled out of its view (or half out) is reached by scrolling.
        if (!Seen(p).Contains(centre)) return;
        if (!Contains(m_screen, p.rect)) Add(p, "control lies partly outside the screen", p.rect, m_screen);
        const float minimum = kMinTargetDp * m_screen.width / kPhoneWidthDp;
        if (p.rect.width + 0.5f < minimum || p.rect.height + 0.5f < minimum)
            Add(p,
                fmt::format("touch target {:.0f}x{:.0f} is under the {:.0f}x{:.0f} of a fingertip", p.rect.width, p.rect.height, minimum,
                            minimum),
                p.rect, Rect{centre.x - minimum / 2, centre.y - minimum / 2, minimum, minimum});
        if (!interactable || IsBackdrop(p.rect)) return;
        const std::vector<RaycastResult> hits = EventSystem::Of(m_engine).RaycastAll({centre.x, m_screen.height - centre.y});
        bool reached = false;
        for (const RaycastResult& hit : hits) {
            const GameObject* object = hit.gameObject.Get();
            if (!object) continue;
            if (IsBelow(*object, *p.object)) {
                if (&hit == &hits.front()) return;
                reached = true;
                break;
            }
            // Whatever lies over a backdrop (a popup's card) is the popup's; the control is
            // under the backdrop, blocked on purpose.
            const Placement* in = m_placements.Find(*object);
            if (in && IsBackdrop(in->rect)) return;
        }
        const GameObject* top = hits.empty() ? nullptr : hits.front().gameObject.Get();
        if (!reached || !top) {
            Add(p, "control takes no touch at its centre", p.rect);
            return;
        }
        const Placement* in = m_placements.Find(*top);
        Add(p, fmt::format("control is under {}, which takes the touch at its centre", top->Path()), p.rect,
            in ? std::optional<Rect>(in->rect) : std::nullopt);
    }

    // Part of a control: a control itself or a piece of one (its disc, its icon).
    bool InControl(const GameObject& object) const {
        for (const GameObject* o = &object; o; o = o->parent())
            if (m_controls.count(o)) return true;
        return false;
    }

    // A control sits on the last picture larger than itself drawn before it under its centre
    // (a bar's pill, a card); it must lie inside that picture, as a person sees it. A control
    // that straddles a corner of it is a badge put there on purpose (a card's close button).
    void CheckPanel(const Placement& control) {
        const Rect box = Intersect(Drawn(control), Seen(control));
        if (Area(box) <= 0) return;
        const Vector2 centre = box.center();
        const Placement* panel = nullptr;
        for (const Placement* cover : m_covers) {
            if (cover->drawOrder >= control.drawOrder) break;
            const Rect under = CoverBox(*cover);
            if (IsBackdrop(cover->rect) || !under.Contains(centre) || Area(under) <= Area(box) || InControl(*cover->object)) continue;
            panel = cover;
        }
        if (!panel) return;
        // A panel drawn in pieces (the bands and corners of a rounded box) is the whole of them.
        Rect under = CoverBox(*panel);
        for (const Placement* cover : m_covers) {
            if (cover->drawOrder >= control.drawOrder) break;
            if (cover == panel || cover->object->parent() != panel->object->parent() || !Collide(CoverBox(*cover), under)) continue;
            under = Union(under, CoverBox(*cover));
        }
        const bool left = box.x<under.x - kMinMeet, right = box.x + box.width> under.x + under.width + kMinMeet;
        const bool top = box.y<under.y - kMinMeet, bottom = box.y + box.height> under.y + under.height + kMinMeet;
        if (!(left || right || top || bottom) || ((left || right) && (top || bottom))) return;
        Add(control, fmt::format("control sticks out of {}, which it sits on", panel->path), box, under);
    }

    // What a person sees of a control. A clear hit area round a smaller picture (a slim pill
    // on a slim strip, its target a fingertip tall) is seen as the pictures on it: the
    // target may reach past them, as a finger's slop does, and its size is judged apart.
    Rect Drawn(const Placement& control) const {
        if (IsCover(control)) return control.rect;
        std::optional<Rect> drawn;
        for (const Placement* cover : m_covers) {
            if (cover->object == control.object || !IsBelow(*cover->object, *control.object)) continue;
            drawn = drawn ? Union(*drawn, cover->rect) : cover->rect;
        }
        return drawn.value_or(control.rect);
    }

    // The icons drawn on controls: pictures inside a control, smaller than it.
    std::vector<const Placement*> Icons() const {
        std::vector<const Placement*> icons;
        for (const Placement& p : m_placements.objects) {
            if (!p.visible || !InScope(p) || m_controls.count(p.object) || !p.object->parent()) continue;
            const Image* image = p.object->GetComponent<Image>();
            if (!image || !image->enabled() || image->sprite.empty() || image->color.a * p.opacity < kCoverOpacity) continue;
            if (p.object->GetComponent<AdCreative>()) continue;
            const GameObject* owner = p.object->parent();
            while (owner && !m_controls.count(owner)) owner = owner->parent();
            const Placement* control = owner ? m_placements.Find(*owner) : nullptr;
            if (!control || !Contains(control->rect, p.rect) || Area(p.rect) > kIconShare * Area(control->rect)) continue;
            icons.push_back(&p);
        }
        return icons;
    }

    // Each icon's own paint is found by painting the icons alone on black and on white: where
    // the two differ, the icon let the ground show through. Where the whole screen differs
    // from the icon laid on its ground, something drawn later lies over the icon there.
    void CheckIconContrast() {
        std::vector<const Placement*> icons = Icons();
        std::erase_if(icons, [&](const Placement* icon) { return HiddenUnder(*icon, icon->rect); });
        if (icons.empty() || !m_options.paint) return;
        const std::optional<IconPaints> paints = PaintIcons(icons);
        if (!paints) return;
        for (const Placement* icon : icons) CheckIcon(*icon, *paints);
    }

    // The screen painted four ways, all at its size: what lies behind the icons, the icons
    // alone on black and on white, and everything but the labels.
    struct IconPaints {
        std::optional<Texture> ground, black, white, shown;
    };

    std::optional<IconPaints> PaintIcons(const std::vector<const Placement*>& icons) {
        std::unordered_set<const GameObject*> iconObjects;
        for (const Placement* icon : icons) iconObjects.insert(icon->object);
        DrawList list = BuildDrawList(m_engine);
        DrawList all, behind, onBlack, onWhite;
        onWhite.items.push_back(MakeColorItem(m_screen, {1, 1, 1, 1}));
        for (const DrawItem& item : list.items) {
            if (item.text()) continue;
            all.items.push_back(item);
            const bool icon = item.source && iconObjects.count(item.source);
            (icon ? onBlack : behind).items.push_back(item);
            if (icon) onWhite.items.push_back(item);
        }
        IconPaints paints{m_options.paint(behind), m_options.paint(onBlack), m_options.paint(onWhite), m_options.paint(all)};
        const std::optional<Texture>& ground = paints.ground;
        auto sameSize = [&](const std::optional<Texture>& t) { return t && t->width == ground->width && t->height == ground->height; };
        if (!ground || ground->width <= 0 || !sameSize(paints.black) || !sameSize(paints.white) || !sameSize(paints.shown))
            return std::nullopt;
        return paints;
    }

    // An icon sampled on a grid: for each pixel it covers that nothing drawn later lies over,
    // its contrast, its own colour and luminance, and the colours shown and behind; hidden
    // counts the pixels something drawn later lies over.
    struct IconSamples {
        std::vector<double> ratios, luminances;
        std::vector<Color> owns;
        std::vector<std::pair<Color, Color>> colours;
        size_t hidden = 0;
    };

    IconSamples SampleIcon(const Placement& icon, const IconPaints& paints, const Rect& area) const {
        IconSamples samples;
        constexpr int kSteps = 24;
        for (int row = 0; row < kSteps; ++row)
            for (int column = 0; column < kSteps; ++column) {
                const auto [x, y] = GridPixel(*paints.ground, area, column, row, kSteps, kSteps);
                const uint8_t *g = paints.ground->Pixel(x, y), *b = paints.black->Pixel(x, y), *w = paints.white->Pixel(x, y),
                              *f = paints.shown->Pixel(x, y);
                float seeThrough = 0;
                for (int c = 0; c < 3; ++c) seeThrough += static_cast<float>(w[c] - b[c]) / 255.0f / 3.0f;
                const float a = std::clamp(1.0f - seeThrough, 0.0f, 1.0f);
                if (a < kIconCoverage) continue;
                const Color bg = Opaque(g);
                const Color own{Unit(b[0]) / a, Unit(b[1]) / a, Unit(b[2]) / a, 1};
                const Color shown{Unit(b[0]) + bg.r * (1 - a), Unit(b[1]) + bg.g * (1 - a), Unit(b[2]) + bg.b * (1 - a), 1};
                const float covered =
                    std::max({std::fabs(Unit(f[0]) - shown.r), std::fabs(Unit(f[1]) - shown.g), std::fabs(Unit(f[2]) - shown.b)});
                if (UnderLaterCover(icon, {static_cast<float>(x), static_cast<float>(y)})) {
                    ++samples.hidden;
                    continue;
                }
                if (covered > kCoveredDifference) continue;
                samples.ratios.push_back(ContrastRatio(shown, bg));
                samples.luminances.push_back(Luminance(own));
                samples.owns.push_back(own);
                samples.colours.emplace_back(shown, bg);
            }
        return samples;
    }

    void CheckIcon(const Placement& icon, const IconPaints& paints) {
        const Texture& ground = *paints.ground;
        const Rect area =
            Intersect(icon.rect, Intersect(Seen(icon), {0, 0, static_cast<float>(ground.width), static_cast<float>(ground.height)}));
        if (area.width < 1 || area.height < 1) return;
        const IconSamples samples = SampleIcon(icon, paints, area);
        const std::vector<double>& ratios = samples.ratios;
        // Too little of it covers a pixel to judge (a thin ring, an empty fill); or it is
        // mostly the ground of pictures drawn over it (the ring round an avatar).
        if (ratios.size() < 8 || samples.hidden > ratios.size()) return;
        std::vector<double> sortedLuminance = samples.luminances;
        std::sort(sortedLuminance.begin(), sortedLuminance.end());
        const size_t n = sortedLuminance.size();
        if (sortedLuminance[n * 9 / 10] - sortedLuminance[n / 10] > kIconLuminanceSpread || HasSecondColour(samples.owns)) return;
        std::vector<double> sorted = ratios;
        const size_t k = static_cast<size_t>(kContrastQuantile * static_cast<double>(sorted.size()));
        std::nth_element(sorted.begin(), sorted.begin() + static_cast<long>(k), sorted.end());
        const double ratio = sorted[k];
        if (ratio + 1e-9 >= kIconContrast) return;
        const size_t at = static_cast<size_t>(std::find(ratios.begin(), ratios.end(), ratio) - ratios.begin());
        Add(icon,
            fmt::format("icon has contrast {:.2f}:1 (needs {:.1f}:1): {} on {}", ratio, kIconContrast, Hex(samples.colours[at].first),
                        Hex(samples.colours[at].second)),
            area, icon.rect);
    }

    // The main colour is the median of each channel; what lies far from it in any channel is
    // another colour.
    static bool HasSecondColour(const std::vector<Color>& colours) {
        if (colours.empty()) return false;
        auto median = [&](float Color::*channel) {
            std::vector<float> values;
            values.reserve(colours.size());
            for (const Color& c : colours) values.push_back(c.*channel);
            std::nth_element(values.begin(), values.begin() + static_cast<long>(values.size() / 2), values.end());
            return values[values.size() / 2];
        };
        const Color main{median(&Color::r), median(&Color::g), median(&Color::b), 1};
        const auto other = std::count_if(colours.begin(), colours.end(), [&](const Color& c) {
            return std::max({std::fabs(c.r - main.r), std::fabs(c.g - main.g), std::fabs(c.b - main.b)}) > kSecondColourDistance;
        });
        return static_cast<double>(other) >= kSecondColourShare * static_cast<double>(colours.size());
    }

    bool IsBackdrop(const Rect& rect) const { return Area(Intersect(rect, m_screen)) >= kBackdropShare * Area(m_screen); }

    static std::string OneLine(const std::string& shown) {
        std::string line = shown;
        std::replace(line.begin(), line.end(), '\n', ' ');
        return line;
    }

    Engine& m_engine;
    const LayoutCheckOptions& m_options;
    ScreenPlacements m_placements;
    Rect m_screen;
    std::vector<const GameObject*> m_scope;
    std::unordered_set<const GameObject*> m_scrollViews;
    std::vector<const Placement*> m_covers;
    std::unordered_set<const GameObject*> m_controls;
    std::vector<LayoutFault> m_faults;
};
}  // namespace

double ContrastRatio(Color a, Color b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::vector<LayoutFault> CheckLayout(Engine& engine, const LayoutCheckOptions& options) { return Checker(engine, options).Run(); }

std::string FormatFault(const LayoutFault& fault) {
    std::string line = fmt::format("{}: {} {}", fault.path, fault.what, Box(fault.rect));
    if (fault.other) line += " " + Box(*fault.other);
    return line;
}

}  // namespace platform
