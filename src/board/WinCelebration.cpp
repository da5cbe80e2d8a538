/*
 * Starts the celebration of a won game. The trail is looked up first, and a randomly picked
 * template is instantiated only if the trail exists; if either is missing, the win screen is shown
 * directly. Otherwise the celebration's own end and the trail's skip both lead to one callback,
 * which destroys the celebration object and then shows the win screen.
 */
#include "board/WinCelebration.h"

#include <memory>

#include "board/DontClearWinAnimation.h"
#include "board/WinAnimation.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Templates.h"

using Engine::GameObject;
using Solitaire::Persistence::Entities::Game;

namespace {

// Keeps the celebration's links to the trail and to its own end while the celebration lives, so that nothing of
// an old celebration reacts once it is gone.
class CelebrationLinks : public Engine::Component {
public:
    Engine::Subscription completed;
    Engine::Subscription skipped;
};

DontClearWinAnimation* FindTrail() {
    GameObject* panel = Engine::Scene::Active().Find("UI Panel");
    // The search includes inactive children, because AddWinTrail leaves the trail object switched
    // off.
    return panel ? panel->GetComponentInChildren<DontClearWinAnimation>(true) : nullptr;
}

WinAnimation* InstantiateCelebration(std::span<const std::string> winAnimations) {
    if (winAnimations.empty())
        return nullptr;
    const auto chosen = Engine::Random::Range(0, static_cast<int32_t>(winAnimations.size()));
    GameObject* object = Engine::Templates::Instantiate(winAnimations[static_cast<size_t>(chosen)]);
    WinAnimation* celebration = object ? object->GetComponent<WinAnimation>() : nullptr;
    // An object without a WinAnimation could never report its end, so it is destroyed here and the
    // caller gets null.
    if (object && !celebration)
        object->Destroy();
    return celebration;
}

} // namespace

void StartWinCelebration(const std::vector<GameObject*>& cards, const Game& game,
                         std::span<const std::string> winAnimations, std::function<void(const Game&)> showWinScreen) {
    DontClearWinAnimation* trail = FindTrail();
    WinAnimation* celebration = trail ? InstantiateCelebration(winAnimations) : nullptr;
    if (!celebration) {
        Engine::Log::Error(trail ? "No win celebration to play" : "No win trail under \"UI Panel\"");
        showWinScreen(game);
        return;
    }
    const Engine::ObjectHandle<GameObject> object(celebration->Object());
    auto completed = [object, game, showWinScreen] {
        // Whichever ending comes second finds the object gone or being destroyed and returns, so
        // the win screen is shown once.
        if (!object || object->IsDestroying())
            return;
        object->Destroy();
        showWinScreen(game);
    };
    // The subscriptions live in a component of the celebration object itself, which ties their
    // lifetime to it.
    auto& links = celebration->Object().AddComponent<CelebrationLinks>();
    links.skipped = trail->Skipped.Add([&links, completed] {
        links.completed.Reset();
        completed();
    });
    // Both links are made before AnimateWin, so that an ending raised during that call is still
    // heard.
    links.completed = celebration->Completed.Add(completed);
    trail->EnableDontClearAnimation();
    // The trail camera draws only what lies on its layer.
    for (GameObject* card : cards)
        for (Engine::Renderer* renderer : card->GetComponentsInChildren<Engine::Renderer>(true))
            renderer->Layer = DontClearWinAnimation::TrailLayer;
    celebration->AnimateWin(cards);
}
