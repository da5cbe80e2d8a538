#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/common/CardBack.h"
#include "app/common/CardSkin.h"
#include "app/common/SkinSet.h"
#include "app/common/TableBackground.h"
#include "engine/Sprite.h"
#include "platform/base/ComponentSingleton.h"

// The catalogue of looks, fixed for the run. A lookup by a name not in the catalogue, or by an index out of range,
// gives the first item (an empty item when the list is empty). While it lives it resolves the look names of the
// settings.
class CustomizationManager : public Velmora::ComponentSingleton<CustomizationManager> {
public:
    std::vector<::CardBack> CardBacks;
    std::vector<CardSkin> CardFronts;
    std::vector<::TableBackground> TableBackgrounds;
    std::vector<SkinSet> SkinSets;
    std::optional<Engine::Sprite> DefaultFoundationBorder;

    const ::CardBack& GetCardBack(std::string_view name) const;
    const ::CardBack& GetCardBack(int index) const;
    const CardSkin& GetCardFront(std::string_view name) const;
    const CardSkin& GetCardFront(int index) const;
    const ::TableBackground& GetTableBackground(std::string_view name) const;
    const ::TableBackground& GetTableBackground(int index) const;

    int GetCardBackCount() const { return static_cast<int>(CardBacks.size()); }
    int GetCardFrontCount() const { return static_cast<int>(CardFronts.size()); }
    int GetTableBackgroundCount() const { return static_cast<int>(TableBackgrounds.size()); }
    // The skin sets.
    int GetBackgroundCount() const { return static_cast<int>(SkinSets.size()); }

protected:
    void Awake() override;
    void OnDestroy() override;
};
