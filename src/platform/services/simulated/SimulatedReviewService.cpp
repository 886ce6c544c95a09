/*
 * Both steps of the review flow are answered inside the call: each method makes a ReviewStep,
 * finishes it as the mode set at construction demands, and returns it already finished. The token
 * made by a request is used by the launch only in its log line.
 */
#include "platform/services/simulated/SimulatedReviewService.h"

#include <fmt/format.h>

#include "platform/core/Log.h"

namespace platform {

SimulatedReviewService::SimulatedReviewService(Logger& log, std::string applicationIdentifier, SimulatedReviewMode mode)
    : m_log(log), m_applicationIdentifier(std::move(applicationIdentifier)), m_mode(mode) {}

ReviewStepPtr SimulatedReviewService::RequestReviewFlow() {
    auto step = std::make_shared<ReviewStep>();
    if (m_mode == SimulatedReviewMode::RequestFails) {
        m_log.Info("[review] the store refuses a review flow for {}", m_applicationIdentifier);
        step->Finish("the store is not reachable");
    } else {
        // The counter goes up before it is used, so the first token for "app" is "app#1" and the
        // next "app#2"; a refused request uses up no number.
        step->Finish({}, ReviewInfo{fmt::format("{}#{}", m_applicationIdentifier, ++m_requests)});
    }
    return step;
}

ReviewStepPtr SimulatedReviewService::LaunchReviewFlow(const ReviewInfo& info) {
    auto step = std::make_shared<ReviewStep>();
    if (m_mode == SimulatedReviewMode::LaunchFails) {
        m_log.Info("[review] the review card for {} could not be shown", m_applicationIdentifier);
        step->Finish("the review card could not be shown");
        return step;
    }
    m_log.Info("[review] the store's review card for {} ({})", m_applicationIdentifier, info.token);
    if (m_announce) m_announce(fmt::format("the store's review card for {}", m_applicationIdentifier));
    step->Finish();
    return step;
}

}  // namespace platform
