#pragma once

#include <optional>

#include "platform/core/Component.h"
#include "platform/services/InAppReview.h"

namespace brondel {

// Runs the store's in-app review on its own object (so it outlives the popup that asked
// for it) and opens the app's store page whenever the review cannot be had.
class ReviewClient : public platform::Component {
    DECLARE_COMPONENT("Brondel.ReviewClient")
public:
    static constexpr const char* kStorePage = "market://details?id=";

    void StartRequestReview();
    platform::Routine RequestReview();

    // "market://details?id=" and the app's package identifier.
    static void OpenStorePage(platform::Engine& engine);

private:
    platform::ReviewService* reviewManager = nullptr;
    std::optional<platform::ReviewInfo> reviewInfo;
};

}  // namespace brondel
