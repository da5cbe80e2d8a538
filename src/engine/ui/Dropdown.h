#pragma once

#include <string>
#include <vector>

#include "engine/CallbackList.h"
#include "engine/ObjectHandle.h"
#include "engine/ui/Selectable.h"

namespace Engine::UI {

class Label;

// Picks one of its options. A click opens the list of options below it, over everything else; a click on an
// option selects it and closes the list, a click anywhere else only closes it. The caption shows the selected
// option. OnValueChanged tells only real changes.
class Dropdown : public Selectable, public PointerClickHandler {
public:
    ObjectHandle<Label> CaptionText;
    // Canvas units.
    float ItemHeight = 40;
    CallbackList<int> OnValueChanged;

    const std::vector<std::string>& Options() const { return options; }
    void SetOptions(std::vector<std::string> value);
    int Value() const { return value; }
    // Clamped to the options.
    void SetValue(int newValue);
    void SetValueWithoutNotify(int newValue);

    bool IsExpanded() const { return list.Alive(); }
    void Show();
    void Hide();

    void OnPointerClick(const PointerEventData& event) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int Clamped(int newValue) const;
    void ShowCaption() const;
    GameObject& MakeLayer(std::string name, GameObject& parent, int sortingOrder);

    std::vector<std::string> options;
    int value = 0;
    ObjectHandle<GameObject> list;
    ObjectHandle<GameObject> blocker;
    std::vector<Subscription> clicks;
};

} // namespace Engine::UI
