#pragma once

#include <array>
#include <string>

#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/UIBase.h"
#include "ui/controls/ButtonBase.h"

namespace brondel {

// The five-star popup with a confirm button, offered from the settings' rating row. The
// stars light up one by one to the chosen one; confirming stores "rate" = 2 and, for the
// fifth star, opens the app's store page, then the popup closes. It fades and scales in
// over the current screen without becoming it.
class RateUI : public UIBase {
    DECLARE_COMPONENT("Brondel.RateUI")
public:
    static constexpr int kStars = 5;
    static constexpr double kStarStep = 0.1;
    static constexpr double kCloseDelay = 0.15;

    platform::Ref<platform::RectTransform> mainFrame;
    std::array<platform::Ref<ButtonBase>, kStars> btnArray;
    std::array<platform::Ref<platform::Image>, kStars> imgArray;
    std::string goldStar;
    std::string silverStar;
    platform::Ref<ButtonBase> btnRate;
    // The scene's way out without rating ("Not now"); closes like the end of a rating.
    platform::Ref<ButtonBase> btnLater;
    std::string androidId;
    std::string iosId;
    int rateCount = 0;

    void Open() override;
    void Close() override;
    void AddEvent() override;
    void OnChooseStar(int star);
    platform::Routine RateForUs(int count);

private:
    platform::Routine Choose();
    void SetRateUsable(bool usable);

    platform::RoutineHandle m_choosing;
    bool m_rating = false;
};

}  // namespace brondel
