#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/common/BackgroundUIScript.h"
#include "app/common/BottomControlPanel.h"
#include "app/common/GameOptionsResult.h"
#include "app/common/SkinSet.h"
#include "app/common/TableBackground.h"
#include "engine/CallbackList.h"
#include "engine/GameObject.h"
#include "engine/ObjectHandle.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/Task.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "gamedata/Game.h"
#include "platform/base/ComponentSingleton.h"

// The in-game interface around the board: both button panels (every write goes to the portrait and the
// landscape one alike, so the hidden one is always current), the status label, the daily figures and the insets
// of the table area. The board and the screens reach the HUD only through it.
class UIManager : public Velmora::ComponentSingleton<UIManager> {
public:
    static constexpr const char* AnimatorTriggerAttracted = "Attracted";

    Engine::ObjectHandle<BackgroundUIScript> backgroundUi;
    // The table area; the game screen sets its top and bottom insets.
    Engine::ObjectHandle<Engine::UI::RectTransform> OffsetForUi;
    Engine::ObjectHandle<Engine::UI::Label> statusLabel;
    // The term of the status label's first part.
    std::string gameName = "main_hud_game_name";

    // True when the daily figures are shown, false when they are hidden.
    Engine::CallbackList<bool> ShowDailyStatsEvent;

    // The game screen hands over its panels when it loads.
    void SetPanels(Engine::ObjectHandle<BottomControlPanel> portrait,
                   Engine::ObjectHandle<BottomControlPanel> landscape);
    // Every newly dealt game.
    void OnStartGame();
    void UpdateStatusLabel();

    void SetScoreText(std::string text);
    void SetTimeText(std::string text);
    void SetMovesText(std::string text);
    void SetBottomButtonsEnabled(bool enabled);
    void SetAutocompleteButtonEnabled(bool enabled);
    // Shows or hides the shuffle buttons and remembers the choice in "ShowShuffleButton" for the next run.
    void SetShuffleButtonActive(bool active);
    void RestoreShuffleButtonState();
    void SetShuffleButtonInteractable(bool interactable);
    void SetTextNothingToShuffleActive(bool active);
    void SetTextNoMoreMovesActive(bool active);
    void AttractAttentionToHint();
    void UpdateUndoButton();
    void UpdateTimerContainers();
    void ShowDailyStats();
    void HideDailyStats();
    void SetTopOffsetForUi(float offset);
    void SetBottomOffsetForUi(float offset);

    // The shell's screens are built above the HUD, so the application hands over how each one opens.
    struct ScreenOpeners {
        std::function<void()> Settings;
        std::function<void(std::function<void(GameOptionsResult)>)> NewGame;
        std::function<void()> Daily;
        std::function<void(const Solitaire::Persistence::Entities::Game&)> WinScreen;
    };
    void SetScreenOpeners(ScreenOpeners openers);

    void ShowSettings();
    // The new-game dialog; callback receives the player's one choice.
    void ShowNewGameScreen(std::function<void(GameOptionsResult)> callback);
    void ShowDaily();
    void ShowWinScreen(const Solitaire::Persistence::Entities::Game& game);

    // ---- Looks: the table background, the skin sets and the foundation borders (UIManagerLooks.cpp) ----
    Engine::ObjectHandle<Engine::UI::Image> gameBackground;
    // Where a skin set's background object is built.
    Engine::ObjectHandle<Engine::GameObject> backgroundRoot;

    // Puts the chosen table look on screen now and whenever the settings change it; call before the first frame.
    void StartLooks();
    // With table pictures: the chosen picture, the first one standing in while it loads. Without: the skin set
    // stored as current, or the plain background in classic mode.
    Engine::Task<void> UpdateTableBackground();
    // The next skin set, none repeating until all others were shown.
    void SetRandomBackground();
    void UpdateFoundationBorders(const std::optional<Engine::Sprite>& foundationBorder);
    // Lets go of a downloaded table picture and shows the default background; OnDestroy calls it too.
    void CleanupPreviousBackground();
    // The board hands over its table's foundation border renderers whenever it builds a table.
    void SetBoardTable(std::vector<Engine::ObjectHandle<Engine::SpriteRenderer>> foundationBorders);
    // ---- end of looks ----

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    template <class Action>
    void ForEachPanel(Action action) const;

    ScreenOpeners screenOpeners;
    Engine::ObjectHandle<BottomControlPanel> bottomPanelPortrait;
    Engine::ObjectHandle<BottomControlPanel> bottomPanelLandscape;
    Engine::Subscription allowUndoChanged;
    Engine::Subscription enableTimerChanged;
    Engine::Subscription languageChanged;
    bool firstBackgroundUpdateSkipped = false;

    // ---- Looks (UIManagerLooks.cpp) ----
    void ShowSkinSet(const SkinSet& skinSet);

    std::optional<TableBackground> previousTableBackground;
    Engine::ObjectHandle<Engine::GameObject> previousBackground;
    std::vector<Engine::ObjectHandle<Engine::SpriteRenderer>> boardFoundationBorders;
    // Counts table background choices, so that a picture that finishes loading after a newer choice is dropped.
    int tableBackgroundChoice = 0;
    Engine::Subscription tableBackgroundChanged;
    // ---- end of looks ----
};
