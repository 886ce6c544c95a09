/*
 * Builds tweens that read and write values of UI components. Plain fields go through one shared
 * helper, values behind accessor methods or single coordinates get their own getter and setter,
 * and shakes and paths compute the value from the progress t. Callbacks hold a handle to the
 * component and it is tested before use, so a call after the component is gone changes nothing.
 * ScrollTo is the exception: it passes on the caller's callbacks as they are.
 */
#include "platform/ui/UiTweens.h"

#include <memory>

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"

namespace platform {

namespace {

// A member of a bound component, read and written through its handle.
template <typename C, typename M, typename V>
TweenHandle MemberTo(TweenManager& tweens, C& component, M C::*member, V end, double duration) {
    // C is deduced from both the component and the member pointer, so the member must be declared
    // in C itself; an inherited one yields a pointer to the base's member and does not compile.
    Ref<C> ref = component.template SelfRef<C>();
    return tweens.To(std::function<V()>([ref, member] { return ref ? static_cast<V>((*ref).*member) : V{}; }),
                     std::function<void(V)>([ref, member](V v) {
                         if (ref) (*ref).*member = v;
                     }),
                     end, duration, ref);
}

}  // namespace

TweenHandle FadeTo(TweenManager& tweens, CanvasGroup& group, float alpha, double duration) {
    return MemberTo(tweens, group, &CanvasGroup::alpha, alpha, duration);
}

TweenHandle FadeTo(TweenManager& tweens, Graphic& graphic, float alpha, double duration) {
    Ref<Graphic> ref = graphic.SelfRef<Graphic>();
    return tweens.To([ref] { return ref ? ref->color.a : 0.0f; },
                     [ref](float v) {
                         if (ref) ref->color.a = v;
                     },
                     alpha, duration, ref);
}

TweenHandle ColorTo(TweenManager& tweens, Graphic& graphic, Color color, double duration) {
    return MemberTo(tweens, graphic, &Graphic::color, color, duration);
}

TweenHandle BlinkColor(TweenManager& tweens, Graphic& graphic, Color color, double halfPeriod) {
    TweenHandle tween = ColorTo(tweens, graphic, color, halfPeriod);
    // One leg lasts `halfPeriod` and Yoyo runs the next one backwards, so 0.5 gives 1.0 for the
    // way there and back.
    tween->SetLoops(kInfiniteLoops, LoopType::Yoyo);
    return tween;
}

TweenHandle ValueTo(TweenManager& tweens, Slider& slider, float value, double duration) {
    Ref<Slider> ref = slider.SelfRef<Slider>();
    // The value sits behind value() and SetValue, so the field helper cannot take it.
    return tweens.To([ref] { return ref ? ref->value() : 0.0f; },
                     [ref](float v) {
                         if (ref) ref->SetValue(v);
                     },
                     value, duration, ref);
}

TweenHandle FillTo(TweenManager& tweens, Image& image, float fillAmount, double duration) {
    return MemberTo(tweens, image, &Image::fillAmount, fillAmount, duration);
}

TweenHandle ScaleTo(TweenManager& tweens, RectTransform& rect, float scale, double duration) {
    return ScaleTo(tweens, rect, Vector2{scale, scale}, duration);
}

TweenHandle ScaleTo(TweenManager& tweens, RectTransform& rect, Vector2 scale, double duration) {
    return MemberTo(tweens, rect, &RectTransform::localScale, scale, duration);
}

TweenHandle RotateTo(TweenManager& tweens, RectTransform& rect, float degrees, double duration) {
    return MemberTo(tweens, rect, &RectTransform::localRotation, degrees, duration);
}

TweenHandle MoveTo(TweenManager& tweens, RectTransform& rect, Vector2 world, double duration) {
    Ref<RectTransform> ref = rect.SelfRef<RectTransform>();
    return tweens.To([ref] { return ref ? ref->position() : Vector2{}; },
                     [ref](Vector2 v) {
                         if (ref) ref->SetPosition(v);
                     },
                     world, duration, ref);
}

TweenHandle LocalMoveTo(TweenManager& tweens, RectTransform& rect, Vector2 local, double duration) {
    Ref<RectTransform> ref = rect.SelfRef<RectTransform>();
    // The anchored position is the local position less a fixed anchor offset.
    return tweens.To([ref] { return ref ? ref->localPosition() : Vector2{}; },
                     [ref](Vector2 v) {
                         // Both positions are read again at each step, so the setter moves by the
                         // distance left: at local x 40 and anchored x 10, a target of 55 writes
                         // 10 + (55 - 40) = 25.
                         if (ref) ref->anchoredPosition = ref->anchoredPosition + (v - ref->localPosition());
                     },
                     local, duration, ref);
}

TweenHandle AnchorMoveTo(TweenManager& tweens, RectTransform& rect, Vector2 anchored, double duration) {
    return MemberTo(tweens, rect, &RectTransform::anchoredPosition, anchored, duration);
}

TweenHandle AnchorMoveXTo(TweenManager& tweens, RectTransform& rect, float x, double duration) {
    Ref<RectTransform> ref = rect.SelfRef<RectTransform>();
    return tweens.To([ref] { return ref ? ref->anchoredPosition.x : 0.0f; },
                     [ref](float v) {
                         // Only x is written, so a tween of y can run on the same transform at the
                         // same time.
                         if (ref) ref->anchoredPosition.x = v;
                     },
                     x, duration, ref);
}

TweenHandle AnchorMoveYTo(TweenManager& tweens, RectTransform& rect, float y, double duration) {
    Ref<RectTransform> ref = rect.SelfRef<RectTransform>();
    return tweens.To([ref] { return ref ? ref->anchoredPosition.y : 0.0f; },
                     [ref](float v) {
                         if (ref) ref->anchoredPosition.y = v;
                     },
                     y, duration, ref);
}

TweenHandle SizeTo(TweenManager& tweens, RectTransform& rect, Vector2 sizeDelta, double duration) {
    return MemberTo(tweens, rect, &RectTransform::sizeDelta, sizeDelta, duration);
}

namespace {

template <typename M>
TweenHandle Shake(TweenManager& tweens, RectTransform& rect, const ShakeOptions& options, M RectTransform::*member) {
    Ref<RectTransform> ref = rect.SelfRef<RectTransform>();
    // A seed of zero takes a new one from the manager; a nonzero seed is used as given.
    auto track = std::make_shared<ShakeTrack>(options, options.seed ? options.seed : tweens.NextSeed());
    // Shared on the heap so that copies of the callback see the same start, and so that the
    // callback, whose captures are const, can still write to it.
    auto start = std::make_shared<Vector2>();
    TweenHandle tween = tweens.Create(ref, options.duration, [ref, member, track, start](double t, bool first) {
        if (!ref) return;
        // The start is read when the tween first runs, not when it is created. Each offset is
        // added to that start rather than to the current value, so offsets do not pile up.
        if (first) *start = (*ref).*member;
        (*ref).*member = *start + track->Offset(t);
    });
    // Linear easing hands the track an even t, leaving the shape of the shake to the track.
    tween->SetEase(Ease::Linear);
    return tween;
}

}  // namespace

TweenHandle ShakePosition(TweenManager& tweens, RectTransform& rect, const ShakeOptions& options) {
    return Shake(tweens, rect, options, &RectTransform::anchoredPosition);
}

TweenHandle ShakeScale(TweenManager& tweens, RectTransform& rect, const ShakeOptions& options) {
    return Shake(tweens, rect, options, &RectTransform::localScale);
}

TweenHandle PathTo(TweenManager& tweens, RectTransform& rect, std::vector<Vector2> waypoints, double duration, PathType type,
                   PathSpace space) {
    Ref<RectTransform> ref = rect.SelfRef<RectTransform>();
    auto path = std::make_shared<Path>();
    // Neither helper tests the handle; the callback below does so before it calls them.
    auto get = [ref, space] { return space == PathSpace::World ? ref->position() : ref->anchoredPosition; };
    auto set = [ref, space](Vector2 v) {
        if (space == PathSpace::World) ref->SetPosition(v);
        else ref->anchoredPosition = v;
    };
    return tweens.Create(ref, duration, [ref, path, waypoints = std::move(waypoints), type, get, set](double t, bool first) {
        if (!ref || waypoints.empty()) return;
        if (first) {
            // The path begins at the position found on the first call, so waypoints (100, 0) and
            // (100, 50) from (0, 0) make three points. The waypoints are copied, not moved, so
            // another first call can rebuild the path.
            std::vector<Vector2> points{get()};
            points.insert(points.end(), waypoints.begin(), waypoints.end());
            *path = Path(std::move(points), type);
        }
        set(path->Evaluate(t));
    });
}

TweenHandle ScrollTo(TweenManager& tweens, std::function<float()> get, std::function<void(float)> set, float end, double duration,
                     TweenTarget target) {
    // The callbacks get no liveness test here, so whatever they capture must outlive the tween or
    // be checked by them.
    return tweens.To(std::move(get), std::move(set), end, duration, std::move(target));
}

}  // namespace platform
