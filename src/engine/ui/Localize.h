#pragma once

#include <string>

#include "engine/CallbackList.h"
#include "engine/Component.h"

namespace Engine::UI {

// Keeps the Label on its object showing the translation of Term, now and after every language change.
class Localize : public Component {
public:
    void SetTerm(std::string term);
    const std::string& Term() const { return term; }

    // Shows the translation unless it is already shown in the current language (force: shows it anyway).
    void OnLocalize(bool force);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::string term;
    // The language the label last showed the term in; empty when it shows no translation yet.
    std::string localizedCode;
    Subscription languageChanged;
};

} // namespace Engine::UI
