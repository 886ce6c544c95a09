#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"

namespace brondel {

// Types a label's text one character at a time, optionally with a cursor after the typed
// part. A new Write stops the one still running.
class typewriterUI : public platform::Component {
    DECLARE_COMPONENT("Brondel.typewriterUI")
public:
    platform::Ref<platform::Text> _text;
    // Typed with the writing sound for each character.
    platform::Ref<platform::Text> _richText;
    std::string writer;
    float timeBtwChars = 0.1f;
    std::string leadingChar;
    bool leadingCharBeforeDelay = false;

    void Write(float delay);
    bool IsWriting() const { return static_cast<bool>(m_plain) || static_cast<bool>(m_rich); }

protected:
    void Start() override;

private:
    void Begin(platform::Text& label, bool rich, float delay);
    void Step(const platform::Ref<platform::Text>& label, std::string full, size_t next, bool rich);

    platform::TweenHandle m_plain;
    platform::TweenHandle m_rich;
};

}  // namespace brondel
