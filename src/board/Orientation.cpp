/*
 * Answers from the screen manager when there is one, otherwise by comparing the screen's sides.
 */
#include "board/Orientation.h"

#include "engine/Screen.h"
#include "ui/ScreenManager.h"

bool IsPortraitOrientation() {
    if (const auto* screens = Velmora::ScreenManager::Instance())
        return screens->IsPortraitOrientation();
    return Engine::Screen::Height() >= Engine::Screen::Width();
}
