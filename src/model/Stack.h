#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/Card.h"
#include "model/Deck.h"
#include "gamedata/GameStateStack.h"

namespace Solitaire::Common {

// One pile on the table. It knows no rules: it moves cards between its lists as the game tells it and keeps
// the snapshot record through which the running game is saved. The last element of a list is its top.
class Stack {
public:
    class DealThree;

    Stack();
    virtual ~Stack() = default;
    Stack(const Stack&) = delete;
    Stack& operator=(const Stack&) = delete;

    int Size() const { return static_cast<int>(FaceDown.size() + FaceUp.size()); }

    virtual int DealSize() const { return 1; }
    // How many face-up cards are shown spread.
    virtual int ExpandedSize() const { return static_cast<int>(FaceUp.size()); }
    virtual bool NeedsFlip() const;

    // Counts beyond the list taken from throw ModelException.
    void FlipCard(int count);
    void FlopCard(int count);
    // The run from rootCard up less the skip top cards, never fewer than one card; null when rootCard is not
    // face up here. A negative skip throws ModelException.
    std::unique_ptr<Stack> GetSubStack(const Card& rootCard, int skip) const;
    void TakeSubStackOff(const Card& rootCard);
    void Merge(const Stack& stack);
    // The waste recycle: the first card dealt becomes the next card dealt again.
    void Rotate();
    void UnRotate();
    // The last DealSize cards face up when flipped, the rest face down, both in order.
    void Deal(const std::vector<Card>& cards, bool flipped);
    static std::unique_ptr<Stack> CreateFromCard(const Card& card);

    // Refreshes and returns the pile's own snapshot record.
    const std::shared_ptr<Persistence::GameState::Stack>& Entity();
    std::shared_ptr<Persistence::GameState::Stack> Serialize() const;
    // A "Stack" record gives a plain pile, any other a draw-three waste; the pile adopts the record and holds
    // the deck's cards. Throws ModelException for an id the deck lacks.
    static std::unique_ptr<Stack> Deserialize(std::shared_ptr<Persistence::GameState::Stack> stack, const Deck& deck);

    std::string Uid;
    std::vector<Card> FaceDown;
    std::vector<Card> FaceUp;

protected:
    // kind is the record's Kind, a literal.
    explicit Stack(std::string_view kind);

private:
    std::string_view kind;
    // Made on first use: the runs cut off for moves and legality tests never need one.
    std::shared_ptr<Persistence::GameState::Stack> entity;
};

// The draw-three waste; the last-three-cards mode deals one card (dealsize 1) and still shows three.
class Stack::DealThree : public Stack {
public:
    DealThree();

    int DealSize() const override { return dealsize; }
    int ExpandedSize() const override { return 3; }

    int dealsize = 3;
};

} // namespace Solitaire::Common
