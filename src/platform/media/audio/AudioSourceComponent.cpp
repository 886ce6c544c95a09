/*
 * Creates the component's mixer source on first access, matched to its current enabled state, and
 * returns that same one afterwards.
 */
#include "platform/media/audio/AudioSourceComponent.h"

#include "platform/core/GameObject.h"
#include "platform/media/audio/AudioSystem.h"

namespace platform {

AudioSource& AudioSourceComponent::Source() const {
    if (!m_source) {
        m_source = AudioSystem::Of(engine()).CreateSource(gameObject().name());
        m_source->SetEnabled(isActiveAndEnabled());
    }
    return *m_source;
}

}  // namespace platform
