/*
 * Counts list openings in the settings store and shows or hides the rating popup by that count.
 */
#include "chat/RatingOffer.h"

#include "platform/core/Engine.h"
#include "platform/storage/SettingsStore.h"
#include "ui/Navigator.h"

namespace brondel {

void RunRatingOffer(platform::Engine& engine) {
    platform::SettingsStore& store = *engine.services().settings;
    // Holds the openings before this one: 0 hides, 1 shows, 2 hides.
    const int opened = store.GetInt("done_rate", 0);
    Navigator& navigator = Navigator::Of(engine);
    if (opened == 1) navigator.ShowRate();
    else navigator.HideRate();
    store.SetInt("done_rate", opened + 1);
}

}  // namespace brondel
