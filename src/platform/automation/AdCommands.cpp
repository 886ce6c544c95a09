#include "platform/automation/AdCommands.h"

#include <fmt/format.h>

#include "platform/services/simulated/SimulatedAdNetwork.h"

namespace platform {

namespace {

std::string_view KindName(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial: return "interstitial";
        case AdFormat::Rewarded: return "rewarded";
        case AdFormat::AppOpen: return "app-open";
        case AdFormat::Banner: return "banner";
        case AdFormat::Mrec: return "mrec";
        case AdFormat::CollapsibleBanner: return "collapsible";
        case AdFormat::Native: return "native";
    }
    return "?";
}

std::optional<AdFormat> KindNamed(std::string_view name) {
    for (AdFormat format : kAllAdFormats)
        if (format != AdFormat::Native && KindName(format) == name) return format;
    return std::nullopt;
}

std::string OnScreen(const SimulatedAdNetwork& network) {
    std::string shown;
    auto add = [&](std::string_view name) { shown += shown.empty() ? std::string(name) : fmt::format(", {}", name); };
    if (network.showing()) add(KindName(network.showing()->format));
    for (AdFormat format : {AdFormat::Banner, AdFormat::Mrec, AdFormat::CollapsibleBanner})
        if (network.ViewOnScreen(format)) add(KindName(format));
    return shown.empty() ? "no ad" : shown;
}

}  // namespace

std::optional<std::string> AdCoversScreen(const SimulatedAdNetwork& network) {
    if (!network.showing()) return std::nullopt;
    return fmt::format("the {} ad covers the screen; close it with `ad close`", KindName(network.showing()->format));
}

std::optional<std::string> RunAdCommand(SimulatedAdNetwork& network, const std::vector<std::string>& w) {
    if (w[0] == "ads") {
        if (w.size() != 2) return "usage: ads fill|none|flaky|slow|broken";
        auto behaviour = SimulatedAdBehaviourNamed(w[1]);
        if (!behaviour) return fmt::format("unknown ad network behaviour '{}' (fill, none, flaky, slow, broken)", w[1]);
        network.SetBehaviour(*behaviour);
        return std::nullopt;
    }
    if (w[0] == "ad") {
        if (w.size() != 2) return "usage: ad close|click|fold";
        if (w[1] == "close") {
            if (!network.showing()) return "no full-screen ad is on screen";
            if (!network.CanClose())
                return fmt::format("the {} ad cannot be closed yet (its close control shows in {:.1f} s)",
                                   KindName(network.showing()->format), network.SecondsUntilClose());
            network.Close();
            return std::nullopt;
        }
        if (w[1] == "click") {
            if (!network.showing()) return "no full-screen ad is on screen";
            if (network.showing()->format == AdFormat::AppOpen) {
                if (!network.CanClose()) return "the app-open ad's button is not ready yet";
                network.Close();
            } else {
                network.ClickShowing();
            }
            return std::nullopt;
        }
        if (w[1] == "fold") {
            if (!network.Collapse()) return "no opened collapsible banner is on screen";
            return std::nullopt;
        }
        return fmt::format("unknown ad action '{}' (close, click, fold)", w[1]);
    }
    // expect ad KIND / expect ad-hidden KIND
    if (w.size() != 3) return fmt::format("usage: expect {} KIND", w[1]);
    const std::optional<AdFormat> format = KindNamed(w[2]);
    if (!format) return fmt::format("unknown ad kind '{}' (interstitial, rewarded, app-open, banner, mrec, collapsible)", w[2]);
    const bool shown = IsFullScreen(*format) ? network.showing() && network.showing()->format == *format : network.ViewOnScreen(*format);
    const bool wanted = w[1] == "ad";
    if (shown == wanted) return std::nullopt;
    return fmt::format("expected the {} ad {}; on screen: {}", w[2], wanted ? "on screen" : "not on screen", OnScreen(network));
}

}  // namespace platform
