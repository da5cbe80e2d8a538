#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lib/Json.h"
#include "platform/network/GameServerMessages.h"

namespace Velmora {

// A configuration of level chapters and the packs their levels download in, read leniently like every answer:
// names in any case, missing or null members left at their defaults. Nothing in the game reads one yet.

struct LevelPack {
    int From = 0;
    int To = 0;
    std::string Hash;
    std::string FileUrl;
};

template <class T>
struct Chapter {
    int Id = 0;
    int LevelsCount = 0;
    std::string Name;
    std::string NameTranslationKey;
    std::string UITheme;
    // None when the configuration has no member for them.
    std::optional<std::vector<Reward>> Rewards;
    T Config{};

    bool HasRewards() const { return Rewards && !Rewards->empty(); }
};

template <class T>
struct ChaptersConfig {
    std::vector<Chapter<T>> Chapters;
    std::vector<LevelPack> LevelPacks;
};

void from_json(const Lib::Json& json, LevelPack& pack);

template <class T>
void from_json(const Lib::Json& json, Chapter<T>& chapter) {
    Detail::ReadMember(json, "Id", chapter.Id);
    Detail::ReadMember(json, "LevelsCount", chapter.LevelsCount);
    Detail::ReadMember(json, "Name", chapter.Name);
    Detail::ReadMember(json, "NameTranslationKey", chapter.NameTranslationKey);
    Detail::ReadMember(json, "UITheme", chapter.UITheme);
    Detail::ReadMember(json, "Rewards", chapter.Rewards);
    Detail::ReadMember(json, "Config", chapter.Config);
}

template <class T>
void from_json(const Lib::Json& json, ChaptersConfig<T>& config) {
    Detail::ReadMember(json, "Chapters", config.Chapters);
    Detail::ReadMember(json, "LevelPacks", config.LevelPacks);
}

} // namespace Velmora
