#pragma once

namespace Velmora::UI {
class UIScreenFactory;
}

// The settings screen, the how-to-play screen, the three pickers and their option templates.
void RegisterSettingsTemplates(Velmora::UI::UIScreenFactory& factory);
