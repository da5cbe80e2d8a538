/*
 * Creates the game model and builds the board that shows it. NewGame, ResumeGame and Test each
 * make a model and end in SetupGameObjects, which builds the table, the pile views and the card
 * views in that order and then attaches the events. The cards and stacks lists lead from the model
 * to its objects, and the deal animation relies on them. Card and model subscriptions last until
 * the next build, scene subscriptions from OnEnable to OnDisable.
 */
#include "board/SolitaireSessionScript.h"

#include <stdexcept>

#include "app/common/UIManager.h"
#include "board/AnimationSettingsScript.h"
#include "board/CardScript.h"
#include "board/Orientation.h"
#include "board/StackScript.h"
#include "board/TableScript.h"
#include "engine/Audio.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/WorldTransform.h"
#include "gamedata/Preferences.h"
#include "model/DealThreeSolitaire.h"
#include "records/DatabaseManager.h"
#include "records/Snapshot.h"
#include "ui/ScreenManager.h"

using Engine::GameObject;
using Engine::ObjectHandle;
using Solitaire::Common::Card;
using Solitaire::Common::Deck;
using Solitaire::Common::Stack;
using Solitaire::Games::Solitaire::DealThreeSolitaire;
using Solitaire::Persistence::Preferences;
using Solitaire::Persistence::GameState::Snapshot;

namespace {

constexpr const char* SessionTableRoot = "SessionTableRoot";
// The table lies far behind what flies over it.
constexpr float TableDepth = 5000;

// A missing template throws, so a caller never gets a null object; while a game is being resumed,
// ResumeGame catches it.
GameObject& Make(const std::string& templateName) {
    GameObject* made = Engine::Templates::Instantiate(templateName);
    if (!made)
        throw std::logic_error("The board has no template \"" + templateName + "\"");
    return *made;
}

std::shared_ptr<Solitaire::Games::Solitaire::Persistence::Manager> DatabaseManager() {
    return std::make_shared<Solitaire::Games::Solitaire::Persistence::DatabaseManager>();
}

} // namespace

// freezeTime is a moment on the clock, so a freeze ends by itself once that moment has come.
bool SolitaireSessionScript::IsFreezed() { return freezeTime > Engine::Clock::Time(); }

bool SolitaireSessionScript::IsCardsLock() { return paused || IsFreezed(); }

// Freezes do not add up; the later end wins. Two seconds asked for at time 10 last until 12, and
// half a second asked for at 11 does not shorten that. Zero or less changes nothing.
void SolitaireSessionScript::SetFreezeInput(float timeout) {
    if (timeout > 0)
        freezeTime = std::max(freezeTime, Engine::Clock::Time() + timeout);
}

const std::shared_ptr<Solitaire::Persistence::GameState::Game>& SolitaireSessionScript::entity() const {
    // Returned by reference, so the empty pointer has to outlive the call.
    static const std::shared_ptr<Solitaire::Persistence::GameState::Game> none;
    return game ? game->entity : none;
}

void SolitaireSessionScript::NewGame(std::optional<Deck> deck) {
    Snapshot::Cleanup();
    const auto& preferences = Preferences::Instance();
    Deck dealt = deck ? std::move(*deck) : Deck::GetRandomDeck(0);
    if (preferences.DealThreeCards()) {
        game = std::make_unique<DealThreeSolitaire>(std::move(dealt), nullptr, false);
    } else if (preferences.LastThreeCards()) {
        // This mode uses the deal-three model too, but under the type "Solitaire" and turning up
        // one card at a time.
        game = std::make_unique<DealThreeSolitaire>(std::move(dealt), nullptr, false);
        game->type = "Solitaire";
        if (auto* waste = dynamic_cast<Stack::DealThree*>(game->Waste.get()))
            waste->dealsize = 1;
    } else {
        game = std::make_unique<Model>(std::move(dealt), nullptr, false);
    }
    game->DealCards();
    // The database manager goes in after the deal, so the deal itself runs without it.
    game->ReplacePersistenceManager(DatabaseManager());
    SetupGameObjects();
}

