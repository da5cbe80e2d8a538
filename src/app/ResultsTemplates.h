#pragma once

namespace Engine {
class GameObject;
}

namespace Velmora::UI {
class UIScreenFactory;
}

// The templates of the win screens, the new-game dialog, the statistics and the force-update popup.
void RegisterResultsTemplates(Velmora::UI::UIScreenFactory& factory);

// Their builders, by screen family.
namespace ResultsTemplates {

void BuildWinScreen(Engine::GameObject& root);
void BuildDailyChallengeWinScreen(Engine::GameObject& root);
void BuildNewGamePopupStandard(Engine::GameObject& root);
void BuildNewGamePopupMinimalistic(Engine::GameObject& root);
void BuildStatsScreen(Engine::GameObject& root);
void BuildForceUpdatePopup(Engine::GameObject& root);

} // namespace ResultsTemplates
