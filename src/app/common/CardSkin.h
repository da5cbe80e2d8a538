#pragma once

#include <array>
#include <optional>
#include <string>

#include "engine/Color.h"
#include "engine/Sprite.h"
#include "model/Card.h"

// A card front design: one face a card, each suit's faces from the Two to the Ace.
struct CardSkin {
    std::string name;
    std::optional<Engine::Sprite> previewSprite;
    Engine::Color color;
    std::array<std::optional<Engine::Sprite>, 13> heartsCards;
    std::array<std::optional<Engine::Sprite>, 13> diamondsCards;
    std::array<std::optional<Engine::Sprite>, 13> clubsCards;
    std::array<std::optional<Engine::Sprite>, 13> spadesCards;

    // None for a suit or denomination outside the deck's.
    std::optional<Engine::Sprite> GetSpriteForCard(const Solitaire::Common::Card& card) const;
};
