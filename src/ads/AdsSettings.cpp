/*
 * Builds one read-only settings object on first use and shares it.
 */
#include "ads/AdsSettings.h"

namespace brondel {

const AdsSettings& BuiltInAdsSettings() {
    static const AdsSettings settings;
    return settings;
}

}  // namespace brondel
