/*
 * Forwards translation lookups and the language-change event to the engine's localisation manager,
 * keeping no state here.
 */
#include "ui/Localization.h"

#include "engine/Localization.h"

namespace Velmora::UI {

std::string Localization::Translate(std::string_view key) { return Engine::LocalizationManager::GetTranslation(key); }

Engine::CallbackList<>& Localization::LanguageChanged() { return Engine::LocalizationManager::OnLocalizeEvent(); }

} // namespace Velmora::UI
