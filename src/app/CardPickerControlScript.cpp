/*
 * Shows the chosen card front and back and opens the picker to change them. A click goes to
 * ShowPicker, which hands the settings screen both current names, the tab to start on and a
 * callback; the callback comes back through SetFrontItemId and SetBackItemId, which store the
 * names and redraw the icons.
 */
#include "app/CardPickerControlScript.h"

#include "app/PreviewIcon.h"
#include "app/SettingsScreen.h"
#include "app/common/CustomizationManager.h"

void CardPickerControlScript::Awake() {
    const auto bind = [this](const Engine::ObjectHandle<Engine::GameObject>& pick, CardDesignTab tab) {
        if (auto* button = pick ? pick->GetComponent<Engine::UI::Button>() : nullptr)
            clicks.push_back(button->OnClick.Add([this, tab] { ShowPicker(tab); }));
    };
    bind(frontPickObject, CardDesignTab::Front);
    bind(backPickObject, CardDesignTab::Back);
}

void CardPickerControlScript::SetFrontItemId(const std::string& name) {
    // Stored before the checks, so the choice is kept even when there is no catalogue or icon to
    // preview it with.
    frontName = name;
    const CustomizationManager* catalogue = CustomizationManager::Instance();
    if (!catalogue || !frontIcon)
        return;
    const CardSkin& front = catalogue->GetCardFront(name);
    frontIcon->Sprite = front.previewSprite;
    frontIcon->Color = front.color;
}

void CardPickerControlScript::SetBackItemId(const std::string& name) {
    backName = name;
    const CustomizationManager* catalogue = CustomizationManager::Instance();
    if (catalogue && backIcon)
        PreviewIcon::Show(*backIcon, catalogue->GetCardBack(name), catalogue->GetCardBack(0));
}

void CardPickerControlScript::OnFrontClick() { ShowPicker(CardDesignTab::Front); }

void CardPickerControlScript::OnBackClick() { ShowPicker(CardDesignTab::Back); }

void CardPickerControlScript::ShowPicker(CardDesignTab tab) {
    if (!settings)
        return;
    // The picker may answer after this row is gone; the handle then tests false and the answer is
    // dropped, which a captured this could not detect.
    const Engine::ObjectHandle<CardPickerControlScript> self(this);
    settings->ShowCardDesignPanel(frontName, backName, tab == CardDesignTab::Back,
                                  [self](const std::string& frontId, const std::string& backId) {
                                      if (!self)
                                          return;
                                      self->SetFrontItemId(frontId);
                                      self->SetBackItemId(backId);
                                  });
}
