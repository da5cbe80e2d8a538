/*
 * Answers lookups in the lists of looks by name or by index, and turns stored settings into names
 * that exist in the catalogue. Lookups by name fall back on ItemAt, which holds the rule for the
 * first and the empty item. Awake hands Preferences a resolver built on the same helpers, and
 * OnDestroy takes it away again.
 */
#include "app/common/CustomizationManager.h"

#include "gamedata/Preferences.h"

namespace {

using Solitaire::Persistence::Preferences;

template <class Item>
const Item& ItemAt(const std::vector<Item>& items, int index) {
    // Static, so the reference returned for an empty list stays valid after the call.
    static const Item none;
    if (items.empty()) {
        return none;
    }
    // With three items, an index of 3 or -1 gives item 0.
    return index >= 0 && index < static_cast<int>(items.size()) ? items[index] : items.front();
}

template <class Item>
const Item& ItemNamed(const std::vector<Item>& items, std::string_view name) {
    for (const Item& item : items) {
        // The first match wins when two items share a name.
        if (item.name == name) {
            return item;
        }
    }
    return ItemAt(items, 0);
}

// A stored name picks by name; without one the index stored by older versions picks.
template <class Item>
std::optional<std::string> ResolvedName(const std::vector<Item>& items, const std::string& storedName,
                                        int storedIndex) {
    if (items.empty()) {
        return std::nullopt;
    }
    // A stored name that is no longer in the list gives the first item's name; the stored index is
    // not consulted then.
    return storedName.empty() ? ItemAt(items, storedIndex).name : ItemNamed(items, storedName).name;
}

} // namespace

// The returned references point into the lists, so changing a list can leave them dangling.
const CardBack& CustomizationManager::GetCardBack(std::string_view name) const { return ItemNamed(CardBacks, name); }
const CardBack& CustomizationManager::GetCardBack(int index) const { return ItemAt(CardBacks, index); }
const CardSkin& CustomizationManager::GetCardFront(std::string_view name) const { return ItemNamed(CardFronts, name); }
const CardSkin& CustomizationManager::GetCardFront(int index) const { return ItemAt(CardFronts, index); }
const TableBackground& CustomizationManager::GetTableBackground(std::string_view name) const {
    return ItemNamed(TableBackgrounds, name);
}
const TableBackground& CustomizationManager::GetTableBackground(int index) const {
    return ItemAt(TableBackgrounds, index);
}

void CustomizationManager::Awake() {
    ComponentSingleton::Awake();
    Preferences::SetLookResolver([](Preferences::LookKind kind, const std::string& storedName, int32_t storedIndex) {
        // The catalogue is looked up at each call, so the resolver holds no pointer to a component
        // that may be gone.
        const CustomizationManager* catalogue = Instance();
        if (catalogue == nullptr) {
            return std::optional<std::string>();
        }
        switch (kind) {
        case Preferences::LookKind::CardBack: return ResolvedName(catalogue->CardBacks, storedName, storedIndex);
        case Preferences::LookKind::CardFront:
            // Fronts were always stored by name.
            return ResolvedName(catalogue->CardFronts, storedName, 0);
        case Preferences::LookKind::TableBackground:
            return ResolvedName(catalogue->TableBackgrounds, storedName, storedIndex);
        }
        return std::optional<std::string>();
    });
}

void CustomizationManager::OnDestroy() {
    // Another instance being destroyed must not remove the resolver while the current one is in
    // use.
    if (Instance() == this) {
        Preferences::SetLookResolver(nullptr);
    }
}
