/*
 * Puts a term's translation into the label and remembers the language it was shown in, to skip
 * needless repeats.
 */
#include "engine/ui/Localize.h"

#include "engine/Localization.h"
#include "engine/ui/Label.h"

namespace Engine::UI {

void Localize::SetTerm(std::string value) {
    term = std::move(value);
    // Forgetting the language makes the new term show even though the language is unchanged; a
    // disabled component shows it in OnEnable.
    localizedCode.clear();
    if (IsActiveAndEnabled())
        OnLocalize(false);
}

void Localize::OnLocalize(bool force) {
    const std::string code = LocalizationManager::CurrentLanguageCode();
    if (term.empty() || (!force && code == localizedCode))
        return;
    if (Label* label = GetComponent<Label>()) {
        label->SetText(LocalizationManager::GetTranslation(term));
        localizedCode = code;
    }
}

void Localize::OnEnable() {
    languageChanged = LocalizationManager::OnLocalizeObjects().Add([this](bool force) { OnLocalize(force); });
    // Catches up with a language change that came while disabled.
    OnLocalize(false);
}

void Localize::OnDisable() { languageChanged.Reset(); }

} // namespace Engine::UI
