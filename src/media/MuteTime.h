#pragma once

namespace brondel {

// One interval of a call, in call seconds, during which the microphone was muted.
struct MuteTime {
    float mt_start = 0;
    float mt_end = 0;
    MuteTime(float start, float end) : mt_start(start), mt_end(end) {}
    friend bool operator==(const MuteTime&, const MuteTime&) = default;
};

}  // namespace brondel
