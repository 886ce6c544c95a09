#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Subscription.h"

namespace platform {

class Engine;

// The kinds of ad a network serves. Full-screen ones are loaded, then shown once; views
// (banner, medium rectangle, collapsible banner) sit at a place on screen and load ads
// into themselves; native ads hand their parts to the app, which draws them in its rows.
enum class AdFormat { Interstitial, Rewarded, AppOpen, Banner, Mrec, CollapsibleBanner, Native };

inline constexpr AdFormat kAllAdFormats[] = {AdFormat::Interstitial, AdFormat::Rewarded,          AdFormat::AppOpen, AdFormat::Banner,
                                             AdFormat::Mrec,         AdFormat::CollapsibleBanner, AdFormat::Native};

// The format as ad reports name it: "INTER", "REWARDED", "APPOPEN", "BANNER", "MREC", "NATIVE".
std::string_view AdFormatName(AdFormat format);
bool IsFullScreen(AdFormat format);
bool IsView(AdFormat format);

// What the network tells about the ad an event is for.
struct AdInfo {
    std::string networkName;
    std::string adUnitId;
    std::string adFormat;
    double revenue = 0.0;  // US dollars
    // The second network's paid reports: the value in millionths of a dollar and the
    // adapter that served the ad.
    int64_t valueMicros = 0;
    std::string mediationAdapter;
};

// The parts of a native ad, for the app to draw as one of its rows. Pictures are paths
// in the content pack.
struct NativeAdContent {
    std::string headline;
    std::string advertiser;
    std::string callToAction;
    std::string icon;
    std::string adChoicesIcon;
};

enum class AdEventKind { Initialized, Loaded, LoadFailed, Displayed, DisplayFailed, Clicked, Hidden, RevenuePaid, RewardReceived };

std::string_view AdEventKindName(AdEventKind kind);

struct AdEvent {
    AdEventKind kind = AdEventKind::Loaded;
    AdFormat format = AdFormat::Interstitial;
    std::string unitId;
    AdInfo info;
    std::string error;
    // Native loads: the request the event answers, and the loaded ad's parts.
    uint64_t request = 0;
    std::optional<NativeAdContent> native;
};

enum class AdViewPosition { BottomCenter, Centered };

// What an ad network backend implements. Every call comes from the main thread and every
// event goes to the sink on the main thread, never from inside the call that caused it,
// so the app can change its state before the answer arrives.
class AdNetworkBackend {
public:
    using EventSink = std::function<void(const AdEvent&)>;
    virtual ~AdNetworkBackend() = default;

    virtual void SetEventSink(EventSink sink) = 0;
    // Answered by an Initialized event.
    virtual void Initialize(std::string_view sdkKey) = 0;
    virtual bool IsInitialized() const = 0;

    // Full-screen formats: one ad per format is loading or ready at a time; a load while
    // one is loading or ready is ignored.
    virtual void Load(AdFormat format, std::string_view unitId) = 0;
    virtual bool IsReady(AdFormat format, std::string_view unitId) const = 0;
    // Takes the ready ad; Displayed (or DisplayFailed) and Hidden follow.
    virtual void Show(AdFormat format, std::string_view unitId, std::string_view placement) = 0;

    // Views, one per format: made hidden, filled by LoadView, shown and hidden on demand.
    virtual void CreateView(AdFormat format, std::string_view unitId, AdViewPosition position) = 0;
    virtual void LoadView(AdFormat format) = 0;
    virtual void MoveView(AdFormat format, AdViewPosition position) = 0;
    virtual void ShowView(AdFormat format) = 0;
    virtual void HideView(AdFormat format) = 0;
    virtual void DestroyView(AdFormat format) = 0;
    // A collapsible banner opened large folds into its strip, shown or not; a new load
    // may open it again. Other formats ignore it.
    virtual void CollapseView(AdFormat format) = 0;

    // Native: each request is answered by one Loaded or LoadFailed event carrying its number.
    virtual uint64_t LoadNative(std::string_view unitId) = 0;
    // The user pressed the app's drawing of a loaded native ad: answered by a Clicked event
    // carrying the request's number; an unknown request is ignored.
    virtual void ClickNative(uint64_t request) = 0;
};

// The ad network of one engine: forwards the app's calls to the backend the host
// installed and hands the backend's events to every subscriber. Without a backend (tests
// that do not care, a host with ads turned off) nothing ever initialises or loads, so the
// app takes its no-ad branches.
class AdNetwork {
public:
    using Listener = std::function<void(const AdEvent&)>;

    static AdNetwork& Of(Engine& engine);

    // The backend is owned by the host and must outlive the engine; null removes it.
    void SetBackend(AdNetworkBackend* backend);
    AdNetworkBackend* backend() const { return m_backend; }

    // The listener hears every event while the Subscription lives. Listeners added or
    // removed while an event is delivered take effect from the next one.
    Subscription Subscribe(Listener listener);

    void Initialize(std::string_view sdkKey);
    bool IsInitialized() const;
    void Load(AdFormat format, std::string_view unitId);
    bool IsReady(AdFormat format, std::string_view unitId) const;
    void Show(AdFormat format, std::string_view unitId, std::string_view placement);
    void CreateView(AdFormat format, std::string_view unitId, AdViewPosition position);
    void LoadView(AdFormat format);
    void MoveView(AdFormat format, AdViewPosition position);
    void ShowView(AdFormat format);
    void HideView(AdFormat format);
    void DestroyView(AdFormat format);
    void CollapseView(AdFormat format);
    // 0 when there is no backend: no answer will come.
    uint64_t LoadNative(std::string_view unitId);
    void ClickNative(uint64_t request);

private:
    void Deliver(const AdEvent& event);

    void Unsubscribe(uint64_t token);

    struct Entry {
        uint64_t token;
        Listener listener;
    };
    AdNetworkBackend* m_backend = nullptr;
    std::vector<Entry> m_listeners;
    uint64_t m_nextToken = 1;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace platform
