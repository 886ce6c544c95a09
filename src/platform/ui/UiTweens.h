#pragma once

#include <functional>
#include <vector>

#include "platform/gfx/Geometry.h"
#include "platform/tween/Path.h"
#include "platform/tween/ShakeTrack.h"
#include "platform/tween/TweenManager.h"

namespace platform {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
class Slider;

// Tweens of UI values. Each is bound to the component it animates, so killing that
// component's tweens, or its object's, or destroying the object, ends it.

// Opacity of a canvas group, or the alpha of a graphic's colour (image, raw image, text).
TweenHandle FadeTo(TweenManager& tweens, CanvasGroup& group, float alpha, double duration);
TweenHandle FadeTo(TweenManager& tweens, Graphic& graphic, float alpha, double duration);
TweenHandle ColorTo(TweenManager& tweens, Graphic& graphic, Color color, double duration);
// Back and forth between the current colour and `color`, `halfPeriod` each way, until
// killed.
TweenHandle BlinkColor(TweenManager& tweens, Graphic& graphic, Color color, double halfPeriod = 0.5);

TweenHandle ValueTo(TweenManager& tweens, Slider& slider, float value, double duration);
TweenHandle FillTo(TweenManager& tweens, Image& image, float fillAmount, double duration);

TweenHandle ScaleTo(TweenManager& tweens, RectTransform& rect, float scale, double duration);
TweenHandle ScaleTo(TweenManager& tweens, RectTransform& rect, Vector2 scale, double duration);
// Degrees, counter-clockwise.
TweenHandle RotateTo(TweenManager& tweens, RectTransform& rect, float degrees, double duration);
// The pivot to a world (screen) position, e.g. another transform's `position()`.
TweenHandle MoveTo(TweenManager& tweens, RectTransform& rect, Vector2 world, double duration);
// The pivot to a position in the parent's local space.
TweenHandle LocalMoveTo(TweenManager& tweens, RectTransform& rect, Vector2 local, double duration);
TweenHandle AnchorMoveTo(TweenManager& tweens, RectTransform& rect, Vector2 anchored, double duration);
TweenHandle AnchorMoveXTo(TweenManager& tweens, RectTransform& rect, float x, double duration);
TweenHandle AnchorMoveYTo(TweenManager& tweens, RectTransform& rect, float y, double duration);
TweenHandle SizeTo(TweenManager& tweens, RectTransform& rect, Vector2 sizeDelta, double duration);

// Shakes of the anchored position and of the scale; both end exactly where they started.
TweenHandle ShakePosition(TweenManager& tweens, RectTransform& rect, const ShakeOptions& options);
TweenHandle ShakeScale(TweenManager& tweens, RectTransform& rect, const ShakeOptions& options);

enum class PathSpace { World, Anchored };
// From where the transform stands through `waypoints` at constant speed; ends exactly on
// the last waypoint.
TweenHandle PathTo(TweenManager& tweens, RectTransform& rect, std::vector<Vector2> waypoints, double duration,
                   PathType type = PathType::Linear, PathSpace space = PathSpace::World);

// A value the caller reads and writes, e.g. a scroll view's vertical normalized position;
// `target` binds it like the tweens above.
TweenHandle ScrollTo(TweenManager& tweens, std::function<float()> get, std::function<void(float)> set, float end, double duration,
                     TweenTarget target = {});

}  // namespace platform