// A failure in reading the data or in building the board is logged and answered with a new random
// game. NewGame builds from cleared lists, so a half-built board does not mix with the new one.
void SolitaireSessionScript::ResumeGame(std::shared_ptr<Solitaire::Persistence::GameState::Game> data) {
    try {
        game = Model::Deserialize(std::move(data));
        game->ReplacePersistenceManager(DatabaseManager());
        if (auto* hud = UIManager::Instance())
            hud->RestoreShuffleButtonState();
        SetupGameObjects();
    } catch (const std::exception& error) {
        Engine::Log::Error(std::string("ResumeGame Exception: ") + error.what());
        NewGame();
    }
}

// Arranges a solvable layout in place of the usual deal and puts in no database manager.
void SolitaireSessionScript::Test() {
    Snapshot::Cleanup();
    Deck deck = Deck::GetRandomDeck(0);
    if (Preferences::Instance().DealThreeCards())
        game = std::make_unique<DealThreeSolitaire>(std::move(deck), nullptr, false);
    else
        game = std::make_unique<Model>(std::move(deck), nullptr, false);
    game->ArrangeSolvableLayout();
    SetupGameObjects();
}

// The order matters: old subscriptions and lists go first, the table must exist before piles are
// hung on it, and the piles must be registered before cards are added to them. Model events are
// attached last, when there are views to act on.
void SolitaireSessionScript::SetupGameObjects() {
    modelEvents.clear();
    cardEvents.clear();
    cards.clear();
    stacks.clear();
    SetupTable();
    SetupStacks();
    LayoutStacks();
    ViewOf(WasteStack)->AddCards(cardPrefab, *game->Waste, *this, std::nullopt);
    for (size_t i = 0; i < FoundationStacks.size(); ++i)
        ViewOf(FoundationStacks[i])->AddCards(cardPrefab, *game->Foundations[i], *this, std::nullopt);
    // The tableau alone is given the spacing configuration; the waste and the foundations get
    // none.
    for (size_t i = 0; i < TableauStacks.size(); ++i)
        ViewOf(TableauStacks[i])->AddCards(cardPrefab, *game->Tableau[i], *this, stackConfiguration);
    AttachEvents();
    fractionOfSecond = Engine::Clock::Time();
    if (auto* hud = UIManager::Instance()) {
        hud->SetTextNoMoreMovesActive(false);
        if (!Preferences::Instance().PlayingDaily().empty())
            hud->ShowDailyStats();
        else
            hud->HideDailyStats();
    }
}

void SolitaireSessionScript::SetupTable() {
    if (GameObject* old = Table.Get()) {
        // Leaves the root before it is destroyed, so the root does not hold two tables.
        old->SetParent(nullptr);
        old->Destroy();
    }
    GameObject* root = Engine::Scene::Active().Find(SessionTableRoot);
    if (!root)
        throw std::logic_error("The scene has no \"SessionTableRoot\" for the table");
    GameObject& table = Make(Preferences::Instance().LeftHandMode() ? leftHandLayoutPrefab : layoutPrefab);
    table.SetParent(root);
    table.LocalPosition = {0, 0, TableDepth};
    Table = table;
    if (auto* hud = UIManager::Instance()) {
        const auto& borders = table.GetComponent<TableScript>()->foundationsSprites;
        hud->SetBoardTable({borders.begin(), borders.end()});
    }
}

