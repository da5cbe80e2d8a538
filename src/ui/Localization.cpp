#include "ui/Localization.h"

namespace Velmora::UI {
namespace {

Localization::Translator& Current() {
    static Localization::Translator translator;
    return translator;
}

} // namespace

std::string Localization::Translate(std::string_view key) { return Current() ? Current()(key) : std::string(key); }

void Localization::SetTranslator(Translator translator) { Current() = std::move(translator); }

Engine::CallbackList<>& Localization::LanguageChanged() {
    static Engine::CallbackList<> changed;
    return changed;
}

} // namespace Velmora::UI
