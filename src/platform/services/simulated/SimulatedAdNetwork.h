#pragma once

// The ad network of the desktop and headless app: it serves house ads (pictures and
// texts of the content pack chosen by the host) on the engine's clock, with the fill
// rate, load latency and display failures of a behaviour chosen by name, from a seeded
// generator so a headless run repeats exactly. Full-screen ads stay up until the user
// closes them (an interstitial after a few seconds, a rewarded clip at any time but with
// its reward only once watched to the end); around them the app is paused and resumed
// as a phone's system does for an ad that covers it. The host draws what is on screen
// (render/AdOverlay) and passes the user's clicks in.

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/services/AdNetwork.h"

namespace platform {

class Logger;

struct SimulatedAdBehaviour {
    std::string name;
    double fillRate = 1.0;        // share of loads that get an ad
    double minLoadSeconds = 0.5;  // latency of a load's answer, drawn uniformly
    double maxLoadSeconds = 1.5;
    double displayFailureRate = 0.0;  // share of shows that fail to display
};

// "fill" (every load fills within 1.5 s), "none" (no load ever fills), "flaky" (half
// fill, a quarter of shows fail, up to 3 s), "slow" (every load fills after 8 to 12 s),
// "broken" (every load fills, every show fails to display).
std::optional<SimulatedAdBehaviour> SimulatedAdBehaviourNamed(std::string_view name);
std::vector<std::string> SimulatedAdBehaviourNames();

// One house ad: what the app advertises about itself.
struct HouseAd {
    std::string picture;  // large picture (content-pack path)
    std::string icon;     // small square picture
    std::string headline;
    std::string advertiser;
    std::string callToAction;
};

class SimulatedAdNetwork final : public AdNetworkBackend {
public:
    static constexpr double kInitializeSeconds = 0.3;
    // An interstitial's close control appears after this long on screen.
    static constexpr double kInterstitialCloseSeconds = 3.0;
    // A rewarded clip grants its reward when it has played this long.
    static constexpr double kRewardedClipSeconds = 5.0;
    static constexpr double kAppOpenCloseSeconds = 1.0;
    static constexpr double kDisplayFailureSeconds = 0.2;
    static constexpr const char* kNetworkName = "HouseAds";

    SimulatedAdNetwork(Logger& log, SimulatedAdBehaviour behaviour, uint32_t seed, std::vector<HouseAd> ads);

    // Changes how loads from now on are answered; ads already loaded stay loaded.
    void SetBehaviour(SimulatedAdBehaviour behaviour);
    const SimulatedAdBehaviour& behaviour() const { return m_behaviour; }
    // Called with true when a full-screen ad covers the app and false just before it goes.
    void SetAppPauseHandler(std::function<void(bool paused)> handler) { m_pauseApp = std::move(handler); }

    // Once a frame on the main thread: delivers the answers that are due at `now`.
    void Update(double now);

    // What is on screen, for the overlay and scripts.
    struct Showing {
        AdFormat format = AdFormat::Interstitial;
        std::string unitId;
        std::string placement;
        HouseAd ad;
        double shownAt = 0;
        bool rewardGranted = false;
    };
    const std::optional<Showing>& showing() const { return m_showing; }
    double now() const { return m_now; }
    // Whether the user may close the full-screen ad now.
    bool CanClose() const;
    // Seconds until the close control shows (0 when it shows).
    double SecondsUntilClose() const;

    struct ViewState {
        bool exists = false;
        bool visible = false;
        bool loaded = false;
        bool expanded = false;  // collapsible banner: opened large until the user folds it
        std::string unitId;
        AdViewPosition position = AdViewPosition::BottomCenter;
        HouseAd ad;
        double loadDue = -1;
        bool impressionPaid = false;
    };
    const ViewState& view(AdFormat format) const { return m_views[Index(format)]; }
    // Views on screen now (shown and filled).
    bool ViewOnScreen(AdFormat format) const;

    // The user's actions. False when there is nothing to act on.
    bool Close();
    bool ClickShowing();
    bool ClickView(AdFormat format);
    bool Collapse();

    void SetEventSink(EventSink sink) override { m_sink = std::move(sink); }
    void Initialize(std::string_view sdkKey) override;
    bool IsInitialized() const override { return m_initialized; }
    void Load(AdFormat format, std::string_view unitId) override;
    bool IsReady(AdFormat format, std::string_view unitId) const override;
    void Show(AdFormat format, std::string_view unitId, std::string_view placement) override;
    void CreateView(AdFormat format, std::string_view unitId, AdViewPosition position) override;
    void LoadView(AdFormat format) override;
    void MoveView(AdFormat format, AdViewPosition position) override;
    void ShowView(AdFormat format) override;
    void HideView(AdFormat format) override;
    void DestroyView(AdFormat format) override;
    void CollapseView(AdFormat format) override;
    uint64_t LoadNative(std::string_view unitId) override;
    void ClickNative(uint64_t request) override;

private:
    // The steps of Update: loads whose answer is due, the reward of a rewarded ad watched
    // long enough, and the queued events whose time came.
    void AnswerFullScreenLoads(double now);
    void AnswerViewLoads(double now);
    void AnswerNativeLoads(double now);
    void SendDue(double now);

    struct FullScreen {
        bool loading = false;
        bool ready = false;
        double due = -1;
        std::string unitId;
        HouseAd ad;
    };
    struct Pending {
        double due;
        uint64_t order;
        AdEvent event;
    };
    struct NativeRequest {
        uint64_t request;
        std::string unitId;
        double due;
    };

    static size_t Index(AdFormat format) { return static_cast<size_t>(format); }
    double Latency();
    bool Fills();
    const HouseAd& NextAd();
    AdEvent Make(AdEventKind kind, AdFormat format, const std::string& unitId, double revenue = 0.0) const;
    void Queue(double delay, AdEvent event);
    void Emit(const AdEvent& event);
    void PayImpression(AdFormat format);
    void RefreshViewImpression(AdFormat format);

    Logger& m_log;
    SimulatedAdBehaviour m_behaviour;
    std::mt19937 m_random;
    std::vector<HouseAd> m_ads;
    size_t m_nextAd = 0;
    EventSink m_sink;
    std::function<void(bool)> m_pauseApp;
    double m_now = 0;
    bool m_initialized = false;
    double m_initializeDue = -1;
    std::array<FullScreen, 7> m_fullScreen{};
    std::array<ViewState, 7> m_views{};
    std::vector<NativeRequest> m_natives;
    // Filled native requests and their units, for clicks on them.
    std::map<uint64_t, std::string> m_nativeLoaded;
    uint64_t m_nextNative = 1;
    std::vector<Pending> m_pending;
    uint64_t m_order = 0;
    std::optional<Showing> m_showing;
};

}  // namespace platform