void SolitaireSessionScript::SetupStacks() {
    const auto add = [this](const std::string& prefab, Stack& model) -> GameObject& {
        GameObject& view = Make(prefab);
        // A bare pointer to a pile that the game owns: the views have to be rebuilt whenever the
        // game is replaced.
        view.GetComponent<StackScript>()->Stack = &model;
        return AssociateStackToGameObject(model, view);
    };
    TableauStacks.clear();
    FoundationStacks.clear();
    for (const auto& pile : game->Tableau)
        TableauStacks.emplace_back(add(tableauStackPrefab, *pile));
    GameObject& waste = add(wasteStackPrefab, *game->Waste);
    WasteStack = waste;
    auto& wasteView = *waste.GetComponent<StackScript>();
    wasteView.IsWaste = true;
    // The callback holds a handle and checks it, so a click that comes after this object is gone
    // does nothing.
    const ObjectHandle<SolitaireSessionScript> self(this);
    cardEvents.push_back(wasteView.MouseClicked.Add([self](GameObject& stackObject) {
        if (self)
            self->OnStackClicked(stackObject);
    }));
    for (const auto& pile : game->Foundations)
        FoundationStacks.emplace_back(add(foundationStackPrefab, *pile));
}

// Hangs pile i under anchor i, so the table template needs at least as many anchors as the model
// has piles. It serves both the first build and a change of table under existing piles.
void SolitaireSessionScript::LayoutStacks() {
    auto* table = Table->GetComponent<TableScript>();
    for (size_t i = 0; i < TableauStacks.size(); ++i)
        TableauStacks[i]->SetParent(table->tableau[i].Get());
    WasteStack->SetParent(table->waste.Get());
    for (size_t i = 0; i < FoundationStacks.size(); ++i)
        FoundationStacks[i]->SetParent(table->foundations[i].Get());
    UpdateStockMark();
    UpdateStacksSpacing();
}

// The mark is changed only while the stock has no face-down cards, when it shows through; it then
// tells whether the waste can be turned over again. A sprite that was not set leaves the mark
// blank.
void SolitaireSessionScript::UpdateStockMark() {
    auto* table = Table ? Table->GetComponent<TableScript>() : nullptr;
    if (!table || !table->wasteSprite || !game->Waste->FaceDown.empty())
        return;
    const std::optional<Engine::Sprite>& mark = game->CanRotateStack() ? wasteStackSprite : wasteStackBlockedSprite;
    table->wasteSprite->Sprite = mark.value_or(Engine::Sprite{});
}

// Moves the anchors, not the piles under them. The configured spacing spans seven columns,
// numbered -3 to 3: a spacing of 12 gives steps of 2 and columns from -6 to 6.
void SolitaireSessionScript::UpdateStacksSpacing() {
    const float spacing =
        IsPortraitOrientation() ? stackConfiguration.portraitStackSpacing : stackConfiguration.landscapeStackSpacing;
    const bool leftHand = Preferences::Instance().LeftHandMode();
    const auto place = [spacing](const ObjectHandle<GameObject>& view, int factor) {
        if (GameObject* anchor = view ? view->Parent() : nullptr)
            anchor->LocalPosition = {spacing * static_cast<float>(factor) / 6, 0, 0};
    };
    // Left-hand mode mirrors the tableau, with pile 0 going from column -3 to column 3.
    for (int i = 0; i < static_cast<int>(TableauStacks.size()); ++i)
        place(TableauStacks[static_cast<size_t>(i)], leftHand ? 3 - i : i - 3);
    place(WasteStack, leftHand ? -3 : 3);
    // The foundations are shifted and not mirrored, so they keep their order from left to right in
    // both modes.
    for (int j = 0; j < static_cast<int>(FoundationStacks.size()); ++j)
        place(FoundationStacks[static_cast<size_t>(j)], leftHand ? j : j - 3);
}

