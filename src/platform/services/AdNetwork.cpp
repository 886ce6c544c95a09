/*
 * Relays ad calls to the one backend the host has installed and fans that backend's events out to
 * the subscribed listeners. Calls go straight down and keep nothing, so whatever is asked while no
 * backend is installed is dropped, not queued for a later one. Events come back through the sink
 * that SetBackend installs, which leads to Deliver. Listeners are known by token, so the list can
 * change while an event is on its way through it.
 */
#include "platform/services/AdNetwork.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace platform {

std::string_view AdFormatName(AdFormat format) {
    switch (format) {
    case AdFormat::Interstitial: return "INTER";
    case AdFormat::Rewarded: return "REWARDED";
    case AdFormat::AppOpen: return "APPOPEN";
    case AdFormat::Banner: return "BANNER";
    case AdFormat::Mrec: return "MREC";
    // Shares its name with the plain banner, so a format can't be recovered from its report name.
    case AdFormat::CollapsibleBanner: return "BANNER";
    case AdFormat::Native: return "NATIVE";
    }
    return "UNKNOWN";
}

bool IsFullScreen(AdFormat format) {
    return format == AdFormat::Interstitial || format == AdFormat::Rewarded || format == AdFormat::AppOpen;
}

bool IsView(AdFormat format) { return format == AdFormat::Banner || format == AdFormat::Mrec || format == AdFormat::CollapsibleBanner; }

std::string_view AdEventKindName(AdEventKind kind) {
    switch (kind) {
    case AdEventKind::Initialized: return "initialized";
    case AdEventKind::Loaded: return "loaded";
    case AdEventKind::LoadFailed: return "load failed";
    case AdEventKind::Displayed: return "displayed";
    case AdEventKind::DisplayFailed: return "display failed";
    case AdEventKind::Clicked: return "clicked";
    case AdEventKind::Hidden: return "hidden";
    case AdEventKind::RevenuePaid: return "revenue paid";
    case AdEventKind::RewardReceived: return "reward received";
    }
    return "unknown";
}

namespace {
// Unhooks the backend when the engine (and with it this network) goes, since the host
// keeps the backend longer.
struct NetworkHolder {
    AdNetwork network;
    // A destructor's body runs before its members are destroyed, so the network is still whole
    // while the backend drops its sink.
    ~NetworkHolder() { network.SetBackend(nullptr); }
};
}  // namespace

AdNetwork& AdNetwork::Of(Engine& engine) { return engine.State<NetworkHolder>().network; }

void AdNetwork::SetBackend(AdNetworkBackend* backend) {
    // The old sink captures this network and has to be cleared before the pointer to its backend
    // is overwritten. Setting the same backend again just renews the sink.
    if (m_backend) m_backend->SetEventSink(nullptr);
    m_backend = backend;
    if (m_backend) m_backend->SetEventSink([this](const AdEvent& event) { Deliver(event); });
}

Subscription AdNetwork::Subscribe(Listener listener) {
    // Tokens count up from 1 and aren't reused, so a late Unsubscribe can't remove a newer
    // listener.
    const uint64_t token = m_nextToken++;
    m_listeners.push_back({token, std::move(listener)});
    return Subscription(m_alive, [this, token] { Unsubscribe(token); });
}

void AdNetwork::Unsubscribe(uint64_t token) {
    std::erase_if(m_listeners, [token](const Entry& entry) { return entry.token == token; });
}

void AdNetwork::Deliver(const AdEvent& event) {
    // A listener may unsubscribe itself or another one: each is looked up again before its call.
    std::vector<uint64_t> tokens;
    // With listeners 1, 2 and 3, if 1 unsubscribes 2 and adds 4, this event still reaches 3, skips
    // 2, and 4 waits for the next event.
    tokens.reserve(m_listeners.size());
    for (const Entry& entry : m_listeners) tokens.push_back(entry.token);
    for (uint64_t token : tokens) {
        auto it = std::find_if(m_listeners.begin(), m_listeners.end(), [token](const Entry& entry) { return entry.token == token; });
        if (it == m_listeners.end()) continue;
        Listener listener = it->listener;  // the entry may go while it runs
        listener(event);
    }
}

void AdNetwork::Initialize(std::string_view sdkKey) {
    if (m_backend) m_backend->Initialize(sdkKey);
}
bool AdNetwork::IsInitialized() const { return m_backend && m_backend->IsInitialized(); }
void AdNetwork::Load(AdFormat format, std::string_view unitId) {
    if (m_backend) m_backend->Load(format, unitId);
}
bool AdNetwork::IsReady(AdFormat format, std::string_view unitId) const { return m_backend && m_backend->IsReady(format, unitId); }
void AdNetwork::Show(AdFormat format, std::string_view unitId, std::string_view placement) {
    // Readiness isn't checked here; the caller asks IsReady first if it needs to know.
    if (m_backend) m_backend->Show(format, unitId, placement);
}
void AdNetwork::CreateView(AdFormat format, std::string_view unitId, AdViewPosition position) {
    if (m_backend) m_backend->CreateView(format, unitId, position);
}
void AdNetwork::LoadView(AdFormat format) {
    if (m_backend) m_backend->LoadView(format);
}
void AdNetwork::MoveView(AdFormat format, AdViewPosition position) {
    if (m_backend) m_backend->MoveView(format, position);
}
void AdNetwork::ShowView(AdFormat format) {
    if (m_backend) m_backend->ShowView(format);
}
void AdNetwork::HideView(AdFormat format) {
    if (m_backend) m_backend->HideView(format);
}
void AdNetwork::DestroyView(AdFormat format) {
    if (m_backend) m_backend->DestroyView(format);
}
void AdNetwork::CollapseView(AdFormat format) {
    if (m_backend) m_backend->CollapseView(format);
}
uint64_t AdNetwork::LoadNative(std::string_view unitId) { return m_backend ? m_backend->LoadNative(unitId) : 0; }

void AdNetwork::ClickNative(uint64_t request) {
    // 0 is what LoadNative returns without a backend, so it names no request and isn't passed on.
    if (m_backend && request != 0) m_backend->ClickNative(request);
}

}  // namespace platform
