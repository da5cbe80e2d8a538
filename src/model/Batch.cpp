/*
 * Groups commands into one step that is done in order and undone in reverse, and converts that
 * step to and from its stored record. Each batch is named with a number from the shared counter
 * NextUid, which restoring a batch also moves forward so that new names do not repeat loaded ones.
 */
#include "model/Batch.h"

#include <charconv>
#include <utility>
#include <fmt/format.h>

#include "model/ModelException.h"

namespace Solitaire::Games::Solitaire::Actions {
namespace {

// Goes through unsigned arithmetic because signed overflow is undefined; 2147483647 is followed by
// -2147483648.
int32_t WrappingIncrement(int32_t value) { return static_cast<int32_t>(static_cast<uint32_t>(value) + 1u); }

int32_t TakeNextUid() {
    const int32_t uid = Batch::NextUid;
    Batch::NextUid = WrappingIncrement(uid);
    return uid;
}

// "Batch 12" gives 12, and text without a space is read whole. An empty last word, trailing
// characters or a number too large for 32 bits throws.
int32_t ParseLastWord(const std::string& uid) {
    const size_t space = uid.rfind(' ');
    const std::string_view word = std::string_view(uid).substr(space == std::string::npos ? 0 : space + 1);
    int32_t number = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), number);
    if (word.empty() || error != std::errc{} || end != word.data() + word.size()) {
        throw Common::ModelException(fmt::format("Batch \"{}\" has no number", uid));
    }
    return number;
}

} // namespace

int32_t Batch::NextUid = 0;

Batch::Batch() : Uid(fmt::format("Batch {}", TakeNextUid())) {}

Batch::Batch(std::shared_ptr<Action> action) : Batch() { Actions.push_back(std::move(action)); }

Batch::Batch(std::vector<std::shared_ptr<Action>> actions) : Batch() { Actions = std::move(actions); }

void Batch::Do() {
    for (const auto& action : Actions) {
        action->Do();
    }
}

void Batch::Undo() {
    // Backwards, since a later command may build on what an earlier one changed.
    auto action = Actions.rbegin();
    try {
        for (; action != Actions.rend(); ++action) {
            (*action)->Undo();
        }
    } catch (...) {
        // Whole or not at all: the commands undone so far are done again, oldest first, without their rewards
        // (an undo never touched the score), and the failure goes on to the caller.
        for (auto redo = action.base(); redo != Actions.end(); ++redo) {
            // The loop starts at action.base(), the command just after the one that failed: if B
            // fails in A, B, C, only C is done again. The reward is set to zero meanwhile because
            // Do would add it a second time.
            const int32_t reward = std::exchange((*redo)->ScoreReward, 0);
            (*redo)->Do();
            (*redo)->ScoreReward = reward;
        }
        throw;
    }
}

const std::shared_ptr<::Solitaire::Persistence::GameState::Batch>& Batch::Entity() {
    // The record is reused between calls, so without this a second call would list each command
    // twice.
    entity->Actions.clear();
    for (const auto& action : Actions) {
        entity->Actions.push_back(action->Entity());
    }
    entity->Uid = Uid;
    return entity;
}

std::unique_ptr<Batch> Batch::Deserialize(std::shared_ptr<::Solitaire::Persistence::GameState::Batch> batch,
                                          Solitaire& game) {
    if (!batch) {
        throw Common::ModelException("A batch record is missing");
    }
    // A bad name throws here, before the counter moves. Restoring "Batch 7" while NextUid is 3
    // raises it to 8; it is never lowered.
    const int32_t after = WrappingIncrement(ParseLastWord(batch->Uid));
    if (after > NextUid) {
        NextUid = after;
    }
    // The constructor draws a number as well, which the stored name then replaces, so each
    // restored batch leaves a gap in the numbering.
    auto restored = std::make_unique<Batch>();
    restored->Uid = batch->Uid;
    for (const auto& action : batch->Actions) {
        restored->Actions.push_back(Action::Deserialize(action, game));
    }
    // Moved only after its name and commands have been read; from here on Entity rewrites the
    // loaded record.
    restored->entity = std::move(batch);
    return restored;
}

} // namespace Solitaire::Games::Solitaire::Actions
