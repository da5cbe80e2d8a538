#pragma once

#include <string>

#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Vector.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

// The few steps every interface template is built from.
namespace CanvasBuilding {

Engine::UI::RectTransform& AddRect(Engine::GameObject& parent, std::string name);
// A rect of the given size whose pivot sits at anchor, moved by offset.
Engine::UI::RectTransform& Place(Engine::UI::RectTransform& rect, Engine::Vector2 anchor, Engine::Vector2 size,
                                 Engine::Vector2 offset = {});
// A rect over the whole of its parent, inset by the given canvas units.
Engine::UI::RectTransform& Fill(Engine::UI::RectTransform& rect, float inset = 0);
Engine::UI::Image& AddImage(Engine::GameObject& parent, std::string name, Engine::Color color);
// Centred text in rect.
Engine::UI::Label& AddLabel(Engine::UI::RectTransform& rect, float fontSize, Engine::Color color, bool bold);
// The label shows the term's translation, now and in every language the player picks later.
Engine::UI::Label& Localized(Engine::UI::Label& label, std::string term);

} // namespace CanvasBuilding
