#pragma once

#include <string>

#include "platform/core/Ref.h"
#include "platform/core/Signal.h"
#include "platform/ui/EventData.h"
#include "platform/ui/Selectable.h"

namespace platform {

class Graphic;
class RectTransform;
class Text;

// IntegerNumber keeps digits and a leading minus; Digits keeps digits only (a count, an age).
enum class InputContentType { Standard, IntegerNumber, Digits };

// A one-line text entry. While focused it takes the text typed each frame and the
// backspace key from the engine's input; Return, losing the selection or deactivation
// ends the edit. The limit counts characters (code points), not bytes, and every text that
// comes in, typed or set, is checked against the content type and the limit.
class InputField : public Selectable, public IPointerClickHandler, public IDeselectHandler {
    DECLARE_COMPONENT("UI.InputField")
public:
    Ref<Text> textComponent;
    // Shown while the text is empty.
    Ref<Graphic> placeholder;
    // The clipping rect around the text; the app may reset its children's positions.
    Ref<RectTransform> textViewport;
    Signal<const std::string&> onValueChanged;
    Signal<const std::string&> onEndEdit;

    const std::string& text() const { return m_text; }
    void SetText(std::string_view text);
    void SetTextWithoutNotify(std::string_view text);
    void Clear() { SetText(""); }

    // 0 means no limit; a lower limit cuts the current text.
    int characterLimit() const { return m_characterLimit; }
    void SetCharacterLimit(int limit);
    InputContentType contentType() const { return m_contentType; }
    void SetContentType(InputContentType type);

    bool isFocused() const { return m_focused; }
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerClick(PointerEventData& event) override;
    void OnDeselect(BaseEventData& event) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    // The part of `incoming` that may follow `current`.
    std::string Accept(const std::string& current, std::string_view incoming) const;
    void Set(std::string text, bool notify);
    void UpdateDisplay();

    std::string m_text;
    int m_characterLimit = 0;
    InputContentType m_contentType = InputContentType::Standard;
    bool m_focused = false;
};

}  // namespace platform
