/*
 * Runs the callback before returning, whatever the placement, without showing an ad.
 */
#include "app/SolitaireAdManager.h"

void SolitaireAdManager::ShowAdForPlacement(std::string_view, const std::function<void()>& completed) { completed(); }
