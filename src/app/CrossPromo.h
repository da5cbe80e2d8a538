#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Task.h"
#include "lib/Json.h"
#include "platform/network/GameServerMessages.h"

namespace Analytics {

// Asks the game server at start and at every return from the background whether to invite the player to another
// app of ours, and shows the invitation when the answer says so. A remote switch turns it on, and a remote
// cool-down counts from the last invitation shown. Every step is reported to analytics.
class CrossPromo : public Engine::Component {
public:
    static constexpr std::string_view lastCrossPromoImpressionDatePrefsKey = "LastCrossPromoImpression";
    static constexpr std::string_view impressionsCountPrefsKey = "ImpressionsCount";

    // Carries only what every call carries.
    struct Request : Velmora::GameServerRequest {};
    struct Response {
        bool ShowCrossPromo = false;
        std::optional<std::string> RedirectUrl;
    };

    // Fewer minutes than the remote cool-down have passed since the last invitation shown.
    bool IsOnCooldown() const;
    static int ImpressionsCount();

    // Nobody awaits it. A request or an invitation under way makes another attempt report and stop.
    Engine::Task<void> TryShowCrossPromoPopup();

protected:
    void Start() override;
    void OnApplicationPause(bool paused) override;

private:
    bool isInAction = false;
    bool isStarted = false;
};

void to_json(Lib::Json& json, const CrossPromo::Request& request);
void from_json(const Lib::Json& json, CrossPromo::Response& response);

} // namespace Analytics
