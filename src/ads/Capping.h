#pragma once

namespace brondel {

// A count-based capping record; made at start-up and read by nothing, since the app caps
// its interstitials by time only.
struct Capping {
    explicit Capping(int next) : nextCount(next) {}
    int nextCount = 0;
};

}  // namespace brondel
