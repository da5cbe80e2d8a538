/*
 * Turns the looks document into card fronts, card backs, table backgrounds, skin sets and fallback
 * sprites. FillLooks runs one reader per list through ListOf, and the readers get their pictures
 * from a single PictureLoader, which shares textures by asset name and collects failures for one
 * closing report. Absent keys become empty texts, empty lists, default colors or unset sprites. A
 * text value of the wrong JSON type throws instead, and the lists assigned before it stay in
 * place.
 */
#include "app/common/LooksCatalogue.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/common/CustomizationManager.h"
#include "app/common/SolitaireResourceManager.h"
#include "engine/Log.h"
#include "engine/Texture.h"

namespace {

using Engine::Sprite;
using nlohmann::json;

// Front atlases hold 13 columns (Two to Ace) and 4 rows, from the top: Spades, Hearts, Diamonds, Clubs.
constexpr int AtlasColumns = 13;
constexpr int AtlasRows = 4;

// Makes each named picture's texture once (the 52 faces of a front share one) and counts the missing ones.
class PictureLoader {
public:
    std::shared_ptr<Engine::Texture> Texture(const std::string& name) {
        // An empty name means that no picture was asked for, so it is not counted as missing.
        if (name.empty()) {
            return nullptr;
        }
        if (const auto found = textures.find(name); found != textures.end()) {
            return found->second;
        }
        // Decoded when first drawn: at start only the chosen looks are, the previews once a picker shows them.
        std::shared_ptr<Engine::Texture> texture = Engine::Texture::FromAsset(name);
        if (!texture) {
            missing.push_back(name);
        }
        // Failures are stored too, as null. A name used by several looks is therefore tried once
        // and listed as missing once.
        textures.emplace(name, texture);
        return texture;
    }

    // Gives an unset sprite for an absent key, an empty name and a texture that could not be made,
    // so callers see one case instead of three.
    std::optional<Sprite> Picture(const json& item, const char* key) {
        auto texture = Texture(item.value(key, std::string()));
        return texture ? std::optional(Sprite::FromTexture(std::move(texture))) : std::nullopt;
    }

    void ReportMissing() const {
        if (missing.empty()) {
            return;
        }
        Engine::Log::Warning("The looks show without " + std::to_string(missing.size()) +
                             " missing pictures, the first \"" + missing.front() + "\"");
    }

private:
    std::map<std::string, std::shared_ptr<Engine::Texture>> textures;
    std::vector<std::string> missing;
};

Engine::Color ColorOf(const json& item, const char* key) {
    const json channels = item.value(key, json::array());
    // Anything but an array of exactly four items gives a default Engine::Color. A four-item array
    // holding a text still throws in get.
    if (!channels.is_array() || channels.size() != 4) {
        return {};
    }
    return {channels[0].get<float>(), channels[1].get<float>(), channels[2].get<float>(), channels[3].get<float>()};
}

std::string TextOf(const json& item, const char* key) { return item.value(key, std::string()); }

LookPicture LookPictureOf(const json& item, PictureLoader& pictures) {
    return {TextOf(item, "name"), pictures.Picture(item, "sprite"), pictures.Picture(item, "previewSprite"),
            TextOf(item, "url"),  TextOf(item, "previewUrl"),       ColorOf(item, "color")};
}

CardBack CardBackOf(const json& item, PictureLoader& pictures) { return {LookPictureOf(item, pictures)}; }

// Cell rects count from the texture's bottom-left corner, while the atlas rows count from the top.
std::array<std::optional<Sprite>, 13> SuitRow(const std::shared_ptr<Engine::Texture>& atlas, int rowFromTop) {
    std::array<std::optional<Sprite>, 13> faces;
    // Without an atlas the whole row stays unset, and the front keeps its name, color and preview.
    if (!atlas) {
        return faces;
    }
    // The divisions are done on integers, so cells are whole pixels and any remainder is left
    // unused at the right and bottom. An atlas 1305 wide and 400 high gives cells of 100 by 100
    // and leaves 5 pixels at the right.
    const float width = static_cast<float>(atlas->Width() / AtlasColumns);
    const float height = static_cast<float>(atlas->Height() / AtlasRows);
    // The + 1 reaches the lower edge of the row. In an atlas 400 high with cells of 100, row 0
    // starts at y 300 and row 3 at y 0.
    const float y = static_cast<float>(atlas->Height()) - static_cast<float>(rowFromTop + 1) * height;
    for (int column = 0; column < AtlasColumns; ++column) {
        faces[column] = Sprite{atlas, {static_cast<float>(column) * width, y, width, height}};
    }
    return faces;
}

CardSkin CardFrontOf(const json& item, PictureLoader& pictures) {
    // Fetched once for all four suits; the row numbers passed to SuitRow below must match the
    // order of suits in the picture.
    const auto atlas = pictures.Texture(TextOf(item, "atlas"));
    CardSkin front;
    front.name = TextOf(item, "name");
    front.previewSprite = pictures.Picture(item, "previewSprite");
    front.color = ColorOf(item, "color");
    front.spadesCards = SuitRow(atlas, 0);
    front.heartsCards = SuitRow(atlas, 1);
    front.diamondsCards = SuitRow(atlas, 2);
    front.clubsCards = SuitRow(atlas, 3);
    return front;
}

TableBackground TableBackgroundOf(const json& item, PictureLoader& pictures) {
    return {LookPictureOf(item, pictures), ColorOf(item, "dailyChallengeColor")};
}

SkinSet SkinSetOf(const json& item, PictureLoader& pictures) {
    // A missing CardBack object is read as an empty one, which gives a back without name, pictures
    // or addresses rather than an exception.
    return {TextOf(item, "Background"), CardBackOf(item.value("CardBack", json::object()), pictures),
            pictures.Picture(item, "FoundationBorder")};
}

// Reads one list in document order, treating an absent key as an empty list. The reader is called
// with an item and the shared loader, and its result must convert to Item.
template <class Item, class Read>
std::vector<Item> ListOf(const json& document, const char* key, PictureLoader& pictures, Read read) {
    std::vector<Item> items;
    for (const json& item : document.value(key, json::array())) {
        items.push_back(read(item, pictures));
    }
    return items;
}

} // namespace

// Replaces the lists and fallback sprites rather than adding to them, so a second call drops the
// earlier contents. An exception midway leaves the later fields as they were and skips the report.
void FillLooks(const json& document, CustomizationManager& catalogue, SolitaireResourceManager& loader) {
    PictureLoader pictures;
    catalogue.CardFronts = ListOf<CardSkin>(document, "CardFronts", pictures, CardFrontOf);
    catalogue.CardBacks = ListOf<CardBack>(document, "CardBacks", pictures, CardBackOf);
    catalogue.TableBackgrounds = ListOf<TableBackground>(document, "TableBackgrounds", pictures, TableBackgroundOf);
    catalogue.SkinSets = ListOf<SkinSet>(document, "SkinSets", pictures, SkinSetOf);
    catalogue.DefaultFoundationBorder = pictures.Picture(document, "DefaultFoundationBorder");
    loader.errorSprite = pictures.Picture(document, "errorSprite");
    loader.defaultlBackgroundSprite = pictures.Picture(document, "defaultlBackgroundSprite");
    loader.previewDefaultSprite = pictures.Picture(document, "previewDefaultSprite");
    // Must come last, since each read above may add to the missing names.
    pictures.ReportMissing();
}
