/*
 * Holds the fixed names under which events are logged, as compile-time constants that need no
 * instance. They view string literals, which last for the whole run, so passing them on as views
 * is fine. Names that depend on a count or on the kind of deal, such as GameComplete_10, are put
 * together in SolitaireAnalytics.cpp instead.
 */
#pragma once

#include <string_view>

// The game's analytics event names.
struct SolitaireAnalyticsEvents {
    // The text is what gets sent, so changing it starts a different event, while renaming the
    // constant alone changes nothing outside the code. The word styles differ between entries and
    // cannot be derived from the constant's name.
    static constexpr std::string_view MenuSettings = "MenuSettings";
    static constexpr std::string_view MenuDailyChallenge = "MenuDailyChallenge";
    static constexpr std::string_view PlayDailyChallenge = "PlayDailyChallenge";
    static constexpr std::string_view MenuNewGame = "MenuNewGame";
    // This name and NewGameRegular are separate from the NewGame_Winnable_ and NewGame_Random_
    // names that TrackNewGame builds.
    static constexpr std::string_view NewGameWinnable = "NewGameWinnable";
    static constexpr std::string_view NewGameRegular = "NewGameRegular";
    // A different event from Replay and NewGameReplay below; TrackReplayGame does not send this
    // one.
    static constexpr std::string_view ReplayDeck = "ReplayDeck";
    static constexpr std::string_view MenuHint = "MenuHint";
    static constexpr std::string_view MenuUndo = "MenuUndo";
    static constexpr std::string_view PlayCard = "PlayCard";
    // Not the same event as MenuSettings. Swapping the two constants would compile and log under
    // the wrong name.
    static constexpr std::string_view SettingsMenu = "Settings_Menu";
    static constexpr std::string_view SettingsLeftHandMode = "Settings_Left_Hand_Mode";
    static constexpr std::string_view SettingsLastThreeCards = "Settings_Last_Three_Cards";
    static constexpr std::string_view SettingsTimer = "Settings_Timer";
    // The spelling belongs to the sent name and has to stay as it is for the event to remain the
    // same one. Its payload is the orientation, under "Value".
    static constexpr std::string_view OrintationChanged = "Orintation_Changed";
    // Likewise distinct from MenuDailyChallenge, despite the same words.
    static constexpr std::string_view DailyChallengeMenu = "Daily_Challenge_Menu";
    // Sent first by both TrackNewGame and TrackReplayGame, so its total includes replays. Subtract
    // NewGame_Replay to get the fresh deals.
    static constexpr std::string_view NewGameAll = "NewGame_All";
    static constexpr std::string_view NewGameReplay = "NewGame_Replay";
    static constexpr std::string_view NewGameWithoutAd = "NewGame_WithoutAd";
    // Follows NewGameReplay in TrackReplayGame, so one replay yields three events.
    static constexpr std::string_view Replay = "Replay";
    static constexpr std::string_view Resume = "Resume";
    static constexpr std::string_view UndoClick = "Undo_Click";
    // Won and Lost carry the same payload keys, built by CreatePayload; the status value there
    // repeats the outcome as "won" or "lost".
    static constexpr std::string_view Won = "Won";
    static constexpr std::string_view Lost = "Lost";
    static constexpr std::string_view RateUsInsteadOfAdCall = "RateUs_InsteadOf_AdCall";
    static constexpr std::string_view CrossPromoOnCooldown = "CrossPromo_OnCooldown";
    static constexpr std::string_view CrossPromoInAction = "CrossPromo_InAction";
    static constexpr std::string_view CrossPromoRequest = "CrossPromo_Request";
    static constexpr std::string_view CrossPromoError = "CrossPromo_Error";
    static constexpr std::string_view CrossPromoResponse = "CrossPromo_Response";
    static constexpr std::string_view CrossPromoImpression = "CrossPromo_Impression";
    static constexpr std::string_view CrossPromoClick = "CrossPromo_Click";
    static constexpr std::string_view ShufflePopup = "shuffle_popup";
    static constexpr std::string_view ShuffleUse = "shuffle_use";
    static constexpr std::string_view ShuffleSurface = "shuffle_surface";
    static constexpr std::string_view NotificationsSubscriptionStateChanges =
        "notifications_subscription_state_changes";
    static constexpr std::string_view NotificationsPermissionStateChanges = "notifications_permission_state_changes";
    static constexpr std::string_view NotificationsEmailSubscriptionStateChanges =
        "notifications_email_subscription_state_changes";
    static constexpr std::string_view NotificationsReceived = "notifications_received";
    static constexpr std::string_view NotificationsOpened = "notifications_opened";
    static constexpr std::string_view NotificationsInAppMessageClicked = "notifications_in_app_message_clicked";
    static constexpr std::string_view NotificationsInitializationState = "notifications_initialization_state";
    static constexpr std::string_view NotificationsGroupTagAssigned = "notifications_group_tag_assigned";
    static constexpr std::string_view NewThemeDownloadFinish = "new_theme_download_finish";
    static constexpr std::string_view NewThemePopupView = "new_theme_popup_view";
    static constexpr std::string_view NewThemePopupApplied = "new_theme_popup_applied";
    // Sent by the reporter that SolitaireAnalytics::Awake installs, with the reported parameter
    // and value as the only payload pair.
    static constexpr std::string_view DebugInfo = "debug_info";
    static constexpr std::string_view SettingsClassicMode = "Settings_Classic_Mode";
    static constexpr std::string_view BackgroundFirst = "Background_First";
    static constexpr std::string_view BackgroundChanged = "Background_Changed";
    static constexpr std::string_view Lat = "LAT";
    static constexpr std::string_view NotLat = "NOT_LAT";
};
