#pragma once

#include <memory>
#include <optional>
#include <string>

namespace platform {

class Engine;

// What the store hands back when it agrees to show its review card; the app passes it
// on to the launch unchanged.
struct ReviewInfo {
    std::string token;
};

// One step of the review flow. The backend finishes it later on the main thread; the
// app polls `done` from a routine. An empty `error` means the step went well.
struct ReviewStep {
    bool done = false;
    std::string error;
    std::optional<ReviewInfo> info;  // set by a request that went well

    void Finish(std::string failure = {}, std::optional<ReviewInfo> answer = std::nullopt) {
        error = std::move(failure);
        info = std::move(answer);
        done = true;
    }
};
using ReviewStepPtr = std::shared_ptr<ReviewStep>;

// The store's in-app review: ask whether a review card may be shown, then show it. The
// store never tells whether the user rated, nor whether the card was shown at all.
//
// A backend must implement:
//   RequestReviewFlow: a step that finishes with ReviewInfo, or with an error.
//   LaunchReviewFlow: a step that finishes when the card is gone, or with an error.
class ReviewService {
public:
    virtual ~ReviewService() = default;
    virtual ReviewStepPtr RequestReviewFlow() = 0;
    virtual ReviewStepPtr LaunchReviewFlow(const ReviewInfo& info) = 0;
};

// The engine's review service, chosen by the host; none is a valid answer (a build for a
// store without in-app reviews), and the app then falls back to the store page.
struct InAppReview {
    ReviewService* service = nullptr;

    static InAppReview& Of(Engine& engine);
};

}  // namespace platform
