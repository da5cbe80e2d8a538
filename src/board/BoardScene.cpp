/*
 * Builds the board's objects in code: AddBoard registers a builder for each template and lays out
 * the table area in the interface, and MakeSession then instantiates the session controller.
 * Registration stores only builders, which run when a template is instantiated; the layout and
 * session builders fetch the shared pictures and sounds at that moment. Templates refer to one
 * another by name, so the session carries the names of the layouts, cards and piles, and a pile
 * carries the names of its element kinds. AddBoard must run before MakeSession, which throws if
 * the session template is unknown.
 */
#include "board/BoardScene.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/common/UIManager.h"
#include "board/AnimationSettingsScript.h"
#include "board/CardScript.h"
#include "board/CardsResizeScript.h"
#include "board/ElementScript.h"
#include "board/LeftHandAdjustmentScript.h"
#include "board/SolitaireSessionScript.h"
#include "board/SpriteFilter.h"
#include "board/StackScript.h"
#include "board/TableAreaResizeScript.h"
#include "board/TableScript.h"
#include "board/WinCelebrationScene.h"
#include "engine/AudioSource.h"
#include "engine/BoxCollider.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/MeshRenderer.h"
#include "engine/Resources.h"
#include "engine/SpriteRenderer.h"
#include "engine/Templates.h"
#include "engine/Texture.h"
#include "engine/ui/RectTransform.h"

using Engine::GameObject;
using Engine::Vector3;

namespace {

// Table units: a card is 1 wide and 1.4 high; seven columns 1.1 apart.
constexpr float CardWidth = 1;
constexpr float CardHeight = 1.4f;
constexpr float ColumnStep = 1.1f;
// Seven steps of 1.1 plus 0.1 make 7.8: the cards span 7.6 from the first column's left edge to
// the last one's right, which leaves 0.1 on each side.
constexpr float TableWidth = 7 * ColumnStep + 0.1f;
constexpr float TableHeight = 7.4f;
// Rows hang from the top of the table area.
constexpr float TopRowY = -0.85f;
constexpr float TableauRowY = -2.55f;
// Each card of a chain lies a little nearer than the one below it, so the top card takes the pointer.
constexpr float ChainStepZ = -1;
// The piles' own colliders and the marks lie behind their cards.
constexpr float PileColliderZ = 3;
constexpr float MarkZ = 5;
// A picture 200 pixels wide and 280 high covers exactly one card.
constexpr float CardPixelsPerUnit = 200;

// The interface's insets of the table area until the HUD sets its own: the status bar above, the buttons below.
constexpr float TopInset = 110;
constexpr float BottomInset = 190;

// The recipe for one element template: its name and the place of the next element relative to this
// one. Offsets add up along a chain because each next element hangs from the one before.
struct ElementKind {
    const char* Name;
    Vector3 Next;
    // The waste's face-up kinds lie beside the stock.
    bool BesideStock = false;
    float DealThreeShift = 0;
};

constexpr ElementKind TableauDown{"TableauDownElement", {0, -0.12f, ChainStepZ}};
// Face-up cards lie further apart than face-down ones so that their faces can be read: two steps
// down a chain the offset is y -0.8 and z -2, against y -0.24 for cards face down.
constexpr ElementKind TableauUp{"TableauUpElement", {0, -0.4f, ChainStepZ}};
constexpr ElementKind Stock{"StockElement", {0, 0, ChainStepZ}};
constexpr ElementKind WasteSingle{"WasteElement", {0, 0, ChainStepZ}, true};
constexpr ElementKind WasteSpread{"WasteSpreadElement", {0.25f, 0, ChainStepZ}, true};
constexpr ElementKind WasteCondensed{"WasteCondensedElement", {0.01f, 0, ChainStepZ}, true};
constexpr ElementKind Foundation{"FoundationElement", {0, 0, ChainStepZ}};
// RegisterTemplates walks this list, so a kind that a pile names must also stand here, or its
// template is never registered.
constexpr ElementKind Kinds[] = {TableauDown, TableauUp, Stock, WasteSingle, WasteSpread, WasteCondensed, Foundation};

// Returns nothing for a picture that cannot be loaded and adds its asset name to missing, so the
// caller can go on and report all gaps together.
std::optional<Engine::Sprite> LoadBoardSprite(const std::string& name, std::vector<std::string>& missing) {
    const std::string asset = "Generated/Board/" + name;
    auto texture = Engine::Texture::FromAsset(asset);
    if (!texture) {
        missing.push_back(asset);
        return std::nullopt;
    }
    return Engine::Sprite::FromTexture(std::move(texture), CardPixelsPerUnit);
}

// Looks for the file before loading, so that an absent sound is noted in missing and comes back
// null.
std::shared_ptr<const Engine::AudioClip> LoadSound(const std::string& name, std::vector<std::string>& missing) {
    constexpr std::string_view extensions[] = {".wav"};
    const std::string asset = "Generated/Sounds/" + name;
    if (!Engine::Resources::Exists(asset, extensions)) {
        missing.push_back(asset);
        return nullptr;
    }
    return Engine::AudioClip::Load(asset);
}

// The board's pictures and sounds, loaded once for the run; what is missing stays empty, told in one log line.
struct BoardAssets {
    // An empty sprite means that the picture was not found; AddMark replaces it with a blank one.
    std::optional<Engine::Sprite> stockMark, stockBlocked, foundationBorder, pileMark;
    // These lists hold only the sounds that were found, so they can be empty or shorter than the
    // list of names.
    SolitaireSessionScript::Clips flips, win, cannotMove, noMove, streak, shuffle;
    SolitaireSessionScript::Clip hint, dealLoop;

