#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace platform {

// The mixer's groups, as an engine's audio buses: every source and stream input plays in
// one, and the group's mute and volume apply to all of them at once. A source plays in
// ClipVoice unless it is put elsewhere.
enum class AudioGroup : std::uint8_t { Effects, Music, Ring, ClipVoice };
inline constexpr size_t kAudioGroupCount = 4;

std::string_view AudioGroupName(AudioGroup group);

// What a muted group does with its sounds. Effects and the ring drop them: what plays
// stops and a start is refused, so an effect asked for while muted is never heard later.
// Music and a clip's voice play on unheard and keep their place.
enum class WhileMuted : std::uint8_t { Drop, Silence };

constexpr WhileMuted WhileMutedOf(AudioGroup group) {
    return group == AudioGroup::Effects || group == AudioGroup::Ring ? WhileMuted::Drop : WhileMuted::Silence;
}

}  // namespace platform
