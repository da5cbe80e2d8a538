#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Engine {

enum class RuntimePlatform { Android, IPhonePlayer, LinuxPlayer };

// Facts about the running program: where it keeps its files, its command line, its version and identifier.
class Application {
public:
    // Takes the command line of main. Reads the engine's own option "--data-dir DIR"; every other argument
    // is left to the game. Returns false, with a log line, when the option has no folder after it (an argument
    // that starts with "-" is the next option, not a folder).
    static bool Init(int argc, const char* const* argv);
    static const std::vector<std::string>& CommandLineArgs();

    // The folder for everything the program stores, created on first use. The first that is set wins:
    // "--data-dir DIR", env SOLITAIRE_DATA_DIR, $XDG_DATA_HOME/solitaire, ~/.local/share/solitaire.
    // The environment is read on every call.
    static std::string PersistentDataPath();

    static std::string Version();
    // The build number: a whole number that grows with every release, as a phone's package version code.
    static int VersionCode();
    static std::string Identifier();
    // The desktop build stands in for the phone, so the game takes its Android paths (against the fakes of
    // the Android bridges).
    static RuntimePlatform Platform() { return RuntimePlatform::Android; }
    static bool IsEditor() { return false; }

    // Writes the preference store, then asks the frame loop to stop through its handler (none: nothing more).
    static void Quit();
    static void SetQuitHandler(std::function<void()> handler);
};

} // namespace Engine