    // The first call loads everything and later calls return the same record. That first call
    // comes from a layout or session builder, so registering the templates loads nothing.
    static const BoardAssets& Get() {
        static const BoardAssets assets = Load();
        return assets;
    }

private:
    static BoardAssets Load() {
        BoardAssets a;
        std::vector<std::string> missing;
        a.stockMark = LoadBoardSprite("StockMark", missing);
        a.stockBlocked = LoadBoardSprite("StockBlocked", missing);
        a.foundationBorder = LoadBoardSprite("FoundationBorder", missing);
        a.pileMark = LoadBoardSprite("PileMark", missing);
        // Leaves missing clips out instead of storing nulls, so later ones move up: without Flip2,
        // Flip3 sits at index 1. The string copies made for the list live until the call ends.
        const auto clips = [&missing](std::initializer_list<std::string> names) {
            SolitaireSessionScript::Clips loaded;
            for (const std::string& name : names)
                if (auto clip = LoadSound(name, missing))
                    loaded.push_back(std::move(clip));
            return loaded;
        };
        a.flips = clips({"Flip1", "Flip2", "Flip3"});
        a.win = clips({"Win1", "Win2"});
        a.cannotMove = clips({"CannotMove"});
        a.noMove = clips({"NoMove"});
        a.streak = clips({"FoundationStreak1", "FoundationStreak2", "FoundationStreak3", "FoundationStreak4",
                          "FoundationStreak5", "FoundationStreak6", "FoundationStreak7", "FoundationStreak8"});
        a.shuffle = clips({"Shuffle"});
        a.hint = LoadSound("Hint", missing);
        a.dealLoop = LoadSound("DealLoop", missing);
        if (!missing.empty())
            Engine::Log::Warning("The board shows and sounds without " + std::to_string(missing.size()) +
                                 " missing assets, the first \"" + missing.front() + "\"");
        return a;
    }
};

// Registers a builder that makes one link of a pile's chain, with a Current child at the element's
// own place and a Next child at the kind's offset. The kind is captured by value because the
// builder runs long after this call returns.
void RegisterElement(const ElementKind& kind) {
    Engine::Templates::Register(kind.Name, [kind](GameObject& root) {
        auto& element = root.AddComponent<ElementScript>();
        element.id = kind.Name;
        element.current = GameObject::Create("Current", &root);
        GameObject& next = GameObject::Create("Next", &root);
        next.LocalPosition = kind.Next;
        element.next = next;
        if (kind.BesideStock) {
            auto& adjustment = root.AddComponent<LeftHandAdjustmentScript>();
            // The waste's face-up cards lie one column to the left of the stock, at -1.1, in both
            // orientations.
            adjustment.horizontalOffsetPortrait = adjustment.horizontalOffsetLandscape = -ColumnStep;
            // Two more spread steps to the left, -1.1 - 0.5 = -1.6, so that the third card of a
            // spread three ends at -1.1, where a single card would lie.
            adjustment.horizontalOffsetPortraitDealThree = adjustment.horizontalOffsetLandscapeDealThree =
                -ColumnStep - 2 * WasteSpread.Next[0];
            // In the left-handed layout the cards lie on the other side of the stock, at +1.1.
            adjustment.horizontalOffsetLeftHandPortrait = adjustment.horizontalOffsetLeftHandLandscape = ColumnStep;
        }
    });
}

// Adds one side of a card and hands its filter to the view. Both sides start with empty sprites,
// which CardScript fills in once it knows the card and the chosen looks.
void AddFace(GameObject& card, const char* name, bool front, CardScript& view) {
    GameObject& face = GameObject::Create(name, &card);
    face.LocalScale = {CardWidth / 2, CardHeight / 2, 1};
    // The back looks at the camera while the card lies face down (yaw 0), the front once it is turned.
    if (!front)
        face.LocalRotation = {0, 180, 0};
    face.AddComponent<Engine::MeshRenderer>();
    auto& filter = face.AddComponent<SpriteFilter>();
    filter.isFrontSide = front;
    filter.SetSprites({}, {});
    (front ? view.frontSpriteRenderer : view.backSpriteRenderer) = filter;
}

// The card's root carries the collider and the view, while the two faces are children, so turning
// the root turns both faces with it. The collider has the full card size but is only 0.02 thick.
void RegisterCard() {
    Engine::Templates::Register(BoardTemplates::Card, [](GameObject& root) {
        auto& collider = root.AddComponent<Engine::BoxCollider>();
        collider.Size = {CardWidth, CardHeight, 0.02f};
        auto& view = root.AddComponent<CardScript>();
        AddFace(root, "Front", true, view);
        AddFace(root, "Back", false, view);
    });
}

// Registers a pile template that differs from the others only in its element names: one for
// face-down cards and three for face-up cards, which are spread, condensed or single. The capture
// copies the kinds themselves, not the references, so the builder does not depend on the caller's
// objects.
void RegisterPile(const char* name, const ElementKind& regular, const ElementKind& spread, const ElementKind& condensed,
                  const ElementKind& single) {
    Engine::Templates::Register(name, [=](GameObject& root) {
        auto& collider = root.AddComponent<Engine::BoxCollider>();
        collider.Size = {CardWidth, CardHeight, 0.02f};
        collider.Center = {0, 0, PileColliderZ};
        auto& pile = root.AddComponent<StackScript>();
        pile.regularElement = regular.Name;
        pile.flippedElement = spread.Name;
        pile.condensedFlippedElement = condensed.Name;
        pile.singleFlippedElement = single.Name;
    });
}

// Puts a picture behind the pile anchored here. A missing picture still gives a renderer, with a
// blank sprite, so callers can keep the reference and set another sprite later.
Engine::SpriteRenderer& AddMark(GameObject& anchor, const std::optional<Engine::Sprite>& sprite) {
    GameObject& mark = GameObject::Create("Mark", &anchor);
    mark.LocalPosition = {0, 0, MarkZ};
    auto& renderer = mark.AddComponent<Engine::SpriteRenderer>();
    renderer.Sprite = sprite.value_or(Engine::Sprite{});
    return renderer;
}

// Registers a table with four kinds of content: foundation and waste anchors in the top row,
// tableau anchors in the row below, and the marks behind them. Both hands get the same objects
// under different names; the anchors all start at the middle of their row.
void RegisterLayout(const char* name) {
    Engine::Templates::Register(name, [](GameObject& root) {
        const BoardAssets& assets = BoardAssets::Get();
        auto& table = root.AddComponent<TableScript>();
        // The spacing step sets each anchor's whole place in its row, so the rows carry the heights.
        GameObject& topRow = GameObject::Create("TopRow", &root);
        topRow.LocalPosition = {0, TopRowY, 0};
        GameObject& tableauRow = GameObject::Create("TableauRow", &root);
        tableauRow.LocalPosition = {0, TableauRowY, 0};
        for (size_t i = 0; i < table.foundations.size(); ++i) {
            GameObject& anchor = GameObject::Create("Foundation" + std::to_string(i), &topRow);
            table.foundations[i] = anchor;
            // The table keeps the renderers of the foundations and the waste; the tableau's marks
            // below are not kept.
            table.foundationsSprites[i] = AddMark(anchor, assets.foundationBorder);
        }
        GameObject& waste = GameObject::Create("Waste", &topRow);
        table.waste = waste;
        table.wasteSprite = AddMark(waste, assets.stockMark);
        for (size_t i = 0; i < table.tableau.size(); ++i) {
            GameObject& anchor = GameObject::Create("Tableau" + std::to_string(i), &tableauRow);
            table.tableau[i] = anchor;
            AddMark(anchor, assets.pileMark);
        }
    });
}

// Fills a new session with its sounds, template names and stacking limits. The names are plain
// text here, so the templates they refer to need to be registered only by the time they are
// instantiated.
void RegisterSession() {
    Engine::Templates::Register(BoardTemplates::Session, [](GameObject& root) {
        const BoardAssets& assets = BoardAssets::Get();
        auto& session = root.AddComponent<SolitaireSessionScript>();
        session.flipCardSounds = assets.flips;
        session.winGameSounds = assets.win;
        session.cannotMoveSounds = assets.cannotMove;
        session.noMoveSounds = assets.noMove;
        session.foundationStreakSounds = assets.streak;
        session.shuffleSounds = assets.shuffle;
        session.hintSound = assets.hint;
        session.layoutPrefab = BoardTemplates::TableLayout;
        session.leftHandLayoutPrefab = BoardTemplates::LeftHandTableLayout;
        session.cardPrefab = BoardTemplates::Card;
        session.foundationStackPrefab = BoardTemplates::FoundationStack;
        session.wasteStackPrefab = BoardTemplates::WasteStack;
        session.tableauStackPrefab = BoardTemplates::TableauStack;
        session.winAnimations.assign(WinAnimationTemplates.begin(), WinAnimationTemplates.end());
        // Offsets are negative because chains grow downwards. The spacing of 6 steps, 6.6 units,
        // is the distance between the centres of the first and the last of seven columns.
        session.stackConfiguration = {.maxStackCardCount = 16,
                                      .portraitMinStackCardCount = 6,
                                      .portraitMinStackCardOffset = -0.28f,
                                      .portraitMaxStackCardOffset = -0.42f,
                                      .landscapeMinStackCardCount = 6,
                                      .landscapeMinStackCardOffset = -0.22f,
                                      .landscapeMaxStackCardOffset = -0.34f,
                                      .portraitStackSpacing = 6 * ColumnStep,
                                      .landscapeStackSpacing = 6 * ColumnStep};
        session.wasteStackSprite = assets.stockMark;
        session.wasteStackBlockedSprite = assets.stockBlocked;
        // The object gets two audio sources, one for single effects and one that holds the deal's
        // loop. The session keeps a reference to each, as looking them up by type could not tell
        // them apart.
        session.sfxAudioSource = root.AddComponent<Engine::AudioSource>();
        auto& deal = root.AddComponent<Engine::AudioSource>();
        deal.Clip = assets.dealLoop;
        session.dealCardsSfxAudioSource = deal;
    });
}

void RegisterTemplates() {
    for (const ElementKind& kind : Kinds)
        RegisterElement(kind);
    RegisterCard();
    // The tableau and the foundations use one kind for all three face-up cases; only the waste
    // below tells spread, condensed and single cards apart.
    RegisterPile(BoardTemplates::TableauStack, TableauDown, TableauUp, TableauUp, TableauUp);
    RegisterPile(BoardTemplates::WasteStack, Stock, WasteSpread, WasteCondensed, WasteSingle);
    RegisterPile(BoardTemplates::FoundationStack, Stock, Foundation, Foundation, Foundation);
    RegisterLayout(BoardTemplates::TableLayout);
    RegisterLayout(BoardTemplates::LeftHandTableLayout);
    RegisterSession();
}

} // namespace

