#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/common/CardSkin.h"
#include "app/common/CustomizationManager.h"
#include "app/common/LooksScene.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "lib/PixelFile.h"

namespace {

namespace fs = std::filesystem;

// The project's catalogue over pictures of the generated art's sizes, in a folder of the benchmark's own.
class ArtSizedAssets {
public:
    ArtSizedAssets() {
        const fs::path project = Engine::Resources::AssetsPath();
        fs::create_directories(folder / "Looks");
        fs::copy_file(project / "Looks" / "Catalogue.json", folder / "Looks" / "Catalogue.json",
                      fs::copy_options::overwrite_existing);
        for (const char* front : {"CardFront_Classic", "CardFront_Large"}) {
            Save("Generated/Cards/" + std::string(front), 2600, 1120);
            Save("Generated/Cards/" + std::string(front) + "_Preview", 200, 280);
        }
        for (const char* back : {"Blue", "Red", "Green", "Christmas_2020", "NewYear_2020"}) {
            Save("Generated/Cards/CardBack_" + std::string(back), 200, 280);
            Save("Generated/Cards/CardBack_" + std::string(back) + "_Preview", 100, 140);
        }
        for (const char* table : {"Green", "Blue", "Red", "Wood", "16_Christmas", "17_NewYear"}) {
            Save("Generated/Tables/TableBackground_" + std::string(table), 1024, 1024);
            Save("Generated/Tables/TableBackground_" + std::string(table) + "_Preview", 128, 128);
        }
        for (const char* mark : {"FoundationBorder", "Error", "Placeholder"})
            Save("Generated/Board/" + std::string(mark), 200, 280);
        setenv("SOLITAIRE_ASSETS_DIR", folder.c_str(), 1);
    }
    ~ArtSizedAssets() {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

private:
    void Save(const std::string& name, int width, int height) const {
        const fs::path file = folder / (name + ".png");
        fs::create_directories(file.parent_path());
        // A gradient, so the PNGs compress about as a picture does rather than as one colour.
        Engine::Image image(width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                image.SetPixel(x, y, {static_cast<uint8_t>(x), static_cast<uint8_t>(y), static_cast<uint8_t>(x ^ y)});
        image.SavePng(file);
        std::ofstream(folder / (name + ".pixels"), std::ios::binary)
            << Lib::PixelFile::Encode(width, height, std::span(image.Data(), static_cast<size_t>(width) * height * 4));
    }

    fs::path folder = fs::temp_directory_path() / ("solitaire-looks-bench-" + std::to_string(getpid()));
};

void UseArtSizedAssets() { static const ArtSizedAssets assets; }

// The start-up's share of the looks: the catalogue asset read and every embedded picture's size taken from its
// header (the pictures decode when first drawn).
void AddLooksWithArtSizedPictures(benchmark::State& state) {
    UseArtSizedAssets();
    for (auto _ : state) {
        Engine::Scene scene;
        AddLooks(Engine::GameObject::Create("Looks"));
        benchmark::DoNotOptimize(CustomizationManager::Instance());
    }
}

BENCHMARK(AddLooksWithArtSizedPictures)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// What the first frame adds: the chosen front atlas, back and table decoded from their fast form.
void DecodeChosenLooks(benchmark::State& state) {
    UseArtSizedAssets();
    for (auto _ : state) {
        Engine::Scene scene;
        AddLooks(Engine::GameObject::Create("Looks"));
        const auto& catalogue = *CustomizationManager::Instance();
        for (const auto& sprite : {catalogue.GetCardFront(0).spadesCards[0], catalogue.GetCardBack(0).sprite,
                                   catalogue.GetTableBackground(0).sprite})
            benchmark::DoNotOptimize(sprite->Texture->Pixels());
    }
}

BENCHMARK(DecodeChosenLooks)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
