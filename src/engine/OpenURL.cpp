/*
 * Decides whether an address may be opened and, if so, starts xdg-open with it. OpenURL and
 * OpenOutsideURL share Open and differ in the PlainHttp value, which says whether http to a
 * loopback host passes, and in the wording of the warning. IsOpenable looks at the characters
 * first, accepts mailto by its prefix and leaves the rest to curl's parser, which supplies the
 * scheme and host. EscapeURL stands apart and encodes a piece of text.
 */
#include "engine/OpenURL.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cctype>
#include <curl/curl.h>
#include <fmt/format.h>
#include <memory>
#include <new>
#include <string>

#include "engine/Log.h"
#include "engine/ProcessLauncher.h"

namespace Engine {
namespace {

constexpr std::string_view MailtoScheme = "mailto:";

std::string Lower(std::string_view text) {
    std::string lower(text);
    // tolower is defined for the values of an unsigned char, and a plain char may be negative,
    // hence the parameter type.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// A well-formed address has neither spaces nor control characters (they are percent-encoded).
bool HasOnlyVisibleCharacters(std::string_view address) {
    // Bytes from 0x80 up pass, so unescaped UTF-8 is not refused here. An empty address passes as
    // well, and is left to the callers.
    return std::all_of(address.begin(), address.end(), [](unsigned char c) { return c > 0x20 && c != 0x7f; });
}

bool IsLoopbackHost(const std::string& host) {
    if (Lower(host) == "localhost")
        return true;
    in_addr ipv4{};
    if (::inet_pton(AF_INET, host.c_str(), &ipv4) == 1)
        return (ntohl(ipv4.s_addr) >> 24) == 127;
    // The brackets round an IPv6 host are not part of the number: "[::1]" is parsed as "::1".
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') {
        in6_addr ipv6{};
        const std::string inner = host.substr(1, host.size() - 2);
        return ::inet_pton(AF_INET6, inner.c_str(), &ipv6) == 1 && IN6_IS_ADDR_LOOPBACK(&ipv6);
    }
    return false;
}

struct UrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};

// Gives an empty string when the part is absent or cannot be read. The text from curl belongs to
// the caller, so it is copied and then released with curl_free.
std::string Part(CURLU* url, CURLUPart part) {
    char* text = nullptr;
    if (curl_url_get(url, part, &text, 0) != CURLUE_OK)
        return {};
    std::string copy(text);
    curl_free(text);
    return copy;
}

// The address without its query and fragment, which may carry personal text (a mail body, a token).
std::string_view Shortened(std::string_view address) { return address.substr(0, address.find_first_of("?#")); }

enum class PlainHttp { ToThisMachine, Never };

// curl's parser finds the real host of tricky forms such as "http://localhost@example.com/".
bool IsOpenableWebAddress(const std::string& address, PlainHttp plainHttp) {
    const std::unique_ptr<CURLU, UrlDeleter> url(curl_url());
    if (!url || curl_url_set(url.get(), CURLUPART_URL, address.c_str(), 0) != CURLUE_OK)
        return false;
    const std::string scheme = Lower(Part(url.get(), CURLUPART_SCHEME));
    const std::string host = Part(url.get(), CURLUPART_HOST);
    if (host.empty())
        return false;
    return scheme == "https" || (plainHttp == PlainHttp::ToThisMachine && scheme == "http" && IsLoopbackHost(host));
}

bool IsOpenable(std::string_view address, PlainHttp plainHttp) {
    if (address.empty() || !HasOnlyVisibleCharacters(address))
        return false;
    // substr stops at the end of a shorter address, so no length check is needed before comparing.
    // A bare "mailto:" is refused because nothing follows the scheme.
    if (Lower(address.substr(0, MailtoScheme.size())) == MailtoScheme)
        return address.size() > MailtoScheme.size();
    return IsOpenableWebAddress(std::string(address), plainHttp);
}

bool Open(std::string_view address, PlainHttp plainHttp, std::string_view allowed) {
    if (!IsOpenable(address, plainHttp)) {
        Log::Warning(fmt::format("Not opening \"{}\": only {} addresses are opened", Shortened(address), allowed));
        return false;
    }
    return ProcessLauncher::Start({"xdg-open", std::string(address)});
}

} // namespace

std::string EscapeURL(std::string_view text) {
    char* escaped = curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size()));
    if (escaped == nullptr)
        throw std::bad_alloc();
    std::string copy(escaped);
    curl_free(escaped);
    return copy;
}

bool IsOpenableAddress(std::string_view address) { return IsOpenable(address, PlainHttp::ToThisMachine); }

// Skips the mailto branch of IsOpenable, so a mailto address fails at the scheme test.
bool IsSecureWebAddress(std::string_view address) {
    return HasOnlyVisibleCharacters(address) && IsOpenableWebAddress(std::string(address), PlainHttp::ToThisMachine);
}

bool OpenURL(std::string_view address) {
    return Open(address, PlainHttp::ToThisMachine, "https, http to this machine and mailto");
}

bool OpenOutsideURL(std::string_view address) { return Open(address, PlainHttp::Never, "https and mailto"); }

} // namespace Engine
