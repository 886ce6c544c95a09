#pragma once

#include <array>
#include <functional>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "ui/PopupBase.h"
#include "ui/controls/ButtonBase.h"

namespace brondel {

class ReviewClient;

// The rating popup the hub offers once, on the second opening of either list. The stars
// light up to the tapped one; five stars ask the store for its in-app review, fewer just
// close. Its close control leaves without a rating, so nobody is held until they pick a star.
class RateUs : public PopupBase {
    DECLARE_COMPONENT("Brondel.RateUs")
public:
    static constexpr int kStars = 5;
    static constexpr double kStarStep = 0.1;
    static constexpr double kCloseDelay = 0.15;

    std::array<platform::Ref<ButtonBase>, kStars> btnArray;
    std::array<platform::Ref<platform::Image>, kStars> imgArray;
    std::string goldStar;
    std::string silverStar;
    platform::Ref<platform::GameObject> inputGO;
    platform::Ref<ReviewClient> reviewClient;
    platform::Ref<ButtonBase> btnClose;
    platform::Ref<ButtonBase> btnRate;
    std::string androidId;
    std::string iosId;
    int rateCount = 0;
    std::function<void()> callback;

    void OnShow() override;
    void OnSetup(std::function<void()> action) { callback = std::move(action); }
    void ShowRate();
    void OnChooseStar(int star);
    platform::Routine RateForUs(int count);

protected:
    void Start() override;
    void OnEnable() override;

private:
    platform::Routine Choose();
    void OnClose();
    void Hide();

    platform::RoutineHandle m_choosing;
    bool m_rating = false;
};

}  // namespace brondel
