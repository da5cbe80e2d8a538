/*
 * Decides what lies behind the board. With table pictures in the catalogue, the chosen one is
 * loaded asynchronously over a placeholder; without them, a skin set is built from its template
 * and brings its card back and foundation border along. The name of the current skin set and the
 * indices still to be shown are kept in PlayerPrefs, so the random order continues across runs.
 * UpdateTableBackground has to store a first name before SetRandomBackground does anything.
 */
#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

#include "app/common/CustomizationManager.h"
#include "app/common/SolitaireAnalytics.h"
#include "app/common/SolitaireResourceManager.h"
#include "app/common/UIManager.h"
#include "engine/FireAndForget.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Templates.h"
#include "gamedata/Preferences.h"
#include "lib/TextForms.h"

namespace {

using Engine::PlayerPrefs;
using Solitaire::Persistence::Preferences;

constexpr std::string_view FirstSkinSetBackground = "Background_BG21";

// The skin sets not yet shown in this pass: "[0,3,5]", or all but the one on screen when the pass is over.
std::vector<int> SkinSetsLeft(const std::vector<SkinSet>& skinSets, const std::string& current) {
    const std::string stored = PlayerPrefs::GetString("BackgroundsLeft");
    if (!stored.empty()) {
        // With exceptions turned off, malformed text gives a discarded value that is no array, and
        // the code falls through to a new pass.
        const auto parsed = nlohmann::json::parse(stored, nullptr, false);
        if (parsed.is_array()) {
            std::vector<int> left;
            for (const auto& index : parsed) {
                // The catalogue may have changed since the list was stored: with five skin sets,
                // "[0,3,5]" becomes 0 and 3, because valid indices end at 4. If nothing valid is
                // left, a new pass begins.
                if (index.is_number_integer() && index.get<int>() >= 0 &&
                    index.get<int>() < static_cast<int>(skinSets.size())) {
                    left.push_back(index.get<int>());
                }
            }
            if (!left.empty()) {
                return left;
            }
        }
    }
    // With four skin sets and number 2 on screen, the new pass is 0, 1, 3. Leaving out the current
    // one prevents the same set from coming twice in a row.
    std::vector<int> all;
    for (int index = 0; index < static_cast<int>(skinSets.size()); ++index) {
        if (skinSets[index].Background != current) {
            all.push_back(index);
        }
    }
    return all;
}

} // namespace

void UIManager::StartLooks() {
    tableBackgroundChanged =
        Preferences::Instance().TableBackgroundChanged.Add([this] { Engine::FireAndForget(UpdateTableBackground()); });
    // The subscription reports later changes only, so the first look has to be asked for here.
    Engine::FireAndForget(UpdateTableBackground());
}

Engine::Task<void> UIManager::UpdateTableBackground() {
    CleanupPreviousBackground();
    const CustomizationManager* catalogue = CustomizationManager::Instance();
    if (catalogue == nullptr) {
        co_return;
    }
    const Preferences& preferences = Preferences::Instance();
    if (catalogue->GetTableBackgroundCount() == 0) {
        if (gameBackground) {
            // The image is for the plain background of classic mode; otherwise the skin set's own
            // object takes its place.
            gameBackground->Object().SetActive(preferences.ClassicMode());
        }
        if (preferences.ClassicMode()) {
            if (previousBackground) {
                previousBackground->Destroy();
            }
            UpdateFoundationBorders(catalogue->DefaultFoundationBorder);
            co_return;
        }
        std::string name = PlayerPrefs::GetString("DefaultBackground");
        // Nothing stored yet: the starting name is saved at once, since SetRandomBackground
        // returns early as long as it is empty.
        if (name.empty()) {
            name = FirstSkinSetBackground;
            PlayerPrefs::SetString("DefaultBackground", name);
            SolitaireAnalytics::TrackEvent("Background_First", "name", name);
        }
        const auto& skinSets = catalogue->SkinSets;
        if (skinSets.empty()) {
            co_return;
        }
        const auto named = std::find_if(skinSets.begin(), skinSets.end(),
                                        [&name](const SkinSet& skinSet) { return skinSet.Background == name; });
        // A stored name that the catalogue no longer has shows the first skin set; the stored name
        // itself is left unchanged.
        ShowSkinSet(named != skinSets.end() ? *named : skinSets.front());
        co_return;
    }

    // If choice 1 is still loading when the player picks again, the counter goes to 2, and the
    // first load finds 1 != 2 on resuming and leaves the screen alone.
    const int choice = ++tableBackgroundChoice;
    const TableBackground placeholder = catalogue->GetTableBackground(0);
    const TableBackground chosen = catalogue->GetTableBackground(preferences.TableBackground());
    std::optional<Engine::Sprite> sprite = placeholder.sprite;
    // A look with neither address nor embedded sprite skips the loading and shows the
    // placeholder's picture in its own colour.
    if (!Lib::IsBlank(chosen.url) || chosen.sprite) {
        if (gameBackground) {
            gameBackground->Sprite = placeholder.sprite;
            gameBackground->Color = placeholder.color;
        }
        // The component may be destroyed during the wait. The handle is a local of the task, so it
        // can be tested afterwards without touching the component.
        const Engine::ObjectHandle<UIManager> self(this);
        sprite = co_await SolitaireResourceManager::TryLoadSprite(chosen.sprite, chosen.url,
                                                                  SolitaireResourceManager::DefaultBackgroundSprite());
        // The handle must be tested first: the counter is a member and may be read only while the
        // component exists.
        if (!self || choice != tableBackgroundChoice) {
            co_return;
        }
    }
    if (gameBackground) {
        // The colour is set before the sprite is moved from on the next line. Without any sprite
        // the image turns transparent instead of showing a plain coloured area.
        gameBackground->Color = sprite ? chosen.color : SolitaireResourceManager::TransparentColor;
        gameBackground->Sprite = std::move(sprite);
    }
    if (backgroundUi && backgroundUi->dailyLogo) {
        backgroundUi->dailyLogo->Color = chosen.dailyChallengeColor;
    }
    // Remembered once the look is on screen, because CleanupPreviousBackground needs its address
    // to release the picture.
    previousTableBackground = chosen;
}

