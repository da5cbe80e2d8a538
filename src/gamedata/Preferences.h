#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/CallbackList.h"
#include "gamedata/ScoreType.h"

namespace Solitaire::Persistence {

// The game's settings, read and written straight through the engine's preference store on every access (no
// cache), so a value written anywhere is seen by the next read everywhere. Booleans are stored as 1 and 0
// and read as true only for 1.
class Preferences {
public:
    enum class GameType : int32_t { Winnable = 1, Random = 2, DailyChallenge = 3 };
    using ScoreType = Games::Solitaire::ScoreType;

    static Preferences& Instance();

    int32_t WinsSinceRateUsRequest() const;
    void SetWinsSinceRateUsRequest(int32_t value);
    // Look names, as the installed look resolver picks them; without one the stored name, else empty.
    // TableBackground is empty when the catalogue has no table backgrounds.
    std::string CardBack() const;
    void SetCardBack(const std::string& value);
    std::string CardFront() const;
    void SetCardFront(const std::string& value);
    std::string TableBackground() const;
    void SetTableBackground(const std::string& value);
    bool ClassicMode() const;
    void SetClassicMode(bool value);
    bool SoundEnabled() const;
    void SetSoundEnabled(bool value);
    bool ShowWinAnimation() const;
    void SetShowWinAnimation(bool value);
    bool DealThreeCards() const;
    void SetDealThreeCards(bool value);
    bool LeftHandMode() const;
    // Writes and raises only when the value changes.
    void SetLeftHandMode(bool value);
    bool AutoplayOnTap() const { return true; }
    bool AllowUndo() const;
    void SetAllowUndo(bool value);
    bool EnableTimer() const;
    void SetEnableTimer(bool value);
    bool LastThreeCards() const;
    void SetLastThreeCards(bool value);
    bool VegasScoring() const;
    void SetVegasScoring(bool value);
    bool CumulativeVegasScoring() const;
    void SetCumulativeVegasScoring(bool value);
    int32_t CumulativeScore() const;
    void SetCumulativeScore(int32_t value);
    int32_t LastGameScore() const;
    void SetLastGameScore(int32_t value);
    // None also when the stored text is not the number of a scheme.
    ScoreType LastGameScoreType() const;
    void SetLastGameScoreType(ScoreType value);
    bool SaveCumulativeScore() const;
    void SetSaveCumulativeScore(bool value);
    std::string PlayingDaily() const;
    GameType GameInfo() const;
    int32_t GameUi() const;
    void SetGameUi(int32_t value);
    bool PermanentShuffleButtonSurfacing() const;
    void SetPermanentShuffleButtonSurfacing(bool value);
    bool BannerEnabled() const;
    void SetBannerEnabled(bool value);

    // A daily challenge passes its date as "MM/dd/yy"; other games pass the empty text.
    void SetStatus(const std::string& dailyInfo, GameType gameInfo);

    static const std::map<GameType, std::string> GameTypeName;

    enum class LookKind { CardBack, CardFront, TableBackground };
    // The name of the catalogue's look for a stored name, or for the stored index of older versions when the
    // name is empty; none when the catalogue holds no look of the kind. The looks catalogue installs it.
    using LookResolver =
        std::function<std::optional<std::string>(LookKind kind, const std::string& storedName, int32_t storedIndex)>;
    static void SetLookResolver(LookResolver resolver);

    Engine::CallbackList<> LeftHandModeChanged;
    Engine::CallbackList<> CardBackChanged;
    Engine::CallbackList<> CardFrontChanged;
    Engine::CallbackList<> TableBackgroundChanged;
    Engine::CallbackList<> SoundEnabledChanged;
    Engine::CallbackList<> ShowWinAnimationChanged;
    Engine::CallbackList<> AllowUndoChanged;
    Engine::CallbackList<> EnableTimerChanged;
    // For the undo button's look; the store itself never raises it.
    static Engine::CallbackList<bool> onUndoChanged;

private:
    Preferences() = default;
};

} // namespace Solitaire::Persistence
