/*
 * Keeps the HUD in step with the game and the preferences. Setters write through one helper that
 * visits both button panels, so they have no effect on a panel until SetPanels has handed it over;
 * SetPanels then brings the shuffle, undo and timer parts up to date itself. Between OnEnable and
 * OnDisable, changes of the undo and timer preferences and of the language call the matching
 * update method. Opening a screen is passed on to a function supplied from outside, and Start
 * hands over to the looks code.
 */
#include "app/common/UIManager.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <string_view>

#include "app/common/CustomizationManager.h"
#include "app/common/DailyStatsPanel.h"
#include "app/common/SolitaireAnalytics.h"
#include "app/common/SolitaireAnalyticsEvents.h"
#include "engine/PlayerPrefs.h"
#include "gamedata/Preferences.h"
#include "ui/Localization.h"

namespace {

using Solitaire::Persistence::Preferences;

// The value under this key is text, "True" or "False", which ParsesAsTrue reads back.
constexpr std::string_view ShowShuffleButtonKey = "ShowShuffleButton";

// The status label names the game kind in the player's language.
const std::map<Preferences::GameType, std::string_view> GameTypeTerms{
    {Preferences::GameType::Winnable, "main_hud_winnable_deck"},
    {Preferences::GameType::Random, "main_hud_random_deck"},
    {Preferences::GameType::DailyChallenge, "main_hud_daily_challenge"},
};

// A boolean's text in any case, blanks around it allowed; anything else (nothing stored included) is false.
bool ParsesAsTrue(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return false;
    // For two blanks, TRUE and a line break, first is 2 and the last non-blank is 5, so 5 - 2 + 1
    // = 4 characters remain. The last search cannot fail, since the first one found a non-blank.
    text = text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
    // The length must be checked first: std::equal runs for the length of the text and would read
    // past the literal if the text were longer.
    return text.size() == 4 && std::equal(text.begin(), text.end(), "true", [](char a, char b) {
               // The cast is needed because std::tolower is undefined for negative values, which a
               // plain char can hold.
               return std::tolower(static_cast<unsigned char>(a)) == b;
           });
}

void SetObjectActive(const Engine::ObjectHandle<Engine::GameObject>& object, bool active) {
    if (object)
        object->SetActive(active);
}

void SetInteractable(const Engine::ObjectHandle<Engine::UI::Button>& button, bool interactable) {
    if (button)
        button->SetInteractable(interactable);
}

// Switches the whole object that carries the component, not just the component. An empty handle is
// skipped, so a panel may lack the part.
template <class T>
void SetObjectActive(const Engine::ObjectHandle<T>& component, bool active) {
    if (component)
        component->Object().SetActive(active);
}

void SetText(const Engine::ObjectHandle<Engine::UI::Label>& label, const std::string& text) {
    if (label)
        label->SetText(text);
}

} // namespace

// Visits portrait first, then landscape, and skips an empty handle. The action runs at once, so
// lambdas may capture the caller's locals by reference.
template <class Action>
void UIManager::ForEachPanel(Action action) const {
    for (BottomControlPanel* panel : {bottomPanelPortrait.Get(), bottomPanelLandscape.Get()}) {
        if (panel)
            action(*panel);
    }
}

void UIManager::SetPanels(Engine::ObjectHandle<BottomControlPanel> portrait,
                          Engine::ObjectHandle<BottomControlPanel> landscape) {
    // Both handles must be stored first, because the calls below reach the panels through them.
    bottomPanelPortrait = portrait;
    bottomPanelLandscape = landscape;
    RestoreShuffleButtonState();
    SetShuffleButtonInteractable(true);
    SetTextNothingToShuffleActive(false);
    UpdateUndoButton();
    UpdateTimerContainers();
}

