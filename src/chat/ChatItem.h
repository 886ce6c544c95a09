#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/gfx/Geometry.h"
#include "platform/routine/Routine.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace brondel {

// One row of the message list: the character's bubble at the left or the user's at the
// right, bound to a string-table key so it follows the language. The row's height is its
// bubble's plus a gap, set afresh on every fill, so a recycled row never keeps the height
// an earlier message gave it.
class ChatItem : public platform::Component {
    DECLARE_COMPONENT("Brondel.ChatItem")
public:
    static constexpr const char* kTable = "Tavrel";
    // Messages up to this many characters stay on one line in a bubble sized to them.
    static constexpr size_t kShortMessage = 37;
    static constexpr float kCharacterWidth = 20;
    static constexpr float kShortPadding = 100;
    static constexpr float kLineHeight = 80;
    static constexpr float kLongWidth = 580;
    static constexpr platform::Vector2 kDefaultFrame{160, 80};
    // The "Bye" bubble asks for an interstitial this long after it shows.
    static constexpr double kByeAdDelay = 1.2;

    platform::Ref<platform::Text> santaMess;
    platform::Ref<platform::Text> myMess;
    platform::Ref<platform::Image> frameMyMess;
    platform::Ref<platform::Image> frameSantaMess;
    platform::Ref<platform::RectTransform> rect;
    bool isSanta = false;
    platform::Ref<platform::GameObject> pa;
    // Space between this row's bubble and the next row's.
    float rowGap = 28;
    // Room between a bubble's edge and its text, each side.
    float textInset = 30;

    // The fill as a routine: fills at once, then waits one frame.
    void SetData(const std::string& mes, bool isSanta, bool defaultText);
    void SetData2(const std::string& mes, bool isSanta, bool defaultText);
    // The fill steps without what a newly sent message sets off (the "Bye" ad): for a row
    // that shows an earlier message again after scrolling back to it.
    void Present(const std::string& mes, bool isSanta, bool defaultText);
    platform::Vector2 GetLengthFrame(const std::string& mes, bool isSanta);
    void SetParent(platform::Ref<platform::GameObject> parent) { pa = std::move(parent); }

    // The height the row takes in the list.
    float RowHeight() const;
    const std::string& key() const { return m_key; }

    // The frame of a long message by the line count of its label.
    static float LongFrameHeight(int lineCount);
    // Characters a reader sees: tags left out, each inline picture counted as two.
    static size_t VisibleLength(const std::string& text);

protected:
    platform::Routine Fill(std::string mes, bool santa, bool defaultText);
    void Bind(platform::Text& label, const std::string& key);

    std::string m_key;
};

}  // namespace brondel
