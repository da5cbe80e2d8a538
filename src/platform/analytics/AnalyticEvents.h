/*
 * Holds the event names as compile-time character arrays, so that callers share one spelling of
 * each. As arrays they convert implicitly to the std::string that Analytics::LogEvent takes, which
 * a std::string_view would not. Being inline, each constant is one object across all sources that
 * include the header. The masks are plain text: nothing here fills in "{0}", so the caller must do
 * it before logging.
 */
#pragma once

#include <string_view>

namespace Velmora {

// The names of the platform's events, shared by the platform and the game's ads, consent and push code.
// The masks take the game's number or name in place of "{0}".
namespace AnalyticEvents {

inline constexpr char AppUpdate[] = "App_Update";
// The first start has a name of its own beside the general one, so the two times can be told apart
// by name alone.
inline constexpr char AppStartTime[] = "App_Start_Time";
inline constexpr char AppStartTimeFirst[] = "App_Start_Time_First";
inline constexpr char AppFirstOpen[] = "App_First_Open";
inline constexpr char AppReset[] = "App_Reset";
inline constexpr char SessionStart[] = "Session_Start";
inline constexpr char SessionEnd[] = "Session_End";
inline constexpr char SessionResume[] = "Session_Resume";
inline constexpr char AdManagerInitialized[] = "Ad_Manager_Initialized";
// The text has no underscores, unlike its neighbours, so it cannot be derived from the usual
// pattern.
inline constexpr char RemoteConfigFetched[] = "RemoteConfigFetched";
inline constexpr char ScreenShown[] = "Screen_Shown";
inline constexpr char ScreenInteraction[] = "Screen_Interaction";
inline constexpr char CurrencyTransaction[] = "Currency_Transaction";
inline constexpr char CurrencyBalance[] = "Currency_Balance";
inline constexpr char ItemTransaction[] = "Item_Transaction";
// Ad names end in the ad format, and the format is part of the name, not an argument. Code that
// handles both interstitial and rewarded ads must therefore choose between two constants at each
// step.
inline constexpr char AdCallInterstitial[] = "Ad_Call_Interstitial";
inline constexpr char AdCallRewarded[] = "Ad_Call_Rewarded";
inline constexpr char AdsDisabled[] = "Ads_Disabled";
inline constexpr char AdCheck[] = "Ad_Check";
// The failed calls put the reason before the format: no ad to show, still loading, not initialized
// or not enabled. Each reason has an interstitial and a rewarded name, so a new reason needs both
// to keep the pattern.
inline constexpr char AdCallFailNoAdToShowInterstitial[] = "Ad_Call_Fail_NoAdToShow_Interstitial";
inline constexpr char AdCallFailNoAdToShowRewarded[] = "Ad_Call_Fail_NoAdToShow_Rewarded";
inline constexpr char AdCallFailStillLoadingInterstitial[] = "Ad_Call_Fail_StillLoading_Interstitial";
inline constexpr char AdCallFailStillLoadingRewarded[] = "Ad_Call_Fail_StillLoading_Rewarded";
inline constexpr char AdCallFailNotInitializedInterstitial[] = "Ad_Call_Fail_NotInitialized_Interstitial";
inline constexpr char AdCallFailNotInitializedRewarded[] = "Ad_Call_Fail_NotInitialized_Rewarded";
inline constexpr char AdCallFailNotEnabledInterstitial[] = "Ad_Call_Fail_NotEnabled_Interstitial";
inline constexpr char AdCallFailNotEnabledRewarded[] = "Ad_Call_Fail_NotEnabled_Rewarded";
inline constexpr char AdCallSuccessInterstitial[] = "Ad_Call_Success_Interstitial";
inline constexpr char AdCallSuccessRewarded[] = "Ad_Call_Success_Rewarded";
// The request names form a group apart from the call names above: a request, its success and its
// failure to load, each for both formats.
inline constexpr char AdRequestInterstitial[] = "Ad_Request_Interstitial";
inline constexpr char AdRequestRewarded[] = "Ad_Request_Rewarded";
inline constexpr char AdRequestSuccessInterstitial[] = "Ad_Request_Success_Interstitial";
inline constexpr char AdRequestSuccessRewarded[] = "Ad_Request_Success_Rewarded";
inline constexpr char AdRequestFailedToLoadInterstitial[] = "Ad_Request_FailedToLoad_Interstitial";
inline constexpr char AdRequestFailedToLoadRewarded[] = "Ad_Request_FailedToLoad_Rewarded";
// A failure to display has neither the "Ad_Call" nor the "Ad_Request" prefix, so a search by those
// prefixes does not find it.
inline constexpr char AdFailedToDisplayInterstitial[] = "Ad_FailedToDisplay_Interstitial";
inline constexpr char AdFailedToDisplayRewarded[] = "Ad_FailedToDisplay_Rewarded";
inline constexpr char AdClickInterstitial[] = "Ad_Click_Interstitial";
// Clicks and impressions also exist for native and banner ads; the call, request, close and expiry
// names cover interstitial and rewarded ads only.
inline constexpr char AdClickNative[] = "Ad_Click_Native";
inline constexpr char AdClickBanner[] = "Ad_Click_Banner";
inline constexpr char AdClickRewarded[] = "Ad_Click_Rewarded";
inline constexpr char AdImpressionInterstitial[] = "Ad_Impression_Interstitial";
inline constexpr char AdImpressionBanner[] = "Ad_Impression_Banner";
inline constexpr char AdImpressionNative[] = "Ad_Impression_Native";
inline constexpr char AdImpressionRewarded[] = "Ad_Impression_Rewarded";
// This one names no format, so it is distinct from the four impression names above and does not
// stand in for them.
inline constexpr char AdImpression[] = "Ad_Impression";
inline constexpr char AdCloseInterstitial[] = "Ad_Close_Interstitial";
inline constexpr char AdCloseRewarded[] = "Ad_Close_Rewarded";
inline constexpr char AdExpiredInterstitial[] = "Ad_Expired_Interstitial";
inline constexpr char AdExpiredRewarded[] = "Ad_Expired_Rewarded";
inline constexpr char AdBlockerClick[] = "Ad_Blocker_Click";
inline constexpr char NewGameStartAll[] = "NewGameStart_All";
inline constexpr char TutorialStart[] = "Tutorial_Start";
inline constexpr char GameStart[] = "Game_Start";
inline constexpr char GamePause[] = "Game_Pause";
inline constexpr char GameRestart[] = "Game_Restart";
inline constexpr char GameResume[] = "Game_Resume";
// Filled with 10, the mask gives "GameCount_Over10"; no underscore parts the word from the number.
inline constexpr char GameCountOverMask[] = "GameCount_Over{0}";
inline constexpr char GameLost[] = "Game_Lost";
// The text is "Game_End", not "Game_Ended" as the constant's name suggests.
inline constexpr char GameEnded[] = "Game_End";
// Filled with 3, this gives "GameWon_3". The value "All" would give the same text as GameWonAll
// below, so the two would no longer be distinct.
inline constexpr char GameWonMask[] = "GameWon_{0}";
inline constexpr char GameWonAll[] = "GameWon_All";
// The text begins with "GameComplete_", not "GameWon_", so 3 gives "GameComplete_3" and does not
// collide with GameWonMask.
inline constexpr char GameWonCountMask[] = "GameComplete_{0}";
inline constexpr char SettingsOpen[] = "Settings_Open";
inline constexpr char SettingsStats[] = "Settings_Stats";
// Music and sound have one name for each state of the switch, so the state can be read from the
// name without an argument.
inline constexpr char SettingsMusicOn[] = "Settings_MusicOn";
inline constexpr char SettingsMusicOff[] = "Settings_MusicOff";
inline constexpr char SettingsSoundOn[] = "Settings_SoundOn";
inline constexpr char SettingsSoundOff[] = "Settings_SoundOff";
inline constexpr char SettingsChange[] = "Settings_Change";
inline constexpr char SettingsClose[] = "Settings_Close";
inline constexpr char HintClick[] = "Hint_Click";
inline constexpr char GDPRConsent[] = "GDPR_Consent";
inline constexpr char GDPRView[] = "GDPR_View";
// Showing the prompt and each of the three ways out of it, yes, no and close, have separate names.
inline constexpr char RateUsShow[] = "RateUs_Show";
inline constexpr char RateUsYes[] = "RateUs_Yes";
inline constexpr char RateUsNo[] = "RateUs_No";
inline constexpr char RateUsClose[] = "RateUs_Close";
// Each way of inviting has its own name, and InviteOther is there for a channel without one.
inline constexpr char InviteMail[] = "Invite_Mail";
inline constexpr char InviteMessage[] = "Invite_Message";
inline constexpr char InviteFacebookShare[] = "Invite_Facebook_Share";
inline constexpr char InviteFacebookMessenger[] = "Invite_Facebook_Messenger";
inline constexpr char InvitePasteboard[] = "Invite_Pasteboard";
inline constexpr char InviteWhatsApp[] = "Invite_WhatsApp";
inline constexpr char InviteOther[] = "Invite_Other";
// The two answers to the permission prompt are separate names, so a caller picks one by the
// result.
inline constexpr char PushNotificationPermissionAuthorized[] = "PushNotification_Permission_Authorized";
inline constexpr char PushNotificationPermissionDenied[] = "PushNotification_Permission_Denied";
inline constexpr char PushNotificationOpened[] = "PushNotification_Opened";
inline constexpr char PushNotificationReceived[] = "PushNotification_Received";
// The texts run opposite to the constants: tracking off is the plain "LAT" and tracking on is the
// one with "NOT". Take care not to swap them when matching by text.
inline constexpr char AdTrackingOff[] = "LAT";
inline constexpr char AdTrackingOn[] = "NOT_LAT";
inline constexpr char ATTFlowAppStart[] = "ATT_Flow_AppStart";
inline constexpr char ATTFlowTriggered[] = "ATT_Flow_Triggered";
// Signing in and signing out follow the same pattern: one name for the start and one for each
// outcome.
inline constexpr char SigninStarted[] = "Signin_Started";
inline constexpr char SigninSuccess[] = "Signin_Success";
inline constexpr char SigninFailure[] = "Signin_Failure";
inline constexpr char SignoutStarted[] = "Signout_Started";
inline constexpr char SignoutSuccess[] = "Signout_Success";
inline constexpr char SignoutFailure[] = "Signout_Failure";
inline constexpr char AssetBundleLoad[] = "Asset_Bundle_Load";
inline constexpr char AssetBundleDelete[] = "Asset_Bundle_Delete";
// The next three texts differ by a single word and are easily confused; each is an event of its
// own.
inline constexpr char InstallCallCompleted[] = "Install_Call_Completed";
inline constexpr char InstallInitCallCompleted[] = "Install_Init_Call_Completed";
inline constexpr char InitCallCompleted[] = "Init_Call_Completed";
inline constexpr char GSRequestCompleted[] = "GS_Request_Completed";
// The constant spells the service's name out, while the text shortens it to "AF".
inline constexpr char AppsFlyerConversionData[] = "AF_Conversion_Data";

// "On" or "Off", as settings events report a switch.
constexpr std::string_view BoolToString(bool flag) { return flag ? "On" : "Off"; }

} // namespace AnalyticEvents

} // namespace Velmora
