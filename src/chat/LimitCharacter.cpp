/*
 * Writes a character count against its limit into a label.
 */
#include "chat/LimitCharacter.h"

#include <string>

namespace brondel {

void LimitCharacter::SetLimit() {
    if (platform::Text* label = text.Get()) label->text = "0/" + std::to_string(limit);
}

void LimitCharacter::ChangeText(int numberOfText) {
    platform::Text* label = text.Get();
    if (!label) return;
    // The colour tag comes first and stays open, so it tints the limit as well as the count.
    label->text = std::string(numberOfText == limit ? "<color=#FFD54F>" : "<color=white>") + std::to_string(numberOfText) + "/" +
                  std::to_string(limit);
}

}  // namespace brondel
