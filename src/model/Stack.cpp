/*
 * Moves cards between the face-down and face-up lists of a pile and translates the pile to and
 * from its snapshot record. The game cuts a run with GetSubStack, which only copies, removes it
 * with TakeSubStackOff and adds it elsewhere with Merge. Flipping and rotating reverse the order
 * of the cards they move, as turning real cards over does. In a record each list is one string of
 * card ids parted by commas, written by JoinIds and read back by ReadIds.
 */
#include "model/Stack.h"

#include <algorithm>
#include <fmt/format.h>

#include "model/ModelException.h"
#include "gamedata/Preferences.h"

namespace Solitaire::Common {
namespace {

std::string JoinIds(const std::vector<Card>& cards) {
    std::string text;
    text.reserve(cards.size() * 5);
    for (const Card& card : cards) {
        if (!text.empty()) {
            text += ',';
        }
        text += card.Id();
    }
    return text;
}

// Empty fields are skipped, so an empty text gives no cards. For "a,b" the commas are found at 1
// and then at the end, 3; start then becomes 4, past the size, and the loop stops.
std::vector<Card> ReadIds(const std::string& text, const Deck& deck) {
    std::vector<Card> cards;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t comma = std::min(text.find(',', start), text.size());
        if (comma > start) {
            cards.push_back(deck[std::string_view(text).substr(start, comma - start)]);
        }
        start = comma + 1;
    }
    return cards;
}

// The count is checked before the first card moves, so a throw leaves both lists as they were.
// Cards arrive reversed: two cards from [1, 2, 3] leave [1] and append 3, 2. Flipping and then
// flopping the same count therefore restores the order.
void MoveTopCards(std::vector<Card>& from, std::vector<Card>& to, int count) {
    if (count < 0 || static_cast<size_t>(count) > from.size()) {
        throw ModelException(fmt::format("Cannot turn {} of {} cards", count, from.size()));
    }
    for (int i = 0; i < count; ++i) {
        to.push_back(from.back());
        from.pop_back();
    }
}

} // namespace

Stack::Stack() : Stack("Stack") {}

Stack::Stack(std::string_view kind) : kind(kind) {}

Stack::DealThree::DealThree() : Stack("DealThree") {}

// A plain pile needs a flip once no card is face up; a waste that deals three already does with
// two face up, as long as face-down cards remain.
bool Stack::NeedsFlip() const { return static_cast<int>(FaceUp.size()) < DealSize() && !FaceDown.empty(); }

void Stack::FlipCard(int count) { MoveTopCards(FaceDown, FaceUp, count); }

void Stack::FlopCard(int count) { MoveTopCards(FaceUp, FaceDown, count); }

std::unique_ptr<Stack> Stack::GetSubStack(const Card& rootCard, int skip) const {
    if (skip < 0) {
        throw ModelException(fmt::format("Cannot skip {} cards of a run", skip));
    }
    const auto root = std::find(FaceUp.begin(), FaceUp.end(), rootCard);
    if (root == FaceUp.end()) {
        return nullptr;
    }
    // With five face-up cards, a root at index 2 and skip 1, the count is 3 - 1 = 2; with skip 5
    // it would be -2 and is raised to 1, the root alone.
    const int count = std::max(1, static_cast<int>(FaceUp.end() - root) - skip);
    auto stack = std::make_unique<Stack>();
    stack->FaceUp.assign(root, root + count);
    return stack;
}

// When rootCard is not face up here, find gives the end and nothing is erased.
void Stack::TakeSubStackOff(const Card& rootCard) {
    const auto root = std::find(FaceUp.begin(), FaceUp.end(), rootCard);
    FaceUp.erase(root, FaceUp.end());
}

void Stack::Merge(const Stack& stack) { FaceUp.insert(FaceUp.end(), stack.FaceUp.begin(), stack.FaceUp.end()); }

// Face-up [A, B, C] goes onto the face-down list as C, B, A, which puts A on top. UnRotate turns
// over the whole face-down list, so it is the exact inverse only if that list was empty before
// Rotate.
void Stack::Rotate() {
    FaceDown.insert(FaceDown.end(), FaceUp.rbegin(), FaceUp.rend());
    FaceUp.clear();
}

void Stack::UnRotate() {
    FaceUp.insert(FaceUp.end(), FaceDown.rbegin(), FaceDown.rend());
    FaceDown.clear();
}

// Seven cards dealt flipped to a plain pile give six face down and the last one face up. Too few
// cards for DealSize throw before either list changes.
void Stack::Deal(const std::vector<Card>& cards, bool flipped) {
    const int count = static_cast<int>(cards.size());
    const int faceUpCount = flipped ? DealSize() : 0;
    if (faceUpCount > count) {
        throw ModelException(fmt::format("Cannot deal {} cards face up from {}", faceUpCount, count));
    }
    FaceDown.insert(FaceDown.end(), cards.begin(), cards.begin() + (count - faceUpCount));
    FaceUp.insert(FaceUp.end(), cards.begin() + (count - faceUpCount), cards.end());
}

std::unique_ptr<Stack> Stack::CreateFromCard(const Card& card) {
    auto stack = std::make_unique<Stack>();
    stack->FaceUp.push_back(card);
    return stack;
}

// Later calls refresh the same record, so whoever holds it sees the new cards. Kind is set only on
// creation; an adopted record keeps its own.
const std::shared_ptr<Persistence::GameState::Stack>& Stack::Entity() {
    if (!entity) {
        entity = std::make_shared<Persistence::GameState::Stack>();
        entity->Kind = kind;
    }
    entity->Uid = Uid;
    entity->FaceDown = JoinIds(FaceDown);
    entity->FaceUp = JoinIds(FaceUp);
    return entity;
}

std::shared_ptr<Persistence::GameState::Stack> Stack::Serialize() const {
    auto record = std::make_shared<Persistence::GameState::Stack>();
    record->Kind = entity ? entity->Kind : std::string(kind);
    return record;
}

std::unique_ptr<Stack> Stack::Deserialize(std::shared_ptr<Persistence::GameState::Stack> stack, const Deck& deck) {
    if (!stack) {
        throw ModelException("A pile record is missing");
    }
    std::unique_ptr<Stack> pile;
    if (stack->Kind == "Stack") {
        pile = std::make_unique<Stack>();
    } else {
        // The deal size comes from the preferences at the time of loading, not from the record.
        auto waste = std::make_unique<DealThree>();
        const auto& preferences = Persistence::Preferences::Instance();
        if (preferences.LastThreeCards() && !preferences.DealThreeCards()) {
            waste->dealsize = 1;
        }
        pile = std::move(waste);
    }
    pile->FaceDown = ReadIds(stack->FaceDown, deck);
    pile->FaceUp = ReadIds(stack->FaceUp, deck);
    pile->Uid = stack->Uid;
    // The record is moved last, after its fields have been read.
    pile->entity = std::move(stack);
    return pile;
}

} // namespace Solitaire::Common
