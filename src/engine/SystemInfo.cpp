#include "engine/SystemInfo.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <random>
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
    for (int word = 0; word < 4; ++word)
        id += fmt::format("{:08x}", static_cast<uint32_t>(entropy()));
    return id;
}

} // namespace

std::string SystemInfo::DeviceModel() {
    std::ifstream stream("/sys/devices/virtual/dmi/id/product_name");
    std::string name;
    std::getline(stream, name);
    name = Trimmed(name);
    return name.empty() ? "Linux PC" : name;
}

std::string SystemInfo::OperatingSystem() {
    utsname names{};
    if (::uname(&names) != 0)
        return "Linux";
    return std::string(names.sysname) + " " + names.release + " " + names.machine;
}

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

std::string SystemInfo::SystemLanguage() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value == nullptr || *value == '\0')
            continue;
        std::string code;
        for (const char* c = value; std::isalpha(static_cast<unsigned char>(*c)); ++c)
            code += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
        // "C" and "POSIX" name no language.
        return code.size() < 2 || code.size() > 3 ? "en" : code;
    }
    return "en";
}

int SystemInfo::ScreenWidth() { return CurrentScreen().Width; }

int SystemInfo::ScreenHeight() { return CurrentScreen().Height; }

float SystemInfo::Dpi() { return CurrentScreen().Dpi; }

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
