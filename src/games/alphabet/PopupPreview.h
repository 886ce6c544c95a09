#pragma once

#include <vector>

#include "games/alphabet/AlphabetPopup.h"
#include "platform/core/Ref.h"
#include "platform/gfx/Geometry.h"

namespace platform {
class Image;
class RectTransform;
}  // namespace platform

namespace brondel {

// A carousel of three pages shown when the player scene opens; next wraps to the first.
class PopupPreview : public AlphabetPopup {
    DECLARE_COMPONENT("Brondel.PopupPreview")
public:
    static constexpr float kPageWidth = 1060;
    static constexpr double kSlideTime = 0.75;
    static constexpr int kLastPage = 2;

    platform::Ref<platform::RectTransform> imageSlide;
    // One dot per page; the current page's is the dark one.
    std::vector<platform::Ref<platform::Image>> listDot;
    static constexpr platform::Color kCurrentDot{0.486f, 0.227f, 0.929f, 1};
    static constexpr platform::Color kOtherDot{0.867f, 0.839f, 0.996f, 1};
    float moveValue = 0;
    int count = 0;

    void OnNextClick();

private:
    void ShowCurrentDot();
};

}  // namespace brondel
