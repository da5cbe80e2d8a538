/*
 * Loads the support texts once from a JSON asset into a shared object and uses them to start a
 * support mail or open a legal page. The mail's diagnostics are gathered anew for each body from
 * the engine, the platform helpers and the two optional sources. The sources are static, so they
 * can be handed in before the asset is loaded.
 */
#include "platform/native/SupportConfig.h"

#include <ctime>
#include <fmt/format.h>
#include <stdexcept>

#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/OpenURL.h"
#include "engine/Resources.h"
#include "engine/SystemInfo.h"
#include "platform/native/BuildNumber.h"
#include "platform/native/EmailHelper.h"
#include "platform/native/IDFAHelper.h"
#include "platform/native/LanguageCode.h"
#include "platform/native/VMRScreen.h"

namespace Velmora {

SupportConfig& SupportConfig::Instance() {
    if (!instance) {
        const std::optional<nlohmann::json> asset = Engine::Resources::LoadJson("SupportConfig");
        if (!asset || !asset->is_object())
            throw std::runtime_error("The configuration asset \"SupportConfig\" is missing");
        // Filled as a local object and moved into instance last: value() gives an empty text for a
        // missing member but throws when the member is not a string, and then instance stays null
        // and the next call starts over.
        auto loaded = std::make_unique<SupportConfig>();
        loaded->SupportEmail = asset->value("SupportEmail", "");
        loaded->DefaultEmailTitle = asset->value("DefaultEmailTitle", "");
        loaded->PrivacyPolicyUrl = asset->value("PrivacyPolicyUrl", "");
        loaded->TermsAndConditionsUrl = asset->value("TermsAndConditionsUrl", "");
        instance = std::move(loaded);
    }
    return *instance;
}

std::string SupportConfig::SupportEmailBody() const {
    std::string body = "\n\n\n____________________\n";
    body += "Version: " + Engine::Application::Version() + " (" + BuildNumber::GetBuildNumber() + ")\n";
    body += "IDFA: " + IDFAHelper::Get() + "\n";
    body += "IDFV: " + Engine::SystemInfo::DeviceUniqueIdentifier() + "\n";
    body += "User: " + (ExternalIdSource ? ExternalIdSource() : std::string()) + "\n";
    if (CurrentLanguageSource) {
        body += "Language: " + CurrentLanguageSource() + "\n";
        body += "Region: " + LanguageCode::Get() + "\n";
    }
    body += "TimeZone: " + TimeZoneText() + "\n";
    body += "Device: " + Engine::SystemInfo::DeviceModel() + "\n";
    body += "OS: " + Engine::SystemInfo::OperatingSystem() + "\n";
    body += fmt::format("Screen: {}x{} {} dpi\n", Engine::SystemInfo::ScreenWidth(), Engine::SystemInfo::ScreenHeight(),
                        VMRScreen::dpi());
    return body;
}

void SupportConfig::SendEmailToSupport(const std::optional<std::string>& customTitle) const {
    // Only a missing title falls back to the default; an empty text that was passed in is used as
    // it is.
    EmailHelper::SendEmail(SupportEmail, customTitle.value_or(DefaultEmailTitle), SupportEmailBody());
}

void SupportConfig::OpenTermsAndConditionsUrl() const { Engine::OpenURL(TermsAndConditionsUrl); }

void SupportConfig::OpenPrivacyPolicyUrl() const { Engine::OpenURL(PrivacyPolicyUrl); }

std::string SupportConfig::TimeZoneText() {
    const std::time_t now = std::chrono::system_clock::to_time_t(Engine::Clock::UtcNow());
    std::tm local{};
    ::localtime_r(&now, &local);
    // tm_gmtoff is in seconds east of UTC, daylight saving included. For -12600 the offset is -210
    // minutes, the magnitude 210, and the text starts with "(UTC-03:30)".
    const long offsetMinutes = local.tm_gmtoff / 60;
    // The sign is printed apart from the digits: at -30 minutes the hour part is 0 and could not
    // carry it.
    const long magnitude = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
    return fmt::format("(UTC{}{:02}:{:02}) {}", offsetMinutes < 0 ? '-' : '+', magnitude / 60, magnitude % 60,
                       local.tm_zone ? local.tm_zone : "");
}

} // namespace Velmora
