/*
 * Edits one line of text: whether set or typed, it passes through Accept, then Set stores it,
 * refreshes the display and tells listeners if asked to. A click or ActivateInputField gives
 * focus, and while focused Update applies each frame's keys. The ways of ending an edit all meet
 * in DeactivateInputField, which reports the final text.
 */
#include "platform/ui/InputField.h"

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "platform/ui/Utf8.h"

namespace platform {

// Checks only the incoming characters and keeps the current text as it is, so callers pass an
// empty current text to check a whole one. With IntegerNumber, "-1-2" becomes "-12", because the
// second minus no longer comes first.
std::string InputField::Accept(const std::string& current, std::string_view incoming) const {
    std::string out = current;
    size_t length = utf8::Length(out);
    for (std::string_view point : utf8::Split(incoming)) {
        if (m_characterLimit > 0 && length >= static_cast<size_t>(m_characterLimit)) break;
        const unsigned char first = static_cast<unsigned char>(point[0]);
        if (point.size() == 1 && (first < 0x20 || first == 0x7F)) continue;
        if (m_contentType != InputContentType::Standard) {
            const bool digit = point.size() == 1 && first >= '0' && first <= '9';
            const bool sign = m_contentType == InputContentType::IntegerNumber && point == "-" && out.empty();
            if (!digit && !sign) continue;
        }
        out += point;
        ++length;
    }
    return out;
}

void InputField::SetText(std::string_view text) { Set(Accept("", text), true); }
void InputField::SetTextWithoutNotify(std::string_view text) { Set(Accept("", text), false); }

void InputField::Set(std::string text, bool notify) {
    // Unchanged text raises no event, so Update can call this on every focused frame.
    if (text == m_text) return;
    m_text = std::move(text);
    UpdateDisplay();
    if (notify) onValueChanged.Invoke(m_text);
}

void InputField::SetCharacterLimit(int limit) {
    m_characterLimit = limit < 0 ? 0 : limit;
    // A limit of 3 cuts "12345" to "123" and notifies.
    Set(Accept("", m_text), true);
}

void InputField::SetContentType(InputContentType type) {
    m_contentType = type;
    Set(Accept("", m_text), true);
}

void InputField::ActivateInputField() {
    if (!IsInteractable()) return;
    m_focused = true;
    Select();
}

void InputField::DeactivateInputField() {
    if (!m_focused) return;
    // Cleared before the event, so a listener that ends the edit again returns at the guard above
    // and onEndEdit is not repeated.
    m_focused = false;
    onEndEdit.Invoke(m_text);
}

void InputField::OnPointerClick(PointerEventData& /*event*/) { ActivateInputField(); }

void InputField::OnDeselect(BaseEventData& /*event*/) { DeactivateInputField(); }

void InputField::OnEnable() { UpdateDisplay(); }

void InputField::OnDisable() { DeactivateInputField(); }

void InputField::Update() {
    if (!m_focused) return;
    if (!IsInteractable()) {
        DeactivateInputField();
        return;
    }
    Input& input = Input::Of(engine());
    std::string edited = m_text;
    // Backspace goes before the typed text, so in a full field it makes room for a character typed
    // in the same frame.
    if (input.GetKeyDown(KeyCode::Backspace)) edited = utf8::DropLast(edited);
    // A line break typed into a one-line field ends the edit, like Return.
    const std::string& typed = input.inputString();
    const size_t lineBreak = typed.find_first_of("\r\n");
    edited = Accept(edited, std::string_view(typed).substr(0, lineBreak));
    Set(std::move(edited), true);
    if (lineBreak != std::string::npos || input.GetKeyDown(KeyCode::Return)) DeactivateInputField();
}

void InputField::UpdateDisplay() {
    if (textComponent) textComponent->text = m_text;
    if (placeholder) placeholder->SetEnabled(m_text.empty());
}

}  // namespace platform