// Plays the deal over views that already stand in their final places: the cards are moved to the
// stock, fly back one after another, and then the face-up ones turn. It needs the card views and
// their holders to exist.
void SolitaireSessionScript::AnimateCardDeal() {
    const AnimationSettingsScript& settings = AnimationSettingsScript::Settings();
    const DealSettings& deal = settings.Deal;
    std::vector<GameObject*> tableauCards, faceUp;
    std::vector<const Stack*> piles;
    // Deck order sets the flying order; waste cards and cards without a view are left out.
    for (const Card& card : game->Deck.Cards) {
        const Stack& pile = game->GetStackByCard(card);
        GameObject* cardObject = GetCardObject(card);
        if (&pile == game->Waste.get() || !cardObject)
            continue;
        tableauCards.push_back(cardObject);
        piles.push_back(&pile);
        if (cardObject->GetComponent<CardScript>()->Flipped())
            faceUp.push_back(cardObject);
    }
    const Engine::Vector3 stock = Engine::WorldPosition(*WasteStack);
    float delay = deal.Delay;
    float lift = 100;
    for (size_t i = 0; i < tableauCards.size(); ++i) {
        GameObject& cardObject = *tableauCards[i];
        // Consecutive cards for the same pile share a lift, and each change of pile lowers it by
        // 5: the first run gets 95, the next 90. A smaller z is nearer to the viewer, so earlier
        // runs fly in front of later ones.
        if (i == 0 || piles[i] != piles[i - 1])
            lift -= 5;
        cardObject.LocalPosition[2] -= lift;
        const Engine::Vector3 world = Engine::WorldPosition(cardObject);
        // World z is kept, so the card starts at the stock without losing its lift.
        Engine::SetWorldPosition(cardObject, {stock[0], stock[1], world[2]});
        // The local origin is the card's resting place in its holder, so the move also takes the
        // lift away.
        Engine::Tween::LocalMove(cardObject, {0, 0, 0}, deal.CardMoveTime)
            .SetDelay(delay)
            .SetEase(Engine::Ease::InQuad);
        delay += deal.NextCardMoveOffsetTime;
    }
    // Counts from the start of the moves, not from their end: with a delay of 0.5 and ten cards
    // 0.1 apart the sum is 1.5 before RotationPhaseDelay is added. That delay has to cover
    // CardMoveTime if the turns are to wait for the last landing.
    delay += deal.RotationPhaseDelay;
    std::vector<ObjectHandle<CardScript>> landed;
    for (GameObject* cardObject : tableauCards)
        landed.emplace_back(cardObject->GetComponent<CardScript>());
    for (size_t i = 0; i < faceUp.size(); ++i) {
        // Starts the card on its back; a turn of 180 degrees about y shows its face.
        faceUp[i]->LocalRotation = {0, 0, 0};
        Engine::Tween turn = Engine::Tween::LocalRotate(*faceUp[i], {0, 180, 0}, deal.CardRotationTime)
                                 .SetDelay(delay)
                                 .SetEase(Engine::Ease::InOutQuad);
        // The last turn to start puts all the dealt cards at rest depth, not just those that
        // turned. Handles are captured because a card may be destroyed before the turn ends.
        if (i + 1 == faceUp.size())
            turn.OnComplete([landed] {
                for (const auto& card : landed)
                    if (card)
                        card->SendToBack();
            });
        delay += deal.NextCardRotationOffsetTime;
    }
    PlayDealSound(false);
}

// Finds the view by the card's value; null when the card has no entry or its object is gone.
GameObject* SolitaireSessionScript::GetCardObject(const Card& card) const {
    for (const auto& [shown, object] : cards)
        if (shown == card)
            return object.Get();
    return nullptr;
}

// Piles are told apart by address, so an equal copy of a pile is not found.
GameObject* SolitaireSessionScript::GetStackObject(const Stack& stack) const {
    for (const auto& [shown, object] : stacks)
        if (shown == &stack)
            return object.Get();
    return nullptr;
}

StackScript* SolitaireSessionScript::GetStackView(const Stack& stack) const {
    GameObject* object = GetStackObject(stack);
    return object ? object->GetComponent<StackScript>() : nullptr;
}

// Keeps one entry for a card: a new object takes over the old entry's place in the list, so the
// order in which cards were first registered stays the same.
GameObject& SolitaireSessionScript::AssociateCardToGameObject(const Card& card, GameObject& cardObject) {
    for (auto& [shown, object] : cards)
        if (shown == card) {
            object = cardObject;
            return cardObject;
        }
    cards.emplace_back(card, cardObject);
    return cardObject;
}

