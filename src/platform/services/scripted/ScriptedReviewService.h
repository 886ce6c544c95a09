#pragma once

// The in-app review of unit tests: every step stays open until the test finishes it, as
// a store that answers late; the test reads how many steps were asked for.

#include <vector>

#include "platform/services/InAppReview.h"

namespace platform {

class ScriptedReviewService final : public ReviewService {
public:
    ReviewStepPtr RequestReviewFlow() override;
    ReviewStepPtr LaunchReviewFlow(const ReviewInfo& info) override;

    const std::vector<ReviewStepPtr>& requests() const { return m_requests; }
    const std::vector<ReviewStepPtr>& launches() const { return m_launches; }
    const std::vector<ReviewInfo>& launchedWith() const { return m_launchedWith; }

    // The last open request or launch ends; an empty error means it went well.
    bool AnswerRequest(std::string error = {});
    bool AnswerLaunch(std::string error = {});

private:
    std::vector<ReviewStepPtr> m_requests;
    std::vector<ReviewStepPtr> m_launches;
    std::vector<ReviewInfo> m_launchedWith;
};

}  // namespace platform
