/*
 * Decides by the count stored before this opening: 0 hides the popup, 1 shows it, 2 or more hides
 * it, and each run adds one.
 */
#include "chat/RatingOffer.h"

#include "home/RateUs.h"
#include "platform/core/Engine.h"
#include "platform/storage/SettingsStore.h"
#include "ui/HUD.h"

namespace brondel {

void RunRatingOffer(HUD& hub) {
    platform::SettingsStore& store = *hub.engine().services().settings;
    const int opened = store.GetInt("done_rate", 0);
    if (opened == 1) hub.ShowRate();
    else if (hub.Rate) hub.Rate->gameObject().SetActive(false);
    store.SetInt("done_rate", opened + 1);
}

}  // namespace brondel
