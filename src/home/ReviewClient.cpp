/*
 * Takes a rating to the store in two asynchronous steps: a request that yields the review info,
 * then a launch that uses it. RequestReview waits on each step's done flag, and a missing service
 * or a failure in either step logs a warning and ends in OpenStorePage.
 */
#include "home/ReviewClient.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/device/DeviceBridge.h"

namespace brondel {

void ReviewClient::OpenStorePage(platform::Engine& engine) {
    platform::DeviceBridge* device = engine.services().device;
    if (!device) {
        engine.Log().Error("No device to open the store page on");
        return;
    }
    device->OpenURL(std::string(kStorePage) + device->applicationIdentifier());
}

void ReviewClient::StartRequestReview() { StartRoutine(RequestReview()); }

platform::Routine ReviewClient::RequestReview() {
    reviewManager = platform::InAppReview::Of(engine()).service;
    if (!reviewManager) {
        Log().Warning("In-app review: no review service; opening the store page");
        OpenStorePage(engine());
        co_return;
    }
    platform::ReviewStepPtr request = reviewManager->RequestReviewFlow();
    // The lambda holds its own copy of the step pointer, which the wait polls until done is set.
    platform::WaitUntil requested{[request] { return request->done; }};
    co_await requested;
    // A request that finishes without an error but also without info counts as failed, since the
    // launch below dereferences reviewInfo.
    if (!request->error.empty() || !request->info) {
        Log().Warning("In-app review: the request failed ({}); opening the store page", request->error);
        OpenStorePage(engine());
        co_return;
    }
    reviewInfo = request->info;
    platform::ReviewStepPtr launch = reviewManager->LaunchReviewFlow(*reviewInfo);
    platform::WaitUntil launched{[launch] { return launch->done; }};
    co_await launched;
    reviewInfo.reset();
    if (!launch->error.empty()) {
        Log().Warning("In-app review: the launch failed ({}); opening the store page", launch->error);
        OpenStorePage(engine());
        co_return;
    }
    co_await platform::NextFrame;
}

}  // namespace brondel
