/*
 * Drives an InputField and a Dropdown with simulated clicks, typed text and keys, and checks both
 * the text shown and the events raised. Both controls are added to the same box and show their
 * state through the Label inside it. Type feeds input and runs a frame, while Click selects or
 * opens a control. The callbacks collect their values in vectors, so unwanted or repeated events
 * show up too.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CanvasScene.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"

namespace {

using Engine::Input;
using Engine::KeyCode;
using testing::ElementsAre;
using testing::IsEmpty;

struct TextEntryTest : testing::Test, CanvasScene {
    // Covers (50, 200) to (250, 240).
    Engine::UI::Image& box = AddImage("box", Root(), 50, 200, 200, 40, {1, 1, 1, 1});
    // Must follow box, because AddText adds the label inside it.
    Engine::UI::Label& text = AddText();

    Engine::UI::Label& AddText() {
        auto& area = Add("text", box.Object(), 0, 0, 0, 0);
        area.Stretch();
        return area.Object().AddComponent<Engine::UI::Label>();
    }

    // One frame in which the player types text and presses keys.
    void Type(const std::string& typed, std::vector<KeyCode> keys = {}) {
        // Text and keys are fed in between the start of the input frame and RunFrames, so that
        // frame sees them. Releasing the keys afterwards lets a later call press the same key
        // anew.
        Input::BeginFrame();
        Input::AddText(typed);
        for (const KeyCode key : keys)
            Input::PressKey(key);
        loop.RunFrames(1);
        for (const KeyCode key : keys)
            Input::ReleaseKey(key);
    }
};

TEST_F(TextEntryTest, InputFieldTakesTypingOnceSelectedAndEndsOnReturn) {
    auto& field = box.Object().AddComponent<Engine::UI::InputField>();
    field.TextComponent = &text;
    field.ContentType = Engine::UI::InputField::Content::IntegerNumber;
    std::vector<std::string> changes;
    std::vector<std::string> ends;
    const auto changed = field.OnValueChanged.Add([&](const std::string& value) { changes.push_back(value); });
    const auto ended = field.OnEndEdit.Add([&](const std::string& value) { ends.push_back(value); });
    Type("7");
    EXPECT_EQ(field.Text(), "") << "not selected";
    Click({100, 220});
    EXPECT_TRUE(field.IsFocused());
    // The integer field drops the letter, so the text becomes "12" and a single change is reported
    // for the whole input.
    Type("1a2");
    Type("", {KeyCode::Backspace});
    Type("3");
    // The bar is the caret, shown in the label only while the field has focus; the reported values
    // do not contain it.
    EXPECT_EQ(text.Text(), "13|");
    Type("", {KeyCode::Return});
    EXPECT_FALSE(field.IsFocused());
    EXPECT_EQ(text.Text(), "13");
    EXPECT_THAT(changes, ElementsAre("12", "1", "13"));
    EXPECT_THAT(ends, ElementsAre("13"));
    field.SetText("13");
    EXPECT_EQ(changes.size(), 3u) << "the same text again";
}

TEST_F(TextEntryTest, APressElsewhereEndsTheEditing) {
    auto& field = box.Object().AddComponent<Engine::UI::InputField>();
    field.TextComponent = &text;
    std::vector<std::string> ends;
    const auto ended = field.OnEndEdit.Add([&](const std::string& value) { ends.push_back(value); });
    Click({100, 220});
    // In UTF-8 the é takes two bytes, so leaving exactly "h" shows that Backspace removes a whole
    // character.
    Type("hé");
    Type("", {KeyCode::Backspace});
    // The box ends at x 250, so this press falls outside it; it ends the edit as Return does and
    // reports the text.
    Click({300, 20});
    EXPECT_FALSE(field.IsFocused());
    EXPECT_THAT(ends, ElementsAre("h"));
}

TEST_F(TextEntryTest, DropdownOpensOnAClickAndSelectsTheOptionClicked) {
    auto& dropdown = box.Object().AddComponent<Engine::UI::Dropdown>();
    dropdown.CaptionText = &text;
    dropdown.SetOptions({"Easy", "Medium", "Hard"});
    std::vector<int> told;
    const auto subscription = dropdown.OnValueChanged.Add([&](int value) { told.push_back(value); });
    // Setting the options shows the first one in the caption at once, without an event: told holds
    // only the later choice.
    EXPECT_EQ(text.Text(), "Easy");
    Click({100, 220});
    EXPECT_TRUE(dropdown.IsExpanded());
    loop.RunFrames(1);
    // The list hangs below the box, 40 units an option: "Hard" covers 80 to 120.
    Click({100, 100});
    EXPECT_FALSE(dropdown.IsExpanded());
    EXPECT_EQ(dropdown.Value(), 2);
    EXPECT_EQ(text.Text(), "Hard");
    loop.RunFrames(1);
    Click({100, 220});
    loop.RunFrames(1);
    // Outside both the box and the list: it closes the list and leaves the value alone.
    Click({390, 290});
    EXPECT_FALSE(dropdown.IsExpanded()) << "a click outside the list";
    loop.RunFrames(1);
    // "Hard" was listed at this point; a list that still took presses would report a second
    // choice.
    Click({100, 100});
    EXPECT_FALSE(dropdown.IsExpanded()) << "a click where the list was";
    EXPECT_THAT(told, ElementsAre(2));
}

} // namespace
