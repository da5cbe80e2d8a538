/*
 * Holds the crash metadata in one static record and rewrites the whole JSON file from it whenever
 * a setter or Log changes it. The getters return copies taken from memory and never read the file
 * back. Nothing here locks the record.
 */
#include "engine/CrashReporter.h"

#include <deque>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "engine/AtomicFile.h"

namespace Engine {
namespace {

struct Metadata {
    std::map<std::string, std::string, std::less<>> keys;
    std::string userId;
    std::deque<std::string> lines;
};

Metadata& Current() {
    static Metadata metadata;
    return metadata;
}

void Write() {
    const Metadata& metadata = Current();
    // ordered_json keeps user_id, keys and log in this order. The replace handler below
    // substitutes invalid UTF-8, where the default would throw out of the setter or Log call.
    const nlohmann::ordered_json document = {
        {"user_id", metadata.userId}, {"keys", metadata.keys}, {"log", metadata.lines}};
    // Written at every change for a crash that may follow at once; no disk flush, so logging stays cheap.
    AtomicFile::Write(std::filesystem::path(Application::PersistentDataPath()) / "crash_metadata.json",
                      document.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n", false);
}

} // namespace

void CrashReporter::SetCustomKey(std::string_view key, std::string_view value) {
    Current().keys.insert_or_assign(std::string(key), std::string(value));
    Write();
}

void CrashReporter::SetUserId(std::string_view id) {
    Current().userId = id;
    Write();
}

void CrashReporter::Log(std::string_view line) {
    auto& lines = Current().lines;
    lines.emplace_back(line);
    // One line is added per call, so dropping one is enough: the 101st line pushes out the first.
    if (lines.size() > MaxLogLines)
        lines.pop_front();
    Write();
}

std::optional<std::string> CrashReporter::CustomKey(std::string_view key) {
    const auto& keys = Current().keys;
    const auto found = keys.find(key);
    return found == keys.end() ? std::nullopt : std::optional(found->second);
}

std::map<std::string, std::string, std::less<>> CrashReporter::CustomKeys() { return Current().keys; }

std::string CrashReporter::UserId() { return Current().userId; }

std::vector<std::string> CrashReporter::LogLines() {
    const auto& lines = Current().lines;
    return {lines.begin(), lines.end()};
}

// The file is not rewritten here, so it keeps its old contents until the next change.
void CrashReporter::Clear() { Current() = Metadata{}; }

} // namespace Engine
