/*
 * Records the app's requests in per-format state and turns the test's calls into events for the
 * sink. Load, Show and the view methods only change counters and flags; no event leaves until the
 * test calls an answering method such as LoadSucceeds or Close. Those methods update the state
 * first and emit afterwards, so a handler that asks IsReady or IsInitialized sees the new answer.
 * Native ads are tracked by request number instead, because several may be waiting at once.
 */
#include "platform/services/scripted/ScriptedAdNetwork.h"

namespace platform {

namespace {
constexpr const char* kNetworkName = "Scripted";
}

AdEvent ScriptedAdNetwork::Make(AdEventKind kind, AdFormat format, double revenue) const {
    AdEvent event;
    event.kind = kind;
    event.format = format;
    event.unitId = UnitOf(format);
    event.info = {kNetworkName, event.unitId, std::string(AdFormatName(format)), revenue};
    return event;
}

std::string ScriptedAdNetwork::UnitOf(AdFormat format) const {
    // View formats take the unit given to CreateView, the others the one from the latest Load or
    // Show.
    return IsView(format) ? m_views[Index(format)].unitId : m_formats[Index(format)].unitId;
}

void ScriptedAdNetwork::Emit(const AdEvent& event) {
    if (m_sink) m_sink(event);
}

void ScriptedAdNetwork::CompleteInitialization() {
    m_initialized = true;
    // The event needs some format; Interstitial merely fills the field.
    Emit(Make(AdEventKind::Initialized, AdFormat::Interstitial));
}

void ScriptedAdNetwork::LoadSucceeds(AdFormat format, double revenue) {
    FormatState& state = m_formats[Index(format)];
    state.loading = false;
    // Views have no ready flag to raise, as they are shown through ShowView.
    if (!IsView(format)) state.ready = true;
    Emit(Make(AdEventKind::Loaded, format, revenue));
}

void ScriptedAdNetwork::LoadFails(AdFormat format, std::string error) {
    m_formats[Index(format)].loading = false;
    AdEvent event = Make(AdEventKind::LoadFailed, format);
    event.error = std::move(error);
    Emit(event);
}

void ScriptedAdNetwork::Displayed(AdFormat format) { Emit(Make(AdEventKind::Displayed, format)); }

void ScriptedAdNetwork::DisplayFails(AdFormat format, std::string error) {
    AdEvent event = Make(AdEventKind::DisplayFailed, format);
    event.error = std::move(error);
    Emit(event);
}

void ScriptedAdNetwork::Close(AdFormat format) { Emit(Make(AdEventKind::Hidden, format)); }
void ScriptedAdNetwork::Click(AdFormat format) { Emit(Make(AdEventKind::Clicked, format)); }
void ScriptedAdNetwork::Reward() { Emit(Make(AdEventKind::RewardReceived, AdFormat::Rewarded)); }
void ScriptedAdNetwork::Revenue(AdFormat format, double usd) { Emit(Make(AdEventKind::RevenuePaid, format, usd)); }

void ScriptedAdNetwork::NativeLoaded(uint64_t request, NativeAdContent content) {
    AdEvent event = Make(AdEventKind::Loaded, AdFormat::Native);
    // A known request supplies its own unit and stops being pending. An unknown or already
    // answered number still sends the event, with the unit that Make found.
    if (auto it = m_pendingNative.find(request); it != m_pendingNative.end()) {
        event.unitId = event.info.adUnitId = it->second;
        m_pendingNative.erase(it);
    }
    event.request = request;
    event.native = std::move(content);
    Emit(event);
}

void ScriptedAdNetwork::NativeFails(uint64_t request, std::string error) {
    AdEvent event = Make(AdEventKind::LoadFailed, AdFormat::Native);
    if (auto it = m_pendingNative.find(request); it != m_pendingNative.end()) {
        event.unitId = event.info.adUnitId = it->second;
        m_pendingNative.erase(it);
    }
    event.request = request;
    event.error = std::move(error);
    Emit(event);
}

void ScriptedAdNetwork::Initialize(std::string_view sdkKey) {
    m_initializeRequested = true;
    m_sdkKey = std::string(sdkKey);
}

void ScriptedAdNetwork::Load(AdFormat format, std::string_view unitId) {
    FormatState& state = m_formats[Index(format)];
    ++state.loadRequests;
    state.unitId = std::string(unitId);
    // A request made while an ad is ready is counted but does not mark the format as loading.
    if (!state.ready) state.loading = true;
}

bool ScriptedAdNetwork::IsReady(AdFormat format, std::string_view) const { return m_formats[Index(format)].ready; }

// Uses the ad up without checking that one was ready, and sends nothing: the test decides whether
// Displayed or DisplayFails follows.
void ScriptedAdNetwork::Show(AdFormat format, std::string_view unitId, std::string_view placement) {
    FormatState& state = m_formats[Index(format)];
    ++state.shows;
    state.ready = false;
    state.unitId = std::string(unitId);
    state.lastPlacement = std::string(placement);
}

void ScriptedAdNetwork::CreateView(AdFormat format, std::string_view unitId, AdViewPosition position) {
    View& view = m_views[Index(format)];
    view.exists = true;
    view.visible = false;
    ++view.creations;
    view.unitId = std::string(unitId);
    view.position = position;
}

void ScriptedAdNetwork::LoadView(AdFormat format) {
    ++m_views[Index(format)].loads;
    // The loading flag of a view lives in the format state, where LoadSucceeds and LoadFails clear
    // it.
    m_formats[Index(format)].loading = true;
}

void ScriptedAdNetwork::MoveView(AdFormat format, AdViewPosition position) { m_views[Index(format)].position = position; }

void ScriptedAdNetwork::ShowView(AdFormat format) {
    if (m_views[Index(format)].exists) m_views[Index(format)].visible = true;
}

void ScriptedAdNetwork::HideView(AdFormat format) { m_views[Index(format)].visible = false; }

// Resets everything but the creation count, so a test can see that a view was made twice even
// after it was destroyed.
void ScriptedAdNetwork::DestroyView(AdFormat format) { m_views[Index(format)] = View{.creations = m_views[Index(format)].creations}; }

uint64_t ScriptedAdNetwork::LoadNative(std::string_view unitId) {
    const uint64_t request = m_nextNative++;
    m_pendingNative[request] = std::string(unitId);
    return request;
}

}  // namespace platform
