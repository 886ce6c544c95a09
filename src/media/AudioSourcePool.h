#pragma once

#include "framework/PoolPolling.h"
#include "platform/media/audio/AudioSourceComponent.h"

namespace brondel {

// Effect sources that go back to the pool once they have stopped playing.
class AudioSourcePool : public PoolPolling<platform::AudioSourceComponent> {
public:
    using PoolPolling::PoolPolling;

protected:
    bool IsActive(platform::AudioSourceComponent& item) const override { return item.IsPlaying(); }
};

}  // namespace brondel
