#pragma once

#include <string>

#include "engine/CallbackList.h"
#include "engine/ObjectHandle.h"
#include "engine/ui/Selectable.h"

namespace Engine::UI {

class Graphic;
class Label;

// A line of text the player types into. A press selects it for typing: the text typed each frame is added and
// the back-space key takes the last character away, while the label shows a caret at the end; the return key,
// or a press elsewhere, ends the editing. The placeholder shows while the text is empty.
class InputField : public Selectable {
public:
    enum class Content { Standard, IntegerNumber };

    ObjectHandle<Label> TextComponent;
    ObjectHandle<Graphic> Placeholder;
    Content ContentType = Content::Standard;
    CallbackList<const std::string&> OnValueChanged;
    CallbackList<const std::string&> OnEndEdit;

    const std::string& Text() const { return text; }
    // Setting the same text again changes nothing and tells nobody.
    void SetText(std::string value);
    void SetTextWithoutNotify(std::string value);
    bool IsFocused() const { return focused; }

    void OnPointerDown(const PointerEventData& event) override;
    void OnSelect() override;
    void OnDeselect() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    // What the content type lets through of typed text, for a field holding text.
    std::string Accepted(const std::string& typed) const;
    void Show() const;

    std::string text;
    bool focused = false;
};

} // namespace Engine::UI
