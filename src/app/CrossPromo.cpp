/*
 * Decides when to ask the server for an invitation and pushes the popup if the answer allows it.
 * Start, and each later return from a pause, begin TryShowCrossPromoPopup without awaiting it; the
 * attempt has to pass the remote switch, the cool-down and isInAction before it makes the call. A
 * shown invitation stores its date, from which IsOnCooldown measures, and its running count. For a
 * shown popup isInAction stays set until the popup's callback clears it.
 */
#include "app/CrossPromo.h"

#include <chrono>
#include <memory>
#include <stdexcept>

#include "app/CrossPromoPopup.h"
#include "app/SolitaireApplication.h"
#include "app/common/SolitaireAnalytics.h"
#include "app/common/SolitaireAnalyticsEvents.h"
#include "app/common/SolitaireConfig.h"
#include "engine/Clock.h"
#include "engine/FireAndForget.h"
#include "engine/ObjectHandle.h"
#include "engine/PlayerPrefs.h"
#include "lib/CalendarDays.h"
#include "lib/TextForms.h"
#include "platform/core/SDK.h"
#include "platform/network/HttpStatusName.h"
#include "ui/NavigationScreen.h"

namespace Analytics {
namespace {

using Events = SolitaireAnalyticsEvents;
using Engine::PlayerPrefs;

} // namespace

void to_json(Lib::Json& json, const CrossPromo::Request& request) { json = Lib::Json{{"token", request.Token}}; }

void from_json(const Lib::Json& json, CrossPromo::Response& response) {
    if (!json.is_object())
        throw std::invalid_argument("The cross-promotion answer is not an object");
    Velmora::Detail::ReadMember(json, "show_cross_promo", response.ShowCrossPromo);
    Velmora::Detail::ReadMember(json, "redirect_url", response.RedirectUrl);
}

bool CrossPromo::IsOnCooldown() const {
    // An unreadable date would otherwise keep the invitations off for good.
    const std::optional<Lib::LocalDateTime> last =
        Lib::ParseGeneralDate(PlayerPrefs::GetString(lastCrossPromoImpressionDatePrefsKey));
    if (!last)
        return false;
    // Fractional minutes keep the comparison exact: with a cool-down of 60, 59.5 minutes still
    // block and 60 do not.
    const std::chrono::duration<double, std::ratio<60>> since =
        Lib::TimeOf(Engine::Clock::LocalNow()) - Lib::TimeOf(*last);
    return since.count() < SolitaireConfig::CrossPromoCooldownInMinutes();
}

int CrossPromo::ImpressionsCount() { return PlayerPrefs::GetInt(impressionsCountPrefsKey); }

void CrossPromo::Start() {
    isStarted = true;
    Engine::FireAndForget(TryShowCrossPromoPopup());
}

void CrossPromo::OnApplicationPause(bool paused) {
    // A resume reported before Start is ignored; Start makes the first attempt itself.
    if (!paused && isStarted)
        Engine::FireAndForget(TryShowCrossPromoPopup());
}

Engine::Task<void> CrossPromo::TryShowCrossPromoPopup() {
    if (!SolitaireConfig::CrossPromoEnabled())
        co_return;
    // Tested before isInAction, so an attempt made while a popup is open is reported as a
    // cool-down for as long as the cool-down lasts.
    if (IsOnCooldown()) {
        SolitaireAnalytics::TrackEvent(Events::CrossPromoOnCooldown);
        co_return;
    }
    if (isInAction) {
        SolitaireAnalytics::TrackEvent(Events::CrossPromoInAction);
        co_return;
    }
    // A failure from here on leaves isInAction set: the attempts of this run then only report it.
    isInAction = true;
    SolitaireAnalytics::TrackEvent(Events::CrossPromoRequest);
    // The component can be destroyed while the call is awaited, so members are touched again only
    // after this handle has been tested.
    const Engine::ObjectHandle<CrossPromo> self(this);
    const auto response =
        co_await Velmora::SDK::GameServer().Call<Response>(std::string(Velmora::ServerPaths::CrossPromo), Request{});
    if (!self)
        co_return;
    if (response.HttpStatusCode != 200) {
        SolitaireAnalytics::TrackEvent(Events::CrossPromoError, "value",
                                       Velmora::HttpStatusName(response.HttpStatusCode));
        isInAction = false;
        co_return;
    }
    // The address is tested before ShowCrossPromo, so an answer that declines and carries no
    // address is also reported as an error.
    if (!response.Data || !response.Data->RedirectUrl || response.Data->RedirectUrl->empty()) {
        SolitaireAnalytics::TrackEvent(Events::CrossPromoError, "value", "Redirect Url is null or empty");
        isInAction = false;
        co_return;
    }
    SolitaireAnalytics::TrackEvent(Events::CrossPromoResponse, "value",
                                   response.Data->ShowCrossPromo ? "True" : "False");
    if (!response.Data->ShowCrossPromo) {
        isInAction = false;
        co_return;
    }
    // Declined and failed requests have returned by now, so they start no cool-down and add
    // nothing to the count.
    PlayerPrefs::SetString(lastCrossPromoImpressionDatePrefsKey, Lib::FormatGeneralDate(Engine::Clock::LocalNow()));
    const int impressions = ImpressionsCount() + 1;
    PlayerPrefs::SetInt(impressionsCountPrefsKey, impressions);
    SolitaireAnalytics::TrackEvent(Events::CrossPromoImpression, "count", std::to_string(impressions));

    SolitaireApplication* application = SolitaireApplication::Instance();
    if (!application || !application->Navigation)
        throw std::logic_error("No screen stack to show the cross-promotion on");
    auto intent = std::make_shared<CrossPromoPopupIntent>();
    intent->Url = *response.Data->RedirectUrl;
    // Closing the popup lets the next attempt through. The popup can outlive this component, hence
    // the handle instead of this.
    intent->Callback = [self] {
        if (self)
            self->isInAction = false;
    };
    application->Navigation->Push<CrossPromoPopup>(intent, true);
}

} // namespace Analytics
