#pragma once

#include <string>

#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Vector.h"
#include "engine/ui/Button.h"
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

// ---- The shell's panels: a light panel over the dimmed game, with buttons of one look ----

namespace Palette {
constexpr Engine::Color Backdrop{0, 0, 0, 0.6f};
constexpr Engine::Color PanelEdge{0.72f, 0.70f, 0.66f, 1};
constexpr Engine::Color PanelFill{0.97f, 0.96f, 0.93f, 1};
constexpr Engine::Color TitleText{0.12f, 0.12f, 0.14f, 1};
constexpr Engine::Color MessageText{0.30f, 0.30f, 0.33f, 1};
constexpr Engine::Color PrimaryFill{0.13f, 0.47f, 0.80f, 1};
constexpr Engine::Color SecondaryFill{0.52f, 0.55f, 0.58f, 1};
constexpr Engine::Color ButtonText{1, 1, 1, 1};
} // namespace Palette

// A label that shows the translation of term, now and after every change of language.
Engine::UI::Label& AddLocalizedLabel(Engine::UI::RectTransform& rect, float fontSize, Engine::Color color, bool bold,
                                     std::string term);
// Stretches root over the screen, lays a backdrop over it that takes every tap, and a light panel of size in its
// middle; gives the panel's inside, where the parts go.
Engine::GameObject& AddDimmedPanel(Engine::GameObject& root, Engine::Vector2 size);
// A filled rect that clicks, with its caption over the whole of it.
struct TextButton {
    Engine::UI::Button& Button;
    Engine::UI::Label& Caption;
};
TextButton AddTextButton(Engine::UI::RectTransform& rect, Engine::Color fill, float fontSize);
// The same with its caption showing the translation of term.
TextButton AddTextButton(Engine::UI::RectTransform& rect, Engine::Color fill, float fontSize, std::string term);
// A button of the panels' size in a lower corner of panel: side 0 the left one, 1 the right one.
TextButton AddCornerButton(Engine::GameObject& panel, std::string name, Engine::Color fill, float side, float fontSize);
// The same with its caption showing the translation of term.
TextButton AddCornerButton(Engine::GameObject& panel, std::string name, Engine::Color fill, float side, float fontSize,
                           std::string term);
// A line two canvas units thin along the bottom of parent, as between the rows of a table.
void AddBottomLine(Engine::GameObject& parent, Engine::Color color);

} // namespace CanvasBuilding
