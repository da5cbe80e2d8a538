#pragma once

namespace Velmora::UI {
class UIScreenFactory;
}

// The daily calendar's screen template.
void RegisterDailyTemplates(Velmora::UI::UIScreenFactory& factory);
