#pragma once

namespace brondel {

class HUD;

// Both lists count their openings in "done_rate" and offer the rating popup on the second
// opening of either, never again.
void RunRatingOffer(HUD& hub);

}  // namespace brondel
