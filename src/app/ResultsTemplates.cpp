/*
 * Ties each results screen's name to the builder of its objects and to its screen type, so the
 * factory and the template store know it by the same name.
 */
#include "app/ResultsTemplates.h"

#include <string>

#include "app/DailyChallengeWinScreen.h"
#include "app/ForceUpdatePopup.h"
#include "app/GameOptionsScript.h"
#include "app/StatsScreen.h"
#include "app/WinScreen.h"
#include "engine/Templates.h"
#include "ui/UIScreenFactory.h"

namespace {

// TScreen can't be deduced from the arguments, so callers must name it.
template <class TScreen>
void Register(Velmora::UI::UIScreenFactory& factory, std::string name, Engine::Templates::Builder builder) {
    // The name is copied here and moved only on the next line, which is its last use.
    Engine::Templates::Register(name, std::move(builder));
    factory.Register<TScreen>(std::move(name));
}

} // namespace

void RegisterResultsTemplates(Velmora::UI::UIScreenFactory& factory) {
    using namespace ResultsTemplates;
    Register<WinScreen>(factory, "WinScreen", BuildWinScreen);
    Register<DailyChallengeWinScreen>(factory, "DailyChallengeWinScreen", BuildDailyChallengeWinScreen);
    // The dialog's own template is the standard one; its intent picks the layout.
    Register<GameOptionsScript>(factory, GameOptionsScript::StandardTemplate, BuildNewGamePopupStandard);
    // Only a template: the factory already has GameOptionsScript under the standard name.
    Engine::Templates::Register(GameOptionsScript::MinimalisticTemplate, BuildNewGamePopupMinimalistic);
    Register<StatsScreen>(factory, "StatsScreen", BuildStatsScreen);
    Register<ForceUpdatePopup>(factory, "ForceUpdatePopup", BuildForceUpdatePopup);
}
