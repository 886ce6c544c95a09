#pragma once

#include <string>

namespace brondel {

// The ad settings of the build: the mediation key, the unit of each format and the name
// the revenue reports give the mediation platform. The remote settings replace the
// banner, MREC, collapsible and native units at run time; these are their defaults.
struct AdsSettings {
    std::string sdkKey = "u8jzPde0IgxLd6GncfBA-pfJBd0Kh8oOOL8dKLzdocJ2isAjIh-tJ0RlgLKOmxgJTeKdNnFRIBXuDL7DxtpYlS";
    std::string InterstitialAdUnitId = "3f9c2a7d51e08b64";
    std::string RewardedAdUnitId = "8d41e6b09a2c7f35";
    std::string AppOpenAdsUnitId = "c27a5e918f04d3b6";
    std::string bannerUnit = "5b0e83c6d2a94f17";
    std::string mrecUnit = "e6d19f4a07b3c852";
    std::string collapsibleUnit = "/3194875749,11862527601/895559797114";
    std::string nativeHomeUnit = "/7104974650,75291703423/667127684268";
    std::string nativeCallUnit = "/7104974650,75291703423/667127684269";
    std::string nativeChatUnit = "/4656321223,30792440268/599528907866";
    std::string mediationPlatform = "house_mediation";
};

// The settings in force; one set per build.
const AdsSettings& BuiltInAdsSettings();

}  // namespace brondel
