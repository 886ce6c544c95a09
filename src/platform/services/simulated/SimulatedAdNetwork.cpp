/*
 * Plays the part of an ad network with a clock, random draws and a list of house ads. Requests
 * from the app note a due time; Update sets the clock, decides the loads that are due, queues
 * their events and hands them to the sink through SendDue. Actions on a showing ad, such as Close
 * and ClickView, emit at once, while ClickNative goes through the queue. Draws come from one
 * generator in call order, so the sequence of calls affects what a given seed produces.
 */
#include "platform/services/simulated/SimulatedAdNetwork.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace platform {

namespace {

// What one impression of each format earns, in US dollars.
double ImpressionRevenue(AdFormat format) {
    switch (format) {
    case AdFormat::Interstitial: return 0.0042;
    case AdFormat::Rewarded: return 0.012;
    case AdFormat::AppOpen: return 0.0031;
    case AdFormat::Banner: return 0.0004;
    case AdFormat::Mrec: return 0.0011;
    case AdFormat::CollapsibleBanner: return 0.0015;
    case AdFormat::Native: return 0.0009;
    }
    return 0.0;
}

const HouseAd kFallbackAd{"pictures/ui/logo.png", "pictures/ui/logo.png", "Call your favourite characters", "Brondel", "Open"};

}  // namespace

// Names match exactly, and any other gives nullopt. A new preset also has to be added to
// SimulatedAdBehaviourNames.
std::optional<SimulatedAdBehaviour> SimulatedAdBehaviourNamed(std::string_view name) {
    if (name == "fill") return SimulatedAdBehaviour{"fill", 1.0, 0.5, 1.5, 0.0};
    if (name == "none") return SimulatedAdBehaviour{"none", 0.0, 0.5, 1.0, 0.0};
    if (name == "flaky") return SimulatedAdBehaviour{"flaky", 0.5, 0.5, 3.0, 0.25};
    if (name == "slow") return SimulatedAdBehaviour{"slow", 1.0, 8.0, 12.0, 0.0};
    if (name == "broken") return SimulatedAdBehaviour{"broken", 1.0, 0.5, 1.5, 1.0};
    return std::nullopt;
}

std::vector<std::string> SimulatedAdBehaviourNames() { return {"fill", "none", "flaky", "slow", "broken"}; }

SimulatedAdNetwork::SimulatedAdNetwork(Logger& log, SimulatedAdBehaviour behaviour, uint32_t seed, std::vector<HouseAd> ads)
    : m_log(log), m_behaviour(std::move(behaviour)), m_random(seed), m_ads(std::move(ads)) {
    // NextAd takes its index modulo the list size, so the list must not be empty.
    if (m_ads.empty()) m_ads.push_back(kFallbackAd);
}

// A load already waiting keeps the due time drawn under the old behaviour, but its fill is drawn
// when it is answered, so switching to a fillRate of 0 makes it fail.
void SimulatedAdNetwork::SetBehaviour(SimulatedAdBehaviour behaviour) {
    m_log.Info("[ads] network behaviour '{}'", behaviour.name);
    m_behaviour = std::move(behaviour);
}

double SimulatedAdNetwork::Latency() {
    std::uniform_real_distribution<double> draw(m_behaviour.minLoadSeconds, m_behaviour.maxLoadSeconds);
    return draw(m_random);
}

bool SimulatedAdNetwork::Fills() {
    std::uniform_real_distribution<double> draw(0.0, 1.0);
    return draw(m_random) < m_behaviour.fillRate;
}

const HouseAd& SimulatedAdNetwork::NextAd() {
    const HouseAd& ad = m_ads[m_nextAd % m_ads.size()];
    ++m_nextAd;
    return ad;
}

AdEvent SimulatedAdNetwork::Make(AdEventKind kind, AdFormat format, const std::string& unitId, double revenue) const {
    AdEvent event;
    event.kind = kind;
    event.format = format;
    event.unitId = unitId;
    event.info = {kNetworkName, unitId, std::string(AdFormatName(format)), revenue};
    // Rounded rather than truncated, as the product may land just below a whole number; 0.0042
    // becomes 4200.
    event.info.valueMicros = std::llround(revenue * 1e6);
    event.info.mediationAdapter = "HouseAdsAdapter";
    return event;
}

