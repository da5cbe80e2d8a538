#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Velmora {

// The support address, the default mail title and the two legal pages, from the configuration asset
// "SupportConfig" (a JSON object with these four texts).
class SupportConfig {
public:
    std::string SupportEmail;
    std::string DefaultEmailTitle;
    std::string PrivacyPolicyUrl;
    std::string TermsAndConditionsUrl;

    // Loads the asset on first use; throws std::runtime_error while it is missing or unreadable.
    static SupportConfig& Instance();

    // A mail to the support address with room for the player's text above a block of diagnostics; the title
    // is customTitle, or DefaultEmailTitle when none is given.
    void SendEmailToSupport(const std::optional<std::string>& customTitle = std::nullopt) const;
    // The mail's body.
    std::string SupportEmailBody() const;
    void OpenTermsAndConditionsUrl() const;
    void OpenPrivacyPolicyUrl() const;
    // The local time zone, as in "(UTC+01:00) CET".
    static std::string TimeZoneText();

    // The game server's id of the player and the localisation's current language, handed in by the services
    // that know them; the user line stays empty and the language lines are left out without them.
    static inline std::function<std::string()> ExternalIdSource;
    static inline std::function<std::string()> CurrentLanguageSource;

    // Forgets the loaded asset and the sources handed in.
    static void UnitTestCleanup() {
        instance.reset();
        ExternalIdSource = nullptr;
        CurrentLanguageSource = nullptr;
    }

private:
    static inline std::unique_ptr<SupportConfig> instance;
};

} // namespace Velmora
