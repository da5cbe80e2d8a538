#pragma once

namespace Engine {
class GameObject;
}

namespace Velmora::UI {
class UIScreenFactory;
}

// The shell's screen templates, registered with the engine and named in the scene's screen pool.
void RegisterInterfaceTemplates(Velmora::UI::UIScreenFactory& factory);

// The invitation to another app of ours.
void BuildCrossPromoPopup(Engine::GameObject& root);