// A delay of 0 is due at the current m_now: queued before SendDue in an Update it goes out in that
// Update, otherwise in the next. The running m_order settles equal due times.
void SimulatedAdNetwork::Queue(double delay, AdEvent event) { m_pending.push_back({m_now + delay, m_order++, std::move(event)}); }

void SimulatedAdNetwork::Emit(const AdEvent& event) {
    m_log.Info("[ads] {} {} {}{}", AdFormatName(event.format), AdEventKindName(event.kind), event.unitId,
               event.error.empty() ? "" : ": " + event.error);
    if (m_sink) m_sink(event);
}

void SimulatedAdNetwork::Update(double now) {
    m_now = now;
    // A negative m_initializeDue means no start is pending, and resetting it makes the event go
    // out once. m_initialized is already true when the sink hears of it, so IsReady can answer
    // true from that handler.
    if (m_initializeDue >= 0 && now >= m_initializeDue) {
        m_initializeDue = -1;
        m_initialized = true;
        Queue(0, Make(AdEventKind::Initialized, AdFormat::Interstitial, {}));
    }
    AnswerFullScreenLoads(now);
    AnswerViewLoads(now);
    AnswerNativeLoads(now);
    // The rewardGranted mark stops later frames from queuing the reward again. Closing the clip
    // earlier clears m_showing, so no reward follows.
    if (m_showing && m_showing->format == AdFormat::Rewarded && !m_showing->rewardGranted &&
        now - m_showing->shownAt >= kRewardedClipSeconds) {
        m_showing->rewardGranted = true;
        Queue(0, Make(AdEventKind::RewardReceived, AdFormat::Rewarded, m_showing->unitId));
    }
    SendDue(now);
}

void SimulatedAdNetwork::AnswerFullScreenLoads(double now) {
    // Full-screen loads decide at their answer, under the behaviour of that moment.
    for (AdFormat format : kAllAdFormats) {
        if (!IsFullScreen(format)) continue;
        FullScreen& slot = m_fullScreen[Index(format)];
        if (!slot.loading || now < slot.due) continue;
        slot.loading = false;
        // Fills comes first so that a draw is taken even for an empty unit id; swapping the
        // operands would shift the later draws of the same seed.
        if (Fills() && !slot.unitId.empty()) {
            slot.ready = true;
            slot.ad = NextAd();
            Queue(0, Make(AdEventKind::Loaded, format, slot.unitId));
        } else {
            AdEvent failed = Make(AdEventKind::LoadFailed, format, slot.unitId);
            failed.error = slot.unitId.empty() ? "Invalid ad unit" : "No fill";
            Queue(0, std::move(failed));
        }
    }
}

// A failed load leaves loaded and ad untouched, so the view keeps the ad of an earlier load. A
// successful one clears impressionPaid so the new ad can earn, and queues Loaded ahead of the
// revenue so the sink hears it first.
void SimulatedAdNetwork::AnswerViewLoads(double now) {
    for (AdFormat format : kAllAdFormats) {
        ViewState& view = m_views[Index(format)];
        if (view.loadDue < 0 || now < view.loadDue) continue;
        view.loadDue = -1;
        if (Fills() && !view.unitId.empty()) {
            view.loaded = true;
            view.expanded = format == AdFormat::CollapsibleBanner;
            view.ad = NextAd();
            view.impressionPaid = false;
            Queue(0, Make(AdEventKind::Loaded, format, view.unitId));
            RefreshViewImpression(format);
        } else {
            AdEvent failed = Make(AdEventKind::LoadFailed, format, view.unitId);
            failed.error = view.unitId.empty() ? "Invalid ad unit" : "No fill";
            Queue(0, std::move(failed));
        }
    }
}

void SimulatedAdNetwork::AnswerNativeLoads(double now) {
    for (auto it = m_natives.begin(); it != m_natives.end();) {
        if (now < it->due) {
            ++it;
            continue;
        }
        // Starts as a failure and becomes Loaded when filled. The request number lets the app
        // match the answer, as several native loads can wait at the same time.
        AdEvent event = Make(AdEventKind::LoadFailed, AdFormat::Native, it->unitId);
        event.request = it->request;
        if (Fills() && !it->unitId.empty()) {
            const HouseAd& ad = NextAd();
            event.kind = AdEventKind::Loaded;
            event.native = NativeAdContent{ad.headline, ad.advertiser, ad.callToAction, ad.icon, "pictures/ui/icon_ad_choices.png"};
            m_nativeLoaded[it->request] = it->unitId;
        } else {
            event.error = it->unitId.empty() ? "Invalid ad unit" : "No fill";
        }
        Queue(0, std::move(event));
        it = m_natives.erase(it);
    }
}

