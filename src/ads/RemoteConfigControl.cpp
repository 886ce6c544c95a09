/*
 * Keeps one set of ad settings in step between the settings store, the remote config service and
 * the ad managers. Awake fills empty units from the built-in settings and lays the stored values
 * over them; InitializeServices then registers the result as the service's defaults and starts a
 * fetch. FetchComplete runs from the fetch's callback and, on success, lets RefrectProperties copy
 * the fetched values into the fields, store them and pass the unit ids on. The tables below drive
 * these copies, so load, save, defaults and read-back go through the same list of settings.
 */
#include "ads/RemoteConfigControl.h"

#include "ads/AdsManager.h"
#include "ads/AdsSettings.h"
#include "ads/BannerAdsManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/storage/SettingsStore.h"

namespace brondel {

namespace {
// Held in the engine's state and set by Awake, so a control counts as live only between its Awake
// and its OnDestroy.
struct Slot {
    platform::Ref<RemoteConfigControl> instance;
};

// The settings, each with its remote key and its stored key (the MREC unit is stored as
// "mrec_ley", and registered as a default under that name too), in the order they are
// read from the service.
struct IntSetting {
    int RemoteConfigControl::*field;
    const char* remoteKey;
    const char* storedKey;
};
struct TextSetting {
    std::string RemoteConfigControl::*field;
    const char* remoteKey;
    const char* storedKey;
};
constexpr IntSetting kLeadingInts[] = {{&RemoteConfigControl::appOpenAds, "appOpenAds", "appOpenAds"},
                                       {&RemoteConfigControl::time_load_startapp, "time_load_startapp", "time_load_startapp"},
                                       {&RemoteConfigControl::ads_interval, "ads_interval", "ads_interval"},
                                       {&RemoteConfigControl::ads_interval_android, "ads_interval_android", "ads_interval_android"},
                                       {&RemoteConfigControl::banner_type, "banner_type", "banner_type"}};
const TextSetting kTexts[] = {
    {&RemoteConfigControl::collap_key, "collap_key", "collap_key"},    {&RemoteConfigControl::banner_key, "banner_key", "banner_key"},
    {&RemoteConfigControl::mrec_key, "mrec_key", "mrec_ley"},          {&RemoteConfigControl::native_home, "native_home", "native_home"},
    {&RemoteConfigControl::native_call, "native_call", "native_call"}, {&RemoteConfigControl::native_chat, "native_chat", "native_chat"}};
// Kept apart from kLeadingInts because it comes after the texts in the reading order; whatever
// loops over the two tables needs a line of its own for this one.
constexpr IntSetting kCapping{&RemoteConfigControl::collap_capping, "collap_capping", "collap_capping"};

// These match the initial values of ads_interval_android, banner_type and collap_capping in the
// class, so a caller gets the same answer before a control exists as from an untouched one. Change
// both places together.
constexpr int kDefaultInterval = 20;
constexpr int kDefaultBannerType = 0;
constexpr int kDefaultCapping = 30;
}  // namespace

// Null until a control has woken and again once it is destroyed, so callers test the result.
RemoteConfigControl* RemoteConfigControl::instance() { return platform::Engine::Current()->State<Slot>().instance.Get(); }

int AdsIntervalSeconds() {
    const RemoteConfigControl* control = RemoteConfigControl::instance();
    // The interval in force is ads_interval_android, not ads_interval: with 40 in ads_interval and
    // 25 in the other, this returns 25.
    return control ? control->ads_interval_android : kDefaultInterval;
}
int BannerType() {
    const RemoteConfigControl* control = RemoteConfigControl::instance();
    return control ? control->banner_type : kDefaultBannerType;
}
int CollapCappingSeconds() {
    const RemoteConfigControl* control = RemoteConfigControl::instance();
    return control ? control->collap_capping : kDefaultCapping;
}

void RemoteConfigControl::Awake() {
    const AdsSettings& settings = BuiltInAdsSettings();
    // The units are filled before LoadData because it passes each field's present value as the
    // fallback: a unit that was never stored then keeps the built-in one instead of ending up
    // empty.
    if (collap_key.empty()) collap_key = settings.collapsibleUnit;
    if (banner_key.empty()) banner_key = settings.bannerUnit;
    if (mrec_key.empty()) mrec_key = settings.mrecUnit;
    if (native_home.empty()) native_home = settings.nativeHomeUnit;
    if (native_call.empty()) native_call = settings.nativeCallUnit;
    if (native_chat.empty()) native_chat = settings.nativeChatUnit;
    Slot& slot = engine().State<Slot>();
    // A second control, such as one from a scene loaded again, removes its whole object and leaves
    // before touching the slot or the store, so the first one stays in charge.
    if (slot.instance && slot.instance.Get() != this) {
        engine().Destroy(gameObject());
        return;
    }
    slot.instance = SelfRef<RemoteConfigControl>();
    engine().DontDestroyOnLoad(gameObject());
    // The values of the last fetch drive the ads from the first frame, before this start's fetch.
    LoadData();
}

void RemoteConfigControl::OnDestroy() {
    Slot& slot = engine().State<Slot>();
    // A rejected duplicate is destroyed too; without this test its end would clear the slot of the
    // control that stays.
    if (slot.instance.Get() == this) slot.instance.Reset();
}

// Each field is its own fallback, so a key absent from the store leaves the field as it was:
// ads_interval stays 20 until something else has been saved.
void RemoteConfigControl::LoadData() {
    platform::SettingsStore& store = *engine().services().settings;
    for (const IntSetting& s : kLeadingInts) this->*s.field = store.GetInt(s.storedKey, this->*s.field);
    for (const TextSetting& s : kTexts) this->*s.field = store.GetString(s.storedKey, this->*s.field);
    this->*kCapping.field = store.GetInt(kCapping.storedKey, this->*kCapping.field);
}

void RemoteConfigControl::SaveData() {
    platform::SettingsStore& store = *engine().services().settings;
    for (const IntSetting& s : kLeadingInts) store.SetInt(s.storedKey, this->*s.field);
    for (const TextSetting& s : kTexts) store.SetString(s.storedKey, this->*s.field);
    store.SetInt(kCapping.storedKey, this->*kCapping.field);
    store.Save();
}

// Loads again first, so the defaults registered are the values of the last successful fetch where
// there was one. The defaults go in before the fetch starts.
void RemoteConfigControl::InitializeServices() {
    LoadData();
    std::map<std::string, platform::RemoteValue, std::less<>> defaults;
    // Numbers are registered as doubles because RefrectProperties reads them back with GetDouble.
    for (const IntSetting& s : kLeadingInts) defaults[s.storedKey] = static_cast<double>(this->*s.field);
    for (const TextSetting& s : kTexts) defaults[s.storedKey] = this->*s.field;
    defaults[kCapping.storedKey] = static_cast<double>(this->*kCapping.field);
    platform::RemoteConfig::Of(engine()).SetDefaults(std::move(defaults));
    Log().Info("RemoteConfig configured and ready!");
    // Tells only that the defaults are registered; isDataFetched is the flag that turns true once
    // fetched values are in the fields.
    isServiceInitialized = true;
    FetchDataAsync();
}

void RemoteConfigControl::FetchDataAsync() {
    Log().Info("Fetching data...");
    // The callback holds a Ref and not a bare this, so a control destroyed while the fetch is
    // under way is skipped when the answer comes.
    platform::Ref<RemoteConfigControl> self = SelfRef<RemoteConfigControl>();
    platform::RemoteConfig::Of(engine()).Fetch([self](platform::FetchOutcome outcome) {
        if (self) self->FetchComplete(outcome);
    });
}

// The outcome is only logged. What happens next depends on the service's own last fetch status,
// and nothing but Success changes the settings.
void RemoteConfigControl::FetchComplete(platform::FetchOutcome outcome) {
    switch (outcome) {
    case platform::FetchOutcome::Canceled: Log().Info("Fetch canceled."); break;
    case platform::FetchOutcome::Faulted: Log().Info("Fetch encountered an error."); break;
    case platform::FetchOutcome::Completed: Log().Info("Fetch completed successfully!"); break;
    }
    platform::RemoteConfig& config = platform::RemoteConfig::Of(engine());
    const platform::FetchInfo info = config.Info();
    switch (info.lastFetchStatus) {
    case platform::LastFetchStatus::Pending: Log().Info("Latest Fetch call still pending."); break;
    case platform::LastFetchStatus::Failure:
        if (info.failureReason == platform::FetchFailureReason::Throttled) Log().Info("Fetch throttled until {}", info.throttledEndTime);
        else Log().Info("Fetch failed for unknown reason");
        break;
    case platform::LastFetchStatus::Success:
        // Activation comes before RefrectProperties, which reads the values through the config's
        // getters straight away.
        config.Activate();
        Log().Info("Remote data loaded and ready (last fetch time {}).", info.fetchTime);
        RefrectProperties();
        break;
    case platform::LastFetchStatus::NoFetchYet: break;
    }
    // Called after failures and cancellations as well, so a listener that needs fetched values has
    // to look at isDataFetched.
    if (OnFetchDone) OnFetchDone();
}

void RemoteConfigControl::RefrectProperties() {
    const platform::RemoteConfig& config = platform::RemoteConfig::Of(engine());
    // The cast drops the fraction: a remote 20.9 becomes 20.
    for (const IntSetting& s : kLeadingInts) this->*s.field = static_cast<int>(config.GetDouble(s.remoteKey));
    for (const TextSetting& s : kTexts) this->*s.field = config.GetString(s.remoteKey);
    this->*kCapping.field = static_cast<int>(config.GetDouble(kCapping.remoteKey));

    AdsManager* ads = AdsManager::instance();
    BannerAdsManager* banners = BannerAdsManager::instance();
    // A banner type other than 0 takes down the banners of both managers; either manager may be
    // absent, hence the separate tests.
    if (banner_type != 0) {
        if (ads) ads->HideBanner();
        if (banners) banners->HideBanner();
    }
    SaveData();
    isDataFetched = true;

    // Stored as fetched, so an empty unit stays empty in the store and is replaced in memory only.
    const AdsSettings& settings = BuiltInAdsSettings();
    if (banner_key.empty()) banner_key = settings.bannerUnit;
    if (collap_key.empty()) collap_key = settings.collapsibleUnit;
    if (mrec_key.empty()) mrec_key = settings.mrecUnit;

    // The two managers use the same field name for different units: BannerAdsManager gets the
    // collapsible unit, AdsManager the plain banner.
    if (banners) banners->BannerAdUnitId = collap_key;
    if (ads) {
        ads->BannerAdUnitId = banner_key;
        ads->MrecAdUnitId = mrec_key;
    }
    // Reloads only for a unit that differs from the built-in one. An empty fetched unit was
    // replaced by the built-in one above, so it compares equal and causes no reload. The new id
    // must already be assigned when the reload starts.
    if (collap_key != settings.collapsibleUnit && banners) banners->ReLoadBannerAds();
}

}  // namespace brondel