void UIManager::CleanupPreviousBackground() {
    if (previousTableBackground && !Lib::IsBlank(previousTableBackground->url)) {
        // The picture on screen is the downloaded one: it goes with the image's hold on it.
        std::optional<Engine::Sprite> shown = gameBackground ? gameBackground->Sprite : std::nullopt;
        // The image gives up its sprite first, and TryDestroySprite then empties the local copy,
        // so neither holds on to the picture.
        if (gameBackground) {
            gameBackground->Sprite.reset();
        }
        SolitaireResourceManager::TryDestroySprite(shown, previousTableBackground->url);
        previousTableBackground->sprite.reset();
    }
    if (gameBackground) {
        gameBackground->Sprite = SolitaireResourceManager::DefaultBackgroundSprite();
        // Resets the tint as well, which may be the last look's colour or transparent.
        gameBackground->Color = SolitaireResourceManager::DefaultColor;
    }
}

void UIManager::SetRandomBackground() {
    const CustomizationManager* catalogue = CustomizationManager::Instance();
    const std::string current = PlayerPrefs::GetString("DefaultBackground");
    // With at most one background there is nothing to change to.
    if (catalogue == nullptr || catalogue->GetBackgroundCount() <= 1 || current.empty()) {
        return;
    }
    std::vector<int> bag = SkinSetsLeft(catalogue->SkinSets, current);
    if (bag.empty()) {
        return;
    }
    const int position = Engine::Random::Range(0, static_cast<int>(bag.size()));
    const SkinSet& picked = catalogue->SkinSets[bag[position]];
    // From 0, 1, 3 with position 1, set 1 is shown and "[0,3]" is stored. When the last index is
    // taken, an empty text is stored, which makes the next call start a new pass.
    bag.erase(bag.begin() + position);
    PlayerPrefs::SetString("BackgroundsLeft", bag.empty() ? std::string() : nlohmann::json(bag).dump());
    ShowSkinSet(picked);
    // Stored so that UpdateTableBackground shows the same set again and the next new pass leaves
    // it out.
    PlayerPrefs::SetString("DefaultBackground", picked.Background);
    SolitaireAnalytics::TrackEvent("Background_Changed", "name", picked.Background);
}

void UIManager::ShowSkinSet(const SkinSet& skinSet) {
    if (previousBackground) {
        previousBackground->Destroy();
    }
    previousBackground = Engine::Templates::Instantiate(skinSet.Background, backgroundRoot.Get());
    // The skin set's card back replaces the one in the preferences.
    Preferences::Instance().SetCardBack(skinSet.CardBack.name);
    UpdateFoundationBorders(skinSet.FoundationBorder);
}

void UIManager::UpdateFoundationBorders(const std::optional<Engine::Sprite>& foundationBorder) {
    // A skin set without a border leaves the borders on the table as they are.
    if (!foundationBorder) {
        return;
    }
    for (const auto& border : boardFoundationBorders) {
        // The handles can outlive the renderers of a table that is gone, so each is tested before
        // writing.
        if (border) {
            border->Sprite = *foundationBorder;
        }
    }
}

void UIManager::SetBoardTable(std::vector<Engine::ObjectHandle<Engine::SpriteRenderer>> foundationBorders) {
    // Replaces the whole list, so the renderers of an earlier table get no further writes.
    boardFoundationBorders = std::move(foundationBorders);
}
