/*
 * Keeps a line of typed text and mirrors it into a label while the field holds the selection. A
 * press selects the field, which sets focused; from then on each Update folds the frame's typing
 * into the text through SetText. Return or a selection elsewhere leads to OnDeselect, which raises
 * OnEndEdit with the final text.
 */
#include "engine/ui/InputField.h"

#include <cctype>

#include "engine/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"

namespace Engine::UI {
namespace {

constexpr const char* Caret = "|";

// Drops the last UTF-8 character.
void DropLast(std::string& text) {
    while (!text.empty()) {
        // Continuation bytes look like 10xxxxxx, so popping goes on until a lead or ASCII byte is
        // gone: for C3 A9, A9 continues and C3 stops.
        const auto last = static_cast<unsigned char>(text.back());
        text.pop_back();
        if ((last & 0xC0) != 0x80)
            return;
    }
}

} // namespace

void InputField::SetText(std::string value) {
    if (value == text)
        return;
    SetTextWithoutNotify(std::move(value));
    OnValueChanged.Raise(text);
}

void InputField::SetTextWithoutNotify(std::string value) {
    text = std::move(value);
    Show();
}

void InputField::OnPointerDown(const PointerEventData& event) {
    Selectable::OnPointerDown(event);
    if (Interactable())
        Select();
}

void InputField::OnSelect() {
    Selectable::OnSelect();
    focused = true;
    Show();
}

void InputField::OnDeselect() {
    Selectable::OnDeselect();
    if (!focused)
        return;
    focused = false;
    Show();
    OnEndEdit.Raise(text);
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    Show();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    // Cleared before deselecting, so OnDeselect returns early and disabling raises no OnEndEdit.
    focused = false;
    if (EventSystem::CurrentSelected() == &Object())
        EventSystem::SetSelected(nullptr);
}

void InputField::Update() {
    if (!focused)
        return;
    std::string edited = text + Accepted(Input::InputString());
    if (Input::GetKeyDown(KeyCode::Backspace))
        DropLast(edited);
    // Runs before the Return check, so OnEndEdit sees this frame's typing; unchanged text raises
    // nothing.
    SetText(std::move(edited));
    if (Input::GetKeyDown(KeyCode::Return))
        EventSystem::SetSelected(nullptr);
}

std::string InputField::Accepted(const std::string& typed) const {
    if (ContentType == Content::Standard)
        return typed;
    std::string digits;
    // A minus counts only as the very first character: "-1-2" typed into an empty field gives
    // "-12".
    for (const char c : typed)
        if (std::isdigit(static_cast<unsigned char>(c)) || (c == '-' && text.empty() && digits.empty()))
            digits += c;
    return digits;
}

void InputField::Show() const {
    if (Label* label = TextComponent.Get())
        label->SetText(focused ? text + Caret : text);
    if (Graphic* placeholder = Placeholder.Get())
        placeholder->SetEnabled(text.empty() && !focused);
}

} // namespace Engine::UI
