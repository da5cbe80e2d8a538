/*
 * Builds and checks a screen under an inactive holder, then hands it over through Place. The
 * holder belongs to this object and goes with it; a placed screen has left the holder by then and
 * lives on.
 */
#include "ui/DormantScreen.h"

#include <stdexcept>

#include "engine/GameObject.h"
#include "platform/base/TypeName.h"

namespace Velmora::UI {
namespace {

Engine::GameObject& InactiveHolder() {
    Engine::GameObject& holder = Engine::GameObject::Create("DormantScreen");
    // Must come before anything is built under the holder, or the components would wake up at
    // once.
    holder.SetActive(false);
    return holder;
}

} // namespace

DormantScreen::DormantScreen(const ScreenRequest& request, IUIScreenPrefabProvider& provider, IUIScreenFactory& factory)
    : holder(InactiveHolder()) {
    try {
        const std::optional<std::string> prefab = provider.GetPrefabFor(*request.Type);
        if (!prefab)
            throw std::runtime_error("No template for the screen '" + TypeName(*request.Type) + "'");
        UIScreenWithoutIntent* built = &Build(*prefab, request, factory);
        // The override is asked of a built screen, so the default template has to be built first.
        // The replacement is checked for its type but not asked for a further override.
        if (const std::optional<std::string> override = request.PrefabOverride(*built)) {
            built->Object().Destroy();
            built = &Build(*override, request, factory);
        }
        screen = built;
    } catch (...) {
        // The destructor does not run when the constructor throws, so the holder is removed here.
        holder->Destroy();
        throw;
    }
}

DormantScreen::~DormantScreen() {
    if (holder)
        holder->Destroy();
}

UIScreenWithoutIntent& DormantScreen::Place(Engine::GameObject& parent) {
    if (!holder || holder->IsDestroying() || !screen || screen->Object().IsDestroying())
        throw std::runtime_error("The screen was destroyed before it was placed");
    screen->Object().SetParent(&parent);
    return *screen;
}

UIScreenWithoutIntent& DormantScreen::Build(const std::string& templateName, const ScreenRequest& request,
                                            IUIScreenFactory& factory) {
    UIScreenWithoutIntent* built = factory.Create(templateName, *holder);
    if (!built)
        throw std::runtime_error("The template '" + templateName + "' has no screen");
    // A screen of the wrong type is destroyed before the throw, so it does not linger in the
    // holder.
    if (!request.Matches(*built)) {
        built->Object().Destroy();
        throw std::runtime_error("The template '" + templateName + "' has no screen '" + TypeName(*request.Type) + "'");
    }
    return *built;
}

} // namespace Velmora::UI
