#pragma once

#include <functional>
#include <string>

#include "data/CatalogueTypes.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/controls/ButtonBase.h"

namespace brondel {

// One question of the chat board. A tap hides it, sends its key as the user's message and
// makes the board refuse taps until the answer is shown.
class QuestionItemView : public platform::Component {
    DECLARE_COMPONENT("Brondel.QuestionItemView")
public:
    static constexpr float kCharacterWidth = 20;
    static constexpr float kBaseWidth = 330;
    // An inline picture's tag is far longer than the picture it draws.
    static constexpr float kSpriteTagWidth = 180;
    // The reset button shows this long after the last question was asked.
    static constexpr double kResetDelay = 4.0;

    platform::Ref<platform::Text> question;
    platform::Ref<ButtonBase> onClick;
    platform::Ref<platform::Image> imgBg;
    int widthText = 600;
    bool isLast = false;
    std::function<void(const std::string&)> clickAction;
    std::string questionContent;

    void Init(const QuestionItem& data, std::function<void(const std::string&)> action, const std::string& bg, bool isLast);
    void DoAction();
    void OnReset() { gameObject().SetActive(true); }

    // The item's width for the label text it shows.
    static int WidthFor(const std::string& labelText);

protected:
    // The label follows the language; the width follows the label.
    void LateUpdate() override;

private:
    void FitWidth();
    std::string m_fittedText;
};

}  // namespace brondel
