/*
 * Forwards a component's requests to the scene that owns its object, so gameObject must be set
 * first; GameObject::Attach does that after the component's constructor has run. Registering a
 * message handler only appends to the component's own list.
 */
#include "engine/Component.h"

#include "engine/Scene.h"

namespace Engine {

const std::string& Component::Name() const { return gameObject->Name; }

void Component::SetEnabled(bool value) { gameObject->OwnerScene().SetEnabled(*this, value); }

RoutineHandle Component::StartRoutine(Routine routine) {
    return gameObject->OwnerScene().StartRoutine(*this, std::move(routine));
}

void Component::StopAllRoutines() { gameObject->OwnerScene().StopRoutines(*this); }

void Component::Destroy() { gameObject->OwnerScene().Destroy(*this); }

void Component::RegisterMessage(std::string method, std::function<void(const std::string&)> handler) {
    messageHandlers.push_back({std::move(method), std::move(handler)});
}

} // namespace Engine