void SimulatedAdNetwork::SendDue(double now) {
    // Answers go out in the order they were made; a handler may ask for more, which wait
    // for a later frame.
    std::vector<Pending> due;
    // Due events move to their own list first, since a handler run by Emit may push into m_pending
    // and invalidate iterators into it.
    for (auto it = m_pending.begin(); it != m_pending.end();) {
        if (it->due <= now) {
            due.push_back(std::move(*it));
            it = m_pending.erase(it);
        } else {
            ++it;
        }
    }
    std::sort(due.begin(), due.end(),
              [](const Pending& a, const Pending& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
    for (const Pending& pending : due) {
        Emit(pending.event);
        if (pending.event.kind == AdEventKind::Displayed && IsFullScreen(pending.event.format)) {
            PayImpression(pending.event.format);
            if (m_pauseApp) m_pauseApp(true);
        }
    }
}

void SimulatedAdNetwork::PayImpression(AdFormat format) {
    const std::string& unit = IsView(format) ? m_views[Index(format)].unitId : (m_showing ? m_showing->unitId : std::string());
    Emit(Make(AdEventKind::RevenuePaid, format, unit, ImpressionRevenue(format)));
}

// Called both when a load succeeds and when a view is shown, because either can come last.
// impressionPaid limits it to one payment per loaded ad, so hiding and showing a banner again
// earns nothing more.
void SimulatedAdNetwork::RefreshViewImpression(AdFormat format) {
    ViewState& view = m_views[Index(format)];
    if (!view.visible || !view.loaded || view.impressionPaid) return;
    view.impressionPaid = true;
    Queue(0, Make(AdEventKind::RevenuePaid, format, view.unitId, ImpressionRevenue(format)));
}

bool SimulatedAdNetwork::CanClose() const { return m_showing && SecondsUntilClose() <= 0; }

// Measured at the last Update, as m_now stands still in between. It also gives 0 when nothing is
// showing, which is why CanClose tests m_showing as well.
double SimulatedAdNetwork::SecondsUntilClose() const {
    if (!m_showing) return 0;
    const double age = m_now - m_showing->shownAt;
    switch (m_showing->format) {
    case AdFormat::Interstitial: return std::max(0.0, kInterstitialCloseSeconds - age);
    case AdFormat::AppOpen: return std::max(0.0, kAppOpenCloseSeconds - age);
    default: return 0;  // a rewarded clip may be left at any time, without its reward
    }
}

bool SimulatedAdNetwork::ViewOnScreen(AdFormat format) const {
    const ViewState& view = m_views[Index(format)];
    return view.exists && view.visible && view.loaded;
}

bool SimulatedAdNetwork::Close() {
    if (!CanClose()) return false;
    // Copied because the event needs the format and unit after the reset. m_showing is cleared
    // before the callbacks, so a handler of Hidden can call Show without being refused for another
    // ad showing.
    const Showing closed = *m_showing;
    m_showing.reset();
    // The app comes back before it hears that the ad went, as on a phone.
    if (m_pauseApp) m_pauseApp(false);
    Emit(Make(AdEventKind::Hidden, closed.format, closed.unitId));
    return true;
}

bool SimulatedAdNetwork::ClickShowing() {
    if (!m_showing) return false;
    Emit(Make(AdEventKind::Clicked, m_showing->format, m_showing->unitId));
    return true;
}

bool SimulatedAdNetwork::ClickView(AdFormat format) {
    if (!ViewOnScreen(format)) return false;
    Emit(Make(AdEventKind::Clicked, format, m_views[Index(format)].unitId));
    return true;
}

// An unknown or unfilled request is ignored. The entry is not removed here, so a second press
// reports another click.
void SimulatedAdNetwork::ClickNative(uint64_t request) {
    const auto it = m_nativeLoaded.find(request);
    if (it == m_nativeLoaded.end()) return;
    AdEvent event = Make(AdEventKind::Clicked, AdFormat::Native, it->second);
    event.request = request;
    Queue(0, std::move(event));
}

bool SimulatedAdNetwork::Collapse() {
    ViewState& view = m_views[Index(AdFormat::CollapsibleBanner)];
    if (!ViewOnScreen(AdFormat::CollapsibleBanner) || !view.expanded) return false;
    view.expanded = false;
    return true;
}

// Unlike Collapse, this folds the banner even while it is hidden. Neither sends an event.
void SimulatedAdNetwork::CollapseView(AdFormat format) {
    if (format != AdFormat::CollapsibleBanner) return;
    ViewState& view = m_views[Index(format)];
    if (!view.expanded) return;
    view.expanded = false;
    m_log.Info("[ads] the collapsible banner folded by the app");
}

void SimulatedAdNetwork::Initialize(std::string_view sdkKey) {
    if (m_initialized || m_initializeDue >= 0) return;
    m_log.Info("[ads] initialising with a key of {} characters", sdkKey.size());
    m_initializeDue = m_now + kInitializeSeconds;
}

void SimulatedAdNetwork::Load(AdFormat format, std::string_view unitId) {
    if (!IsFullScreen(format)) return;
    FullScreen& slot = m_fullScreen[Index(format)];
    // There is one slot per format: a request while an ad is loading or ready is dropped without
    // an event, even if it names another unit.
    if (slot.loading || slot.ready) return;
    slot.loading = true;
    slot.unitId = std::string(unitId);
    slot.due = m_now + Latency();
}

// A load may finish before initialisation does; its ad then counts as ready once m_initialized is
// set.
bool SimulatedAdNetwork::IsReady(AdFormat format, std::string_view) const {
    return IsFullScreen(format) && m_initialized && m_fullScreen[Index(format)].ready;
}

void SimulatedAdNetwork::Show(AdFormat format, std::string_view unitId, std::string_view placement) {
    if (!IsFullScreen(format)) return;
    FullScreen& slot = m_fullScreen[Index(format)];
    std::uniform_real_distribution<double> draw(0.0, 1.0);
    // The draw is reached only for an ad that could be shown, so other refusals use up no random
    // numbers. With a displayFailureRate of 0.25 a draw of 0.1 fails and 0.6 shows. An ad refused
    // because another is showing stays ready for later.
    if (!slot.ready || m_showing || draw(m_random) < m_behaviour.displayFailureRate) {
        const bool wasReady = slot.ready && !m_showing;
        if (wasReady) slot.ready = false;  // a failed display uses the ad up
        AdEvent failed = Make(AdEventKind::DisplayFailed, format, std::string(unitId));
        failed.error = !wasReady && m_showing ? "Another ad is showing" : (wasReady ? "Display failed" : "Ad not ready");
        Queue(kDisplayFailureSeconds, std::move(failed));
        return;
    }
    slot.ready = false;
    // The ad counts as showing from here, though Displayed waits for the next SendDue; the closing
    // and reward times run from this m_now. Clearing ready above lets Load fetch the next ad.
    m_showing = Showing{format, std::string(unitId), std::string(placement), slot.ad, m_now, false};
    Queue(0, Make(AdEventKind::Displayed, format, std::string(unitId)));
}

void SimulatedAdNetwork::CreateView(AdFormat format, std::string_view unitId, AdViewPosition position) {
    if (!IsView(format)) return;
    ViewState& view = m_views[Index(format)];
    view = ViewState{};
    view.exists = true;
    view.unitId = std::string(unitId);
    view.position = position;
}

void SimulatedAdNetwork::LoadView(AdFormat format) {
    ViewState& view = m_views[Index(format)];
    // A second request while one is waiting keeps the first due time.
    if (!view.exists || view.loadDue >= 0) return;
    view.loadDue = m_now + Latency();
}

void SimulatedAdNetwork::MoveView(AdFormat format, AdViewPosition position) { m_views[Index(format)].position = position; }

void SimulatedAdNetwork::ShowView(AdFormat format) {
    ViewState& view = m_views[Index(format)];
    if (!view.exists) return;
    view.visible = true;
    RefreshViewImpression(format);
}

void SimulatedAdNetwork::HideView(AdFormat format) { m_views[Index(format)].visible = false; }

// Events already queued hold their own unit id and still go out after the view is gone.
void SimulatedAdNetwork::DestroyView(AdFormat format) { m_views[Index(format)] = ViewState{}; }

// Loads are decided in Update, so the caller has the number before its answer arrives.
uint64_t SimulatedAdNetwork::LoadNative(std::string_view unitId) {
    const uint64_t request = m_nextNative++;
    m_natives.push_back({request, std::string(unitId), m_now + Latency()});
    return request;
}

}  // namespace platform
