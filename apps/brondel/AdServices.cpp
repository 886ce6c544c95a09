/*
 * Gives the engine simulated ads and a remote configuration for as long as the object lives. The
 * constructor turns the content pack's characters into house ads, registers both backends with the
 * engine's services, and adds a hook that advances the network and polls the configuration after
 * each update. The destructor stops the callbacks and then withdraws the backends, so the engine
 * must outlive this object.
 */
#include "AdServices.h"

#include <random>

#include <fmt/format.h>

#include "data/ContentPackLoader.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/device/DeviceBridge.h"
#include "platform/net/Reachability.h"
#include "platform/time/Calendar.h"

namespace brondel {

namespace {

constexpr uint32_t kHeadlessSeed = 1;

// The app advertises itself: a call with each character of the pack.
std::vector<platform::HouseAd> HouseAds(platform::Engine& engine) {
    std::vector<platform::HouseAd> ads;
    const ContentLibrary& content = ContentPackLoader::EnsureLoaded(engine);
    for (const CharacterConfig& character : content.characters->dataList) {
        // The picture is required but the icon is not: a character without a picture gives no ad,
        // and one without an icon shows the picture in both places.
        if (character.ImageCharacter.empty()) continue;
        ads.push_back({character.ImageCharacter.path, character.icon.empty() ? character.ImageCharacter.path : character.icon.path,
                       fmt::format("{} is calling you!", character.nameCharacter), "Brondel \u00B7 Video calls", "Call now"});
    }
    return ads;
}

}  // namespace

AdServices::AdServices(platform::Engine& engine, const Options& options, platform::Logger& log) : m_engine(engine) {
    // A name given in the options wins, even in a headless run; without one, headless runs use
    // "none" and the window uses "fill".
    const std::string behaviourName = !options.ads.empty() ? options.ads : (options.headless ? "none" : "fill");
    // A negative option means no seed was given, so 0 is a usable seed. An option of 7 gives 7 in
    // both modes, while -1 gives 1 in a headless run, which keeps its ads repeatable, and a random
    // seed in the window.
    const uint32_t seed = options.adsSeed >= 0 ? static_cast<uint32_t>(options.adsSeed)
                          : options.headless   ? kHeadlessSeed
                                               : std::random_device{}();
    m_network =
        std::make_unique<platform::SimulatedAdNetwork>(log, *platform::SimulatedAdBehaviourNamed(behaviourName), seed, HouseAds(engine));
    log.Info("[ads] simulated network '{}' with seed {}", behaviourName, seed);
    m_network->SetAppPauseHandler([&engine](bool paused) { engine.Pause(paused); });
    const platform::Screen& screen = *engine.services().screen;
    // The overlay is given the screen size as it stands now. The headless runner may resize the
    // screen later, and scales the finished draw list instead.
    m_overlay = std::make_unique<platform::AdOverlay>(
        *m_network, platform::Vector2{static_cast<float>(screen.width), static_cast<float>(screen.height)});
    platform::AdNetwork::Of(engine).SetBackend(m_network.get());
    // House ads advertise the app itself: a press on one opens its store page, as a phone's
    // ad service opens the advertiser's link.
    platform::DeviceBridge* device = engine.services().device;
    // Other kinds of ad event are ignored, and without a device bridge a click opens nothing.
    m_clicks = platform::AdNetwork::Of(engine).Subscribe([device](const platform::AdEvent& event) {
        if (event.kind == platform::AdEventKind::Clicked && device)
            device->OpenURL("market://details?id=" + device->identity().applicationIdentifier);
    });

    const std::string source =
        !options.remoteConfig.empty() ? options.remoteConfig : (engine.services().dataFolder / "remote-config.json").string();
    m_remoteConfig = std::make_unique<platform::WebRemoteConfig>(log, *engine.services().web, source,
                                                                 engine.services().dataFolder / "remote-config.download");
    platform::Reachability* reachability = engine.services().reachability;
    // A file needs no network; a server does.
    if (!m_remoteConfig->url().starts_with("file://"))
        m_remoteConfig->SetOnlineQuery([reachability] { return reachability->Status() != platform::NetworkReachability::NotReachable; });
    platform::Calendar* calendar = engine.services().calendar;
    // The calendar is read each time the text is asked for, so the text gives the time of that
    // call and not of construction.
    m_remoteConfig->SetClockText([calendar] { return calendar->Now().GeneralText(); });
    platform::RemoteConfig::Of(engine).SetBackend(m_remoteConfig.get());
    log.Info("Remote configuration from {}", m_remoteConfig->url());

    // The hook captures this object and uses both backends, so it must be cancelled before they
    // are freed.
    m_hook = engine.AddHook(platform::FramePhase::AfterUpdate, platform::HookOrder::Host, [this] {
        m_network->Update(m_engine.Time().unscaledTime);
        m_remoteConfig->Poll();
    });
}

// The services hold raw pointers to objects owned here. This body runs before the members are
// destroyed, so clearing the pointers now keeps the engine from being left with dangling ones.
AdServices::~AdServices() {
    m_hook.Cancel();
    m_clicks.Cancel();
    platform::AdNetwork::Of(m_engine).SetBackend(nullptr);
    platform::RemoteConfig::Of(m_engine).SetBackend(nullptr);
}

}  // namespace brondel
