#pragma once

// The in-app review of the desktop app and headless runs. A computer has no store, so
// the review card is only announced: a log line "[review] ..." and a call of `announce`,
// which the host turns into the system's "Would open: ..." note. Both steps finish at
// once unless the host asked for a failing store (to see the app fall back to its store
// page).

#include <functional>
#include <string>

#include "platform/services/InAppReview.h"

namespace platform {

class Logger;

enum class SimulatedReviewMode { Available, RequestFails, LaunchFails };

class SimulatedReviewService final : public ReviewService {
public:
    SimulatedReviewService(Logger& log, std::string applicationIdentifier, SimulatedReviewMode mode = SimulatedReviewMode::Available);

    // Told what the system would show, as text for a note.
    void SetAnnouncer(std::function<void(const std::string&)> announce) { m_announce = std::move(announce); }

    ReviewStepPtr RequestReviewFlow() override;
    ReviewStepPtr LaunchReviewFlow(const ReviewInfo& info) override;

private:
    Logger& m_log;
    std::string m_applicationIdentifier;
    SimulatedReviewMode m_mode;
    std::function<void(const std::string&)> m_announce;
    unsigned m_requests = 0;
};

}  // namespace platform
