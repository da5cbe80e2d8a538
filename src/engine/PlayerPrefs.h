#pragma once

#include <string>
#include <string_view>

namespace Engine {

// The engine's preference store: small int, float and text values by key, kept in memory and written
// to one file in the persistent data folder. Main thread only.
//
// The file is "prefs.json" in Application::PersistentDataPath(): a JSON object with one member per key,
//   {"Volume": {"type": "float", "value": 0.5}, "Runs": {"type": "int", "value": 3},
//    "Name": {"type": "string", "value": "Ann"}}
// Floats that are not finite are stored as the texts "NaN", "Infinity" and "-Infinity". Texts are UTF-8;
// bytes that are not valid UTF-8 are written as U+FFFD. The file is replaced atomically on every write.
//
// Changes are written at once, synced to the disk, by Save() (which the loop calls on going to the background
// and the app at exit), and otherwise coalesced by the frame loop: at most one write a second of real time,
// not synced. A file that is not such an object, or is larger than 16 MiB, is moved aside to
// "prefs.json.corrupt-<UTC stamp>" (one log line) and the store starts empty.
class PlayerPrefs {
public:
    static void SetInt(std::string_view key, int value);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    // A key of another type than the getter's reads as the getter's default, but HasKey is true for it.
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static void Save();

    // Drops the values in memory, unsaved changes included, and reads the file of the current data folder on
    // next use. Tests call it to start from the fresh data folder of each case.
    static void Reload();
};

} // namespace Engine
