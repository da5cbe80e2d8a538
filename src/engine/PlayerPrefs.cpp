/*
 * Keeps typed preference values in one in-memory map and mirrors that map to a JSON file. The
 * first access goes through Loaded, which reads and decodes the file; later calls work on the map
 * alone. Setters and deletions that change something pass through MarkDirty, which schedules a
 * delayed Write unless one is already waiting. Save cancels that timer and writes immediately,
 * while Reload throws the whole Store away. Every function shares the single Store without a lock,
 * so the calls must stay on one thread.
 */
#include "engine/PlayerPrefs.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <optional>
#include <sstream>
#include <variant>

#include "engine/Application.h"
#include "engine/AtomicFile.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/MainThread.h"
#include "lib/Json.h"

namespace Engine {
namespace {

using Json = Lib::Json;
using Value = std::variant<int, float, std::string>;
using Values = std::map<std::string, Value, std::less<>>;

constexpr std::string_view FileName = "prefs.json";
// Changes within this much real time share one write.
constexpr double WriteIntervalSeconds = 1.0;
// Far more than any real set of preferences: a larger file is damage, and reading it would stall the start.
constexpr std::uintmax_t MaxFileBytes = 16 * 1024 * 1024;

// The values are meaningful only once loaded is true, which tells a store not yet read from one
// that is empty. A pendingWrite of 0 means no timer is waiting, and lastWrite stays empty until
// the first attempt to write.
struct Store {
    Values values;
    std::filesystem::path file;
    bool loaded = false;
    bool dirty = false;
    MainThread::TimerId pendingWrite = 0;
    std::optional<double> lastWrite;
};

Store& State() {
    static Store store;
    return store;
}

// JSON has no numbers for NaN and the infinities, so these become texts that DecodeFloat matches
// exactly. Finite values widen to double without loss: 0.1f is written as about 0.10000000149 and
// narrows back to the same float.
Json EncodeFloat(float value) {
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "Infinity" : "-Infinity";
    return static_cast<double>(value);
}

// Accepts integer numbers too, so a float entry whose value is written as 1 reads as 1.0f. A text
// other than the three special ones gives nullopt.
std::optional<float> DecodeFloat(const Json& value) {
    if (value.is_number())
        return static_cast<float>(value.get<double>());
    if (value == "NaN")
        return std::numeric_limits<float>::quiet_NaN();
    if (value == "Infinity")
        return std::numeric_limits<float>::infinity();
    if (value == "-Infinity")
        return -std::numeric_limits<float>::infinity();
    return std::nullopt;
}

std::string Encode(const Values& values) {
    Json document = Json::object();
    for (const auto& [key, value] : values) {
        if (const int* number = std::get_if<int>(&value))
            document[key] = {{"type", "int"}, {"value", *number}};
        else if (const float* real = std::get_if<float>(&value))
            document[key] = {{"type", "float"}, {"value", EncodeFloat(*real)}};
        else
            document[key] = {{"type", "string"}, {"value", std::get<std::string>(value)}};
    }
    // The replace handler matters because the default one throws on bytes that are not valid
    // UTF-8, and one bad text would then stop the whole store from being written.
    return document.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

// Checks the type tag and the JSON value together, so an "int" entry holding 2.5 or 3000000000 is
// rejected instead of being truncated or wrapped.
std::optional<Value> DecodeEntry(const Json& entry) {
    if (!entry.is_object() || !entry.contains("type") || !entry.contains("value"))
        return std::nullopt;
    const Json& type = entry["type"];
    const Json& value = entry["value"];
    if (type == "int" && value.is_number_integer()) {
        // Non-negative numbers parse as unsigned, and may not fit an int64.
        const bool fits = value.is_number_unsigned()
                              ? value.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max())
                              : value.get<int64_t>() >= std::numeric_limits<int>::min() &&
                                    value.get<int64_t>() <= std::numeric_limits<int>::max();
        if (fits)
            return value.get<int>();
    } else if (type == "float") {
        if (const auto real = DecodeFloat(value))
            return *real;
    } else if (type == "string" && value.is_string()) {
        return value.get<std::string>();
    }
    return std::nullopt;
}

// One undecodable entry fails the whole document. ReadFile then keeps the file aside, whereas
// skipping the entry here would let the next write erase it.
std::optional<Values> Decode(const std::string& text) {
    const std::optional<Json> parsed = Lib::ParseJson(text);
    if (!parsed || !parsed->is_object())
        return std::nullopt;
    Values values;
    for (const auto& [key, entry] : parsed->items()) {
        auto value = DecodeEntry(entry);
        if (!value)
            return std::nullopt;
        values.emplace(key, std::move(*value));
    }
    return values;
}

std::filesystem::path CorruptCopyPath(const std::filesystem::path& file) {
    const std::time_t now = std::chrono::system_clock::to_time_t(Clock::UtcNow());
    std::tm utc{};
    gmtime_r(&now, &utc);
    // The format gives 16 characters for a four-digit year, plus the terminator, so the buffer has
    // room to spare.
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    const std::string base = file.string() + ".corrupt-" + stamp;
    std::filesystem::path candidate = base;
    // Two bad files within one second must not overwrite each other.
    for (int n = 1; std::filesystem::exists(candidate); ++n)
        candidate = base + "-" + std::to_string(n);
    return candidate;
}

std::optional<Values> ReadValues(const std::filesystem::path& file) {
    std::error_code error;
    // On failure file_size returns the largest uintmax_t, which would look like an oversized file.
    // The error is therefore tested after the call, and such a file still gets a reading attempt.
    if (std::filesystem::file_size(file, error) > MaxFileBytes && !error)
        return std::nullopt;
    std::ifstream stream(file, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    return Decode(text.str());
}

Values ReadFile(const std::filesystem::path& file) {
    // A missing file is the normal first start and gives an empty map without a log line. The
    // error_code overloads keep file system failures from throwing.
    std::error_code error;
    if (!std::filesystem::exists(file, error))
        return {};
    if (auto values = ReadValues(file))
        return std::move(*values);

    const std::filesystem::path aside = CorruptCopyPath(file);
    std::filesystem::rename(file, aside, error);
    if (error)
        Log::Error("The preference file \"" + file.string() + "\" is unreadable and could not be moved aside (" +
                   error.message() + "); starting with no preferences");
    else
        Log::Error("The preference file \"" + file.string() + "\" is unreadable; kept it as \"" + aside.string() +
                   "\" and started with no preferences");
    return {};
}

// Every access that needs values must come through here, since State alone may return a store that
// was never read. The path is fixed at the first call and kept until Reload, so the data folder
// has to be settled before then.
Store& Loaded() {
    Store& store = State();
    if (!store.loaded) {
        store.file = std::filesystem::path(Application::PersistentDataPath()) / FileName;
        store.values = ReadFile(store.file);
        store.loaded = true;
    }
    return store;
}

// Only the explicit saves sync to the disk: the coalesced writes run inside a frame, where a sync costs about
// a millisecond, and the atomic replace alone already survives a crash of the program.
void Write(Store& store, bool syncToDisk) {
    if (!store.loaded || !store.dirty)
        return;
    // A failed write leaves dirty set, so the next change or Save tries again with the full map.
    // The time below is recorded either way, which holds repeated failures to the same interval.
    if (AtomicFile::Write(store.file, Encode(store.values), syncToDisk))
        store.dirty = false;
    store.lastWrite = Clock::RealtimeSinceStartup();
}

void CancelPendingWrite(Store& store) {
    MainThread::CancelDelayed(store.pendingWrite);
    store.pendingWrite = 0;
}

void MarkDirty(Store& store) {
    store.dirty = true;
    // The waiting write encodes the map when it runs, so it will include this change as well.
    if (store.pendingWrite != 0)
        return;
    const double now = Clock::RealtimeSinceStartup();
    // With the last write at 10.0 s and a change at 10.3 s the wait is 0.7 s. Without an earlier
    // write, or after a longer pause, it is 0, and changes made before the queue runs the callback
    // still share that write.
    const double wait = store.lastWrite ? std::max(0.0, *store.lastWrite + WriteIntervalSeconds - now) : 0.0;
    store.pendingWrite = MainThread::PostDelayed(std::chrono::duration<double>(wait), [] {
        // Cleared first because this timer has fired; a stale id would make MarkDirty believe a
        // write is still waiting and schedule no more.
        State().pendingWrite = 0;
        Write(State(), false);
    });
}

// Setting an equal value schedules nothing. Variants of different types compare unequal, so
// storing float 1 over int 1 replaces the entry and its type. NaN differs from itself, so setting
// it again always counts as a change.
void Put(std::string_view key, Value value) {
    Store& store = Loaded();
    const auto found = store.values.find(key);
    if (found == store.values.end())
        store.values.emplace(std::string(key), std::move(value));
    else if (found->second != value)
        found->second = std::move(value);
    else
        return;
    MarkDirty(store);
}

// Returns null both for a missing key and for a value of another type, which is how the getters
// fall back to their default. The pointer refers into the map, so use it before the entry is
// changed or erased.
template <typename T>
const T* Find(std::string_view key) {
    const Store& store = Loaded();
    const auto found = store.values.find(key);
    return found == store.values.end() ? nullptr : std::get_if<T>(&found->second);
}

} // namespace

void PlayerPrefs::SetInt(std::string_view key, int value) { Put(key, value); }

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    const int* value = Find<int>(key);
    return value ? *value : defaultValue;
}

void PlayerPrefs::SetFloat(std::string_view key, float value) { Put(key, value); }

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    const float* value = Find<float>(key);
    return value ? *value : defaultValue;
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) { Put(key, std::string(value)); }

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    const std::string* value = Find<std::string>(key);
    return value ? *value : std::string(defaultValue);
}

bool PlayerPrefs::HasKey(std::string_view key) { return Loaded().values.contains(key); }

void PlayerPrefs::DeleteKey(std::string_view key) {
    Store& store = Loaded();
    const auto found = store.values.find(key);
    if (found == store.values.end())
        return;
    store.values.erase(found);
    MarkDirty(store);
}

void PlayerPrefs::DeleteAll() {
    Store& store = Loaded();
    if (store.values.empty())
        return;
    store.values.clear();
    MarkDirty(store);
}

// Uses State instead of Loaded: a store that was never read has nothing to save, and Write returns
// at once for it.
void PlayerPrefs::Save() {
    Store& store = State();
    CancelPendingWrite(store);
    Write(store, true);
}

void PlayerPrefs::Reload() {
    // Cancel before the reset, which forgets the timer id; the old callback would otherwise still
    // fire and act on the new store.
    CancelPendingWrite(State());
    State() = Store{};
}

} // namespace Engine
