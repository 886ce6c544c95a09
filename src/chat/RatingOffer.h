#pragma once

namespace platform {
class Engine;
}

namespace brondel {

// Both lists count their openings in "done_rate" and offer the rating popup on the second
// opening of either, never again.
void RunRatingOffer(platform::Engine& engine);

}  // namespace brondel