GameObject& SolitaireSessionScript::AssociateStackToGameObject(const Stack& stack, GameObject& stackObject) {
    for (auto& [shown, object] : stacks)
        if (shown == &stack) {
            object = stackObject;
            return stackObject;
        }
    stacks.emplace_back(&stack, stackObject);
    return stackObject;
}

StackScript* SolitaireSessionScript::ViewOf(const ObjectHandle<GameObject>& stackObject) const {
    return stackObject ? stackObject->GetComponent<StackScript>() : nullptr;
}

// These subscriptions stay in cardEvents until the next build clears them, even if the card is
// replaced before that.
void SolitaireSessionScript::ListenTo(CardScript& card) {
    const ObjectHandle<SolitaireSessionScript> self(this);
    cardEvents.push_back(card.MouseReleased.Add([self](GameObject& cardObject) {
        if (self)
            self->OnCardDropped(cardObject);
    }));
    cardEvents.push_back(card.MouseClicked.Add([self](GameObject& cardObject) {
        if (self)
            self->OnCardClicked(cardObject);
    }));
}

void SolitaireSessionScript::PlayDealSound(bool continous) {
    if (!dealCardsSfxAudioSource)
        return;
    dealCardsSfxAudioSource->Loop = continous;
    // Waits as long as the first card does, so sound and movement begin together.
    dealCardsSfxAudioSource->PlayDelayed(AnimationSettingsScript::Settings().Deal.Delay);
}

// Capturing this is enough here, because OnDisable drops these subscriptions.
void SolitaireSessionScript::OnEnable() {
    auto& preferences = Preferences::Instance();
    sceneEvents.push_back(preferences.LeftHandModeChanged.Add([this] { OnLeftHandModeChanged(); }));
    sceneEvents.push_back(preferences.SoundEnabledChanged.Add([this] { OnSoundEnabledChanged(); }));
    if (auto* screens = Velmora::ScreenManager::Instance())
        sceneEvents.push_back(screens->ScreenChanged.Add([this] { OnOrientationChanged(); }));
    sceneEvents.push_back(CardScript::OnMouseDownEvent.Add([this] { OnMouseDownEvent(); }));
    // Applied at once, since the setting may have changed while nothing was listening.
    OnSoundEnabledChanged();
    paused = false;
}

void SolitaireSessionScript::OnDisable() { sceneEvents.clear(); }

void SolitaireSessionScript::Update() { CheckAutoHint(); }

void SolitaireSessionScript::CallLater(double seconds, std::function<void()> call) {
    StartRoutine(After(seconds, std::move(call)));
}

// The call is taken by value so that it lives in the coroutine while it waits; a reference could
// outlive its target.
Engine::Routine SolitaireSessionScript::After(double seconds, std::function<void()> call) {
    co_await Engine::WaitForSeconds(seconds);
    call();
}

// The table hangs under a root in the scene, not under this object, so it has to be destroyed
// explicitly.
void SolitaireSessionScript::OnDestroy() {
    if (GameObject* table = Table.Get())
        table->Destroy();
}

void SolitaireSessionScript::OnSoundEnabledChanged() {
    Engine::Audio::SetVolume(Preferences::Instance().SoundEnabled() ? 1.0f : 0.0f);
}

// The hand mode picks the table template, so the table is made anew while the game, the piles and
// their cards are kept. LayoutStacks must follow SetupTable to bring the piles over to the new
// anchors.
void SolitaireSessionScript::OnLeftHandModeChanged() {
    if (!game || !Table)
        return;
    SetupTable();
    LayoutStacks();
}

// The table template does not depend on orientation, so the existing piles are condensed again and
// their anchors respaced. Before the first game there is nothing to lay out.
void SolitaireSessionScript::OnOrientationChanged() {
    if (!game || !Table)
        return;
    for (const auto& pile : TableauStacks)
        ViewOf(pile)->CondenseStack(0, false);
    for (const auto& pile : FoundationStacks)
        ViewOf(pile)->CondenseStack(0, false);
    ViewOf(WasteStack)->CondenseStack(0, false);
    UpdateStacksSpacing();
}
