#pragma once

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "model/Deck.h"
#include "model/Manager.h"
#include "model/Solitaire.h"
#include "model/Stack.h"
#include "records/Connection.h"

namespace RecordsBench {

using Game = Solitaire::Games::Solitaire::Solitaire;
using Solitaire::Persistence::SQLite::Connection;

// An empty data folder of its own for the database file, removed at the end.
class DataFolder {
public:
    DataFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "solitaire-bench-XXXXXX").string();
        path = mkdtemp(pattern.data());
        setenv("SOLITAIRE_DATA_DIR", path.c_str(), 1);
        Connection::DestroyInstance();
    }
    ~DataFolder() {
        Connection::DestroyInstance();
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;

private:
    std::filesystem::path path;
};

// A dealt game saved through manager.
inline std::unique_ptr<Game> NewGame(std::shared_ptr<Solitaire::Games::Solitaire::Persistence::Manager> manager) {
    auto game = std::make_unique<Game>(Solitaire::Common::Deck::GetRandomDeck(17), nullptr, false);
    game->DealCards();
    game->ReplacePersistenceManager(std::move(manager));
    return game;
}

// One player operation that can be repeated for ever: a deal from the stock, or the recycle of the waste.
// Each adds a history entry and saves the game state and the piles, as a move does.
inline void PlayOperation(Game& game) {
    if (game.Waste->FaceDown.empty())
        game.RotateWasteStack();
    else
        game.DealCardsFromWasteStack();
}

// The value below which the given share of the samples lie.
inline double Percentile(std::vector<double> samples, double share) {
    if (samples.empty())
        return 0;
    const auto index = static_cast<size_t>(share * static_cast<double>(samples.size() - 1));
    std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(index), samples.end());
    return samples[index];
}

inline double MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

} // namespace RecordsBench