void UIManager::OnStartGame() {
    const Preferences& preferences = Preferences::Instance();
    UpdateUndoButton();
    SetBottomButtonsEnabled(true);
    // The first call still reports a surfacing and stores its choice, even when the second hides the button again.
    SetShuffleButtonActive(!preferences.VegasScoring());
    // With permanent surfacing off, the button ends hidden and "False" is what stays stored. With
    // it on, Vegas scoring alone decides.
    if (!preferences.PermanentShuffleButtonSurfacing())
        SetShuffleButtonActive(false);
    SetShuffleButtonInteractable(true);
    SetTextNothingToShuffleActive(false);

    // Skin sets stand in for table pictures in a catalogue without any. The app's start count is not kept yet, so
    // every run counts as the first: its first game keeps the starting skin set.
    const CustomizationManager* catalogue = CustomizationManager::Instance();
    if (catalogue && catalogue->GetTableBackgroundCount() == 0 && !preferences.ClassicMode()) {
        // The flag belongs to this component. With skin sets in use and classic mode off, game one
        // just sets it, and game two is the first to change the background.
        if (firstBackgroundUpdateSkipped)
            SetRandomBackground();
        else
            firstBackgroundUpdateSkipped = true;
    }
    UpdateStatusLabel();
}

void UIManager::UpdateStatusLabel() {
    if (!statusLabel)
        return;
    using Velmora::UI::Localization;
    const auto kind = GameTypeTerms.find(Preferences::Instance().GameInfo());
    // A game kind without a term leaves the second part empty, so the label then ends with the
    // dash.
    statusLabel->SetText(Localization::Translate(gameName) + " - " +
                         (kind == GameTypeTerms.end() ? std::string() : Localization::Translate(kind->second)));
}

void UIManager::SetScoreText(std::string text) {
    ForEachPanel([&](const BottomControlPanel& panel) { SetText(panel.scoreText, text); });
}

void UIManager::SetTimeText(std::string text) {
    ForEachPanel([&](const BottomControlPanel& panel) { SetText(panel.timeText, text); });
}

void UIManager::SetMovesText(std::string text) {
    ForEachPanel([&](const BottomControlPanel& panel) { SetText(panel.movesText, text); });
}

void UIManager::SetBottomButtonsEnabled(bool enabled) {
    ForEachPanel([&](BottomControlPanel& panel) { panel.SetEnabled(enabled); });
}

void UIManager::SetAutocompleteButtonEnabled(bool enabled) {
    ForEachPanel([&](const BottomControlPanel& panel) { SetObjectActive(panel.autocompleteButton, enabled); });
}

void UIManager::SetShuffleButtonActive(bool active) {
    // Each call with true reports again while permanent surfacing is off; hiding reports nothing.
    if (active && !Preferences::Instance().PermanentShuffleButtonSurfacing())
        SolitaireAnalytics::TrackEvent(SolitaireAnalyticsEvents::ShuffleSurface);
    ForEachPanel([&](const BottomControlPanel& panel) { SetObjectActive(panel.shuffleButton, active); });
    // Stored even when no panel is set, so the choice does not depend on the panels being loaded.
    Engine::PlayerPrefs::SetString(ShowShuffleButtonKey, active ? "True" : "False");
    Engine::PlayerPrefs::Save();
}

void UIManager::RestoreShuffleButtonState() {
    // Restoring goes through the normal setter: it writes the value back, and a restored true
    // counts as a surfacing unless surfacing is permanent. Permanent surfacing wins over a stored
    // "False" and replaces it with "True".
    SetShuffleButtonActive(Preferences::Instance().PermanentShuffleButtonSurfacing() ||
                           ParsesAsTrue(Engine::PlayerPrefs::GetString(ShowShuffleButtonKey)));
}

void UIManager::SetShuffleButtonInteractable(bool interactable) {
    ForEachPanel([&](const BottomControlPanel& panel) { SetInteractable(panel.shuffleButton, interactable); });
}

void UIManager::SetTextNothingToShuffleActive(bool active) {
    ForEachPanel([&](const BottomControlPanel& panel) { SetObjectActive(panel.nothingToShuffle, active); });
}

void UIManager::SetTextNoMoreMovesActive(bool active) {
    ForEachPanel([&](const BottomControlPanel& panel) { SetObjectActive(panel.textNoMoreMoves, active); });
}

