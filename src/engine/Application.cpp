/*
 * Holds the process-wide facts of the program: its arguments, its data folder and how to stop.
 * Init parses the command line into one shared state, which later path lookups consult before the
 * environment and the home folder. The data folder is resolved anew at each request, so Init has
 * to run before the first one for the option to count. Quitting saves the preferences and then
 * hands over to the registered handler.
 */
#include "engine/Application.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <pwd.h>
#include <unistd.h>

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"

namespace Engine {
namespace {

constexpr std::string_view DataDirOption = "--data-dir";

struct State {
    std::vector<std::string> commandLine;
    std::optional<std::filesystem::path> dataDirOption;
    std::function<void()> quitHandler;
};

State& Current() {
    static State state;
    return state;
}

std::optional<std::string> Environment(const char* name) {
    const char* value = std::getenv(name);
    // A variable set to an empty string counts as unset, so the lookup moves on to the next
    // candidate.
    if (value == nullptr || *value == '\0')
        return std::nullopt;
    return std::string(value);
}

std::filesystem::path HomeFolder() {
    if (const auto home = Environment("HOME"))
        return *home;
    // Without HOME the user database is asked, and the temporary folder is the last resort.
    if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_dir != nullptr)
        return entry->pw_dir;
    return std::filesystem::temp_directory_path();
}

std::filesystem::path ResolveDataFolder() {
    if (const auto& option = Current().dataDirOption)
        return *option;
    if (const auto folder = Environment("SOLITAIRE_DATA_DIR"))
        return *folder;
    // The XDG rules ignore a relative XDG_DATA_HOME.
    if (const auto xdg = Environment("XDG_DATA_HOME"); xdg && std::filesystem::path(*xdg).is_absolute())
        return std::filesystem::path(*xdg) / "solitaire";
    return HomeFolder() / ".local" / "share" / "solitaire";
}

} // namespace

bool Application::Init(int argc, const char* const* argv) {
    State& state = Current();
    state.commandLine.assign(argv, argv + argc);
    // A repeated Init must not keep the folder of an earlier command line.
    state.dataDirOption.reset();
    // Starts at 1 because the first argument is by convention the program's own name.
    for (size_t i = 1; i < state.commandLine.size(); ++i) {
        if (state.commandLine[i] != DataDirOption)
            continue;
        // "--data-dir /tmp/a" has a value; "--data-dir" at the end, before an empty argument or
        // before "--other" has none.
        const bool hasValue = i + 1 < state.commandLine.size() && !state.commandLine[i + 1].empty() &&
                              state.commandLine[i + 1].front() != '-';
        if (!hasValue) {
            Log::Error("--data-dir needs a folder after it, as in --data-dir /path/to/folder");
            return false;
        }
        std::error_code error;
        // Made absolute now, so a later change of working directory doesn't move the folder. The
        // increment also steps over the value, and if the option is repeated the last one wins.
        const std::filesystem::path folder = std::filesystem::absolute(state.commandLine[++i], error);
        state.dataDirOption = error ? std::filesystem::path(state.commandLine[i]) : folder;
    }
    return true;
}

const std::vector<std::string>& Application::CommandLineArgs() { return Current().commandLine; }

std::string Application::PersistentDataPath() {
    const std::filesystem::path folder = ResolveDataFolder();
    std::error_code error;
    // Owner-only: the folder holds tokens and the player's data.
    if (std::filesystem::create_directories(folder, error))
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all, error);
    // create_directories returns false without an error for a folder that already exists, so its
    // permissions stay as they are and nothing is logged. On failure the path is still returned,
    // and callers meet the error when they use it.
    if (error)
        Log::Error("Could not create the data folder \"" + folder.string() + "\": " + error.message());
    return folder.string();
}

std::string Application::Version() { return SOLITAIRE_VERSION; }

int Application::VersionCode() { return SOLITAIRE_VERSION_CODE; }

std::string Application::Identifier() { return SOLITAIRE_IDENTIFIER; }

void Application::Quit() {
    // Saved first, so the preferences are handed over for writing before the handler begins to
    // stop the program.
    PlayerPrefs::Save();
    if (const auto& handler = Current().quitHandler)
        handler();
}

void Application::SetQuitHandler(std::function<void()> handler) { Current().quitHandler = std::move(handler); }

} // namespace Engine
