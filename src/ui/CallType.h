#pragma once

#include <cstdint>
#include <string_view>

namespace brondel {

// The kind of the next call.
enum class CallType : int32_t { videoCall = 0, voiceCall = 1 };

inline std::string_view CallTypeName(CallType type) { return type == CallType::videoCall ? "videoCall" : "voiceCall"; }

// The hub's call kind, kept per engine so the camera components can read it without a hub
// in the scene (`HUD::callType()` is the same value).
struct CurrentCallType {
    CallType callType = CallType::videoCall;
};

}  // namespace brondel
