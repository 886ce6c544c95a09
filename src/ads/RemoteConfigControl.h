#pragma once

#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/services/RemoteConfig.h"

namespace brondel {

// The ad settings operators change without a new build. The last known values are kept
// in the settings store, registered as the service's defaults once the services are
// ready, and replaced by one fetch per start, whose values are stored for the next start
// and handed to the ad managers.
class RemoteConfigControl : public platform::Component {
    DECLARE_COMPONENT("Brondel.RemoteConfigControl")
public:
    static RemoteConfigControl* instance();

    int appOpenAds = 1;
    int appOpenAds_ios = 1;
    int time_load_startapp = 6;
    int ads_interval = 20;
    int ads_interval_android = 20;
    int banner_type = 0;
    int collap_capping = 30;
    std::string collap_key;
    std::string banner_key;
    std::string mrec_key;
    std::string native_home;
    std::string native_call;
    std::string native_chat;

    std::function<void()> OnFetchDone;
    bool isDataFetched = false;
    bool isStart = true;
    platform::DependencyStatus dependencyStatus = platform::DependencyStatus::UnavailableOther;

    void LoadData();
    void SaveData();
    void InitializeServices();
    void FetchDataAsync();
    void RefrectProperties();

    bool IsServiceInitialized() const { return isServiceInitialized; }

protected:
    bool isServiceInitialized = false;

    void Awake() override;
    void OnDestroy() override;

private:
    void FetchComplete(platform::FetchOutcome outcome);
};

// The values in force: the live control's, or the defaults when there is none.
int AdsIntervalSeconds();
int BannerType();
int CollapCappingSeconds();

}  // namespace brondel
