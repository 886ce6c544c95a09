#pragma once

// The deterministic ad network for tests: it answers nothing by itself. It records what
// the app asked (loads, shows, views) and the test sends each answer as the network
// would, event by event, in any order, including orders a real network should not produce.

#include <array>
#include <map>
#include <string>
#include <vector>

#include "platform/services/AdNetwork.h"

namespace platform {

class ScriptedAdNetwork final : public AdNetworkBackend {
public:
    struct FormatState {
        int loadRequests = 0;
        int shows = 0;
        bool loading = false;
        bool ready = false;
        std::string unitId;
        std::string lastPlacement;
    };
    struct View {
        bool exists = false;
        bool visible = false;
        int creations = 0;
        int loads = 0;
        int collapses = 0;
        std::string unitId;
        AdViewPosition position = AdViewPosition::BottomCenter;
    };

    // What the app asked.
    bool initializeRequested() const { return m_initializeRequested; }
    const std::string& sdkKey() const { return m_sdkKey; }
    const FormatState& format(AdFormat format) const { return m_formats[Index(format)]; }
    const View& view(AdFormat format) const { return m_views[Index(format)]; }
    // Native requests not answered yet, by number, with their unit.
    const std::map<uint64_t, std::string>& pendingNative() const { return m_pendingNative; }
    // Native requests whose ad the user pressed, in order.
    const std::vector<uint64_t>& nativeClicks() const { return m_nativeClicks; }

    // The network's answers, delivered at once to the sink.
    void CompleteInitialization();
    void LoadSucceeds(AdFormat format, double revenue = 0.0);
    void LoadFails(AdFormat format, std::string error = "No fill");
    void Displayed(AdFormat format);
    void DisplayFails(AdFormat format, std::string error = "Display failed");
    void Close(AdFormat format);
    void Click(AdFormat format);
    void Reward();
    void Revenue(AdFormat format, double usd);
    void NativeLoaded(uint64_t request, NativeAdContent content);
    void NativeFails(uint64_t request, std::string error = "No fill");
    void Emit(const AdEvent& event);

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
    void CollapseView(AdFormat format) override { ++m_views[Index(format)].collapses; }
    uint64_t LoadNative(std::string_view unitId) override;
    void ClickNative(uint64_t request) override { m_nativeClicks.push_back(request); }

private:
    static size_t Index(AdFormat format) { return static_cast<size_t>(format); }
    AdEvent Make(AdEventKind kind, AdFormat format, double revenue = 0.0) const;
    std::string UnitOf(AdFormat format) const;

    EventSink m_sink;
    bool m_initializeRequested = false;
    bool m_initialized = false;
    std::string m_sdkKey;
    std::array<FormatState, 7> m_formats{};
    std::array<View, 7> m_views{};
    std::map<uint64_t, std::string> m_pendingNative;
    uint64_t m_nextNative = 1;
    std::vector<uint64_t> m_nativeClicks;
};

}  // namespace platform
