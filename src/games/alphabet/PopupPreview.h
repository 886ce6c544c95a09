#pragma once

#include <vector>

#include "platform/core/Ref.h"
#include "games/alphabet/AlphabetPopup.h"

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
    std::vector<platform::Ref<platform::Image>> listDot;  // not read by the logic
    float moveValue = 0;
    int count = 0;

    void OnNextClick();
};

}  // namespace brondel
