#pragma once

#include <string_view>

namespace brondel {

// The kind of the call being staged. NOTE: a stand-in until the screen hub holds the call
// kind; the hub will own this enum and the camera components will read it from there.
enum class CallType { videoCall, voiceCall };

inline std::string_view CallTypeName(CallType type) { return type == CallType::videoCall ? "videoCall" : "voiceCall"; }

// Per-engine slot (Engine::State) the camera components read the call kind from.
struct CurrentCallType {
    CallType callType = CallType::videoCall;
};

}  // namespace brondel