void UIManager::AttractAttentionToHint() {
    ForEachPanel([](const BottomControlPanel& panel) {
        // Unlike the other writes, this one is a passing animation rather than a state, so a panel
        // that is not active in the hierarchy is left out.
        if (panel.Object().ActiveInHierarchy() && panel.hintAnimator)
            panel.hintAnimator->SetTrigger(AnimatorTriggerAttracted);
    });
}

void UIManager::UpdateUndoButton() {
    const bool allowUndo = Preferences::Instance().AllowUndo();
    ForEachPanel([&](const BottomControlPanel& panel) { SetInteractable(panel.undoButton, allowUndo); });
}

void UIManager::UpdateTimerContainers() {
    const bool enableTimer = Preferences::Instance().EnableTimer();
    ForEachPanel([&](const BottomControlPanel& panel) { SetObjectActive(panel.timerContainer, enableTimer); });
}

void UIManager::ShowDailyStats() {
    ForEachPanel([](const BottomControlPanel& panel) {
        // Showing uses the panel's own Show, whereas HideDailyStats merely switches its object
        // off.
        if (panel.dailyStats)
            panel.dailyStats->Show();
    });
    if (backgroundUi)
        SetObjectActive(backgroundUi->dailyLogo, true);
    // Raised last, so listeners find the panels and the logo already switched.
    ShowDailyStatsEvent.Raise(true);
}

void UIManager::HideDailyStats() {
    ForEachPanel([](const BottomControlPanel& panel) { SetObjectActive(panel.dailyStats, false); });
    if (backgroundUi)
        SetObjectActive(backgroundUi->dailyLogo, false);
    ShowDailyStatsEvent.Raise(false);
}

void UIManager::SetTopOffsetForUi(float offset) {
    // The inset is negated because the top edge moves down for a positive offset: 120 is stored as
    // -120, while the bottom setter stores 120 as it is. The x value is kept.
    if (OffsetForUi)
        OffsetForUi->SetOffsetMax({OffsetForUi->OffsetMax().X, -offset});
}

void UIManager::SetBottomOffsetForUi(float offset) {
    if (OffsetForUi)
        OffsetForUi->SetOffsetMin({OffsetForUi->OffsetMin().X, offset});
}

// The settings, daily and results screens come with their own changes; until then these only say so.

void UIManager::SetScreenOpeners(ScreenOpeners openers) { screenOpeners = std::move(openers); }

void UIManager::ShowSettings() {
    if (screenOpeners.Settings)
        screenOpeners.Settings();
}

void UIManager::ShowNewGameScreen(std::function<void(GameOptionsResult)> callback) {
    // Without an opener the callback is dropped and never called, so a caller must not count on an
    // answer.
    if (screenOpeners.NewGame)
        screenOpeners.NewGame(std::move(callback));
}

void UIManager::ShowDaily() {
    if (screenOpeners.Daily)
        screenOpeners.Daily();
}

void UIManager::ShowWinScreen(const Solitaire::Persistence::Entities::Game& game) {
    if (screenOpeners.WinScreen)
        screenOpeners.WinScreen(game);
}

void UIManager::Start() { StartLooks(); }

void UIManager::OnEnable() {
    Preferences& preferences = Preferences::Instance();
    // The callbacks capture this, so their subscriptions are held in members and released in
    // OnDisable; a callback outliving the component would use a dead pointer.
    allowUndoChanged = preferences.AllowUndoChanged.Add([this] { UpdateUndoButton(); });
    enableTimerChanged = preferences.EnableTimerChanged.Add([this] { UpdateTimerContainers(); });
    languageChanged = Velmora::UI::Localization::LanguageChanged().Add([this] { UpdateStatusLabel(); });
}

void UIManager::OnDisable() {
    allowUndoChanged.Reset();
    enableTimerChanged.Reset();
    languageChanged.Reset();
}

void UIManager::OnDestroy() { CleanupPreviousBackground(); }
