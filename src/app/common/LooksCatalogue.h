#pragma once

#include <nlohmann/json.hpp>

class CustomizationManager;
class SolitaireResourceManager;

// Fills the catalogue and the loader's fallback sprites from a catalogue document whose pictures are assets named
// for Engine::Resources (PNG). Pictures that are missing leave their sprites unset and are reported in one log
// line, so the looks still work before the art is there.
void FillLooks(const nlohmann::json& document, CustomizationManager& catalogue, SolitaireResourceManager& loader);