// The objects nest as panel, TableArea, Cards and SessionTableRoot: the first step keeps clear of
// the interface, the second fits the table's size, and the last one holds the timings.
void AddBoard(GameObject& uiPanel) {
    RegisterTemplates();
    GameObject& areaObject = GameObject::Create("TableArea", &uiPanel);
    auto& area = areaObject.AddComponent<Engine::UI::RectTransform>();
    area.SetAnchorMin({0, 0});
    area.SetAnchorMax({1, 1});
    area.SetOffsetMin({0, BottomInset});
    // Offsets are measured from the anchored corner, so the top inset is negative to pull the edge
    // down and the bottom one above is positive.
    area.SetOffsetMax({0, -TopInset});
    areaObject.AddComponent<TableAreaResizeScript>();
    // Without an interface manager the area simply keeps the insets set above.
    if (auto* hud = UIManager::Instance())
        hud->OffsetForUi = area;

    GameObject& cardsObject = GameObject::Create("Cards", &areaObject);
    auto& cards = cardsObject.AddComponent<Engine::UI::RectTransform>();
    cards.Stretch();
    // The pivot at the middle of the top edge makes the rows' negative heights count down from the
    // top.
    cards.SetPivot({0.5f, 1});
    auto& resize = cardsObject.AddComponent<CardsResizeScript>();
    resize.tableuWidth = TableWidth;
    resize.tableuHeight = TableHeight;

    GameObject& tableRoot = GameObject::Create("SessionTableRoot", &cardsObject);
    // The scene's record must exist before a hint plays, because the built-in defaults have no
    // curves for moving forth and back.
    auto& timings = tableRoot.AddComponent<AnimationSettingsScript>();
    // Moves quickly at first, with 90% of the way done after 60% of the time; the return curve
    // mirrors this, with 10% done after 40%.
    timings.Hint.MoveForthCurve = {{0, 0}, {0.6, 0.9}, {1, 1}};
    timings.Hint.MoveBackCurve = {{0, 0}, {0.4, 0.1}, {1, 1}};
}

SolitaireSessionScript& MakeSession() {
    GameObject* made = Engine::Templates::Instantiate(BoardTemplates::Session);
    if (!made)
        throw std::logic_error("The board's templates are not registered");
    return *made->GetComponent<SolitaireSessionScript>();
}
