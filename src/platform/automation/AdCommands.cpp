/*
 * Runs a script's ad commands against the simulated ad network and reports what that network
 * shows. RunAdCommand picks a handler by the first word; the handler changes the network or checks
 * its state, and returns nullopt on success or a message for the script's author. Full-screen ads
 * are read from showing() and the others from ViewOnScreen(), and one set of kind names serves
 * parsing, messages and the JSON dump.
 */
#include "platform/automation/AdCommands.h"

#include <fmt/format.h>

#include "platform/render/AdOverlay.h"
#include "platform/services/simulated/SimulatedAdNetwork.h"

namespace platform {

namespace {

// The names are string literals, so the returned view stays valid. A script matches them exactly,
// so changing one changes the command language. The "?" is reached only by a value outside the
// listed formats.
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

// Searches KindName backwards, so both directions share one list of names. Native is left out,
// which makes "native" an unknown kind in a script.
std::optional<AdFormat> KindNamed(std::string_view name) {
    for (AdFormat format : kAllAdFormats)
        if (format != AdFormat::Native && KindName(format) == name) return format;
    return std::nullopt;
}

// The collapsible banner is two kinds to a script: opened large ("collapsible") or folded
// into its strip ("folded").
constexpr std::string_view kFolded = "folded";

// False for both values of expanded when the banner is not on screen, so "not opened" does not
// imply "folded".
bool CollapsibleOnScreen(const SimulatedAdNetwork& network, bool expanded) {
    return network.ViewOnScreen(AdFormat::CollapsibleBanner) && network.view(AdFormat::CollapsibleBanner).expanded == expanded;
}

// Lists what is up for use in failure messages, the full-screen ad first. An interstitial over a
// folded collapsible banner gives "interstitial, folded".
std::string OnScreen(const SimulatedAdNetwork& network) {
    std::string shown;
    auto add = [&](std::string_view name) { shown += shown.empty() ? std::string(name) : fmt::format(", {}", name); };
    if (network.showing()) add(KindName(network.showing()->format));
    for (AdFormat format : {AdFormat::Banner, AdFormat::Mrec})
        if (network.ViewOnScreen(format)) add(KindName(format));
    if (CollapsibleOnScreen(network, true)) add(KindName(AdFormat::CollapsibleBanner));
    if (CollapsibleOnScreen(network, false)) add(kFolded);
    return shown.empty() ? "no ad" : shown;
}

// `expect ad folded` / `expect ad-hidden folded`.
std::optional<std::string> ExpectFolded(const SimulatedAdNetwork& network, bool wanted) {
    if (CollapsibleOnScreen(network, false) == wanted) return std::nullopt;
    return fmt::format("expected the folded collapsible banner {}; on screen: {}", wanted ? "on screen" : "not on screen",
                       OnScreen(network));
}

}  // namespace

namespace {
nlohmann::ordered_json RectJson(const Rect& rect) { return {{"x", rect.x}, {"y", rect.y}, {"width", rect.width}, {"height", rect.height}}; }
}  // namespace

nlohmann::ordered_json DumpAds(const AdOverlay& overlay) {
    const SimulatedAdNetwork& network = overlay.network();
    nlohmann::ordered_json out;
    // The key is written even with no full-screen ad, with null as its value, so a reader can
    // count on it being there.
    out["fullScreen"] = network.showing() ? nlohmann::ordered_json(KindName(network.showing()->format)) : nlohmann::ordered_json();
    nlohmann::ordered_json views = nlohmann::ordered_json::array();
    for (AdFormat format : {AdFormat::Banner, AdFormat::Mrec, AdFormat::CollapsibleBanner}) {
        if (!network.ViewOnScreen(format)) continue;
        nlohmann::ordered_json view;
        const bool folded = format == AdFormat::CollapsibleBanner && !network.view(format).expanded;
        view["kind"] = folded ? kFolded : KindName(format);
        view["rect"] = RectJson(overlay.viewRect(format));
        // The fold button's rectangle is given only while the banner is opened; a folded strip has
        // no such entry.
        if (format == AdFormat::CollapsibleBanner && !folded) view["fold"] = RectJson(overlay.foldButton());
        views.push_back(std::move(view));
    }
    out["views"] = std::move(views);
    return out;
}

std::optional<std::string> AdCoversScreen(const SimulatedAdNetwork& network) {
    if (!network.showing()) return std::nullopt;
    return fmt::format("the {} ad covers the screen; close it with `ad close`", KindName(network.showing()->format));
}

namespace {

// `ads fill|none|flaky|slow|broken`
std::optional<std::string> SetBehaviour(SimulatedAdNetwork& network, const std::vector<std::string>& w) {
    // The count includes the command word itself, so two words mean the command and one argument.
    if (w.size() != 2) return "usage: ads fill|none|flaky|slow|broken";
    auto behaviour = SimulatedAdBehaviourNamed(w[1]);
    if (!behaviour) return fmt::format("unknown ad network behaviour '{}' (fill, none, flaky, slow, broken)", w[1]);
    network.SetBehaviour(*behaviour);
    return std::nullopt;
}

std::optional<std::string> CloseAd(SimulatedAdNetwork& network) {
    if (!network.showing()) return "no full-screen ad is on screen";
    // Closing obeys the ad's own delay, so a script that closes too early gets the remaining
    // seconds in its error and the ad stays up.
    if (!network.CanClose())
        return fmt::format("the {} ad cannot be closed yet (its close control shows in {:.1f} s)", KindName(network.showing()->format),
                           network.SecondsUntilClose());
    network.Close();
    return std::nullopt;
}

std::optional<std::string> ClickAd(SimulatedAdNetwork& network) {
    if (!network.showing()) return "no full-screen ad is on screen";
    // Interstitial and rewarded ads take the click without a CanClose check. The app-open ad's
    // button closes the ad, so it has to wait until closing is allowed.
    if (network.showing()->format != AdFormat::AppOpen) {
        network.ClickShowing();
        return std::nullopt;
    }
    if (!network.CanClose()) return "the app-open ad's button is not ready yet";
    network.Close();
    return std::nullopt;
}

// `ad close|click|fold`
std::optional<std::string> ActOnAd(SimulatedAdNetwork& network, const std::vector<std::string>& w) {
    if (w.size() != 2) return "usage: ad close|click|fold";
    if (w[1] == "close") return CloseAd(network);
    if (w[1] == "click") return ClickAd(network);
    if (w[1] == "fold") {
        // Collapse reports whether there was an opened banner to fold, and false becomes the
        // script's error.
        if (!network.Collapse()) return "no opened collapsible banner is on screen";
        return std::nullopt;
    }
    return fmt::format("unknown ad action '{}' (close, click, fold)", w[1]);
}

// A full-screen kind counts only if it is the very ad now showing. The collapsible banner counts
// only while opened, so `expect ad collapsible` fails on the folded strip.
bool KindOnScreen(const SimulatedAdNetwork& network, AdFormat format) {
    if (IsFullScreen(format)) return network.showing() && network.showing()->format == format;
    if (format == AdFormat::CollapsibleBanner) return CollapsibleOnScreen(network, true);
    return network.ViewOnScreen(format);
}

// `expect ad KIND` / `expect ad-hidden KIND`
std::optional<std::string> ExpectAd(const SimulatedAdNetwork& network, const std::vector<std::string>& w) {
    if (w.size() != 3) return fmt::format("usage: expect {} KIND", w[1]);
    const bool wanted = w[1] == "ad";
    // Tested before KindNamed, because "folded" is a state of the collapsible banner and not the
    // name of a format.
    if (w[2] == kFolded) return ExpectFolded(network, wanted);
    const std::optional<AdFormat> format = KindNamed(w[2]);
    if (!format) return fmt::format("unknown ad kind '{}' (interstitial, rewarded, app-open, banner, mrec, collapsible, folded)", w[2]);
    // One comparison serves both commands: with `ad-hidden banner`, wanted is false, so a banner
    // on screen gives true against false and falls through to the message.
    if (KindOnScreen(network, *format) == wanted) return std::nullopt;
    return fmt::format("expected the {} ad {}; on screen: {}", w[2], wanted ? "on screen" : "not on screen", OnScreen(network));
}

}  // namespace

// The words must not be empty. Any first word other than "ads" or "ad" goes to ExpectAd, which
// reads w[1] even for its usage message, so such a line needs at least two words.
std::optional<std::string> RunAdCommand(SimulatedAdNetwork& network, const std::vector<std::string>& w) {
    if (w[0] == "ads") return SetBehaviour(network, w);
    if (w[0] == "ad") return ActOnAd(network, w);
    return ExpectAd(network, w);
}

}  // namespace platform
