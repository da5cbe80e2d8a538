#pragma once

#include <string_view>

// The addresses the settings screen and the rate prompt open.
namespace SettingsLinks {

inline constexpr std::string_view SupportEmail = "support@solitaire.example";
inline constexpr std::string_view PrivacyPolicy = "https://solitaire.example/privacy";
inline constexpr std::string_view TermsOfService = "https://solitaire.example/terms";
inline constexpr std::string_view Faq = "https://solitaire.example/faq";
inline constexpr std::string_view StorePage = "https://solitaire.example/store";

} // namespace SettingsLinks
