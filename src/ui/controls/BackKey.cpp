/*
 * Polls Escape on each Update, testing the press before the release, so a press and release within
 * one frame still count.
 */
#include "ui/controls/BackKey.h"

#include "platform/core/Engine.h"
#include "platform/input/Input.h"

namespace brondel {

void BackKey::Update() {
    const platform::Input& input = platform::Input::Of(engine());
    if (input.GetKeyDown(platform::KeyCode::Escape)) m_pressed = true;
    if (!input.GetKeyUp(platform::KeyCode::Escape) || !m_pressed) return;
    m_pressed = false;
    if (onBack) onBack();
}

}  // namespace brondel
