/*
 * Types into an input field through injected text and keys and checks the text it keeps, its label
 * and placeholder, and the callbacks it fires. The fixture wires the field to two text children
 * and collects each reported value in a vector, so both the contents and the number of
 * notifications can be compared. Text is taken only while the field is focused, so tests call
 * Focus() before typing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/input/Input.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Selection.h"
#include "platform/ui/Text.h"

using namespace platform;

namespace {

class InputFieldTest : public testing_support::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        RectTransform& rt = Child(*canvas, {600, 100}, {}, "Field");
        field = &rt.gameObject().AddComponent<InputField>();
        label = &Child(rt, {600, 100}, {}, "Text").gameObject().AddComponent<Text>();
        hint = &Child(rt, {600, 100}, {}, "Placeholder").gameObject().AddComponent<Text>();
        field->textComponent = label->SelfRef<Text>();
        field->placeholder = hint->SelfRef<Graphic>();
        field->onValueChanged.AddListener([this](const std::string& t) { changes.push_back(t); }).Detach();
        field->onEndEdit.AddListener([this](const std::string& t) { ends.push_back(t); }).Detach();
        Frames(1);
    }
    Input& input() { return Input::Of(engine()); }
    void Type(const std::string& text) {
        input().InjectText(text);
        Frames(1);
    }
    void Backspace() {
        input().InjectKeyPress(KeyCode::Backspace);
        Frames(2);
    }
    // Calls the click handler directly, without a raycast or a frame, so the field is focused on
    // return unless it refuses.
    void Focus() {
        PointerEventData click = PointerAt({540, 960});
        field->OnPointerClick(click);
    }

    InputField* field = nullptr;
    Text* label = nullptr;
    Text* hint = nullptr;
    std::vector<std::string> changes;
    std::vector<std::string> ends;
};

TEST_F(InputFieldTest, TypingNeedsFocusAndTheLimitCountsCharactersNotBytes) {
    field->SetCharacterLimit(5);
    Type("ignored");
    EXPECT_EQ(field->text(), "");
    EXPECT_TRUE(hint->enabled());

    Focus();
    EXPECT_TRUE(field->isFocused());
    Type("añ");
    Type("日本語xyz");
    // "añ" uses two of the five places and the next input fills three, so "xyz" is cut off.
    EXPECT_EQ(field->text(), "añ日本語");
    EXPECT_EQ(label->text, "añ日本語");
    EXPECT_FALSE(hint->enabled());
    // One notification per accepted input, holding the text after the cut; the input typed without
    // focus brings none.
    EXPECT_EQ(changes, (std::vector<std::string>{"añ", "añ日本語"}));

    Backspace();
    Backspace();
    // Each backspace removes a whole character, here three bytes long, not a single byte.
    EXPECT_EQ(field->text(), "añ日");
    Type("😀!");
    // The emoji takes four bytes but one place, so 3 + 1 + 1 just reaches the limit of five.
    EXPECT_EQ(field->text(), "añ日😀!");
}

// The typed literal is split after \x80 because b is a hex digit and would otherwise be read as
// part of the escape.
TEST_F(InputFieldTest, BackspaceOnEmptyTextAndBrokenBytesLeaveValidText) {
    Focus();
    Backspace();
    EXPECT_EQ(field->text(), "");
    EXPECT_TRUE(changes.empty());
    // A stray continuation byte, a truncated sequence and control characters are dropped.
    Type(std::string("a\x80"
                     "b\t") +
         "\xE6\x97");
    EXPECT_EQ(field->text(), "ab");
    // Text set from code passes through the same filter as typed text.
    field->SetText("x\xC3");
    EXPECT_EQ(field->text(), "x");
}

TEST_F(InputFieldTest, IntegerFieldsKeepDigitsAndALeadingMinusOnly) {
    struct Case {
        const char* typed;
        const char* expected;
    };
    // Expected values are written without the limit, which the check applies itself: "-4-5" loses
    // its second minus to give "-45", then the limit of two leaves "-4". Digits outside ASCII are
    // dropped like any other character.
    const Case cases[] = {{"12a3", "123"}, {"-4-5", "-45"}, {"٣7", "7"}, {"1.5", "15"}, {" 0 ", "0"}};
    field->SetContentType(InputContentType::IntegerNumber);
    field->SetCharacterLimit(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        field->SetText("");
        Focus();
        Type(c.typed);
        const std::string expected = c.expected;
        EXPECT_EQ(field->text(), expected.substr(0, 2));
    }
    // A limit of 0 means no limit, so all four digits stay.
    field->SetCharacterLimit(0);
    field->SetText("7-12-3");
    EXPECT_EQ(field->text(), "7123");
}

TEST_F(InputFieldTest, DigitFieldsTakeNoSignAnywhere) {
    struct Case {
        const char* typed;
        const char* expected;
    };
    const Case cases[] = {{"-5", "5"}, {"+7", "7"}, {"1-2", "12"}, {"٣4", "4"}, {"--", ""}};
    field->SetContentType(InputContentType::Digits);
    field->SetCharacterLimit(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        field->SetText("");
        Focus();
        Type(c.typed);
        EXPECT_EQ(field->text(), c.expected);
    }
    // A text set before the type changed loses its sign too.
    field->SetContentType(InputContentType::Standard);
    field->SetText("-9");
    // Switching the type filters the existing text again, with no new input.
    field->SetContentType(InputContentType::Digits);
    EXPECT_EQ(field->text(), "9");
}

TEST_F(InputFieldTest, ReturnDeselectionAndDeactivationEndTheEditOnce) {
    Focus();
    Type("hello\nworld");
    // The line break ends the edit, and what follows it in the same input is discarded.
    EXPECT_EQ(field->text(), "hello");
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"hello"}));

    Focus();
    Selection::Of(engine()).SetSelected(&canvas->gameObject());
    EXPECT_FALSE(field->isFocused());
    field->DeactivateInputField();
    // Selecting another object already ended the second edit, so the explicit call after it must
    // not report a third.
    EXPECT_EQ(ends.size(), 2u);

    field->interactable = false;
    Focus();
    EXPECT_FALSE(field->isFocused());
}

TEST_F(InputFieldTest, LoweringTheLimitCutsTheTextAndClearEmptiesIt) {
    field->SetText("abcdef");
    field->SetCharacterLimit(3);
    EXPECT_EQ(field->text(), "abc");
    field->Clear();
    EXPECT_EQ(field->text(), "");
    EXPECT_TRUE(hint->enabled());
    // Changes made from code are reported too, each with the text after the cut.
    EXPECT_EQ(changes, (std::vector<std::string>{"abcdef", "abc", ""}));
}

}  // namespace
