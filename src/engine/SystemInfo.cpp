/*
 * Answers questions about the machine from Linux sources: files under /proc and /sys, uname and
 * the environment, with a fixed fallback where a source says nothing. The device id is the one
 * answer that is stored, so that later runs find it again. The screen values are held in one
 * shared struct that starts with the defaults and is changed through SetScreen.
 */
#include "engine/SystemInfo.h"

#include <algorithm>
#include <chrono>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <random>
#include <sstream>
#include <string_view>
#include <sys/utsname.h>

#include "engine/Application.h"
#include "engine/AtomicFile.h"
#include "engine/Log.h"

namespace Engine {
namespace {

struct Screen {
    int Width = SystemInfo::DefaultScreenWidth;
    int Height = SystemInfo::DefaultScreenHeight;
    float Dpi = SystemInfo::DefaultDpi;
};

Screen& CurrentScreen() {
    static Screen screen;
    return screen;
}

// base() of the reverse search points just past the last character that is not a space, so a blank
// text is erased completely. The lambda takes unsigned char because isspace is undefined for
// negative values.
std::string Trimmed(std::string text) {
    const auto isSpace = [](unsigned char c) { return std::isspace(c) != 0; };
    text.erase(std::find_if_not(text.rbegin(), text.rend(), isSpace).base(), text.end());
    text.erase(text.begin(), std::find_if_not(text.begin(), text.end(), isSpace));
    return text;
}

bool IsDeviceId(const std::string& text) {
    return text.size() == 32 &&
           std::all_of(text.begin(), text.end(), [](char c) { return std::isxdigit(c) && !std::isupper(c); });
}

// From the system's entropy, not Engine::Random: drawing from the game's generator would change the deals.
std::string NewDeviceId() {
    std::random_device entropy;
    std::string id;
    // Four 32-bit words, each padded with zeros to eight digits, give exactly the 32 that
    // IsDeviceId asks for; unpadded, 0x1f would add only two.
    for (int word = 0; word < 4; ++word)
        id += fmt::format("{:08x}", static_cast<uint32_t>(entropy()));
    return id;
}

// The kernel's IPv4 route table holds a line whose destination (second column) is 0.0.0.0.
bool HasDefaultRoute() {
    std::ifstream stream("/proc/net/route");
    std::string line;
    while (std::getline(stream, line)) {
        std::istringstream columns(line);
        std::string interface;
        std::string destination;
        // The column is hexadecimal text, so the address is compared as eight zeros. The heading
        // line does not match and needs no special case.
        if (columns >> interface >> destination && destination == "00000000")
            return true;
    }
    return false;
}

} // namespace

NetworkReachability SystemInfo::InternetReachability() {
    // Every logged event asks; the route table is read at most once a second of wall time (not the manual clock,
    // which stands still in scripted runs).
    static std::chrono::steady_clock::time_point readAt;
    static bool reachable = false;
    const auto now = std::chrono::steady_clock::now();
    // A readAt still at its default means the table was never read, so the first call always reads
    // it.
    if (readAt == std::chrono::steady_clock::time_point() || now - readAt >= std::chrono::seconds(1)) {
        reachable = HasDefaultRoute();
        readAt = now;
    }
    return reachable ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

std::string SystemInfo::DeviceModel() {
    std::ifstream stream("/sys/devices/virtual/dmi/id/product_name");
    std::string name;
    std::getline(stream, name);
    name = Trimmed(name);
    // A file that cannot be opened leaves the name empty, just as a blank one does.
    return name.empty() ? "Linux PC" : name;
}

std::string SystemInfo::OperatingSystem() {
    utsname names{};
    if (::uname(&names) != 0)
        return "Linux";
    return std::string(names.sysname) + " " + names.release + " " + names.machine;
}

// An id is made only when the stored one is missing or malformed. A missing file leaves the text
// empty and passes without a warning.
std::string SystemInfo::DeviceUniqueIdentifier() {
    const std::filesystem::path file = std::filesystem::path(Application::PersistentDataPath()) / "device_id";
    std::ifstream stream(file);
    std::string id;
    std::getline(stream, id);
    id = Trimmed(id);
    if (IsDeviceId(id))
        return id;
    if (!id.empty())
        Log::Warning("The device id file \"" + file.string() + "\" is damaged; making a new id");
    id = NewDeviceId();
    AtomicFile::Write(file, id + "\n");
    return id;
}

std::string SystemInfo::SystemLocale() {
    // The first variable that is not empty decides, even if it is unusable: LC_ALL=C with
    // LANG=de_DE.UTF-8 gives "en-US", not "de-DE".
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value == nullptr || *value == '\0')
            continue;
        // language[_territory][.codeset][@modifier]; the codeset and modifier name no part of the tag.
        const std::string_view locale(value);
        // Cuts at the first '.' or '@', whichever comes first: "sr_RS@latin" becomes "sr_RS" and
        // ends as "sr-RS".
        const std::string_view name = locale.substr(0, locale.find_first_of(".@"));
        const size_t separator = name.find('_');
        const std::string_view language = name.substr(0, separator);
        const std::string_view territory = separator == std::string_view::npos ? "" : name.substr(separator + 1);
        const auto letters = [](std::string_view text) {
            return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isalpha(c) != 0; });
        };
        // "C" and "POSIX" name no language.
        if (language.size() < 2 || language.size() > 3 || !letters(language) ||
            !(territory.empty() || (territory.size() == 2 && letters(territory))))
            return "en-US";
        std::string tag;
        for (const char c : language)
            tag += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (!territory.empty())
            tag += '-';
        for (const char c : territory)
            tag += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return tag;
    }
    return "en-US";
}

std::string SystemInfo::SystemLanguage() {
    const std::string locale = SystemLocale();
    // A tag without '-' is returned whole, as with "fil".
    return locale.substr(0, locale.find('-'));
}

int SystemInfo::ScreenWidth() { return CurrentScreen().Width; }

int SystemInfo::ScreenHeight() { return CurrentScreen().Height; }

float SystemInfo::Dpi() { return CurrentScreen().Dpi; }

// Each value is judged alone, so SetScreen(1920, 0, 0) changes only the width. The isfinite test
// also keeps an infinite dpi out.
void SystemInfo::SetScreen(int width, int height, float dpi) {
    Screen& screen = CurrentScreen();
    if (width > 0)
        screen.Width = width;
    if (height > 0)
        screen.Height = height;
    if (std::isfinite(dpi) && dpi > 0.0f)
        screen.Dpi = dpi;
}

} // namespace Engine
