#include "app/common/UIManager.h"

// The table's looks are put on screen by their own change; until it lands the table keeps the camera's cloth.

void UIManager::UpdateTableBackground() {}

void UIManager::SetRandomBackground() {}

void UIManager::UpdateFoundationBorders(const std::optional<Engine::Sprite>& foundationBorder) {
    (void)foundationBorder;
}

void UIManager::CleanupPreviousBackground() {}
