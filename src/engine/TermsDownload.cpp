#include "engine/TermsDownload.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "engine/Application.h"
#include "engine/AtomicFile.h"
#include "engine/Delay.h"
#include "engine/FireAndForget.h"
#include "engine/Log.h"
#include "engine/OpenURL.h"
#include "engine/PlayerPrefs.h"
#include "engine/WebRequest.h"

namespace Engine {
namespace {

constexpr std::string_view ImportError = "Could not import localization from gameserver! Error: ";

} // namespace

int TermsDownload::RetryDelaySeconds(int attempt) { return 10 * std::clamp(attempt, 1, 12); }

std::filesystem::path TermsDownload::CacheFile() {
    return std::filesystem::path(Application::PersistentDataPath()) / "GameServerTerms.csv";
}

std::optional<std::string> TermsDownload::CachedTable() {
    std::ifstream file(CacheFile(), std::ios::binary);
    if (!file)
        return std::nullopt;
    return std::string{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void TermsDownload::SetUrl(const std::string& url) {
    if (!IsSecureWebAddress(url)) {
        // Anyone on the way could change every text of a table fetched over plain http.
        Log::Warning("The localization download needs an https address");
        return;
    }
    // Set even when nothing is fetched, so that an older fetch still under way does not replace this table.
    latestUrl = url;
    if (url == PlayerPrefs::GetString(LastUrlPrefsKey) || fetching.contains(url))
        return;
    FireAndForget(Fetch(url, destroyed.Token()));
}

Task<void> TermsDownload::Fetch(std::string url, CancellationToken cancellation) {
    fetching.insert(url);
    for (int attempt = 1; latestUrl == url; ++attempt) {
        WebRequest request(url);
        const CancellationRegistration abort = cancellation.Register([&request] { request.Abort(); });
        co_await request.Send();
        // Cancelled when the service went away: this object is gone too.
        if (cancellation.IsCancellationRequested())
            co_return;
        if (latestUrl != url) {
            Log::Info("A localization download was dropped: a newer address was set meanwhile");
            break;
        }
        if (request.Result() == WebRequest::Outcome::Success) {
            if (TryImport(url, request.Text()))
                break;
        } else if (request.Result() == WebRequest::Outcome::ProtocolError) {
            // An error page is no table, whatever its text.
            Log::Error(std::string(ImportError) + "the server answered " + std::to_string(request.ResponseCode()));
        } else {
            Log::Warning("The localization download failed: " + request.Error());
        }
        co_await Delay(RetryDelaySeconds(attempt) * 1000, cancellation);
    }
    fetching.erase(url);
}

bool TermsDownload::TryImport(const std::string& url, const std::string& table) {
    if (const std::string error = import(table); !error.empty()) {
        Log::Error(std::string(ImportError) + error);
        return false;
    }
    // Without the cache the next start would not have the table, so the address must not count as done.
    if (AtomicFile::Write(CacheFile(), table))
        PlayerPrefs::SetString(LastUrlPrefsKey, url);
    return true;
}

} // namespace Engine
