/*
 * Moves the carousel one page per tap, keeping the slide's offset and the dots in step with the
 * page count.
 */
#include "games/alphabet/PopupPreview.h"

#include "platform/core/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTweens.h"

namespace brondel {

void PopupPreview::OnNextClick() {
    ++count;
    // Pages 0, 1 and 2 sit at 0, -1060 and -2120; the next tap returns both values to 0.
    if (count > kLastPage) {
        count = 0;
        moveValue = 0;
    } else {
        moveValue -= kPageWidth;
    }
    if (platform::RectTransform* slide = imageSlide.Get()) {
        const platform::Vector2 local = slide->localPosition();
        platform::LocalMoveTo(engine().Tweens(), *slide, {moveValue, local.y}, kSlideTime);
    }
    ShowCurrentDot();
}

void PopupPreview::ShowCurrentDot() {
    for (size_t i = 0; i < listDot.size(); ++i)
        if (platform::Image* dot = listDot[i].Get()) dot->color = static_cast<int>(i) == count ? kCurrentDot : kOtherDot;
}

}  // namespace brondel
