/*
 * Converts the safe area into anchor fractions of the screen, at start and again on each screen
 * change. The flags in mode choose which edges follow it.
 */
#include "app/common/SafeArea.h"

#include "ui/ScreenConfigsProvider.h"
#include "ui/ScreenManager.h"

void SafeArea::Start() {
    // Without a screen manager the rect is still fitted once below, but does not follow later
    // changes.
    if (auto* screens = Velmora::ScreenManager::Instance())
        screenChanged = screens->ScreenChanged.Add([this] { OnScreenChanged(); });
    rectTransform = GetComponent<Engine::UI::RectTransform>();
    OnScreenChanged();
}

void SafeArea::OnScreenChanged() {
    if (!rectTransform)
        return;
    const Engine::Rect safe = Velmora::ScreenConfigsProvider::SafeArea();
    const Velmora::NativeScreenConfigs screen = Velmora::ScreenConfigsProvider::ScreenConfigs();
    // Guards the divisions below; the anchors keep their last values until a call finds a real
    // size.
    if (screen.width <= 0 || screen.height <= 0)
        return;
    const auto width = static_cast<float>(screen.width);
    const auto height = static_cast<float>(screen.height);
    // On a screen 2000 high with a safe area from Y 100 and 1800 high, the vertical anchors become
    // 0.05 and 0.95 when Bottom and Top are set.
    rectTransform->SetAnchorMin({HasFlag(mode, SafeAreaMode::Left) ? safe.X / width : 0,
                                 HasFlag(mode, SafeAreaMode::Bottom) ? safe.Y / height : 0});
    rectTransform->SetAnchorMax({HasFlag(mode, SafeAreaMode::Right) ? (safe.X + safe.Width) / width : 1,
                                 HasFlag(mode, SafeAreaMode::Top) ? (safe.Y + safe.Height) / height : 1});
}
