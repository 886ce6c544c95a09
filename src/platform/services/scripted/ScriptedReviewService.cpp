/*
 * Hands out a shared step for each request or launch and keeps it, so the test can finish it
 * later.
 */
#include "platform/services/scripted/ScriptedReviewService.h"

#include <string>

namespace platform {

namespace {
// Searches from the newest back, so an older open step is reached once the later ones are done.
ReviewStep* LastOpen(const std::vector<ReviewStepPtr>& steps) {
    for (auto it = steps.rbegin(); it != steps.rend(); ++it)
        if (!(*it)->done) return it->get();
    return nullptr;
}
}  // namespace

ReviewStepPtr ScriptedReviewService::RequestReviewFlow() {
    m_requests.push_back(std::make_shared<ReviewStep>());
    return m_requests.back();
}

ReviewStepPtr ScriptedReviewService::LaunchReviewFlow(const ReviewInfo& info) {
    m_launchedWith.push_back(info);
    m_launches.push_back(std::make_shared<ReviewStep>());
    return m_launches.back();
}

bool ScriptedReviewService::AnswerRequest(std::string error) {
    ReviewStep* step = LastOpen(m_requests);
    if (!step) return false;
    // The id uses the number of requests so far: after three it is "review-3".
    if (error.empty()) step->Finish({}, ReviewInfo{"review-" + std::to_string(m_requests.size())});
    else step->Finish(std::move(error));
    return true;
}

bool ScriptedReviewService::AnswerLaunch(std::string error) {
    ReviewStep* step = LastOpen(m_launches);
    if (!step) return false;
    step->Finish(std::move(error));
    return true;
}

}  // namespace platform
