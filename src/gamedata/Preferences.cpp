/*
 * Reads and writes each setting under its own key, with no copy kept here. Setters that have a
 * callback store first and raise afterwards, so a listener that reads the setting back gets the
 * new value. Look names take a longer path on reading: the stored name, and for some kinds an
 * older stored index, go through a resolver that is installed at run time. The look setters and
 * the rate-request counter also call Save themselves; the other setters here do not.
 */
#include "gamedata/Preferences.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <utility>

#include "gamedata/GlobalConfig.h"
#include "lib/TextForms.h"
#include "engine/PlayerPrefs.h"
#include "platform/storage/PlayerPrefsEx.h"

namespace Solitaire::Persistence {
namespace {

using Engine::PlayerPrefs;

bool GetBool(std::string_view key, bool defaultValue) { return PlayerPrefsEx::GetBool(key, defaultValue); }

void SetBool(std::string_view key, bool value) { PlayerPrefsEx::SetBool(key, value); }

// A name made of blanks counts as no name, so the resolver receives an empty text and can turn to
// the stored index.
std::string StoredLookName(std::string_view key) {
    const std::string name = PlayerPrefs::GetString(key);
    return Lib::IsBlank(name) ? std::string() : name;
}

// The static inside the function is built on first use, so a resolver can be installed even while
// other files' static objects are still being initialised.
Preferences::LookResolver& InstalledLookResolver() {
    static Preferences::LookResolver resolver;
    return resolver;
}

std::string ResolvedLookName(Preferences::LookKind kind, std::string_view nameKey, std::string_view indexKey) {
    const std::string name = StoredLookName(nameKey);
    const auto& resolver = InstalledLookResolver();
    if (!resolver) {
        return name;
    }
    // Card fronts have no index key and pass an empty one; the resolver then gets index 0, the
    // same as for a missing index.
    const int32_t index = indexKey.empty() ? 0 : PlayerPrefs::GetInt(indexKey, 0);
    return resolver(kind, name, index).value_or(std::string());
}

// Listeners run between the write and the flush, so they already read the new name, and
// preferences they set themselves go out with the same Save.
void SetAndFlush(std::string_view key, const std::string& value, const Engine::CallbackList<>& changed) {
    PlayerPrefs::SetString(key, value);
    changed.Raise();
    PlayerPrefs::Save();
}

} // namespace

Engine::CallbackList<bool> Preferences::onUndoChanged;

const std::map<Preferences::GameType, std::string> Preferences::GameTypeName{
    {GameType::Winnable, "Winnable Deck"},
    {GameType::Random, "Random Deck"},
    {GameType::DailyChallenge, "Daily Challenge"},
};

// The callback lists other than onUndoChanged live in this one object, so listeners must subscribe
// on the reference returned here.
Preferences& Preferences::Instance() {
    static Preferences instance;
    return instance;
}

// A missing key reads as 1, not 0, so the count starts one ahead.
int32_t Preferences::WinsSinceRateUsRequest() const { return PlayerPrefs::GetInt("WinsSinceRateUsRequest", 1); }
void Preferences::SetWinsSinceRateUsRequest(int32_t value) {
    PlayerPrefs::SetInt("WinsSinceRateUsRequest", value);
    PlayerPrefs::Save();
}

void Preferences::SetLookResolver(LookResolver resolver) { InstalledLookResolver() = std::move(resolver); }

std::string Preferences::CardBack() const {
    return ResolvedLookName(LookKind::CardBack, "CardBackgroundName", "CardBackground");
}
void Preferences::SetCardBack(const std::string& value) { SetAndFlush("CardBackgroundName", value, CardBackChanged); }

std::string Preferences::CardFront() const { return ResolvedLookName(LookKind::CardFront, "CardFrontName", ""); }
void Preferences::SetCardFront(const std::string& value) { SetAndFlush("CardFrontName", value, CardFrontChanged); }

std::string Preferences::TableBackground() const {
    return ResolvedLookName(LookKind::TableBackground, "TableBackgroundName", "TableBackground");
}
void Preferences::SetTableBackground(const std::string& value) {
    SetAndFlush("TableBackgroundName", value, TableBackgroundChanged);
}

bool Preferences::ClassicMode() const { return GetBool("ClassicMode", false); }
// Classic mode has no callback of its own. Listeners of the card back and the table background are
// told instead, although the stored look names stay as they were.
void Preferences::SetClassicMode(bool value) {
    SetBool("ClassicMode", value);
    CardBackChanged.Raise();
    TableBackgroundChanged.Raise();
}

bool Preferences::SoundEnabled() const { return GetBool("SoundEnabled", true); }
// Unlike the left-hand setter, this one raises on every call, even for the value already stored,
// so listeners must cope with repeats. The win animation, undo and timer setters do the same.
void Preferences::SetSoundEnabled(bool value) {
    SetBool("SoundEnabled", value);
    SoundEnabledChanged.Raise();
}

bool Preferences::ShowWinAnimation() const { return GetBool("ShowWinAnimation", true); }
void Preferences::SetShowWinAnimation(bool value) {
    SetBool("ShowWinAnimation", value);
    ShowWinAnimationChanged.Raise();
}

// The edition flag decides only until a choice is stored; after that the stored value wins. Vegas
// scoring works the same way with its own flag.
bool Preferences::DealThreeCards() const { return GetBool("DealThreeCards", GlobalConfig::Is3CardsOnly); }
void Preferences::SetDealThreeCards(bool value) { SetBool("DealThreeCards", value); }

bool Preferences::LeftHandMode() const { return GetBool("LeftHandMode", false); }
void Preferences::SetLeftHandMode(bool value) {
    // A missing key reads as false, so setting false on a fresh store writes nothing and raises
    // nothing.
    if (value == LeftHandMode()) {
        return;
    }
    SetBool("LeftHandMode", value);
    LeftHandModeChanged.Raise();
}

bool Preferences::AllowUndo() const { return GetBool("AllowUndo", true); }
void Preferences::SetAllowUndo(bool value) {
    SetBool("AllowUndo", value);
    AllowUndoChanged.Raise();
}

bool Preferences::EnableTimer() const { return GetBool("EnableTimer", false); }
void Preferences::SetEnableTimer(bool value) {
    SetBool("EnableTimer", value);
    EnableTimerChanged.Raise();
}

bool Preferences::LastThreeCards() const { return GetBool("LastThreeCards", false); }
void Preferences::SetLastThreeCards(bool value) { SetBool("LastThreeCards", value); }

bool Preferences::VegasScoring() const { return GetBool("VegasScoring", GlobalConfig::IsVegasModeOnly); }
void Preferences::SetVegasScoring(bool value) { SetBool("VegasScoring", value); }

bool Preferences::CumulativeVegasScoring() const { return GetBool("CumulativeVegasScoring", false); }
void Preferences::SetCumulativeVegasScoring(bool value) { SetBool("CumulativeVegasScoring", value); }

int32_t Preferences::CumulativeScore() const { return PlayerPrefs::GetInt("CumulativeScore", 0); }
void Preferences::SetCumulativeScore(int32_t value) { PlayerPrefs::SetInt("CumulativeScore", value); }

int32_t Preferences::LastGameScore() const { return PlayerPrefs::GetInt("LastGameScore", 0); }
void Preferences::SetLastGameScore(int32_t value) { PlayerPrefs::SetInt("LastGameScore", value); }

Preferences::ScoreType Preferences::LastGameScoreType() const {
    // A JSON true or 2.5 would convert to a number; only a whole number names a scheme.
    const auto stored = PlayerPrefsEx::GetObject<Lib::Json>("LastGameScoreType", Lib::Json());
    // A missing key gives JSON null, which is not an integer and so ends here as None.
    if (!stored.is_number_integer()) {
        return ScoreType::None;
    }
    // The number is read 64 bits wide so that a large one cannot wrap into the valid range: cut to
    // 32 bits, 4294967297 would become 1 and pass as Standard.
    const auto value = stored.get<int64_t>();
    // The bounds are the lowest and highest numbers of ScoreType; a scheme added to the enum needs
    // the upper one raised, or it reads back as None.
    return value >= 0 && value <= 3 ? static_cast<ScoreType>(value) : ScoreType::None;
}
// The scheme is stored by number here, so renumbering the enum would change the meaning of values
// already stored.
void Preferences::SetLastGameScoreType(ScoreType value) {
    PlayerPrefsEx::SetObject("LastGameScoreType", static_cast<int32_t>(value));
}

bool Preferences::SaveCumulativeScore() const { return GetBool("SaveCumulativeScore", false); }
void Preferences::SetSaveCumulativeScore(bool value) { SetBool("SaveCumulativeScore", value); }

std::string Preferences::PlayingDaily() const { return PlayerPrefs::GetString("PlayingDaily"); }

Preferences::GameType Preferences::GameInfo() const {
    return static_cast<GameType>(PlayerPrefs::GetInt("GameInfo", static_cast<int>(GameType::Random)));
}

int32_t Preferences::GameUi() const { return PlayerPrefs::GetInt("GameUi", 0); }
void Preferences::SetGameUi(int32_t value) { PlayerPrefs::SetInt("GameUi", value); }

bool Preferences::PermanentShuffleButtonSurfacing() const { return GetBool("PermanentShuffleButtonSurfacing", false); }
void Preferences::SetPermanentShuffleButtonSurfacing(bool value) { SetBool("PermanentShuffleButtonSurfacing", value); }

bool Preferences::BannerEnabled() const { return GetBool("BannerEnabled", true); }
void Preferences::SetBannerEnabled(bool value) { SetBool("BannerEnabled", value); }

// Both keys describe the same game and are written together, so the date of an earlier daily
// challenge is replaced when another kind of game starts with an empty text.
void Preferences::SetStatus(const std::string& dailyInfo, GameType gameInfo) {
    PlayerPrefs::SetString("PlayingDaily", dailyInfo);
    PlayerPrefs::SetInt("GameInfo", static_cast<int>(gameInfo));
}

} // namespace Solitaire::Persistence
