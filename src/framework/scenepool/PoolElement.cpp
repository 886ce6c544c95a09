/*
 * Gives a pooled item setters for its rectangle and ways to send itself back, at once or after a
 * delay. One handle tracks the delayed return, and an immediate return, a new delay and
 * deactivation all kill it, so at most one is waiting.
 */
#include "framework/scenepool/PoolElement.h"

#include "framework/scenepool/PoolManager.h"
#include "platform/core/Engine.h"
#include "platform/ui/RectTransform.h"

namespace brondel::scenepool {

void PoolElement::SetPosition(platform::Vector2 position) { platform::RectOf(gameObject()).anchoredPosition = position; }

void PoolElement::SetRotation(float degrees) { platform::RectOf(gameObject()).localRotation = degrees; }

void PoolElement::SetScale(platform::Vector2 scale) { platform::RectOf(gameObject()).localScale = scale; }

void PoolElement::SetEulerAngles(float degrees) { platform::RectOf(gameObject()).localRotation = degrees; }

void PoolElement::DespawnSelf() {
    if (m_pendingDespawn) {
        m_pendingDespawn->Kill();
        m_pendingDespawn.Reset();
    }
    // The pool ref only tells that the item came from a pool; the manager finds which one has it
    // out.
    if (pool) {
        if (PoolManager* manager = PoolManager::Instance()) {
            manager->DespawnObject(&gameObject());
            return;
        }
    }
    engine().Destroy(gameObject());
}

void PoolElement::DespawnSelf(double delay) {
    if (delay <= 0.0) {
        DespawnSelf();
        return;
    }
    if (m_pendingDespawn) m_pendingDespawn->Kill();
    // The callback holds a ref instead of `this`, so firing after the item is gone does nothing.
    platform::Ref<PoolElement> self = SelfRef<PoolElement>();
    m_pendingDespawn = engine().Tweens().DelayedCall(self, delay, [self] {
        if (self) self->DespawnSelf();
    });
}

void PoolElement::OnDisable() {
    if (!m_pendingDespawn) return;
    m_pendingDespawn->Kill();
    m_pendingDespawn.Reset();
}

}  // namespace brondel::scenepool
