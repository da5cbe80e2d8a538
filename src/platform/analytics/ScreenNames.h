/*
 * Fixed texts that identify screens in analytics events, each defined once for the whole program
 * as an inline constant. The constant's identifier and its text are independent: several differ,
 * so the text and not the identifier is what a reader of the recorded events sees. Changing a text
 * splits a screen's records into those before and after the change.
 */
#pragma once

namespace Velmora {

// The screen names that screen-shown events carry.
namespace ScreenNames {

inline constexpr char Game[] = "Game_Screen";
inline constexpr char AppStart[] = "App_Start";
inline constexpr char Splash[] = "Splash_Screen";
inline constexpr char GameStart[] = "Game_Start";
// Shares its text with the "Game_End" event; the options screen has a text of its own.
inline constexpr char GameEndScreen[] = "Game_End";
inline constexpr char DailyChallengeCalendar[] = "Daily_Challenge_Calendar";
inline constexpr char Notification[] = "Notification";
inline constexpr char Settings[] = "Settings";
inline constexpr char Tutorial[] = "Tutorial";
inline constexpr char TutorialPowerUp[] = "Tutorial_Power_Up";
// The text is the long form, unlike the identifier.
inline constexpr char Stats[] = "Statistics";
inline constexpr char DailyChallengeTasks[] = "Daily_Challenge_Tasks";
inline constexpr char Lobby[] = "Lobby";
inline constexpr char GameInsights[] = "Game_Insights";
inline constexpr char LanguagePopup[] = "Language_Menu";
inline constexpr char DailyChallengeTutorial[] = "Daily_Challenge_Tutorial";
// Recorded as plain "Map".
inline constexpr char ProgressionEventMap[] = "Map";
inline constexpr char AwardCollection[] = "Award_Collection";
inline constexpr char GameReset[] = "Game_Reset";
inline constexpr char GameEndOptions[] = "Game_End_Options";
inline constexpr char DailyBonus[] = "Daily_Bonus";
inline constexpr char ChooseLevel[] = "Choose_Level";
inline constexpr char NotEnoughVC[] = "Not_Enough_VC";
inline constexpr char UnlockPopup[] = "Unlock_Popup";
inline constexpr char DailyChallenge[] = "Daily_Challenge";
inline constexpr char Tasks[] = "Tasks";
inline constexpr char Customisation[] = "Customisation";
inline constexpr char GDPR[] = "GDPR";
inline constexpr char IDFA[] = "IDFA";
inline constexpr char AllowNotifications[] = "Allow_Notifications";
inline constexpr char RateUs[] = "Rate_Us";

} // namespace ScreenNames

} // namespace Velmora
