/*
 * Adapts the base game to its own waste pile type and its own rules for recycling. A recycle is
 * checked, counted, priced, carried out, put in the history as a one-command batch and then saved,
 * in that order.
 */
#include "model/DealThreeSolitaire.h"

#include "model/Batch.h"
#include "model/Rotate.h"

namespace Solitaire::Games::Solitaire {
namespace {

constexpr int32_t WasteRecycle = 5;
// Recycles up to this many cost nothing.
constexpr int32_t FreeRecycles = 3;

} // namespace

DealThreeSolitaire::DealThreeSolitaire(Common::Deck deck, std::shared_ptr<GameState::Game> entity, bool toWatch)
    : Solitaire(std::move(deck), toWatch, DeferredConstruction{}) {
    // Virtual calls made while the base constructor runs would not reach this class's overrides,
    // so construction is finished from here.
    Construct(std::move(entity));
}

void DealThreeSolitaire::SetupStacks() {
    Solitaire::SetupStacks();
    Waste = std::make_unique<Common::Stack::DealThree>();
    Waste->Uid = "Waste";
    RefreshIndexes();
}

bool DealThreeSolitaire::CanRotateStack() const {
    return scoreType == ScoreType::Standard || (Type() == ClassName() && WastePileFlipCount < 2);
}

bool DealThreeSolitaire::RotateWasteStack() {
    if (!CanRotateStack()) {
        return false;
    }
    // Counted before the price is chosen: under Standard scoring the fourth recycle sees 4 > 3 and
    // gets -20.
    ++WastePileFlipCount;
    auto rotate = std::make_shared<Actions::Rotate>(*this, Waste.get());
    if (WastePileFlipCount > FreeRecycles) {
        rotate->ScoreReward = GetReward(WasteRecycle);
    }
    rotate->Do();
    AddHistoryEntry(std::make_unique<Actions::Batch>(std::move(rotate)));
    SaveStacksState();
    if (!watchOnly) {
        CheckAutocomplete();
    }
    return true;
}

int32_t DealThreeSolitaire::GetReward(int32_t actionCode) const {
    if (actionCode == WasteRecycle) {
        return scoreType == ScoreType::Standard ? -20 : 0;
    }
    return Solitaire::GetReward(actionCode);
}

} // namespace Solitaire::Games::Solitaire
